#pragma once
// A link to a sound clip. The platform has no sound-clip kind of its own (nothing in the system
// plays sound), so the clip is whatever packaged asset sits at the path.

#include "core/LinkTo.h"
#include "platform/assets/Asset.h"

namespace Brevanto::Core {

class AudioClipLink : public LinkTo<Engine::Assets::Asset> {
public:
    using LinkTo<Engine::Assets::Asset>::LinkTo;
};

}  // namespace Brevanto::Core

#pragma once
// Sound playback. No module ships for it: a game may add one; until then
// GetModule answers nullptr.

#include <memory>

#include "core/IModule.h"
#include "core/interfaces/SoundType.h"
#include "platform/assets/Asset.h"

namespace Brevanto::Core {

class ISoundManager : public virtual IModule {
public:
    using Clip = std::shared_ptr<Engine::Assets::Asset>;

    virtual void PlayOnce(const Clip& clip, SoundType type, float volumeScale) = 0;
    virtual void PlayLoop(const Clip& clip, SoundType type, float volumeScale) = 0;
    virtual void StopLoop(const Clip& clip, SoundType type) = 0;
    virtual void SetMuted(bool muted, SoundType type) = 0;
    virtual void SetMutedAll(bool muted) = 0;
    virtual bool IsMuted(SoundType type) = 0;
};

}  // namespace Brevanto::Core

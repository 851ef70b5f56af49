#pragma once
// What a tab of a Toolbar offers: its label and an optional icon.

#include <memory>
#include <string>

#include "platform/ui/Sprite.h"

namespace Brevanto::Utils::UI {

class ITab {
public:
    virtual ~ITab() = default;
    virtual std::string Name() const = 0;
    // May be null: the button then shows only the name.
    virtual Engine::UI::SpritePtr Icon() const = 0;
};

}  // namespace Brevanto::Utils::UI

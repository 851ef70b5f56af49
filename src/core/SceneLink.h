#pragma once
// A link to a scene by the path of its scene file; its text is the scene's name as the scene
// loader expects it.

#include <string>
#include <utility>

#include "core/Link.h"

namespace Brevanto::Core {

class SceneLink : public Link {
public:
    SceneLink() = default;
    explicit SceneLink(std::string path) : Link(std::move(path)) {}

    // The file name without folder and extension.
    std::string ToString() const override;
    // Set, not empty, and not the none marker.
    bool HasValue() const override;
};

}  // namespace Brevanto::Core

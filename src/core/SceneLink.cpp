#include "core/SceneLink.h"

#include <string_view>

#include "core/ExtentionMethods.h"

namespace Brevanto::Core {

std::string SceneLink::ToString() const {
    const std::string name = GetName();
    // The engine's scene files end in one two-part suffix, dropped whole; any other name loses
    // only its last extension, so dots inside a scene's name stay ("My.Level.unity" is "My.Level").
    static constexpr std::string_view SCENE_SUFFIX = ".scene.json";
    if (name.size() > SCENE_SUFFIX.size() && name.ends_with(SCENE_SUFFIX))
        return name.substr(0, name.size() - SCENE_SUFFIX.size());
    return ExtentionMethods::RemoveExtention(name);
}

bool SceneLink::HasValue() const {
    return !GetPath().empty() && GetPath() != NULL_PATH;
}

}  // namespace Brevanto::Core

#include "core/SceneLink.h"

#include "core/ExtentionMethods.h"

namespace Brevanto::Core {

std::string SceneLink::ToString() const {
    std::string name = GetName();
    // A scene file may carry a double extension (Level1.scene.json): drop every one.
    std::string bare = ExtentionMethods::RemoveExtention(name);
    while (bare != name) {
        name = bare;
        bare = ExtentionMethods::RemoveExtention(name);
    }
    return name;
}

bool SceneLink::HasValue() const {
    return !GetPath().empty() && GetPath() != NULL_PATH;
}

}  // namespace Brevanto::Core

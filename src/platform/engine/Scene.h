#pragma once
// Scene: a set of root objects, built by a registered builder (or a scene file) and loaded
// and unloaded through SceneManager. A scene owns its root objects.

#include <string>
#include <vector>

namespace Engine {

class GameObject;
namespace Detail {
struct World;
}

class Scene {
public:
    const std::string& Name() const { return name_; }
    // Unique per load, never 0.
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    const std::vector<GameObject*>& RootGameObjects() const { return roots_; }
    int RootCount() const { return static_cast<int>(roots_.size()); }
    // A new active root object in this scene (for builders; same as GameObject::Create
    // while this scene is being built).
    GameObject* CreateObject(std::string name);

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

private:
    friend struct Detail::World;
    friend class GameObject;
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

    std::string name_;
    int handle_ = 0;
    bool loaded_ = false;
    std::vector<GameObject*> roots_;
};

}  // namespace Engine

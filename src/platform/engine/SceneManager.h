#pragma once
// Loads scenes by name. A scene is made by a registered builder, or by a scene source (the
// asset layer registers one for scene files). Loads and unloads take effect in the scene
// phase of the next frame (right after the main-thread drain), never in the middle of an
// update. A Single load unloads every open scene (objects kept with DontDestroyOnLoad stay),
// then builds the new one; all its objects run Awake/OnEnable before any Start.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Event.h"
#include "platform/engine/Scene.h"

namespace Engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // Answers a builder for a name it knows, or an empty one.
    using Source = std::function<Builder(const std::string& name)>;

    static void RegisterBuilder(std::string name, Builder builder);
    static bool HasScene(const std::string& name);
    static void SetSource(Source source);

    // Unknown names are logged and ignored (null operation for the async forms).
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperation* LoadSceneAsync(const std::string& name,
                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Null (logged) when no such scene is loaded, or it is the last one.
    static AsyncOperation* UnloadSceneAsync(const std::string& name);

    static Scene* ActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    // Loaded scenes, in load order (the scene of kept objects is not counted).
    static int SceneCount();
    static Scene* GetSceneAt(int index);

    static Event<Scene*, LoadSceneMode>& SceneLoaded();
    static Event<Scene*>& SceneUnloaded();

    // Frames a background load takes to reach 0.9 (default 3; at least 1).
    static void SetAsyncLoadFrames(int frames);
};

}  // namespace Engine

#pragma once
// Packaged resources as a module. The implementation serves the loads through the loader each
// typed form hands it (T is an asset type of the platform); template components (the windows on
// the roots of window templates) have their own form.

#include <memory>
#include <string_view>
#include <vector>

#include "core/IModule.h"
#include "platform/assets/Resources.h"
#include "promise/Promise.h"

namespace Brevanto::Core {

class IResourcesManager : public virtual IModule {
public:
    using Asset = Engine::Assets::Asset;
    using Loader = std::shared_ptr<Asset> (*)(std::string_view path);
    using FolderLoader = std::vector<std::shared_ptr<Asset>> (*)(std::string_view folder);

    // The asset at `path` as the loader finds it, or null.
    virtual std::shared_ptr<Asset> LoadAsset(std::string_view path, Loader loader) = 0;
    // Every asset the loader finds in `folder`, in the platform's order.
    virtual std::vector<std::shared_ptr<Asset>> LoadAssets(std::string_view folder, FolderLoader loader) = 0;

    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadAsset(path, &LoadOne<T>));
    }
    // An asset of any type.
    std::shared_ptr<Asset> Load(std::string_view path) { return LoadAsset(path, &LoadOne<Asset>); }
    // Clears `values`, then appends every T in the folder.
    template <class T>
    void LoadAll(std::string_view folder, std::vector<std::shared_ptr<T>>& values) {
        values.clear();
        for (auto& asset : LoadAssets(folder, &LoadFolder<T>))
            values.push_back(std::static_pointer_cast<T>(asset));
    }
    // The same, into a list of the base asset type.
    template <class T>
    void LoadAllAssets(std::string_view folder, std::vector<std::shared_ptr<Asset>>& values) {
        values = LoadAssets(folder, &LoadFolder<T>);
    }
    // Clears `values`, then appends the first T on the root of each template in the folder.
    // The components belong to the templates: valid while they stay loaded.
    template <class T>
    void LoadAllComponents(std::string_view folder, std::vector<T*>& values) {
        values.clear();
        for (auto& asset : LoadAssets(folder, &LoadFolder<Engine::Assets::PrefabAsset>)) {
            auto prefab = std::static_pointer_cast<Engine::Assets::PrefabAsset>(asset);
            if (prefab->Root() == nullptr) continue;
            if (T* component = prefab->Root()->template GetComponent<T>()) values.push_back(component);
        }
    }
    // Loads the asset; it stays loaded.
    template <class T>
    bool Exists(std::string_view path) {
        return Load<T>(path) != nullptr;
    }
    // Resolved at once with Load (null included); never rejected.
    template <class T>
    Promises::IPromisePtr<std::shared_ptr<T>> LoadAsync(std::string_view path) {
        return Promises::Promise<std::shared_ptr<T>>::Resolved(Load<T>(path));
    }
    template <class T>
    Promises::IPromisePtr<std::vector<std::shared_ptr<T>>> LoadAllAsync(std::string_view folder) {
        std::vector<std::shared_ptr<T>> values;
        LoadAll<T>(folder, values);
        return Promises::Promise<std::vector<std::shared_ptr<T>>>::Resolved(std::move(values));
    }

private:
    template <class T>
    static std::shared_ptr<Asset> LoadOne(std::string_view path) {
        return Engine::Assets::Resources::Load<T>(path);
    }
    template <class T>
    static std::vector<std::shared_ptr<Asset>> LoadFolder(std::string_view folder) {
        std::vector<std::shared_ptr<Asset>> found;
        for (auto& asset : Engine::Assets::Resources::LoadAll<T>(folder)) found.push_back(asset);
        return found;
    }
};

}  // namespace Brevanto::Core

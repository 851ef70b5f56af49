#pragma once
// Packaged resources under the assets root (by default the repository's assets/ folder; apps
// set theirs). An asset is addressed by its resource path: its file's path below the root,
// with "/" between folders and without the extension ("Configs/BootConfig" for
// Configs/BootConfig.json, "Windows/PopUp" for Windows/PopUp.prefab.json).
//
//   .json          configuration asset when its object has "$type" (a registered class derived
//                  from ScriptableAsset), else a TextAsset
//   .prefab.json   PrefabAsset (an inert template)        .scene.json   SceneAsset
//   .txt .csv .xml .bytes   TextAsset                     .png .jpg .jpeg   Texture2D
//
// Loaded assets are cached and shared; UnloadUnused releases those nothing else holds. Paths
// are only ever looked up among the files found under the root, so no path can reach outside
// it. Main thread only (worker threads it starts itself read and decode files for it).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/PrefabAsset.h"
#include "platform/assets/SceneAsset.h"
#include "platform/assets/ScriptableAsset.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/Texture2D.h"
#include "platform/reflect/FieldVisitor.h"

namespace Engine::Assets {

class Resources {
public:
    enum class Kind { Json, Prefab, Scene, Text, Texture };

    // Changes the root; the file list is read again and the cache lets go of its assets.
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();
    // Reads the file list again (after files were added or removed).
    static void Refresh();

    // The asset at `path`, of any kind; nullptr when there is none or it cannot be loaded
    // (logged).
    static std::shared_ptr<Asset> Load(std::string_view path);
    // The asset at `path` that is a T; nullptr when there is none of that type.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        static_assert(std::is_base_of_v<Asset, T>, "T must be an asset type");
        return std::static_pointer_cast<T>(LoadMatching(path, &KindFits<T>, &Is<T>));
    }
    template <class T>
    static bool Exists(std::string_view path) {
        return Load<T>(path) != nullptr;
    }
    // Every T in `folder` and its subfolders ("" for all), sorted by resource path.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        static_assert(std::is_base_of_v<Asset, T>, "T must be an asset type");
        std::vector<std::shared_ptr<T>> result;
        for (auto& asset : LoadAllMatching(folder, &KindFits<T>, &Is<T>)) {
            result.push_back(std::static_pointer_cast<T>(std::move(asset)));
        }
        return result;
    }

    // How many threads besides the calling one read, decode and parse the files of one batch (a
    // LoadAll, or the assets one configuration names) before they are finished one by one in
    // order; 0 does it all on the calling thread, a negative count restores the default (the
    // cores less one, at most 7). What is loaded and logged is the same either way.
    static void SetLoadThreads(int threads);

    // Starts those threads now rather than at the first batch. A launch does it before it lets
    // another thread load a large library: while a library loads, starting a thread waits for
    // the load to end.
    static void StartLoadThreads();

    // While it lives, the files under `folder` ("" for all) that are not loaded yet are read and
    // decoded ahead, for the loads that come; each is still finished, cached and logged only when
    // and as it is loaded. What is never loaded is dropped unseen.
    //
    // The reading goes on beside the caller, on the load threads: a load (or a batch) that wants
    // one of these files first waits for the read-ahead to end, taking part in it, then takes the
    // file from it; until it ends, other batches are read by their callers alone. A root set or
    // files listed again meanwhile leave what it read unused.
    class Prefetch {
    public:
        explicit Prefetch(std::string_view folder);
        explicit Prefetch(const std::vector<std::string>& folders);
        ~Prefetch();
        // Ends the reading now, taking part in it: later loads take these files without waiting,
        // and the load threads are free for other batches while this one lives on.
        void Finish();
        Prefetch(const Prefetch&) = delete;
        Prefetch& operator=(const Prefetch&) = delete;

        struct Batch;

    private:
        std::shared_ptr<Batch> batch_;
    };

    // Releases every cached asset that nothing outside the cache holds (repeated until none is
    // left, since released assets may hold others). Answers how many were released.
    static int UnloadUnused();
    static int LoadedCount();
    // Lets go of every cached asset (they live on while held elsewhere).
    static void Clear();

    // Registers with the scene manager one builder per scene file, named by the file's name
    // without folder and extension; the first by path wins a name used twice (warned).
    // Answers how many were registered.
    static int RegisterScenes();

    // Resource paths of the files under `folder` ("" for all), sorted, each once.
    static std::vector<std::string> Paths(std::string_view folder = {});

private:
    using KindFilter = bool (*)(Kind);
    using Fits = bool (*)(const Asset&);

    template <class A, class B>
    static constexpr bool Related = std::is_base_of_v<A, B> || std::is_base_of_v<B, A>;

    template <class T>
    static bool KindFits(Kind kind) {
        switch (kind) {
            case Kind::Json:
                return Related<T, ScriptableAsset> || Related<T, TextAsset>;
            case Kind::Prefab:
                return Related<T, PrefabAsset>;
            case Kind::Scene:
                return Related<T, SceneAsset>;
            case Kind::Text:
                return Related<T, TextAsset>;
            case Kind::Texture:
                return Related<T, Texture2D>;
        }
        return false;
    }
    template <class T>
    static bool Is(const Asset& asset) {
        if constexpr (std::is_same_v<T, Asset>) {
            return true;
        } else {
            return dynamic_cast<const T*>(&asset) != nullptr;
        }
    }

    static std::shared_ptr<Asset> LoadMatching(std::string_view path, KindFilter kinds, Fits fits);
    static std::vector<std::shared_ptr<Asset>> LoadAllMatching(std::string_view folder, KindFilter kinds,
                                                               Fits fits);
};

}  // namespace Engine::Assets

namespace Engine::Reflect {

// A shared pointer to an asset is a field holding the asset's resource path.
template <class T>
requires std::is_base_of_v<Assets::Asset, T>
struct FieldTraits<std::shared_ptr<T>> {
    using Slot = std::shared_ptr<T>;
    static void Visit(FieldVisitor& v, std::string_view name, Slot& value) {
        AssetRef ref;
        ref.slot = &value;
        ref.assetType = &typeid(T);
        ref.path = [](const void* slot) {
            const auto& asset = *static_cast<const Slot*>(slot);
            return asset != nullptr ? asset->Path() : std::string();
        };
        ref.load = [](void* slot, std::string_view path) {
            auto& asset = *static_cast<Slot*>(slot);
            asset = Assets::Resources::Load<T>(path);
            return asset != nullptr;
        };
        ref.clear = [](void* slot) { static_cast<Slot*>(slot)->reset(); };
        ref.copy = [](void* slot, const void* from) {
            *static_cast<Slot*>(slot) = *static_cast<const Slot*>(from);
        };
        v.AssetReference(name, ref);
    }
};

}  // namespace Engine::Reflect

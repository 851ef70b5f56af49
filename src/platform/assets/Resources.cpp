#include "platform/assets/Resources.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/assets/PrefabReader.h"
#include "platform/engine/SceneManager.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/reflect/Registry.h"

#ifndef BREVANTO_DEFAULT_ASSETS_DIR
#define BREVANTO_DEFAULT_ASSETS_DIR "assets"
#endif

namespace Engine::Assets {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxFileBytes = 256u * 1024u * 1024u;

struct FileEntry {
    std::string file;  // below the root, with extension
    Resources::Kind kind;
};

struct State {
    fs::path root = BREVANTO_DEFAULT_ASSETS_DIR;
    bool indexed = false;
    std::map<std::string, std::vector<FileEntry>> index;  // resource path -> its files
    std::map<std::string, std::shared_ptr<Asset>> cache;  // file -> loaded asset
    std::set<std::string> loading;                        // files being loaded now
};

// Never destroyed: templates held by the cache must not outlive the world's own statics at exit.
State& Shared() {
    static State* state = new State();
    return *state;
}

bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The resource path and kind of a file, or false for a file that is no asset.
bool Classify(const std::string& file, std::string& resourcePath, Resources::Kind& kind) {
    std::string lower = file;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    static const std::pair<std::string_view, Resources::Kind> kSuffixes[] = {
        {".prefab.json", Resources::Kind::Prefab}, {".scene.json", Resources::Kind::Scene},
        {".json", Resources::Kind::Json},          {".txt", Resources::Kind::Text},
        {".csv", Resources::Kind::Text},           {".xml", Resources::Kind::Text},
        {".bytes", Resources::Kind::Text},         {".png", Resources::Kind::Texture},
        {".jpg", Resources::Kind::Texture},        {".jpeg", Resources::Kind::Texture},
    };
    for (const auto& [suffix, suffixKind] : kSuffixes) {
        if (EndsWith(lower, suffix) && lower.size() > suffix.size() &&
            lower[lower.size() - suffix.size() - 1] != '/') {
            resourcePath = file.substr(0, file.size() - suffix.size());
            kind = suffixKind;
            return true;
        }
    }
    return false;
}

void Index(State& state) {
    state.index.clear();
    state.indexed = true;
    std::error_code error;
    if (!fs::is_directory(state.root, error)) return;
    fs::recursive_directory_iterator it(state.root, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored)) continue;
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        std::string file = it->path().lexically_relative(state.root).generic_string();
        std::string resourcePath;
        Resources::Kind kind;
        if (Classify(file, resourcePath, kind)) state.index[resourcePath].push_back(FileEntry{file, kind});
    }
    for (auto& [path, files] : state.index) {
        std::sort(files.begin(), files.end(), [](const FileEntry& a, const FileEntry& b) {
            return a.kind != b.kind ? a.kind < b.kind : a.file < b.file;
        });
    }
}

State& Indexed() {
    State& state = Shared();
    if (!state.indexed) Index(state);
    return state;
}

std::string Normalized(std::string_view path) {
    std::string result(path);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

bool ReadFile(const fs::path& path, std::string& bytes, std::string& problem) {
    std::error_code error;
    std::uintmax_t size = fs::file_size(path, error);
    if (error) {
        problem = error.message();
        return false;
    }
    if (size > kMaxFileBytes) {
        problem = "file too large";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot open the file";
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::shared_ptr<Asset> MakeConfig(const nlohmann::json& document, const std::string& typeName) {
    const Reflect::TypeInfo* type = Reflect::Registry::Global().Find(typeName);
    if (type == nullptr) throw Json::JsonError("unknown type '" + typeName + "'");
    if (!type->IsA<ScriptableAsset>())
        throw Json::JsonError("'" + typeName + "' is no configuration asset type");
    std::unique_ptr<ScriptableAsset> config = type->CreateAs<ScriptableAsset>();
    if (config == nullptr) throw Json::JsonError("'" + typeName + "' cannot be created");
    Json::ReadNew(document, Reflect::RecordRef{config.get(), [](void* p, Reflect::FieldVisitor& v) {
                                                   static_cast<ScriptableAsset*>(p)->VisitFields(v);
                                               }});
    return config;
}

// Throws Json::JsonError for content that does not fit its kind.
std::shared_ptr<Asset> Decode(const FileEntry& entry, std::string bytes) {
    switch (entry.kind) {
        case Resources::Kind::Text:
            return std::make_shared<TextAsset>(std::move(bytes));
        case Resources::Kind::Texture: {
            std::string problem;
            std::shared_ptr<Texture2D> texture = Texture2D::Decode(bytes, &problem);
            if (texture == nullptr) throw Json::JsonError("not a PNG or JPEG image: " + problem);
            return texture;
        }
        case Resources::Kind::Json: {
            nlohmann::json document = Json::Parse(bytes);
            const nlohmann::json* type = nullptr;
            if (document.is_object()) {
                auto found = document.find("$type");
                if (found != document.end()) type = &*found;
            }
            if (type == nullptr) return std::make_shared<TextAsset>(std::move(bytes));
            if (!type->is_string()) throw Json::JsonError("\"$type\" must be a string");
            return MakeConfig(document, type->get<std::string>());
        }
        case Resources::Kind::Prefab: {
            nlohmann::json document = Json::Parse(bytes);
            return std::make_shared<PrefabAsset>(PrefabReader::BuildTemplate(document));
        }
        case Resources::Kind::Scene: {
            auto document = std::make_shared<nlohmann::json>(Json::Parse(bytes));
            if (!document->is_object()) throw Json::JsonError("a scene file must hold a JSON object");
            auto objects = document->find("objects");
            if (objects != document->end() && !objects->is_array())
                throw Json::JsonError("'objects' must be an array");
            return std::make_shared<SceneAsset>(std::move(document));
        }
    }
    return nullptr;
}

// Loads one file through the cache. Loading is re-entrant (assets may name other assets),
// but a file that leads back to itself is refused.
std::shared_ptr<Asset> LoadEntry(State& state, const FileEntry& entry, const std::string& resourcePath) {
    if (auto cached = state.cache.find(entry.file); cached != state.cache.end()) {
        if (cached->second->IsAlive()) return cached->second;
        state.cache.erase(cached);
    }
    if (!state.loading.insert(entry.file).second) {
        Log::Error("Cannot load asset " + entry.file + ": it refers back to itself");
        return nullptr;
    }
    struct Done {
        State& state;
        const std::string& file;
        ~Done() { state.loading.erase(file); }
    } done{state, entry.file};

    std::string bytes;
    std::string problem;
    if (!ReadFile(state.root / entry.file, bytes, problem)) {
        Log::Error("Cannot load asset " + entry.file + ": " + problem);
        return nullptr;
    }
    std::shared_ptr<Asset> asset;
    try {
        asset = Decode(entry, std::move(bytes));
    } catch (const Json::JsonError& error) {
        Log::Error("Cannot load asset " + entry.file + ": " + error.what());
        return nullptr;
    }
    if (asset == nullptr) return nullptr;
    asset->SetPath(resourcePath);
    state.cache[entry.file] = asset;
    return asset;
}

}  // namespace

void Resources::SetRoot(fs::path root) {
    State& state = Shared();
    state.root = std::move(root);
    state.indexed = false;
    state.index.clear();
    state.cache.clear();
}

fs::path Resources::Root() {
    return Shared().root;
}

void Resources::Refresh() {
    Index(Shared());
}

std::shared_ptr<Asset> Resources::Load(std::string_view path) {
    return LoadMatching(
        path, [](Kind) { return true; }, [](const Asset&) { return true; });
}

std::shared_ptr<Asset> Resources::LoadMatching(std::string_view path, KindFilter kinds, Fits fits) {
    State& state = Indexed();
    auto found = state.index.find(Normalized(path));
    if (found == state.index.end()) return nullptr;
    // Copies: a nested load may read the index again, never change it.
    const std::string resourcePath = found->first;
    const std::vector<FileEntry> files = found->second;
    for (const FileEntry& entry : files) {
        if (!kinds(entry.kind)) continue;
        std::shared_ptr<Asset> asset = LoadEntry(state, entry, resourcePath);
        if (asset != nullptr && fits(*asset)) return asset;
    }
    return nullptr;
}

std::vector<std::shared_ptr<Asset>> Resources::LoadAllMatching(std::string_view folder, KindFilter kinds,
                                                               Fits fits) {
    std::vector<std::shared_ptr<Asset>> result;
    for (const std::string& path : Paths(folder)) {
        State& state = Indexed();
        auto found = state.index.find(path);
        if (found == state.index.end()) continue;
        const std::vector<FileEntry> files = found->second;
        for (const FileEntry& entry : files) {
            if (!kinds(entry.kind)) continue;
            std::shared_ptr<Asset> asset = LoadEntry(state, entry, path);
            if (asset != nullptr && fits(*asset)) result.push_back(std::move(asset));
        }
    }
    return result;
}

std::vector<std::string> Resources::Paths(std::string_view folder) {
    State& state = Indexed();
    std::string prefix = Normalized(folder);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    if (!prefix.empty()) prefix += '/';
    std::vector<std::string> paths;
    for (auto it = state.index.lower_bound(prefix); it != state.index.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        paths.push_back(it->first);
    }
    return paths;
}

int Resources::UnloadUnused() {
    State& state = Shared();
    int released = 0;
    for (bool again = true; again;) {
        again = false;
        for (auto it = state.cache.begin(); it != state.cache.end();) {
            if (it->second.use_count() == 1) {
                std::shared_ptr<Asset> last = std::move(it->second);
                it = state.cache.erase(it);
                last.reset();
                ++released;
                again = true;
            } else {
                ++it;
            }
        }
    }
    return released;
}

int Resources::LoadedCount() {
    return static_cast<int>(Shared().cache.size());
}

void Resources::Clear() {
    // Moved out first: releasing an asset may release others.
    auto cache = std::move(Shared().cache);
    Shared().cache.clear();
    cache.clear();
}

int Resources::RegisterScenes() {
    State& state = Indexed();
    std::set<std::string> names;
    int registered = 0;
    for (const auto& [path, files] : state.index) {
        bool isScene =
            std::any_of(files.begin(), files.end(), [](const FileEntry& e) { return e.kind == Kind::Scene; });
        if (!isScene) continue;
        size_t slash = path.rfind('/');
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (!names.insert(name).second) {
            Log::Warning("Scene name " + name + " is used twice; " + path + " is left out");
            continue;
        }
        SceneManager::RegisterBuilder(name, [path = path](Scene& scene) {
            std::shared_ptr<SceneAsset> asset = Resources::Load<SceneAsset>(path);
            if (asset == nullptr) {
                Log::Error("Scene file " + path + " cannot be loaded");
                return;
            }
            asset->Build(scene);
        });
        ++registered;
    }
    return registered;
}

}  // namespace Engine::Assets

#include "platform/assets/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/assets/LoadWorkers.h"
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

// What a file gives before anything but its bytes is needed: read and, for pictures, decoded, for
// JSON, parsed. The files of one batch are prepared on worker threads; each is finished (and its
// problem logged) where and when its load would have been without them.
struct Prepared {
    bool read = false;
    std::string problem;  // why it could not be read
    std::string bytes;    // the file, when no part below holds what it gave
    std::shared_ptr<Texture2D> texture;
    std::optional<nlohmann::json> document;
    std::exception_ptr failure;  // what decoding or parsing threw
};

int DefaultLoadThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? static_cast<int>(std::min(cores - 1, 7u)) : 0;
}

struct State {
    fs::path root = BREVANTO_DEFAULT_ASSETS_DIR;
    bool indexed = false;
    std::map<std::string, std::vector<FileEntry>> index;  // resource path -> its files
    std::map<std::string, std::shared_ptr<Asset>> cache;  // file -> loaded asset
    std::set<std::string> loading;                        // files being loaded now
    std::map<std::string, Prepared> prepared;             // file -> prepared for a running batch
    std::vector<Resources::Prefetch::Batch*> reading;     // read-aheads not collected yet
    int loadThreads = DefaultLoadThreads();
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

void MarkReadAheadsStale(State& state);

void Index(State& state) {
    // What a running read-ahead reads may be of files listed differently now.
    MarkReadAheadsStale(state);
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

// The reasons the stream-based reader gave, for a file that cannot be opened or is no plain file.
bool ReadProblem(const fs::path& path, std::string& problem) {
    std::error_code error;
    std::uintmax_t size = fs::file_size(path, error);
    if (error) {
        problem = error.message();
    } else if (size > kMaxFileBytes) {
        problem = "file too large";
    } else {
        problem = "cannot open the file";
    }
    return false;
}

bool ReadFile(const fs::path& path, std::string& bytes, std::string& problem) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ReadProblem(path, problem);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return ReadProblem(path, problem);
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes) {
        problem = "file too large";
        return false;
    }
    // Read to the end: a file that grew since it was measured is read whole.
    bytes.resize(static_cast<size_t>(info.st_size) + 1);
    size_t have = 0;
    for (;;) {
        if (have == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            bytes.clear();
            problem = "cannot open the file";
            return false;
        }
        if (got == 0) break;
        have += static_cast<size_t>(got);
    }
    bytes.resize(have);
    return true;
}

// Reads the file and does what needs nothing but its bytes. Safe on any thread.
Prepared Prepare(const fs::path& path, Resources::Kind kind) {
    Prepared prepared;
    try {
        prepared.read = ReadFile(path, prepared.bytes, prepared.problem);
        if (!prepared.read) return prepared;
        switch (kind) {
            case Resources::Kind::Texture: {
                std::string problem;
                prepared.texture = Texture2D::Decode(prepared.bytes, &problem);
                if (prepared.texture == nullptr) throw Json::JsonError("not a PNG or JPEG image: " + problem);
                prepared.bytes.clear();
                break;
            }
            case Resources::Kind::Json:
            case Resources::Kind::Prefab:
            case Resources::Kind::Scene:
                prepared.document = Json::Parse(prepared.bytes);
                break;
            case Resources::Kind::Text:
                break;
        }
    } catch (...) {
        // Thrown where the load finishes, as if it had happened there (out of memory too).
        prepared.read = true;
        prepared.failure = std::current_exception();
    }
    return prepared;
}

}  // namespace

// A read-ahead: its files, prepared by the load workers into `results`. Everything but the
// workers' calls of `job` is the main thread's.
struct Resources::Prefetch::Batch {
    fs::path root;
    std::vector<FileEntry> files;
    std::set<std::string> names;
    std::vector<Prepared> results;  // written by the workers until the job is finished
    std::function<void(size_t)> job;
    Detail::LoadWorkers::Ticket ticket;
    bool stale = false;      // the root was set or the files listed again since it began
    bool collected = false;  // its results went to the shared prepared files
    std::vector<std::string> kept;
};

namespace {

// Whether a file still has to be read for a load to come: not loaded, being loaded or prepared.
bool StillToRead(const State& state, const std::string& file) {
    if (state.loading.count(file) != 0 || state.prepared.count(file) != 0) return false;
    auto cached = state.cache.find(file);
    return cached == state.cache.end() || !cached->second->IsAlive();
}

void MarkReadAheadsStale(State& state) {
    for (Resources::Prefetch::Batch* batch : state.reading) batch->stale = true;
}

// Waits for a read-ahead and hands what it prepared to the loads, except files loaded, being
// loaded or prepared meanwhile.
void Collect(State& state, Resources::Prefetch::Batch& batch) {
    if (batch.collected) return;
    Detail::LoadWorkers::Shared().Finish(batch.ticket);
    batch.collected = true;
    state.reading.erase(std::remove(state.reading.begin(), state.reading.end(), &batch), state.reading.end());
    if (!batch.stale && batch.root == state.root) {
        for (size_t i = 0; i < batch.files.size(); ++i) {
            const std::string& file = batch.files[i].file;
            if (!StillToRead(state, file)) continue;
            state.prepared.emplace(file, std::move(batch.results[i]));
            batch.kept.push_back(file);
        }
    }
    batch.results.clear();
}

// The read-ahead not collected yet that reads `file`, or null.
Resources::Prefetch::Batch* ReadAheadOf(const State& state, const std::string& file) {
    for (Resources::Prefetch::Batch* batch : state.reading)
        if (batch->names.count(file) != 0) return batch;
    return nullptr;
}

// Collects the read-ahead that holds `file`, if one does.
void CollectFor(State& state, const std::string& file) {
    if (Resources::Prefetch::Batch* batch = ReadAheadOf(state, file)) Collect(state, *batch);
}

// Prepares `files` on worker threads (the calling one helps) and keeps them for the loads of the
// batch that asked; files already loaded or prepared are left out. Answers the files it kept.
std::vector<std::string> PrepareBatch(State& state, const std::vector<const FileEntry*>& candidates) {
    std::vector<const FileEntry*> files;
    std::set<std::string> chosen;
    for (const FileEntry* entry : candidates) {
        CollectFor(state, entry->file);
        if (!StillToRead(state, entry->file)) continue;
        if (chosen.insert(entry->file).second) files.push_back(entry);
    }
    std::vector<std::string> kept;
    if (files.size() < 2 || state.loadThreads <= 0) return kept;
    std::vector<Prepared> results(files.size());
    const fs::path root = state.root;
    Detail::LoadWorkers::Shared().Run(
        files.size(), std::min(files.size() - 1, static_cast<size_t>(state.loadThreads)),
        [&](size_t i) { results[i] = Prepare(root / files[i]->file, files[i]->kind); });
    for (size_t i = 0; i < files.size(); ++i) {
        state.prepared.emplace(files[i]->file, std::move(results[i]));
        kept.push_back(files[i]->file);
    }
    return kept;
}

// Lets go of what a batch prepared and did not use.
struct PreparedBatch {
    State& state;
    std::vector<std::string> files;
    ~PreparedBatch() {
        for (const std::string& file : files) state.prepared.erase(file);
    }
};

// The files a configuration document may name: its strings that are resource paths.
void NamedFiles(const State& state, const nlohmann::json& value, std::vector<const FileEntry*>& files) {
    if (value.is_string()) {
        auto found = state.index.find(Normalized(value.get_ref<const std::string&>()));
        if (found != state.index.end())
            for (const FileEntry& entry : found->second) files.push_back(&entry);
    } else if (value.is_structured()) {
        for (const auto& item : value) NamedFiles(state, item, files);
    }
}

std::shared_ptr<Asset> MakeConfig(State& state, const nlohmann::json& document, const std::string& typeName) {
    const Reflect::TypeInfo* type = Reflect::Registry::Global().Find(typeName);
    if (type == nullptr) throw Json::JsonError("unknown type '" + typeName + "'");
    if (!type->IsA<ScriptableAsset>())
        throw Json::JsonError("'" + typeName + "' is no configuration asset type");
    std::unique_ptr<ScriptableAsset> config = type->CreateAs<ScriptableAsset>();
    if (config == nullptr) throw Json::JsonError("'" + typeName + "' cannot be created");
    // The assets its fields name load one by one below; what they read and decode is done
    // together first.
    std::vector<const FileEntry*> named;
    NamedFiles(state, document, named);
    PreparedBatch batch{state, PrepareBatch(state, named)};
    Json::ReadNew(document, Reflect::RecordRef{config.get(), [](void* p, Reflect::FieldVisitor& v) {
                                                   static_cast<ScriptableAsset*>(p)->VisitFields(v);
                                               }});
    return config;
}

// Throws Json::JsonError for content that does not fit its kind.
std::shared_ptr<Asset> Decode(State& state, const FileEntry& entry, Prepared prepared) {
    if (prepared.failure) std::rethrow_exception(prepared.failure);
    switch (entry.kind) {
        case Resources::Kind::Text:
            return std::make_shared<TextAsset>(std::move(prepared.bytes));
        case Resources::Kind::Texture:
            return std::move(prepared.texture);
        case Resources::Kind::Json: {
            const nlohmann::json& document = *prepared.document;
            const nlohmann::json* type = nullptr;
            if (document.is_object()) {
                auto found = document.find("$type");
                if (found != document.end()) type = &*found;
            }
            if (type == nullptr) return std::make_shared<TextAsset>(std::move(prepared.bytes));
            if (!type->is_string()) throw Json::JsonError("\"$type\" must be a string");
            return MakeConfig(state, document, type->get<std::string>());
        }
        case Resources::Kind::Prefab:
            return std::make_shared<PrefabAsset>(PrefabReader::BuildTemplate(*prepared.document));
        case Resources::Kind::Scene: {
            auto document = std::make_shared<nlohmann::json>(std::move(*prepared.document));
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
    CollectFor(state, entry.file);
    if (!state.loading.insert(entry.file).second) {
        Log::Error("Cannot load asset " + entry.file + ": it refers back to itself");
        return nullptr;
    }
    struct Done {
        State& state;
        const std::string& file;
        ~Done() { state.loading.erase(file); }
    } done{state, entry.file};

    Prepared prepared;
    if (auto ready = state.prepared.find(entry.file); ready != state.prepared.end()) {
        prepared = std::move(ready->second);
        state.prepared.erase(ready);
    } else {
        prepared = Prepare(state.root / entry.file, entry.kind);
    }
    if (!prepared.read) {
        Log::Error("Cannot load asset " + entry.file + ": " + prepared.problem);
        return nullptr;
    }
    std::shared_ptr<Asset> asset;
    try {
        asset = Decode(state, entry, std::move(prepared));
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
    state.prepared.clear();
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
    const std::vector<std::string> paths = Paths(folder);
    State& indexed = Indexed();
    std::vector<const FileEntry*> wanted;
    for (const std::string& path : paths) {
        auto found = indexed.index.find(path);
        if (found == indexed.index.end()) continue;
        for (const FileEntry& entry : found->second)
            if (kinds(entry.kind)) wanted.push_back(&entry);
    }
    PreparedBatch batch{indexed, PrepareBatch(indexed, wanted)};
    for (const std::string& path : paths) {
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

Resources::Prefetch::Prefetch(std::string_view folder)
    : Prefetch(std::vector<std::string>{std::string(folder)}) {}

Resources::Prefetch::Prefetch(const std::vector<std::string>& folders) {
    State& state = Indexed();
    if (state.loadThreads <= 0) return;
    auto batch = std::make_shared<Batch>();
    for (const std::string& folder : folders) {
        for (const std::string& path : Paths(folder)) {
            auto found = state.index.find(path);
            if (found == state.index.end()) continue;
            for (const FileEntry& entry : found->second) {
                const std::string& file = entry.file;
                // A file another read-ahead reads is taken from that one.
                if (!StillToRead(state, file) || ReadAheadOf(state, file) != nullptr) continue;
                if (!batch->names.insert(file).second) continue;
                batch->files.push_back(entry);
            }
        }
    }
    // One file is no batch: its load reads it as soon.
    if (batch->files.size() < 2) return;
    batch->root = state.root;
    batch->results.resize(batch->files.size());
    batch->job = [reading = batch.get()](size_t i) {
        reading->results[i] = Prepare(reading->root / reading->files[i].file, reading->files[i].kind);
    };
    // The caller goes on with other work: every file may go to a worker.
    const size_t helpers = std::min(batch->files.size(), static_cast<size_t>(state.loadThreads));
    Detail::LoadWorkers& workers = Detail::LoadWorkers::Shared();
    batch->ticket = workers.Begin(batch->files.size(), helpers, batch->job);
    if (!batch->ticket) {
        // The workers read ahead for another: that one is taken in first.
        const std::vector<Batch*> others = state.reading;
        for (Batch* other : others) Collect(state, *other);
        batch->ticket = workers.Begin(batch->files.size(), helpers, batch->job);
    }
    if (!batch->ticket) {
        for (size_t i = 0; i < batch->files.size(); ++i) batch->job(i);
    }
    state.reading.push_back(batch.get());
    batch_ = std::move(batch);
}

void Resources::Prefetch::Finish() {
    if (batch_ != nullptr) Collect(Shared(), *batch_);
}

Resources::Prefetch::~Prefetch() {
    if (batch_ == nullptr) return;
    State& state = Shared();
    Collect(state, *batch_);
    const PreparedBatch unused{state, std::move(batch_->kept)};
}

void Resources::SetLoadThreads(int threads) {
    Shared().loadThreads = threads < 0 ? DefaultLoadThreads() : threads;
}

void Resources::StartLoadThreads() {
    const int threads = Shared().loadThreads;
    if (threads > 0) Detail::LoadWorkers::Shared().Start(static_cast<std::size_t>(threads));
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

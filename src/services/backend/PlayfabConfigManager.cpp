#include "services/backend/PlayfabConfigManager.h"

#include <typeindex>
#include <typeinfo>

#include "core/IApp.h"
#include "core/ModuleTraits.h"
#include "core/TypeNames.h"
#include "core/interfaces/ITimer.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/playfab/ClientApi.h"
#include "platform/prefs/Store.h"

namespace Brevanto::Playfab {

using Core::CloudActionResult;
using Engine::PlayFab::ClientApi;
using Engine::PlayFab::PlayFabError;
using Promises::Promise;

namespace {

std::string KeyOf(const Engine::Assets::ScriptableAsset& asset) {
    return Core::ShortTypeName(std::type_index(typeid(asset)));
}

// One request that settles once, by its answer or by the time limit.
struct Fetching {
    std::function<void(const std::string&)> onText;
    std::function<void()> giveUp;
    bool settled = false;
};

}  // namespace

PlayfabConfigManager::PlayfabConfigManager(Core::ModuleConfigLink configLink)
    : Module(std::move(configLink)) {}

PlayfabConfigManager::~PlayfabConfigManager() = default;

void PlayfabConfigManager::DeclareType(Engine::Reflect::TypeBuilder<PlayfabConfigManager>& type) {
    type.Base<Core::Module>()
        .Implements<Core::ICloudConfigManager>()
        .Trait<Core::ICloudAuthentication, Core::ISerializator>(Core::ModuleTraits::DEPENDS_ON_MODULES)
        .Trait<PlayfabConfigManagerConfig>(Core::ModuleTraits::CONFIGURABLE)
        .Constructor<Core::ModuleConfigLink>();
}

Core::ISerializator* PlayfabConfigManager::Store() const {
    return App() != nullptr ? App()->GetModule<Core::ISerializator>() : nullptr;
}

// ---- start-up and syncs -----------------------------------------------------------------------

Promises::IPromisePtr<> PlayfabConfigManager::GetInitPromise() {
    auto startup = Promise<>::Create();
    config_ = GetModuleConfig<PlayfabConfigManagerConfig>();
    if (!config_) config_ = std::make_shared<PlayfabConfigManagerConfig>();
    auth_ = App() != nullptr ? App()->GetModule<Core::ICloudAuthentication>() : nullptr;

    // The values last received apply before any login.
    if (Core::ISerializator* store = Store()) {
        for (const auto& asset : config_->configsToSync) {
            if (!asset) continue;
            const std::string key = KeyOf(*asset);
            if (store->ExistsKey(key)) store->ReadRecord(key, Engine::Reflect::RecordOf(*asset));
        }
    }

    if (auth_ != nullptr && auth_->LoggedIn()) {
        SyncConfigs()->Always([startup] { startup->Resolve(); });
        return startup;
    }
    if (auth_ != nullptr) {
        const LifeToken::Watch alive = life_.Watcher();
        onLogin_ = auth_->OnLogin().Subscribe([this, alive] {
            if (alive) SyncConfigs();
        });
    }
    startup->Resolve();
    return startup;
}

Promises::IPromisePtr<> PlayfabConfigManager::SyncConfigs() {
    if (syncRunning_) {
        syncAgain_ = true;
        return currentSync_;
    }
    return StartSync();
}

Promises::IPromisePtr<> PlayfabConfigManager::StartSync() {
    if (!config_ || config_->configsToSync.empty()) return Promise<>::Resolved();
    ++syncCount_;
    syncRunning_ = true;
    syncAgain_ = false;
    auto done = Promise<>::Create();
    currentSync_ = done;
    auto left = std::make_shared<std::size_t>(config_->configsToSync.size());
    const LifeToken::Watch alive = life_.Watcher();
    auto finished = [this, alive, left, done] {
        if (--*left > 0) return;
        if (alive) {
            syncRunning_ = false;
            currentSync_ = nullptr;
            if (syncAgain_) {
                StartSync();
            } else {
                SchedulePeriodicSync();
            }
        }
        done->Resolve();
    };
    // A copy: the list the loads walk stays as it is while they run.
    const auto assets = config_->configsToSync;
    for (const auto& asset : assets) {
        if (!asset) {
            finished();
            continue;
        }
        LoadConfigInto(KeyOf(*asset), Engine::Reflect::RecordOf(*asset))->Always([asset, finished] {
            finished();
        });
    }
    return done;
}

void PlayfabConfigManager::SchedulePeriodicSync() {
    if (!config_ || config_->autoSyncFrequency <= 0.0f) return;
    Core::ITimer* timer = App() != nullptr ? App()->GetModule<Core::ITimer>() : nullptr;
    if (timer == nullptr) return;
    // Only the newest scheduled sync runs; an older wait that ends finds itself outdated.
    const std::uint64_t generation = ++periodicGeneration_;
    const LifeToken::Watch alive = life_.Watcher();
    timer->WaitForUnscaled(config_->autoSyncFrequency)->Done([this, alive, generation] {
        if (alive && generation == periodicGeneration_) SyncConfigs();
    });
}

// ---- loads ------------------------------------------------------------------------------------

void PlayfabConfigManager::WhenConnected(const std::string& key, std::function<void()> fetch,
                                         std::function<void()> giveUp) {
    if (auth_ == nullptr) {
        giveUp();
        return;
    }
    if (auth_->LoggedIn() && auth_->Connected().Value()) {
        fetch();
        return;
    }
    const LifeToken::Watch alive = life_.Watcher();
    auto login = auth_->Login();
    login->Done([this, alive, key, fetch, giveUp](const CloudActionResult& result) {
        if (alive && result == CloudActionResult::Success) {
            fetch();
            return;
        }
        if (alive) Log("Cannot login, using default config of type " + key);
        giveUp();
    });
    // A login that fails outright still ends the load.
    login->Catch([this, alive, key, giveUp](const std::exception_ptr&) {
        if (alive) Log("Cannot login, using default config of type " + key);
        giveUp();
    });
}

void PlayfabConfigManager::Fetch(const std::string& key, std::function<void(const std::string&)> onText,
                                 std::function<void()> giveUp) {
    ClientApi* client = ClientApi::Instance();
    if (client == nullptr) {
        giveUp();
        return;
    }
    auto fetching = std::make_shared<Fetching>(Fetching{std::move(onText), std::move(giveUp)});
    const LifeToken::Watch alive = life_.Watcher();
    Engine::PlayFab::GetTitleDataRequest request;
    request.keys = std::vector<std::string>{key};
    client->GetTitleData(
        request,
        [this, alive, key, fetching](const Engine::PlayFab::GetTitleDataResult& result) {
            if (fetching->settled) return;
            fetching->settled = true;
            if (result.data) {
                auto entry = result.data->find(key);
                if (entry != result.data->end()) {
                    if (alive) {
                        fetching->onText(entry->second);
                    } else {
                        fetching->giveUp();
                    }
                    return;
                }
            }
            if (alive) Log("Cannot get title data with key " + key);
            fetching->giveUp();
        },
        [this, alive, fetching](const PlayFabError& error) {
            if (fetching->settled) return;
            fetching->settled = true;
            if (alive) Log(error.errorMessage);
            fetching->giveUp();
        });
    if (fetching->settled) return;
    Core::ITimer* timer = App() != nullptr ? App()->GetModule<Core::ITimer>() : nullptr;
    if (timer == nullptr) return;
    timer->WaitForUnscaled(FETCH_TIME_LIMIT_SECONDS)->Done([this, alive, key, fetching] {
        if (fetching->settled) return;
        fetching->settled = true;
        if (alive) Log("Cannot get title data with key " + key + ": no answer in time");
        fetching->giveUp();
    });
}

Promises::IPromisePtr<> PlayfabConfigManager::LoadConfigInto(std::string key,
                                                             Engine::Reflect::RecordRef configToOverride) {
    auto answer = Promise<>::Create();
    Core::ISerializator* store = Store();
    if (store != nullptr && store->ExistsKey(key)) store->ReadRecord(key, configToOverride);

    const LifeToken::Watch alive = life_.Watcher();
    auto giveUp = [answer] { answer->Resolve(); };
    auto apply = [this, alive, key, configToOverride, answer](const std::string& text) {
        try {
            // All or nothing: a text that cannot be read leaves the record exactly as it was.
            Engine::Json::Overwrite(std::string_view(text), configToOverride);
            if (Core::ISerializator* kept = Store()) kept->WriteRecord(key, configToOverride, true);
            Log("Config loaded");
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
        answer->Resolve();
    };
    WhenConnected(
        key, [this, key, apply, giveUp] { Fetch(key, apply, giveUp); }, giveUp);
    return answer;
}

Promises::IPromisePtr<std::shared_ptr<void>> PlayfabConfigManager::LoadNewConfig(std::string key,
                                                                                 RecordMaker make) {
    auto answer = Promise<std::shared_ptr<void>>::Create();
    // The local copy is the record store's entry under the key.
    auto current = std::make_shared<std::shared_ptr<void>>();
    Engine::Prefs::Store& prefs = Engine::Prefs::Store::Default();
    if (make && prefs.HasKey(key)) {
        try {
            *current = make(prefs.GetString(key));
        } catch (...) {
            current->reset();
        }
    }
    auto giveUp = [answer, current] { answer->Resolve(*current); };
    auto apply = [this, key, make, answer, current](const std::string& text) {
        try {
            std::shared_ptr<void> made = make ? make(text) : nullptr;
            if (made) {
                *current = made;
                Engine::Prefs::Store& store = Engine::Prefs::Store::Default();
                store.SetString(key, text);
                store.Save();
            }
        } catch (const std::exception& error) {
            Log(error.what());
        } catch (...) {
            Log("Unknown exception");
        }
        answer->Resolve(*current);
    };
    WhenConnected(
        key, [this, key, apply, giveUp] { Fetch(key, apply, giveUp); }, giveUp);
    return answer;
}

}  // namespace Brevanto::Playfab

#pragma once
// Remote configurations: configuration records overwritten (or made) from the back-end's title
// data, the entry named after the record's type holding it as JSON, with a local copy in the
// record store so the next start begins with the values last received. Loads never fail: every
// outcome settles with what the record then holds, failures only write log lines.
//
// The configured list is synced from the local copies at start-up, from the back-end at
// start-up or at each login, and again at a fixed period of real time. One sync runs at a time
// and one periodic sync is pending at most: a login heard while a sync runs asks for one more
// sync when that one ends, so reconnections never multiply the cycle.

#include <cstdint>
#include <memory>
#include <string>

#include "core/Module.h"
#include "core/interfaces/ICloudAuthentication.h"
#include "core/interfaces/ICloudConfigManager.h"
#include "core/interfaces/ISerializator.h"
#include "platform/engine/Connection.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/backend/LifeToken.h"
#include "services/backend/PlayfabConfigManagerConfig.h"

namespace Brevanto::Playfab {

class PlayfabConfigManager : public Core::Module, public Core::ICloudConfigManager {
public:
    // Real seconds a title-data request may take before the load goes on without it.
    static constexpr float FETCH_TIME_LIMIT_SECONDS = 10.0f;

    explicit PlayfabConfigManager(Core::ModuleConfigLink configLink = {});
    ~PlayfabConfigManager() override;

    Promises::IPromisePtr<> LoadConfigInto(std::string key,
                                           Engine::Reflect::RecordRef configToOverride) override;
    Promises::IPromisePtr<std::shared_ptr<void>> LoadNewConfig(std::string key, RecordMaker make) override;

    // Syncs every configured configuration (or joins the sync running); resolves when it ends.
    Promises::IPromisePtr<> SyncConfigs();
    // Syncs started so far (diagnostics and tests).
    int SyncCount() const { return syncCount_; }

    static void DeclareType(Engine::Reflect::TypeBuilder<PlayfabConfigManager>& type);

protected:
    Promises::IPromisePtr<> GetInitPromise() override;

private:
    // The login the load needs first, then the fetch; `onText` gets the entry's text.
    void WhenConnected(const std::string& key, std::function<void()> fetch, std::function<void()> giveUp);
    void Fetch(const std::string& key, std::function<void(const std::string&)> onText,
               std::function<void()> giveUp);
    Promises::IPromisePtr<> StartSync();
    void SchedulePeriodicSync();
    Core::ISerializator* Store() const;

    std::shared_ptr<PlayfabConfigManagerConfig> config_;
    Core::ICloudAuthentication* auth_ = nullptr;
    Engine::Connection onLogin_;

    bool syncRunning_ = false;
    bool syncAgain_ = false;
    Promises::PromisePtr<> currentSync_;
    std::uint64_t periodicGeneration_ = 0;
    int syncCount_ = 0;

    LifeToken life_;
};

}  // namespace Brevanto::Playfab

// Start-up, configuration load, the sync of the record with the back-end, the live-version
// check and the automatic loop.

#include <charconv>
#include <cstring>

#include <fmt/format.h>

#include "core/BootConfig.h"
#include "core/IApp.h"
#include "core/IBoot.h"
#include "core/interfaces/IProgressRestoreHandler.h"
#include "core/interfaces/ISerializator.h"
#include "core/interfaces/ITimer.h"
#include "platform/device/AppInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "promise/ExceptionMessage.h"
#include "rewards/progress/ProgressTracker.h"

namespace Brevanto::ProgressTracker {

using Core::CloudScriptArgs;
using Core::CloudScriptResponseCode;
using Promises::Promise;
using SharedData::AchievementData;
using SharedData::QuestData;

namespace {

// A whole text that reads as one decimal number: "1.4" does, "1.0.3" and "" do not.
std::optional<float> ReadVersion(const std::string& text) {
    // The fixed format takes no exponent. Parsing stops at the first character that does not fit,
    // so the stop position must be the end of the text: "1.0.3" gives 1.0 with ".3" left over and
    // is refused as a whole, not cut to 1.0.
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The body of a callback that must settle `pass` whatever happens inside it.
template <class F>
void Guard(const Promises::PromisePtr<>& pass, const char* what, F&& body) {
    // An exception ends here: it is logged under `what` and the promise still resolves, so steps
    // chained with Done go on after a failure.
    try {
        body();
    } catch (...) {
        Engine::Log::Error(std::string(ProgressTracker::LOG_PREFIX) + what +
                           Promises::ExceptionMessage(std::current_exception()));
    }
    // The state is tested because nested callbacks guard the same promise one after another, and
    // an earlier one may have settled it. The body itself needs no Resolve, so its early returns
    // are enough.
    if (pass->CurrentState() == Promises::PromiseState::Pending) pass->Resolve();
}

}  // namespace

// Runs start-up as a chain: modules and packaged configuration first, then configuration load,
// record, first sync pass, version check and loop. The order matters, because a fresh record is
// built from the loaded configuration and a pass does nothing without a record. The branches that
// find the tracker gone resolve `startup` too, so whoever waits for it is not left hanging.
Promises::IPromisePtr<> ProgressTracker::GetInitPromise() {
    auto startup = Promise<>::Create();
    if (LiveApp() != nullptr) {
        // The cloud modules may be null afterwards. SyncConfig, SyncData and CheckVersion test for
        // that and settle without them.
        cloudScriptManager_ = LiveApp()->GetModule<Core::ICloudScriptManager>();
        cloudConfigManager_ = LiveApp()->GetModule<Core::ICloudConfigManager>();
        walletManager_ = LiveApp()->GetModule<Core::IWalletManager>();
    }
    // The asset itself stays as packaged: every later load overwrites this copy only.
    config_ = std::make_shared<ProgressTrackerConfig>();
    // With no asset the defaults of a new ProgressTrackerConfig stay in force. An overwrite that
    // throws is logged and does not stop start-up.
    if (auto asset = GetModuleConfig<ProgressTrackerConfig>()) {
        try {
            Engine::Json::Overwrite(Engine::Json::ToJson(*asset), *config_);
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    }
    if (LiveApp() != nullptr && LiveApp()->Boot() != nullptr)
        paused_ = LiveApp()->Boot()->OnPaused().Subscribe(this, &ProgressTracker::OnPaused);
    // With the check on, the app counts as not live until an answer says otherwise; with it off,
    // it is live from the start.
    isLive_.SetValue(!config_->checkLiveVersion);

    // The callbacks hold a weak reference, since an answer can come after the tracker is unloaded.
    // Each one must call Get() again and test it, not keep the pointer from an outer callback.
    const auto self = WeakAs<ProgressTracker>();
    SyncConfig()->Done([self, startup] {
        ProgressTracker* tracker = self.Get();
        if (tracker == nullptr) {
            startup->Resolve();
            return;
        }
        bool fresh = false;
        try {
            Core::ISerializator* store =
                tracker->LiveApp() != nullptr ? tracker->LiveApp()->Serializator() : nullptr;
            if (store != nullptr && store->Exists<ProgressData>()) {
                if (auto kept = store->Deserialize<ProgressData>()) {
                    tracker->localData_ = std::make_unique<ProgressData>(std::move(*kept));
                } else {
                    // The back-end's copy brings the player's progress back at the first pass.
                    Engine::Log::Error(std::string(LOG_PREFIX) +
                                       "The stored progress cannot be read; starting from a fresh record");
                }
            }
            // Reached without a record when there is no store, nothing is stored, or the stored
            // text cannot be read. `fresh` is set after the creation succeeded, so a throw there
            // leaves it false and no restoration is scheduled.
            if (!tracker->localData_) {
                tracker->localData_ = tracker->CreateFreshData();
                fresh = true;
            }
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
            // Later steps need a record to work on, even an empty one. AddMissingRecords fills it
            // from the configuration at the next pass that runs.
            if (!tracker->localData_) tracker->localData_ = std::make_unique<ProgressData>();
        }
        if (fresh && tracker->LiveApp() != nullptr) {
            tracker->LiveApp()->Ready()->Done([self] {
                // Takes the record held when the app becomes ready, not the one created above: the
                // first pass may have replaced it with the back-end's copy by then.
                if (ProgressTracker* t = self.Get(); t != nullptr && t->localData_)
                    t->RestoreData(*t->localData_);
            });
        }
        tracker->SyncData()->Done([self, startup] {
            ProgressTracker* t = self.Get();
            if (t == nullptr) {
                startup->Resolve();
                return;
            }
            t->CheckVersion()->Done([self, startup] {
                // The loop is started before start-up resolves, and it makes its first round at
                // once instead of waiting one interval.
                if (ProgressTracker* last = self.Get()) last->AutoSync();
                startup->Resolve();
            });
        });
    });
    return startup;
}

// Needs the configuration to be loaded already; otherwise the items that come from title data
// would be missing from the record.
std::unique_ptr<ProgressData> ProgressTracker::CreateFreshData() const {
    auto data = std::make_unique<ProgressData>();
    for (const auto& achievement : config_->achievements)
        data->achievements.push_back(std::make_shared<AchievementData>(achievement.CreateAchievement()));
    for (const auto& quest : config_->quests)
        data->quests.push_back(std::make_shared<QuestData>(quest.CreateQuest()));
    return data;
}

Promises::IPromisePtr<> ProgressTracker::SyncConfig() {
    auto done = Promise<>::Create();
    const auto self = WeakAs<ProgressTracker>();
    // Holding `config` keeps the object being written alive even if the tracker goes away during
    // the load. The maps are then rebuilt through the weak reference, or not at all.
    auto rebuild = [self, done, config = config_] {
        Guard(done, "SyncConfig error: ", [&] {
            if (ProgressTracker* tracker = self.Get()) tracker->RebuildMaps();
        });
    };
    if (cloudConfigManager_ == nullptr) {
        rebuild();
        return done;
    }
    // The load writes into the copy it was given, which the callback keeps alive.
    cloudConfigManager_->LoadConfig(*config_)->Always(std::move(rebuild));
    return done;
}

// Builds the lookup by id anew from the lists. With two items of the same id the first one wins
// and the later one is logged and skipped.
void ProgressTracker::RebuildMaps() {
    questConfigs_.clear();
    achievementConfigs_.clear();
    for (const auto& quest : config_->quests) {
        if (questConfigs_.count(quest.id) != 0) {
            LogError("Multiple quests with same id: " + quest.id);
            continue;
        }
        // The map gets its own copy, so a later load that overwrites the lists in `config_` does
        // not change entries already handed out.
        auto copy = std::make_shared<SharedData::QuestConfig>();
        *copy = quest;
        questConfigs_.emplace(quest.id, std::move(copy));
    }
    for (const auto& achievement : config_->achievements) {
        if (achievementConfigs_.count(achievement.id) != 0) {
            LogError("Multiple achievement with same id: " + achievement.id);
            continue;
        }
        auto copy = std::make_shared<SharedData::AchievementConfig>();
        *copy = achievement;
        achievementConfigs_.emplace(achievement.id, std::move(copy));
    }
}

// Gives the score by which a pass tells which record is further on. A step counts its progress,
// plus 1 for existing and 1 more once claimed; a quest counts 10, its progress and its target for
// each completion. Two unclaimed steps and two configured quests, all at 0, give 1 + 1 + 10 + 10 =
// 22. A quest with target 2, completed 3 times and now at 1, gives 1 + 6 + 10 = 17.
int ProgressTracker::CalculateTotalProgress(const ProgressData& record) const {
    // Wraps like the 32-bit score the back-end keeps, without signed overflow.
    std::uint32_t total = 0;
    for (const auto& achievement : record.achievements) {
        for (const auto& step : achievement->steps)
            total += static_cast<std::uint32_t>(step.progress) + (step.rewardClaimed ? 1u : 0u) + 1u;
    }
    for (const auto& quest : record.quests) {
        auto config = questConfigs_.find(quest->id);
        // A quest without configuration has no target to multiply by and adds nothing, so the
        // score depends on the maps as well as on the record.
        if (config == questConfigs_.end()) continue;
        total += static_cast<std::uint32_t>(quest->progress) +
                 static_cast<std::uint32_t>(quest->completedTimesAmount) *
                     static_cast<std::uint32_t>(config->second->targetAmount) +
                 10u;
    }
    return static_cast<int>(total);
}

// Adds records for items that were configured after the stored record was made. Existing records
// stay untouched, and repeated ids add nothing, because the first addition is found by the second
// lookup.
void ProgressTracker::AddMissingRecords() {
    for (const auto& quest : config_->quests) {
        auto config = questConfigs_.find(quest.id);
        // Quests without autoStart are left out here, while achievements below have no such
        // condition.
        if (config == questConfigs_.end() || !config->second->autoStart || FindQuestData(quest.id)) continue;
        localData_->quests.push_back(std::make_shared<QuestData>(config->second->CreateQuest()));
    }
    for (const auto& achievement : config_->achievements) {
        auto config = achievementConfigs_.find(achievement.id);
        if (config == achievementConfigs_.end() || FindAchievementData(achievement.id)) continue;
        localData_->achievements.push_back(
            std::make_shared<AchievementData>(config->second->CreateAchievement()));
    }
}

// Brings the device's record and the back-end's together: compare checksums, then scores, then
// download or upload. Both records are replaced whole, never merged.
Promises::IPromisePtr<> ProgressTracker::SyncData() {
    const float now = Engine::Time::RealtimeSinceStartup();
    // A skipped pass returns a resolved promise, so a caller's chain goes on to its next step.
    if (now - lastSyncTime_ < SYNC_THROTTLE_SECONDS || !localData_ || cloudScriptManager_ == nullptr)
        return Promise<>::Resolved();
    // Set before the call is sent, so a pass that fails also counts for the throttle and is not
    // repeated at once.
    lastSyncTime_ = now;
    auto pass = Promise<>::Create();
    Guard(pass, "SyncData error: ", [&] {
        // Must come before the checksum and the score are taken, so that new items are part of
        // both.
        AddMissingRecords();
        const auto self = WeakAs<ProgressTracker>();
        cloudScriptManager_
            ->ExecuteCloudScript<GetSummaryResponse>("GetProgressSummary", CloudScriptArgs{}, false, false)
            ->Done([self, pass](const std::pair<GetSummaryResponse, CloudScriptResponseCode>& summary) {
                Guard(pass, "SyncData error: ", [&] {
                    ProgressTracker* tracker = self.Get();
                    // An answer that arrives after the tracker was unloaded finds no cloud-script
                    // module any more: the pass ends there.
                    if (tracker == nullptr || !tracker->localData_ ||
                        tracker->cloudScriptManager_ == nullptr ||
                        summary.second != CloudScriptResponseCode::OK)
                        return;
                    const std::string checksum = tracker->localData_->CalculateChecksum();
                    // Equal checksums mean equal records, so neither score nor transfer is needed.
                    if (checksum == summary.first.md5) return;
                    const int local = tracker->CalculateTotalProgress(*tracker->localData_);
                    const int cloud = summary.first.totalProgress;
                    // A cloud score of 0 stands for no progress there and leads to an upload.
                    // Otherwise the device must lead by at least two points to upload: 24 against
                    // 22 goes up, while 23 against 22 and 22 against 27 download. The subtraction
                    // is done in 64 bits because the difference of two int scores may not fit in
                    // 32.
                    if (cloud != 0 && static_cast<std::int64_t>(local) - cloud <= 1) {
                        tracker->Log("Getting progress from cloud...");
                        tracker->cloudScriptManager_
                            ->ExecuteCloudScript<GetProgressDataResponse>("GetProgress", CloudScriptArgs{},
                                                                          false, false)
                            ->Done([self, pass, local](const std::pair<GetProgressDataResponse,
                                                                       CloudScriptResponseCode>& answer) {
                                Guard(pass, "SyncData error: ", [&] {
                                    ProgressTracker* t = self.Get();
                                    if (t == nullptr || answer.second != CloudScriptResponseCode::OK) return;
                                    auto candidate = std::make_unique<ProgressData>(answer.first.achievements,
                                                                                    answer.first.quests);
                                    // Guards the one-point lead: with 23 on the device and a
                                    // download of 22, the device's record stays. An equal score
                                    // with a different checksum adopts the back-end's record.
                                    if (t->CalculateTotalProgress(*candidate) < local) return;
                                    t->localData_ = std::move(candidate);
                                    t->Log("Downloaded progress from cloud");
                                });
                            });
                        return;
                    }
                    // Checksum, score and copies are taken from the same record within this one
                    // callback, so they describe the same state.
                    GetProgressDataResponse upload;
                    upload.version = Core::BootConfig::BuildNumber();
                    upload.bundle = Engine::Device::AppInfo::PackageId();
                    upload.achievements = tracker->localData_->AchievementCopies();
                    upload.quests = tracker->localData_->QuestCopies();
                    upload.md5 = checksum;
                    upload.totalProgress = local;
                    tracker->cloudScriptManager_
                        ->ExecuteCloudScript<UploadProgressResponse>(
                            "UploadProgress", CloudScriptArgs::Record(upload), false, false)
                        ->Done([self, pass](
                                   const std::pair<UploadProgressResponse, CloudScriptResponseCode>& answer) {
                            Guard(pass, "SyncData error: ", [&] {
                                ProgressTracker* t = self.Get();
                                if (t == nullptr) return;
                                // The outcome is only logged. The device's record is unchanged
                                // either way, and a later pass compares again.
                                if (answer.second == CloudScriptResponseCode::OK) {
                                    t->Log("Uploaded local progress to cloud");
                                } else {
                                    t->Log("Uploaded local progress to cloud failed: " +
                                           std::string(Core::CloudScriptResponseCodeName(answer.second)));
                                }
                            });
                        });
                });
            });
    });
    return pass;
}

Promises::IPromisePtr<> ProgressTracker::CheckVersion() {
    if (!config_->checkLiveVersion) return Promise<>::Resolved();
    auto done = Promise<>::Create();
    // Without the module the version cannot be asked for, which counts as not live, like a failed
    // call below.
    if (cloudScriptManager_ == nullptr) {
        isLive_.SetValue(false);
        done->Resolve();
        return done;
    }
    const auto self = WeakAs<ProgressTracker>();
    GetVersionRequest request{Engine::Device::AppInfo::PackageId()};
    cloudScriptManager_
        ->ExecuteCloudScript<GetVersionResponse>("GetVersion", CloudScriptArgs::Record(request), false, false)
        ->Done([self, done](const std::pair<GetVersionResponse, CloudScriptResponseCode>& answer) {
            Guard(done, "CheckVersion error: ", [&] {
                ProgressTracker* tracker = self.Get();
                if (tracker == nullptr) return;
                if (answer.second != CloudScriptResponseCode::OK) {
                    tracker->isLive_.SetValue(false);
                    return;
                }
                // Two kinds of missing answer differ: a failed call gives not live, while a call
                // that succeeds with a code other than 200 or an unreadable version falls through
                // to live.
                const auto live = ReadVersion(answer.first.version);
                const auto own = ReadVersion(Engine::Device::AppInfo::Version());
                if (answer.first.code == 200 && live && own) {
                    Engine::Log::Message(fmt::format("Live version: {0}, App version: {1}", *live, *own));
                    // An app newer than the live version is not live yet: app 1.3 against live 1.2
                    // gives false, against 1.3 or 1.4 true.
                    tracker->isLive_.SetValue(*own <= *live);
                    return;
                }
                tracker->isLive_.SetValue(true);
            });
        });
    return done;
}

// One round of configuration, record and version check, which then schedules the next. The wait
// starts after the round, so rounds do not overlap through the timer and the real period is the
// interval plus the round's duration.
void ProgressTracker::AutoSync() {
    if (config_->configSyncFrequencySeconds == 0) return;
    const auto self = WeakAs<ProgressTracker>();
    SyncConfig()->Done([self] {
        ProgressTracker* tracker = self.Get();
        if (tracker == nullptr) return;
        tracker->SyncData()->Done([self] {
            ProgressTracker* t = self.Get();
            if (t == nullptr) return;
            t->CheckVersion()->Done([self] {
                ProgressTracker* last = self.Get();
                if (last == nullptr) return;
                last->Log("AutoSync completed");
                Core::ITimer* timer = last->LiveApp() != nullptr ? last->LiveApp()->Timer() : nullptr;
                // The frequency is read again because this round's load may have changed it. A
                // value of 0 or less ends the loop here.
                if (timer == nullptr || last->config_->configSyncFrequencySeconds <= 0) return;
                timer->WaitForUnscaled(static_cast<float>(last->config_->configSyncFrequencySeconds))
                    ->Done([self] {
                        if (ProgressTracker* again = self.Get()) again->AutoSync();
                    });
            });
        });
    });
}

// Lets the game's handler, if the object has one, supply progress for a new record, then starts a
// pass to compare the result with the back-end.
void ProgressTracker::RestoreData(ProgressData& freshData) {
    auto* handler =
        GameObject() != nullptr ? GameObject()->GetComponent<Core::IProgressRestoreHandler>() : nullptr;
    if (handler != nullptr) {
        int pending = 0;
        for (const auto& achievement : freshData.achievements) {
            // An achievement may have no current step; the handler is then told 0.
            const AchievementData::Step* step = achievement->GetCurrentStep();
            handler->RestoreAchievements(achievement->id, step != nullptr ? step->progress : 0, pending);
            // This changes the record while its list is being walked, so the increment must not
            // add or remove entries of that list.
            IncrementLocalAchievement(achievement->id, pending);
        }
        pending = 0;
        for (const auto& quest : freshData.quests) {
            handler->RestoreQuests(quest->id, quest->progress, pending);
            IncrementLocalQuest(quest->id, pending);
        }
    }
    // Lifts the throttle left by the start-up pass, so the restored progress is compared now
    // rather than at a later round. The time is measured from process start, so within the first
    // SYNC_THROTTLE_SECONDS the call would still be skipped.
    lastSyncTime_ = 0.0f;
    SyncData();
}

}  // namespace Brevanto::ProgressTracker

/*
 * Keeps each player's quest and achievement progress as one JSON text in the store and pays
 * rewards from it. A handler reads its parameter strictly into Quest and Achievement values, loads
 * the kept Record, applies rules taken from the title data, and writes the whole record back.
 * Uploads go through KeepClaims, which merges the device's copy with the kept one; claims check
 * the sent item against the kept one and the rules before credits are added. Pace ties both to the
 * account's age, so the same cap limits what is stored and what is paid. Refusals travel as thrown
 * Refusal values out of any depth of these helpers.
 */
#include "backend/ProgressFunctions.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "backend/CloudScriptRegistry.h"
#include "backend/Guarded.h"
#include "backend/Store.h"
#include "backend/TitleData.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Md5.h"
#include "platform/json/JsonParse.h"

namespace LocalBackend {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Where each player's record is kept among the functions' own state.
constexpr const char* RECORD_KEY = "progress";
// How fast an item's progress can grow, per hour since the account was made.
constexpr const char* RATE_KEY = "maxProgressPerHour";

// ---- reading the client's records strictly: a wrong kind is a refusal, never a guess ----

json ParameterObject(const json& parameter) {
    // The parameter may arrive as an object or as text that holds one. Text that parses to an
    // array, a number or nothing usable ends in the same refusal as a wrong kind.
    if (parameter.is_object()) return parameter;
    if (parameter.is_string()) {
        // Text is parsed under the same nesting cap as the request that carried it.
        json parsed = Engine::Json::TryParse(parameter.get<std::string>());
        if (parsed.is_object()) return parsed;
    }
    throw Refusal{PROGRESS_BAD_REQUEST, "The parameter must be a JSON object"};
}

// An absent key gives the fallback, but a key that is present must have the right kind: an
// explicit null or the text "3" for a number is refused. Every branch that does not return falls
// through to the throw at the end.
template <class T>
T Read(const json& object, const char* key, T fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) return it->get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) return it->get<std::string>();
    } else {
        // Floating-point numbers are refused, even 3.0. The library keeps signed and unsigned
        // integers apart, so each is compared with the limits of T in its own type before the
        // cast; 3000000000 for a 32-bit field is refused instead of wrapping to a negative number.
        if (it->is_number_integer()) {
            if (it->is_number_unsigned()) {
                if (it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                    return static_cast<T>(it->get<std::uint64_t>());
            } else {
                const std::int64_t value = it->get<std::int64_t>();
                if (value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max())
                    return static_cast<T>(value);
            }
        }
    }
    throw Refusal{PROGRESS_BAD_REQUEST, std::string("Field '") + key + "' has the wrong kind"};
}

// The result points into the object passed in, so that object must outlive it. The claim functions
// hold their parsed parameter in a local for this reason.
const json& RequireObject(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_object())
        throw Refusal{PROGRESS_BAD_REQUEST, std::string("Missing object field '") + key + "'"};
    return *it;
}

// Absent and null both count as no entries, which is milder than Read. The empty array is static
// because the function returns a reference, which must stay valid after the call.
const json& ArrayOrEmpty(const json& object, const char* key) {
    static const json empty = json::array();
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return empty;
    if (!it->is_array())
        throw Refusal{PROGRESS_BAD_REQUEST, std::string("Field '") + key + "' must be an array"};
    return *it;
}

struct Quest {
    // Unix seconds until which the quest cannot be claimed again; 0 means no cooldown.
    std::int64_t unlockTimestamp = 0;
    std::string id;
    bool rewardClaimed = false;
    std::int32_t progress = 0;
    // Besides counting, this tells copies of the record apart: a claim or upload with a lower
    // count than the kept one comes from before the last payment.
    std::int32_t completedTimesAmount = 0;
};

struct Step {
    bool rewardClaimed = false;
    std::int32_t progress = 0;
};

// currentStep is a zero-based index into steps. It comes from the client and is not checked when
// read, so it must be checked before it is used as an index.
struct Achievement {
    std::vector<Step> steps;
    std::int32_t currentStep = 0;
    std::string id;
};

// Serves both the request and the kept text, so both meet the same strict rules. Absent fields
// take the values of a quest nobody has started.
Quest ReadQuest(const json& object) {
    if (!object.is_object()) throw Refusal{PROGRESS_BAD_REQUEST, "A quest must be an object"};
    Quest quest;
    quest.unlockTimestamp = Read<std::int64_t>(object, "unlockTimestamp", 0);
    quest.id = Read<std::string>(object, "id", "");
    quest.rewardClaimed = Read<bool>(object, "rewardClaimed", false);
    quest.progress = Read<std::int32_t>(object, "progress", 0);
    quest.completedTimesAmount = Read<std::int32_t>(object, "completedTimesAmount", 0);
    return quest;
}

Achievement ReadAchievement(const json& object) {
    if (!object.is_object()) throw Refusal{PROGRESS_BAD_REQUEST, "An achievement must be an object"};
    Achievement achievement;
    auto steps = object.find("steps");
    if (steps == object.end()) {
        // No "steps" key means one untouched step, in line with StepRulesOf, which gives one rule
        // for an item without steps. An empty array that is present stays empty.
        achievement.steps.push_back(Step{});
    } else {
        if (!steps->is_array()) throw Refusal{PROGRESS_BAD_REQUEST, "Field 'steps' must be an array"};
        for (const json& step : *steps) {
            if (!step.is_object()) throw Refusal{PROGRESS_BAD_REQUEST, "A step must be an object"};
            achievement.steps.push_back(
                Step{Read<bool>(step, "rewardClaimed", false), Read<std::int32_t>(step, "progress", 0)});
        }
    }
    achievement.currentStep = Read<std::int32_t>(object, "currentStep", 0);
    achievement.id = Read<std::string>(object, "id", "");
    return achievement;
}

// ---- writing them back in the client's own field order ----

ordered_json Write(const Quest& quest) {
    // The order of these assignments is part of the checksum: ordered_json writes keys as they
    // were inserted, where plain json would sort them. Moving a line changes the hash for the same
    // progress.
    ordered_json object;
    object["unlockTimestamp"] = quest.unlockTimestamp;
    object["id"] = quest.id;
    object["rewardClaimed"] = quest.rewardClaimed;
    object["progress"] = quest.progress;
    object["completedTimesAmount"] = quest.completedTimesAmount;
    return object;
}

// Key order matters here as it does for a quest, inside each step as well as in the achievement
// itself.
ordered_json Write(const Achievement& achievement) {
    ordered_json steps = ordered_json::array();
    for (const Step& step : achievement.steps) {
        ordered_json entry;
        entry["rewardClaimed"] = step.rewardClaimed;
        entry["progress"] = step.progress;
        steps.push_back(std::move(entry));
    }
    ordered_json object;
    object["steps"] = std::move(steps);
    object["currentStep"] = achievement.currentStep;
    object["id"] = achievement.id;
    return object;
}

// ---- the configuration ----

struct QuestRule {
    int targetAmount = 0;
    bool repeatable = false;
    int cooldownHours = 0;
    int reward = 0;
    int maxProgressPerHour = DEFAULT_MAX_PROGRESS_PER_HOUR;
};

// targetAmount is the progress a claim of the step needs; startAmount is the progress a step
// begins with when paying the previous one opens it.
struct StepRule {
    int reward = 0;
    int startAmount = 0;
    int targetAmount = 0;
};

// The configuration is read leniently, unlike the client's records: a missing value or one that is
// not an integer gives the fallback, not a refusal.
int ConfigInt(const json& object, const char* key, int fallback = 0) {
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

int RateOf(const json& item) {
    return ConfigInt(item, RATE_KEY, DEFAULT_MAX_PROGRESS_PER_HOUR);
}

// Runs on every call that needs the rules. A missing or unreadable entry gives an empty object, so
// each claim is then answered as an unknown item and no quest adds to the score.
json Configuration(const TitleData& titleData) {
    auto entries = titleData.Get({"ProgressTrackerConfig"});
    if (entries.empty()) return json::object();
    json config = Engine::Json::TryParse(entries.begin()->second);
    return config.is_object() ? config : json::object();
}

// The first configuration of that id in the list, as the client uses it; without a rate of its
// own, it takes the configuration's.
std::optional<json> FindConfig(const json& config, const char* list, const std::string& id) {
    auto items = config.find(list);
    if (items == config.end() || !items->is_array()) return std::nullopt;
    for (const json& item : *items) {
        if (!item.is_object() || item.value("id", std::string()) != id) continue;
        // Works on a copy so the shared rate can be filled in without changing the configuration.
        // The rate is settled in three stages: the item's own, then the configuration's, then the
        // default in RateOf. With 60 set for the whole configuration, an item that names no rate
        // gets 60, not 3600.
        json found = item;
        if (!found.contains(RATE_KEY) && config.contains(RATE_KEY)) found[RATE_KEY] = config[RATE_KEY];
        return found;
    }
    return std::nullopt;
}

// Expects an item that came from FindConfig; one taken straight from the configuration would miss
// the shared rate and fall to the default.
QuestRule QuestRuleOf(const json& item) {
    QuestRule rule;
    rule.targetAmount = ConfigInt(item, "targetAmount");
    rule.repeatable = item.value("repeatable", false);
    rule.cooldownHours = ConfigInt(item, "cooldownHours");
    rule.reward = ConfigInt(item, "reward");
    rule.maxProgressPerHour = RateOf(item);
    return rule;
}

// A rule's position is the step index, and entries that are not objects are skipped, so the rules
// after one move down by one. An empty array gives no rules, which leaves no step to claim.
std::vector<StepRule> StepRulesOf(const json& item) {
    std::vector<StepRule> rules;
    auto steps = item.find("steps");
    if (steps == item.end() || !steps->is_array()) return {StepRule{}};
    for (const json& step : *steps) {
        if (!step.is_object()) continue;
        rules.push_back(StepRule{ConfigInt(step, "reward"), ConfigInt(step, "startAmount"),
                                 ConfigInt(step, "targetAmount")});
    }
    return rules;
}

// ---- how far progress can have come ----

// Progress is counted on the device; the back-end only bounds it. Since the account was made, an
// item can have gained at most its rate per hour of play. A rate of 0 or less sets no bound.
struct Pace {
    std::int64_t now = 0;      // Unix seconds
    std::int64_t elapsed = 0;  // seconds since the account was made
};

// Reads the clock once so that the cooldown check, the new unlock time and the allowance of one
// call agree. A player without a record counts as created now, and a clock that stands before the
// creation time counts as no time at all; both leave an allowance of 0 where a rate applies.
Pace PaceOf(Store& store, const std::string& player) {
    Pace pace;
    pace.now = store.NowMs() / 1000;
    const auto record = store.GetPlayer(player);
    const std::int64_t since = record ? record->createdMs / 1000 : pace.now;
    pace.elapsed = std::max<std::int64_t>(0, pace.now - since);
    return pace;
}

// The most progress an item of that rate can hold in total.
std::int64_t Allowance(const Pace& pace, int maxProgressPerHour) {
    // The largest 64-bit value stands for "no bound", and QuestCap tests for exactly this value.
    if (maxProgressPerHour <= 0) return std::numeric_limits<std::int64_t>::max();
    // Multiplying first keeps part hours: 5400 seconds at 60 an hour is 324000 / 3600 = 90, while
    // dividing first would give 60. The result rounds down, so at 60 an hour the first unit is
    // there after a full minute.
    return pace.elapsed * maxProgressPerHour / 3600;
}

// A quest's progress counts again from 0 after each paid completion: what it can hold now is the
// allowance less the progress the paid completions used.
std::int32_t QuestCap(const Pace& pace, const QuestRule& rule, std::int32_t completed) {
    const std::int64_t allowance = Allowance(pace, rule.maxProgressPerHour);
    // The unbounded case leaves before the subtraction below, which would otherwise turn the
    // marker into an ordinary number.
    if (allowance == std::numeric_limits<std::int64_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    // Ten seconds at 3600 an hour allow 10; two paid completions of a quest with target 2 used 4,
    // so 6 are left. The product is taken in 64 bits, and a negative target counts as 0 so that
    // completions can never add to the allowance.
    const std::int64_t left =
        allowance - static_cast<std::int64_t>(completed) * std::max(rule.targetAmount, 0);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(left, 0, std::numeric_limits<std::int32_t>::max()));
}

// Unlike QuestCap, this takes nothing off for steps already paid: each step is measured against
// the full allowance of the account's age. The unbounded marker is cut to the 32-bit maximum,
// which leaves step progress as it is.
std::int32_t StepCap(const Pace& pace, const json& item) {
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(Allowance(pace, RateOf(item)), std::numeric_limits<std::int32_t>::max()));
}

// ---- the kept record ----

struct Record {
    // The order of both lists is kept and goes into the checksum. bundle and version are stored
    // and handed back but count neither in the checksum nor in the score.
    std::vector<Achievement> achievements;
    std::vector<Quest> quests;
    std::string bundle;
    std::int32_t version = 0;
};

// No stored text, or text that is not a JSON object, gives an empty record, so a new player needs
// no setup.
Record Load(Store& store, const std::string& player) {
    Record record;
    auto text = store.GetFunctionData(player, RECORD_KEY);
    if (!text) return record;
    json kept = Engine::Json::TryParse(*text);
    if (!kept.is_object()) return record;
    for (const json& a : ArrayOrEmpty(kept, "achievements"))
        record.achievements.push_back(ReadAchievement(a));
    for (const json& q : ArrayOrEmpty(kept, "quests")) record.quests.push_back(ReadQuest(q));
    record.bundle = kept.value("bundle", std::string());
    record.version = kept.value("version", 0);
    return record;
}

// Any name other than "achievements" selects the quests.
ordered_json Arrays(const Record& record, const char* which) {
    ordered_json list = ordered_json::array();
    if (std::string_view(which) == "achievements") {
        for (const Achievement& a : record.achievements) list.push_back(Write(a));
    } else {
        for (const Quest& q : record.quests) list.push_back(Write(q));
    }
    return list;
}

// The score the client computes: every achievement step counts its progress, 1 for a claim and
// 1 for being there; every configured quest its progress, its completions and 10.
std::int64_t TotalProgress(const Record& record, const json& config) {
    // A claimed step with progress 10 counts 10 + 1 + 1 = 12. A quest with target 2, progress 1
    // and three completions counts 1 + 6 + 10 = 17. Achievements count without a look at the
    // configuration, while a quest the configuration does not know counts nothing.
    std::int64_t total = 0;
    for (const Achievement& a : record.achievements) {
        for (const Step& step : a.steps) total += step.progress + (step.rewardClaimed ? 1 : 0) + 1;
    }
    for (const Quest& q : record.quests) {
        auto item = FindConfig(config, "quests", q.id);
        if (!item) continue;
        total += q.progress +
                 static_cast<std::int64_t>(q.completedTimesAmount) * QuestRuleOf(*item).targetAmount + 10;
    }
    return total;
}

// Replaces the whole stored text and merges nothing, so the caller must pass a complete record:
// one that came from Load, or an upload that has been through KeepClaims.
void Save(Store& store, const std::string& player, const Record& record) {
    ordered_json kept;
    kept["achievements"] = Arrays(record, "achievements");
    kept["quests"] = Arrays(record, "quests");
    kept["bundle"] = record.bundle;
    kept["version"] = record.version;
    store.SetFunctionData(player, RECORD_KEY, kept.dump());
}

// The sum is held to the 32-bit range before the cast. The checksum covers the two arrays exactly
// as Arrays writes them.
ordered_json Summary(const Record& record, const json& config) {
    ordered_json summary;
    summary["totalProgress"] = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(TotalProgress(record, config), 0, std::numeric_limits<std::int32_t>::max()));
    summary["md5"] = ProgressChecksum(Arrays(record, "achievements"), Arrays(record, "quests"));
    return summary;
}

// Returns the first match as a pointer into the list, const when the list is const, or null.
// Adding to the list may move its items, so the pointer must be fetched again after a push_back.
template <class List>
auto FindById(List& list, const std::string& id) -> decltype(&list.front()) {
    for (auto& item : list) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

// An upload replaces the progress the device counted, within the pace its items allow. What the
// back-end paid (claims, completions, cooldowns, steps reached) is the back-end's own: an upload
// can neither lower nor drop it, and items the upload leaves out are kept as they were.
void KeepClaims(Record& uploaded, const Record& kept, const json& config, const Pace& pace) {
    for (Quest& quest : uploaded.quests) {
        const Quest* before = FindById(kept.quests, quest.id);
        if (before != nullptr) {
            // A lower count marks an upload from before the last payment, so the kept count wins
            // and a kept claim flag is carried over. With kept count 1 and uploaded count 0 the
            // quest ends at 1, and a later claim that still says 0 is a repeat.
            if (quest.completedTimesAmount < before->completedTimesAmount) {
                quest.completedTimesAmount = before->completedTimesAmount;
                quest.rewardClaimed = quest.rewardClaimed || before->rewardClaimed;
            }
            quest.unlockTimestamp = std::max(quest.unlockTimestamp, before->unlockTimestamp);
        }
        if (auto item = FindConfig(config, "quests", quest.id)) {
            const QuestRule rule = QuestRuleOf(*item);
            // A one-time quest stays claimed whatever count the upload shows. For a repeatable
            // quest the flag blocks nothing, so the uploaded value may stand.
            if (before != nullptr && !rule.repeatable && before->rewardClaimed) quest.rewardClaimed = true;
            // Must come after the count is settled, because QuestCap takes off what the counted
            // completions used. A quest without a configuration has no rate and keeps its uploaded
            // progress.
            quest.progress = std::min(quest.progress, QuestCap(pace, rule, quest.completedTimesAmount));
        }
    }
    // Left-out quests are appended behind the uploaded ones. Running this after the loop means
    // they are not merged or capped a second time.
    for (const Quest& before : kept.quests) {
        if (FindById(uploaded.quests, before.id) == nullptr) uploaded.quests.push_back(before);
    }
    for (Achievement& achievement : uploaded.achievements) {
        const Achievement* before = FindById(kept.achievements, achievement.id);
        if (before != nullptr) {
            for (std::size_t i = 0; i < before->steps.size(); ++i) {
                // An upload with fewer steps gets the missing ones from the kept record. Since i
                // rises by one, a single push is enough to make index i valid for the next line.
                if (i >= achievement.steps.size()) achievement.steps.push_back(before->steps[i]);
                achievement.steps[i].rewardClaimed =
                    achievement.steps[i].rewardClaimed || before->steps[i].rewardClaimed;
            }
            achievement.currentStep = std::max(achievement.currentStep, before->currentStep);
        }
        if (auto item = FindConfig(config, "achievements", achievement.id)) {
            // Applied once the missing steps are in, so the cap covers those as well as the
            // uploaded ones.
            const std::int32_t cap = StepCap(pace, *item);
            for (Step& step : achievement.steps) step.progress = std::min(step.progress, cap);
        }
    }
    for (const Achievement& before : kept.achievements) {
        if (FindById(uploaded.achievements, before.id) == nullptr) uploaded.achievements.push_back(before);
    }
}

// Reads the wallet anew, so a claim that calls this after paying reports the new balance.
ordered_json WalletJson(Store& store, const std::string& player) {
    WalletState wallet = store.GetWallet(player);
    ordered_json object;
    object["rubyCredits"] = wallet.credits;
    object["country"] = wallet.country;
    return object;
}

// Of the sent quest only the id, progress and completion count matter; the claim flag and the
// cooldown are taken from the kept record. For a quest with target 2, reward 5 and a 24-hour
// cooldown, a first claim with progress 2 adds 5 credits, raises the count from 0 to 1, sets
// progress to 0 and the unlock time to now + 86400.
ordered_json ClaimQuest(const std::string& player, const json& param, Store& store, const json& config) {
    const json args = ParameterObject(param);
    const Quest sent = ReadQuest(RequireObject(args, "data"));
    auto item = FindConfig(config, "quests", sent.id);
    if (!item) throw Refusal{PROGRESS_UNKNOWN_ITEM, "No quest '" + sent.id + "'"};
    const QuestRule rule = QuestRuleOf(*item);

    Record record = Load(store, player);
    const Pace pace = PaceOf(store, player);
    Quest* kept = FindById(record.quests, sent.id);
    if (kept == nullptr) {
        // A quest can be claimed without having been uploaded before. The pointer is taken after
        // the push_back, and nothing is added to the list later, so it stays valid until the save.
        record.quests.push_back(Quest{0, sent.id, false, 0, 0});
        kept = &record.quests.back();
    }
    // A claim sent from an earlier copy of the record than the last paid one is a repeat.
    if ((kept->rewardClaimed && !rule.repeatable) || sent.completedTimesAmount < kept->completedTimesAmount)
        throw Refusal{PROGRESS_ALREADY_CLAIMED, "Quest '" + sent.id + "' was already claimed"};
    // The quest is still locked during the unlock second itself and opens in the one after. Coming
    // after the repeat check, this answers only claims that know of the last payment.
    if (kept->unlockTimestamp != 0 && kept->unlockTimestamp >= pace.now)
        throw Refusal{PROGRESS_ON_COOLDOWN, "Quest '" + sent.id + "' is on cooldown"};
    if (sent.progress < rule.targetAmount)
        throw Refusal{PROGRESS_NOT_COMPLETED, "Quest '" + sent.id + "' is not completed"};
    // The device's count alone is not enough: the account must also be old enough for one more
    // completion. With target 2 at 3600 an hour, an account 3 seconds old with one paid completion
    // has 3 - 2 = 1 left and is refused.
    if (QuestCap(pace, rule, kept->completedTimesAmount) < rule.targetAmount)
        throw Refusal{PROGRESS_NOT_COMPLETED,
                      "Quest '" + sent.id + "' cannot have been completed yet: its progress came too fast"};

    if (rule.reward > 0) store.AddCredits(player, rule.reward);
    kept->completedTimesAmount += 1;
    kept->rewardClaimed = true;
    // A repeatable quest starts over at 0. A one-time quest keeps its progress for display, cut to
    // the target: 9 sent against a target of 3 is stored as 3.
    if (rule.repeatable) {
        kept->progress = 0;
        kept->unlockTimestamp =
            rule.cooldownHours > 0 ? pace.now + std::int64_t{rule.cooldownHours} * 3600 : 0;
    } else {
        kept->progress = std::min(sent.progress, rule.targetAmount);
    }
    const Quest answer = *kept;
    record.version = Read<std::int32_t>(args, "version", record.version);
    record.bundle = Read<std::string>(args, "bundle", record.bundle);
    Save(store, player, record);

    ordered_json reply;
    reply["code"] = 200;
    reply["quest"] = Write(answer);
    reply["wallet"] = WalletJson(store, player);
    return reply;
}

ordered_json ClaimAchievement(const std::string& player, const json& param, Store& store,
                              const json& config) {
    const json args = ParameterObject(param);
    const Achievement sent = ReadAchievement(RequireObject(args, "data"));
    auto item = FindConfig(config, "achievements", sent.id);
    if (!item) throw Refusal{PROGRESS_UNKNOWN_ITEM, "No achievement '" + sent.id + "'"};
    const std::vector<StepRule> rules = StepRulesOf(*item);
    const int current = sent.currentStep;
    // The index is used on both the rules and the sent steps, so it must fit both. An index past
    // the last step, such as 2 with two steps, means everything is done and is answered as already
    // claimed.
    if (current < 0 || current >= static_cast<int>(rules.size()) ||
        current >= static_cast<int>(sent.steps.size()))
        throw Refusal{PROGRESS_ALREADY_CLAIMED, "Achievement '" + sent.id + "' has no step left to claim"};

    Record record = Load(store, player);
    const std::int32_t cap = StepCap(PaceOf(store, player), *item);
    Achievement* kept = FindById(record.achievements, sent.id);
    if (kept == nullptr) {
        // The new entry has no steps, so claimedBefore is false for every index.
        record.achievements.push_back(Achievement{{}, 0, sent.id});
        kept = &record.achievements.back();
    }
    // A step the kept record does not reach counts as unclaimed. It reads through kept, so it must
    // not be called after the record is overwritten with the answer.
    auto claimedBefore = [&](int step) {
        return step < static_cast<int>(kept->steps.size()) && kept->steps[step].rewardClaimed;
    };
    // Either side can mark the step as paid: the kept record, or the device's own copy.
    if (claimedBefore(current) || sent.steps[current].rewardClaimed)
        throw Refusal{PROGRESS_ALREADY_CLAIMED, "Achievement '" + sent.id + "' was already claimed"};
    if (sent.steps[current].progress < rules[current].targetAmount)
        throw Refusal{PROGRESS_NOT_COMPLETED, "Achievement '" + sent.id + "' is not completed"};
    if (cap < rules[current].targetAmount)
        throw Refusal{
            PROGRESS_NOT_COMPLETED,
            "Achievement '" + sent.id + "' cannot have been completed yet: its progress came too fast"};

    // Steps passed over by overshoot are paid with the step claimed now.
    Achievement answer = sent;
    for (Step& step : answer.steps) step.progress = std::min(step.progress, cap);
    // Takes the further of both positions, so claiming an earlier step does not move an
    // achievement back.
    answer.currentStep = std::max(current, kept->currentStep);
    int reward = 0;
    // Every index here is at most current, which was checked against both lists. With targets 10
    // and 20, rewards 10 and 30, and progress 10 and 20 sent with current 1, both steps are paid,
    // 40 in all. Steps the kept record already paid are only marked, and a passed step still below
    // its target adds nothing.
    for (int i = 0; i <= current; ++i) {
        if (claimedBefore(i)) {
            answer.steps[i].rewardClaimed = true;
            continue;
        }
        if (answer.steps[i].progress >= rules[i].targetAmount) {
            reward += rules[i].reward;
            answer.steps[i].rewardClaimed = true;
        }
    }
    // The next step opens once this one is paid.
    if (answer.currentStep == current && current + 1 < static_cast<int>(rules.size())) {
        // Happens only when the claimed step is the furthest one and is not the last; after the
        // last step the index stays there. The list already reaches current, so one push covers
        // the new index, and the step begins at its configured startAmount.
        answer.currentStep = current + 1;
        if (static_cast<int>(answer.steps.size()) <= answer.currentStep)
            answer.steps.push_back(Step{false, rules[answer.currentStep].startAmount});
    }
    if (reward > 0) store.AddCredits(player, reward);
    *kept = answer;
    record.version = Read<std::int32_t>(args, "version", record.version);
    record.bundle = Read<std::string>(args, "bundle", record.bundle);
    Save(store, player, record);

    ordered_json reply;
    reply["code"] = 200;
    reply["achievement"] = Write(answer);
    reply["wallet"] = WalletJson(store, player);
    return reply;
}

}  // namespace

// The text is hashed byte for byte, so key order, array order and the compact form of dump() all
// count. The 16-byte digest becomes 24 Base64 characters.
std::string ProgressChecksum(const ordered_json& achievements, const ordered_json& quests) {
    ordered_json record;
    record["achievements"] = achievements;
    record["quests"] = quests;
    return Engine::Crypto::Base64::Encode(Engine::Crypto::Md5::Raw(Engine::Crypto::AsBytes(record.dump())));
}

// The handlers keep a reference to titleData, so it must outlive the registry. They look up the
// configuration on each call and hold no state of their own; all they share is the player's record
// in the store.
void RegisterProgressFunctions(CloudScriptRegistry& registry, const TitleData& titleData) {
    registry.Register("GetProgressSummary",
                      Guarded([&titleData](const std::string& player, const json&, Store& store) {
                          return Summary(Load(store, player), Configuration(titleData));
                      }));

    registry.Register("GetProgress",
                      Guarded([&titleData](const std::string& player, const json&, Store& store) {
                          // One load serves both the arrays and the summary, so the checksum in
                          // the reply belongs to the arrays next to it.
                          const Record record = Load(store, player);
                          const ordered_json summary = Summary(record, Configuration(titleData));
                          ordered_json reply;
                          reply["achievements"] = Arrays(record, "achievements");
                          reply["quests"] = Arrays(record, "quests");
                          reply["totalProgress"] = summary["totalProgress"];
                          reply["md5"] = summary["md5"];
                          reply["bundle"] = record.bundle;
                          reply["version"] = record.version;
                          return reply;
                      }));

    registry.Register("UploadProgress",
                      Guarded([&titleData](const std::string& player, const json& param, Store& store) {
                          // The whole parameter is read before anything is saved, so a refused
                          // upload leaves the kept record as it was. "totalProgress" and "md5" in
                          // an upload are not read; the summaries compute both from the kept
                          // record.
                          const json args = ParameterObject(param);
                          Record uploaded;
                          for (const json& a : ArrayOrEmpty(args, "achievements"))
                              uploaded.achievements.push_back(ReadAchievement(a));
                          for (const json& q : ArrayOrEmpty(args, "quests"))
                              uploaded.quests.push_back(ReadQuest(q));
                          // An upload that leaves out bundle or version resets them to empty and
                          // 0, while a claim that leaves them out keeps the stored values.
                          uploaded.bundle = Read<std::string>(args, "bundle", "");
                          uploaded.version = Read<std::int32_t>(args, "version", 0);
                          Record kept = Load(store, player);
                          KeepClaims(uploaded, kept, Configuration(titleData), PaceOf(store, player));
                          Save(store, player, uploaded);
                          ordered_json reply;
                          reply["code"] = 200;
                          return reply;
                      }));

    registry.Register("ClaimQuestReward",
                      Guarded([&titleData](const std::string& player, const json& param, Store& store) {
                          return ClaimQuest(player, param, store, Configuration(titleData));
                      }));

    registry.Register("ClaimAchievementReward",
                      Guarded([&titleData](const std::string& player, const json& param, Store& store) {
                          return ClaimAchievement(player, param, store, Configuration(titleData));
                      }));
}

}  // namespace LocalBackend

/*
 * Answers two cloud-script calls: one lists a player's lottery states, the other plays a lottery.
 * Both parse the configuration from the title data again on each call and match it with the
 * player's kept states, a single JSON object keyed by lottery id. Playing first runs its checks,
 * which leave by throwing a Refusal, then draws the prize, updates the states in memory, stores
 * them with one write and pays the wallet. No timer ends a cooldown: a period that has run out is
 * noticed when its state is next read.
 */
#include "backend/LotteryFunctions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/CloudScriptRegistry.h"
#include "backend/Guarded.h"
#include "backend/LotteryJson.h"
#include "backend/Store.h"
#include "backend/TitleData.h"
#include "platform/json/JsonParse.h"

namespace LocalBackend {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Where each player's lottery states are kept among the functions' own state.
constexpr const char* STATE_KEY = "instantLotteries";

// The chance is a weight relative to the rule's other rewards, so the weights need not add up to
// 100.
struct Reward {
    std::int64_t amount = 0;
    std::int64_t chance = 0;
};

// One configured lottery. A number left at 0 switches its feature off: no attempt limit for
// maximumAttempts, no wait for cooldownMinutes, no lock for conditionTarget.
struct LotteryRule {
    std::string id;
    std::int64_t maximumAttempts = 0;
    std::int64_t cooldownMinutes = 0;
    std::vector<Reward> rewards;
    std::string conditionType;
    std::int64_t conditionTarget = 0;
    bool giveConsolatoryPrize = false;
    std::int64_t minConsolatoryPrize = 0;
    std::int64_t maxConsolatoryPrize = 0;

    bool HasCondition() const { return conditionTarget != 0 && !conditionType.empty(); }
};

// An unlockTimestamp of 0 means no cooldown is running; otherwise it is the Unix second at which
// the cooldown ends.
struct State {
    std::int64_t attemptsMade = 0;
    std::int64_t unlockTimestamp = 0;
    std::string id;
    std::int64_t conditionCounter = 0;
};

// Absent keys, fractions and numbers written as strings read as 0. Larger values are pinned to the
// 32-bit limits, so 3000000000 gives 2147483647; this also keeps the cooldown's minutes times 60
// well inside 64 bits.
std::int64_t Int(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return 0;
    // Tested before the signed read below, where a value above the signed 64-bit maximum would not
    // fit.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        return value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                   ? std::numeric_limits<std::int32_t>::max()
                   : static_cast<std::int64_t>(value);
    }
    // The client reads these as 32-bit numbers.
    return std::clamp<std::int64_t>(it->get<std::int64_t>(), std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());
}

// Unix seconds as kept by the functions themselves.
std::int64_t Seconds(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return 0;
    // Int would cut a timestamp of 3000000000 to 2147483647, and Current would then take a running
    // cooldown as over, so the limit here is the 64-bit one.
    if (it->is_number_unsigned())
        return static_cast<std::int64_t>(
            std::min<std::uint64_t>(it->get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()));
    return it->get<std::int64_t>();
}

std::string Text(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A missing entry, unreadable text or a wrong shape ends in an empty list, which leaves nothing to
// list and makes an enrolment answer LOTTERY_UNKNOWN. List items that are not objects are skipped;
// the rest keep their order.
std::vector<LotteryRule> Configuration(const TitleData& titleData) {
    std::vector<LotteryRule> rules;
    auto entries = titleData.Get({"LotteryConfig"});
    if (entries.empty()) return rules;
    const json config = Engine::Json::TryParse(entries.begin()->second);
    if (!config.is_object()) return rules;
    auto list = config.find("instantLotteries");
    if (list == config.end() || !list->is_array()) return rules;
    for (const json& item : *list) {
        if (!item.is_object()) continue;
        LotteryRule rule;
        rule.id = Text(item, "id");
        rule.maximumAttempts = Int(item, "maximumAttempts");
        rule.cooldownMinutes = Int(item, "cooldownMinutes");
        if (auto rewards = item.find("possibleRewards"); rewards != item.end() && rewards->is_array()) {
            for (const json& reward : *rewards) {
                if (reward.is_object())
                    rule.rewards.push_back(Reward{Int(reward, "amount"), Int(reward, "chance")});
            }
        }
        if (auto condition = item.find("condition"); condition != item.end() && condition->is_object()) {
            rule.conditionType = Text(*condition, "type");
            rule.conditionTarget = Int(*condition, "targetAmount");
        }
        rule.giveConsolatoryPrize = item.value("giveConsolatoryPrize", false);
        rule.minConsolatoryPrize = Int(item, "minConsolatoryPrize");
        rule.maxConsolatoryPrize = Int(item, "maxConsolatoryPrize");
        rules.push_back(std::move(rule));
    }
    return rules;
}

// The kept states by lottery id; unreadable entries are dropped (a fresh state replaces them).
json LoadStates(Store& store, const std::string& player) {
    auto text = store.GetFunctionData(player, STATE_KEY);
    if (!text) return json::object();
    json states = Engine::Json::TryParse(*text);
    return states.is_object() ? states : json::object();
}

// A player without an entry for this id gets zeros. The id comes from the argument, not from the
// kept entry, so Keep writes back under the same key.
State StateOf(const json& states, const std::string& id) {
    State state;
    state.id = id;
    auto it = states.find(id);
    if (it != states.end() && it->is_object()) {
        state.attemptsMade = Int(*it, "attemptsMade");
        state.unlockTimestamp = Seconds(*it, "unlockTimestamp");
        state.conditionCounter = Int(*it, "conditionCounter");
    }
    return state;
}

// The ordered type keeps members in the order they are assigned, which fixes their order in this
// object.
ordered_json Write(const State& state) {
    ordered_json object;
    object["attemptsMade"] = state.attemptsMade;
    object["unlockTimestamp"] = state.unlockTimestamp;
    object["id"] = state.id;
    object["conditionCounter"] = state.conditionCounter;
    return object;
}

// Goes through text to turn the ordered object into the plain json type of the states, replacing
// the previous entry. Nothing reaches the store until Enroll writes the states.
void Keep(json& states, const State& state) {
    states[state.id] = json::parse(Write(state).dump());
}

// A cooldown that has run out starts a new period.
State Current(State state, std::int64_t now) {
    // The unlock second itself already counts as over. The conditionCounter is left alone, so a
    // lottery opened by its condition does not lock again with a new period.
    if (state.unlockTimestamp != 0 && state.unlockTimestamp <= now) {
        state.unlockTimestamp = 0;
        state.attemptsMade = 0;
    }
    return state;
}

ordered_json WalletJson(Store& store, const std::string& player) {
    WalletState wallet = store.GetWallet(player);
    ordered_json object;
    object["rubyCredits"] = wallet.credits;
    object["country"] = wallet.country;
    return object;
}

class Lotteries {
public:
    // After WithDefaults both functions are set, so the methods call them without testing for
    // empty ones.
    Lotteries(const TitleData& titleData, LotteryEnvironment environment)
        : titleData_(titleData), environment_(LotteryJson::WithDefaults(std::move(environment))) {}

    // Ended cooldowns are reset on copies and not written back; the stored state catches up at the
    // next enrolment that touches the lottery.
    ordered_json List(const std::string& player, Store& store) const {
        const std::int64_t now = environment_.now();
        const json states = LoadStates(store, player);
        ordered_json list = ordered_json::array();
        for (const LotteryRule& rule : Configuration(titleData_))
            list.push_back(Write(Current(StateOf(states, rule.id), now)));
        ordered_json reply;
        reply["instantLotteries"] = std::move(list);
        return reply;
    }

    // The order matters: the parameter, lottery, cooldown and condition checks and the draw can
    // all throw, and they come before the first write, so a refused enrolment leaves the stored
    // states and the wallet as they were.
    ordered_json Enroll(const std::string& player, const json& parameter, Store& store) const {
        if (!parameter.is_string() || parameter.get<std::string>().empty())
            throw Refusal{LOTTERY_BAD_REQUEST, "The parameter must be the lottery id as a string"};
        const std::string id = parameter.get<std::string>();
        const std::vector<LotteryRule> rules = Configuration(titleData_);
        const LotteryRule* rule = nullptr;
        for (const LotteryRule& candidate : rules) {
            if (candidate.id == id) {
                rule = &candidate;
                break;
            }
        }
        if (rule == nullptr) throw Refusal{LOTTERY_UNKNOWN, "No instant lottery '" + id + "'"};

        const std::int64_t now = environment_.now();
        json states = LoadStates(store, player);
        State state = Current(StateOf(states, id), now);
        if (state.unlockTimestamp > now)
            throw Refusal{LOTTERY_ON_COOLDOWN, "Lottery '" + id + "' is on cooldown"};
        if (rule->HasCondition() && state.conditionCounter < rule->conditionTarget)
            throw Refusal{LOTTERY_LOCKED, "Lottery '" + id + "' is locked"};

        // Drawn before the attempt is counted, because a rule without a positive chance is refused
        // in here.
        const std::int64_t reward = Draw(*rule);
        state.attemptsMade += 1;
        // With a limit of 2 and a cooldown of 60 minutes, the second attempt at 3000000000 sets
        // the unlock to 3000003600. A limit of 0 skips this block and the count just grows.
        if (rule->maximumAttempts > 0 && state.attemptsMade >= rule->maximumAttempts) {
            // The period is used up; without a cooldown the next one starts at once.
            if (rule->cooldownMinutes > 0)
                state.unlockTimestamp = now + rule->cooldownMinutes * 60;
            else
                state.attemptsMade = 0;
        }
        Keep(states, state);

        ordered_json affected = ordered_json::array();
        // Counts this enrolment for the lotteries whose condition names it. The enrolled lottery
        // is passed over, so the state just kept for it stays as it is.
        for (const LotteryRule& other : rules) {
            if (other.id == id || !other.HasCondition() || other.conditionType != id) continue;
            State changed = Current(StateOf(states, other.id), now);
            // Stops at the largest value Int can read back.
            if (changed.conditionCounter < std::numeric_limits<std::int32_t>::max())
                changed.conditionCounter += 1;
            Keep(states, changed);
            affected.push_back(Write(changed));
        }
        // One write stores the enrolled lottery and the affected ones together.
        store.SetFunctionData(player, STATE_KEY, states.dump());
        if (reward > 0) store.AddCredits(player, reward);

        ordered_json reply;
        reply["code"] = LOTTERY_OK;
        reply["error"] = "";
        reply["reward"] = reward;
        reply["state"] = Write(state);
        reply["affectedLotteries"] = std::move(affected);
        // Read after the payment, so the reply shows the balance with the reward included.
        reply["wallet"] = WalletJson(store, player);
        return reply;
    }

private:
    // Picks a number below the sum of the chances and walks the rewards, taking off each chance
    // passed. With chances 50, 30 and 20 a pick of 79 passes the first, leaves 29, and 29 is below
    // 30, so the second reward wins.
    std::int64_t Draw(const LotteryRule& rule) const {
        std::uint64_t total = 0;
        for (const Reward& reward : rule.rewards) {
            if (reward.chance > 0) total += static_cast<std::uint64_t>(reward.chance);
        }
        if (total == 0) throw Refusal{LOTTERY_BAD_CONFIG, "Lottery '" + rule.id + "' has no prize to draw"};
        std::uint64_t pick = environment_.uniform(total);
        std::int64_t amount = 0;
        for (const Reward& reward : rule.rewards) {
            // Must skip the same rewards as the sum above; then the pick is below the remaining
            // chances at each step and the walk ends on a reward.
            if (reward.chance <= 0) continue;
            if (pick < static_cast<std::uint64_t>(reward.chance)) {
                // A negative amount counts as 0 and can therefore lead to the consolation prize
                // below.
                amount = std::max<std::int64_t>(reward.amount, 0);
                break;
            }
            pick -= static_cast<std::uint64_t>(reward.chance);
        }
        if (amount == 0 && rule.giveConsolatoryPrize && rule.maxConsolatoryPrize > 0) {
            // Both ends can be drawn: 2 to 4 asks for a number below 3 and adds it to 2. When the
            // minimum exceeds the maximum the minimum is paid, so 5 and 3 give 5.
            const std::int64_t low = std::max<std::int64_t>(rule.minConsolatoryPrize, 0);
            const std::int64_t high = std::max(low, rule.maxConsolatoryPrize);
            amount = low + static_cast<std::int64_t>(
                               environment_.uniform(static_cast<std::uint64_t>(high - low) + 1));
        }
        return amount;
    }

    // Held by reference and read at each call, so a changed configuration takes effect at once.
    // The title data must outlive the registered functions.
    const TitleData& titleData_;
    LotteryEnvironment environment_;
};

}  // namespace

void RegisterLotteryFunctions(CloudScriptRegistry& registry, const TitleData& titleData,
                              LotteryEnvironment environment) {
    // Both handlers share this object, and their copies of the pointer keep it alive after this
    // function returns.
    auto lotteries = std::make_shared<Lotteries>(titleData, std::move(environment));
    registry.Register("GetInstantLotteries",
                      Guarded([lotteries](const std::string& player, const json&, Store& store) {
                          return lotteries->List(player, store);
                      }));
    registry.Register("EnrollInstantLottery",
                      Guarded([lotteries](const std::string& player, const json& param, Store& store) {
                          return lotteries->Enroll(player, param, store);
                      }));
}

}  // namespace LocalBackend

/*
 * Serves the daily lottery from two kinds of kept JSON record: one per player with tickets and
 * history, and one shared by everyone with the drawn numbers. Each request reads the rules and the
 * clock, loads the player's record and ends in a reply built by DataOf. No timer runs: raffle ids
 * and times are computed from the clock, and Raffle draws on first need. A player registers
 * tickets for one raffle, waits for its time and claims it before registering for another.
 */
#include "backend/DailyLotteryFunctions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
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

using LotteryJson::Int;
using nlohmann::json;
using nlohmann::ordered_json;

// This record is filed under the player's id, the raffles under DAILY_RAFFLE_OWNER. Renaming
// either key would leave data stored under the old name unread.
constexpr const char* PLAYER_KEY = "dailyLottery";
constexpr const char* RAFFLES_KEY = "dailyRaffles";
// The drawn raffles kept for everyone; a player's unclaimed raffle older than this is drawn anew.
constexpr std::size_t KEPT_RAFFLES = 1000;
// Bounds that keep a drawing and a ticket check small whatever the configuration says.
constexpr std::int64_t MAX_TOTAL_NUMBERS = 1000;

struct Rules {
    std::vector<std::pair<std::int64_t, std::int64_t>> rewards;  // (numbersGuessed, reward)
    std::int64_t maximumTickets = 5;
    std::int64_t pick = 4;
    std::int64_t total = 55;
    std::int64_t historySize = 30;
    std::int64_t period = 24 * 3600;

    // The first entry with a matching count wins, a count without an entry pays 0, and a negative
    // reward is raised to 0. If the entries are 5 for one hit and 50 for two, two hits pay 50 and
    // none pays 0.
    std::int64_t RewardFor(std::int64_t guessed) const {
        for (const auto& [numbers, reward] : rewards)
            if (numbers == guessed) return std::max<std::int64_t>(reward, 0);
        return 0;
    }
};

Rules ReadRules(const TitleData& titleData) {
    const json section = LotteryJson::ConfigSection(titleData, "dailyLottery");
    Rules rules;
    if (auto list = section.find("rewardsPerGuessedNumber"); list != section.end() && list->is_array()) {
        for (const json& item : *list)
            if (item.is_object())
                rules.rewards.emplace_back(Int(item, "numbersGuessed"), Int(item, "reward"));
    }
    // Zero or less closes registration: Register then refuses even the first ticket as one too
    // many.
    rules.maximumTickets = Int(section, "maximumTicketsPerRaffle", 5);
    rules.pick = Int(section, "numbersToPickAmount", 4);
    rules.total = Int(section, "totalNumbersAmount", 55);
    rules.historySize = std::max<std::int64_t>(Int(section, "historySize", 30), 0);
    const std::int64_t hours = Int(section, "cooldownHours", 24);
    // Raffle draws without putting numbers back, so picking more than the total would empty its
    // pool and divide by zero. Zero hours would give a zero period, which Upcoming and TimestampOf
    // divide by.
    if (rules.pick < 1 || rules.total < rules.pick || rules.total > MAX_TOTAL_NUMBERS || hours < 1)
        throw Refusal{LOTTERY_BAD_CONFIG, "The daily lottery's configuration cannot be played"};
    // Raffle ids count these periods from second 0, so a kept id is timed with the period now in
    // force: 20001 falls at second 20001 × 86400 with 24 hours, but at half that with 12.
    rules.period = hours * 3600;
    return rules;
}

// The player's own part: the tickets of one raffle (raffleId 0: none) and the claimed history.
struct PlayerState {
    std::int64_t raffleId = 0;
    json tickets = json::array();
    std::int64_t nextTicketId = 0;
    json history = json::array();
};

// A player with no record, or one that does not parse to an object, starts from an empty state. A
// ticket list or history that is not an array is dropped without losing the other fields.
PlayerState LoadPlayer(Store& store, const std::string& player) {
    PlayerState state;
    auto text = store.GetFunctionData(player, PLAYER_KEY);
    if (!text) return state;
    const json kept = Engine::Json::TryParse(*text);
    if (!kept.is_object()) return state;
    if (auto id = kept.find("raffleId"); id != kept.end())
        state.raffleId = LotteryJson::Whole(*id).value_or(0);
    if (auto tickets = kept.find("tickets"); tickets != kept.end() && tickets->is_array())
        state.tickets = *tickets;
    state.nextTicketId = Int(kept, "nextTicketId");
    if (auto history = kept.find("history"); history != kept.end() && history->is_array())
        state.history = *history;
    // Keeps a rule the callers rely on: after loading, a non-zero raffleId comes with at least one
    // ticket.
    if (state.tickets.empty()) state.raffleId = 0;
    return state;
}

// Replaces the whole record, so the state must come from LoadPlayer or the history is lost. The
// key names have to match the ones read there.
void SavePlayer(Store& store, const std::string& player, const PlayerState& state) {
    json kept;
    kept["raffleId"] = state.raffleId;
    kept["tickets"] = state.tickets;
    kept["nextTicketId"] = state.nextTicketId;
    kept["history"] = state.history;
    store.SetFunctionData(player, PLAYER_KEY, kept.dump());
}

class DailyLottery {
public:
    DailyLottery(const TitleData& titleData, LotteryEnvironment environment)
        : titleData_(titleData), environment_(LotteryJson::WithDefaults(std::move(environment))) {}

    ordered_json Data(const std::string& player, Store& store) const {
        const Rules rules = ReadRules(titleData_);
        const std::int64_t now = environment_.now();
        const PlayerState state = LoadPlayer(store, player);
        // A raffle is drawn as soon as anyone holding its tickets asks after its time.
        if (state.raffleId != 0 && TimestampOf(rules, state.raffleId) <= now)
            Raffle(rules, state.raffleId, store);
        return DataOf(rules, state, now);
    }

    ordered_json Register(const std::string& player, const json& parameter, Store& store) const {
        const Rules rules = ReadRules(titleData_);
        const std::vector<std::int64_t> numbers = ReadTicket(rules, parameter);
        const std::int64_t now = environment_.now();
        PlayerState state = LoadPlayer(store, player);
        // Without this check a ticket could join a raffle whose numbers can already be known.
        if (state.raffleId != 0 && TimestampOf(rules, state.raffleId) <= now)
            throw Refusal{DAILY_CLAIM_FIRST, "Claim the reward of the drawn raffle first"};
        if (state.raffleId == 0) state.raffleId = Upcoming(rules, now);
        if (static_cast<std::int64_t>(state.tickets.size()) >= rules.maximumTickets)
            throw Refusal{DAILY_TICKETS_FULL,
                          "A raffle takes at most " + std::to_string(rules.maximumTickets) + " tickets"};
        // Claim does not reset this counter, so ids run on from raffle to raffle. It stops at
        // 2147483647, the largest signed 32-bit value.
        if (state.nextTicketId < std::numeric_limits<std::int32_t>::max()) state.nextTicketId += 1;
        state.tickets.push_back(json{{"id", state.nextTicketId}, {"numbers", numbers}});
        SavePlayer(store, player, state);

        ordered_json reply;
        reply["code"] = LOTTERY_OK;
        reply["error"] = "";
        reply["data"] = DataOf(rules, state, now);
        return reply;
    }

    ordered_json Claim(const std::string& player, Store& store) const {
        const Rules rules = ReadRules(titleData_);
        const std::int64_t now = environment_.now();
        PlayerState state = LoadPlayer(store, player);
        if (state.raffleId == 0) throw Refusal{DAILY_NOTHING_TO_CLAIM, "No tickets wait for a reward"};
        if (TimestampOf(rules, state.raffleId) > now)
            throw Refusal{DAILY_NOT_DRAWN, "The raffle has not been drawn yet"};

        const json raffle = Raffle(rules, state.raffleId, store);
        std::set<std::int64_t> drawn;
        for (const json& number : raffle["numbers"]) drawn.insert(number.get<std::int64_t>());
        json results = json::array();
        std::int64_t total = 0;
        for (const json& ticket : state.tickets) {
            std::int64_t guessed = 0;
            // A ticket entry that is not a whole number counts as 0, which matches nothing because
            // the pool starts at 1.
            for (const json& number : ticket["numbers"])
                if (drawn.count(LotteryJson::Whole(number).value_or(0)) != 0) ++guessed;
            const std::int64_t reward = rules.RewardFor(guessed);
            // The sum is capped at 2147483647 after each ticket, while each result lists its own
            // reward uncapped.
            total = std::min<std::int64_t>(total + reward, std::numeric_limits<std::int32_t>::max());
            results.push_back(json{{"ticket", ticket}, {"numbersGuessed", guessed}, {"reward", reward}});
        }
        state.history.push_back(json{{"id", state.raffleId}, {"ticketResults", results}, {"raffle", raffle}});
        // New entries go to the back, so the oldest leave from the front. A historySize of 0 drops
        // the entry just added as well.
        while (static_cast<std::int64_t>(state.history.size()) > rules.historySize)
            state.history.erase(state.history.begin());
        // The tickets leave with the claim, so a second claim finds nothing to pay.
        state.raffleId = 0;
        state.tickets = json::array();
        SavePlayer(store, player, state);
        if (total > 0) store.AddCredits(player, total);

        // Read after the payment so that the reply shows the new balance.
        WalletState wallet = store.GetWallet(player);
        ordered_json reply;
        reply["code"] = LOTTERY_OK;
        reply["error"] = "";
        reply["data"] = DataOf(rules, state, now);
        reply["totalReward"] = total;
        reply["ticketResults"] = results;
        reply["raffle"] = raffle;
        reply["wallet"] = ordered_json{{"rubyCredits", wallet.credits}, {"country", wallet.country}};
        return reply;
    }

private:
    // The next raffle lies strictly after now: at second 20001 × 86400 exactly, the division gives
    // 20001 and the result is 20002. A clock before second 0 yields raffle 1, so the result is
    // never the 0 that stands for no raffle.
    static std::int64_t Upcoming(const Rules& rules, std::int64_t now) {
        return (now >= 0 ? now / rules.period : 0) + 1;
    }
    // An id too large to multiply gets the latest possible time instead of overflowing, so its
    // raffle counts as still to come.
    static std::int64_t TimestampOf(const Rules& rules, std::int64_t raffleId) {
        return raffleId > std::numeric_limits<std::int64_t>::max() / rules.period
                   ? std::numeric_limits<std::int64_t>::max()
                   : raffleId * rules.period;
    }

    static std::vector<std::int64_t> ReadTicket(const Rules& rules, const json& parameter) {
        auto numbers = parameter.is_object() ? parameter.find("numbers") : parameter.end();
        if (!parameter.is_object() || numbers == parameter.end() || !numbers->is_array())
            throw Refusal{LOTTERY_BAD_REQUEST, "The parameter must be a ticket with its numbers"};
        if (static_cast<std::int64_t>(numbers->size()) != rules.pick)
            throw Refusal{LOTTERY_BAD_REQUEST,
                          "A ticket holds exactly " + std::to_string(rules.pick) + " numbers"};
        std::vector<std::int64_t> picked;
        for (const json& number : *numbers) {
            const std::optional<std::int64_t> value = LotteryJson::Whole(number);
            if (!value || *value < 1 || *value > rules.total)
                throw Refusal{LOTTERY_BAD_REQUEST,
                              "Every number lies between 1 and " + std::to_string(rules.total)};
            // Claim counts every ticket entry found in the drawing, so a repeated number would
            // score twice.
            if (std::find(picked.begin(), picked.end(), *value) != picked.end())
                throw Refusal{LOTTERY_BAD_REQUEST, "A ticket holds every number once"};
            picked.push_back(*value);
        }
        return picked;
    }

    // The raffle's drawing, made and kept for everyone the first time it is needed.
    json Raffle(const Rules& rules, std::int64_t raffleId, Store& store) const {
        auto text = store.GetFunctionData(DAILY_RAFFLE_OWNER, RAFFLES_KEY);
        json raffles = text ? Engine::Json::TryParse(*text) : json::object();
        if (!raffles.is_object()) raffles = json::object();
        const std::string key = std::to_string(raffleId);
        if (auto it = raffles.find(key); it != raffles.end() && it->is_object()) {
            const json& numbers = (*it)["numbers"];
            // A kept drawing is reused only while its size fits the current rules: after a change
            // from 3 to 4 numbers, a drawing of 3 is replaced by a new one.
            if (numbers.is_array() && static_cast<std::int64_t>(numbers.size()) == rules.pick) return *it;
        }
        std::vector<std::int64_t> pool;
        for (std::int64_t n = 1; n <= rules.total; ++n) pool.push_back(n);
        std::vector<std::int64_t> numbers;
        for (std::int64_t i = 0; i < rules.pick; ++i) {
            // Removing each drawn number rules out repeats, and the remainder keeps the index
            // inside the shrinking pool whatever uniform returns. With 10 numbers, indexes 0, 0
            // and 7 draw 1, 2 and 10, as the third one counts within 3 to 10.
            const auto index = static_cast<std::size_t>(environment_.uniform(pool.size()) % pool.size());
            numbers.push_back(pool[index]);
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
        }
        json raffle{{"id", raffleId}, {"numbers", numbers}, {"timestamp", TimestampOf(rules, raffleId)}};
        raffles[key] = raffle;
        // The object's own order is by text, where "10" comes before "9", so its first key need
        // not be the oldest raffle and the ids are compared as numbers.
        while (raffles.size() > KEPT_RAFFLES) {
            // Keys are compared as text; drop the smallest id.
            auto oldest = std::min_element(
                raffles.items().begin(), raffles.items().end(),
                [](const auto& a, const auto& b) { return std::stoll(a.key()) < std::stoll(b.key()); });
            raffles.erase(oldest.key());
        }
        store.SetFunctionData(DAILY_RAFFLE_OWNER, RAFFLES_KEY, raffles.dump());
        return raffle;
    }

    ordered_json DataOf(const Rules& rules, const PlayerState& state, std::int64_t now) const {
        const std::int64_t raffleId = state.raffleId != 0 ? state.raffleId : Upcoming(rules, now);
        const std::int64_t timestamp = TimestampOf(rules, raffleId);
        ordered_json data;
        data["nextRaffleId"] = raffleId;
        data["tickets"] = state.tickets;
        // Trims a copy: after historySize is lowered the reply is short at once, while the kept
        // record follows at the next claim.
        json history = state.history;
        while (static_cast<std::int64_t>(history.size()) > rules.historySize) history.erase(history.begin());
        data["raffleHistory"] = history;
        data["nextRaffleTimestamp"] = timestamp;
        // The same boundary as in Register and Claim: the raffle is over from its exact second on.
        data["rewardIsReady"] = !state.tickets.empty() && timestamp <= now;
        data["now"] = now;
        return data;
    }

    // Held by reference, so the title data must outlive the registered handlers. ReadRules goes
    // back to it on each request, which lets a changed configuration count from the next call.
    const TitleData& titleData_;
    LotteryEnvironment environment_;
};

}  // namespace

void RegisterDailyLotteryFunctions(CloudScriptRegistry& registry, const TitleData& titleData,
                                   LotteryEnvironment environment) {
    // Each handler holds a share of this object, which therefore lives as long as the last of
    // them.
    auto lottery = std::make_shared<DailyLottery>(titleData, std::move(environment));
    registry.Register("GetDailyLotteryData",
                      Guarded([lottery](const std::string& player, const json&, Store& store) {
                          return lottery->Data(player, store);
                      }));
    registry.Register("RegisterDailyLottery",
                      Guarded([lottery](const std::string& player, const json& param, Store& store) {
                          return lottery->Register(player, param, store);
                      }));
    registry.Register("ClaimDailyLotteryReward",
                      Guarded([lottery](const std::string& player, const json&, Store& store) {
                          return lottery->Claim(player, store);
                      }));
}

}  // namespace LocalBackend

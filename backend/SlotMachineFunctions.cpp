/*
 * Plays one roll of a weighted slot machine against a player's wallet. The registered function
 * passes its parameter to Roll, which checks the bet, reads the slots from title data, takes the
 * bet, draws a slot and pays the reward. Refusals are thrown as Refusal before any credits have
 * moved.
 */
#include "backend/SlotMachineFunctions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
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

namespace LocalBackend {

namespace {

using nlohmann::json;

struct Slot {
    std::uint64_t chance = 0;
    double multiplier = 0.0;
};

// Entries that are malformed, weightless or negative are left out instead of failing the roll. An
// empty result is left for Roll to refuse.
std::vector<Slot> ReadSlots(const TitleData& titleData) {
    const json section = LotteryJson::ConfigSection(titleData, "slotMachine");
    std::vector<Slot> slots;
    auto list = section.find("slots");
    if (list == section.end() || !list->is_array()) return slots;
    for (const json& item : *list) {
        if (!item.is_object()) continue;
        const std::int64_t chance = LotteryJson::Int(item, "chance");
        auto multiplier = item.find("multiplier");
        if (chance <= 0 || multiplier == item.end() || !multiplier->is_number()) continue;
        const double value = multiplier->get<double>();
        // A slot that would take more than the bet, or pay an unbounded amount, is not drawn.
        if (!std::isfinite(value) || value < 0.0) continue;
        slots.push_back(Slot{static_cast<std::uint64_t>(chance), value});
    }
    return slots;
}

json Roll(const TitleData& titleData, const LotteryEnvironment& environment, const std::string& player,
          const json& parameter, Store& store) {
    auto betField = parameter.is_object() ? parameter.find("bet") : parameter.end();
    const std::optional<std::int64_t> bet =
        parameter.is_object() && betField != parameter.end() ? LotteryJson::Whole(*betField) : std::nullopt;
    // The upper bound is the largest 32-bit value, 2147483647, which is also the limit the store
    // sets on a balance.
    if (!bet || *bet <= 0 || *bet > std::numeric_limits<std::int32_t>::max())
        throw Refusal{LOTTERY_BAD_REQUEST, "The parameter must be {\"bet\": a whole number above 0}"};
    const std::vector<Slot> slots = ReadSlots(titleData);
    std::uint64_t total = 0;
    for (const Slot& slot : slots) total += slot.chance;
    // This comes before TrySpend, so a machine with nothing to draw never touches the wallet.
    if (total == 0) throw Refusal{LOTTERY_BAD_CONFIG, "The slot machine has no slot to draw"};
    if (!store.TrySpend(player, *bet))
        throw Refusal{SLOT_NOT_ENOUGH_CREDITS, "The balance does not cover a bet of " + std::to_string(*bet)};

    // The remainder keeps the pick below the total whatever the source returns. With weights 50,
    // 30 and 20, a pick of 79 fails the first slot, becomes 29, and lands in the second because 29
    // < 30.
    std::uint64_t pick = environment.uniform(total) % total;
    const Slot* won = &slots.back();
    for (const Slot& slot : slots) {
        if (pick < slot.chance) {
            won = &slot;
            break;
        }
        pick -= slot.chance;
    }
    const double paid = std::floor(static_cast<double>(*bet) * won->multiplier);
    // The cap is applied while the value is still a double, because converting one too large for
    // the integer type is undefined. A bet of 7 at 1.5 gives 10.5, floored to 10.
    const auto reward = static_cast<std::int64_t>(
        std::min(paid, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
    // AddCredits throws on an amount of 0, so a losing roll must skip it.
    if (reward > 0) store.AddCredits(player, reward);

    const WalletState wallet = store.GetWallet(player);
    return json{{"code", LOTTERY_OK},
                {"error", ""},
                {"reward", reward},
                {"multiplier", won->multiplier},
                {"wallet", {{"rubyCredits", wallet.credits}, {"country", wallet.country}}}};
}

}  // namespace

void RegisterSlotMachineFunctions(CloudScriptRegistry& registry, const TitleData& titleData,
                                  LotteryEnvironment environment) {
    auto shared = std::make_shared<LotteryEnvironment>(LotteryJson::WithDefaults(std::move(environment)));
    // The registered function keeps this pointer, so the title data must outlive it. Slots are
    // read again on each roll, so a changed entry takes effect without registering again.
    const TitleData* data = &titleData;
    registry.Register("RollSlotMachine",
                      // The bet and the payout land in one transaction: a failure in between takes neither.
                      Guarded([shared, data](const std::string& player, const json& param, Store& store) {
                          return Roll(*data, *shared, player, param, store);
                      }));
}

}  // namespace LocalBackend

#pragma once
// The cloud-script function of the slot machine, with its odds in "slotMachine" of the
// title-data entry "LotteryConfig": "slots" is a list of {"chance", "multiplier"}.
//
//   "RollSlotMachine"  <- {"bet": n}  -> {"code", "error", "reward", "multiplier", "wallet"}
//
// The bet (above 0 and within the balance) is taken from the wallet, a slot is drawn by weight
// and bet × multiplier (rounded down) is paid back. Refusals answer "code" with "error" and
// change nothing: 400 unreadable bet, 402 the balance cannot cover it, 500 no slot to draw.

#include "backend/LotteryFunctions.h"

namespace LocalBackend {

inline constexpr int SLOT_NOT_ENOUGH_CREDITS = 402;

void RegisterSlotMachineFunctions(CloudScriptRegistry& registry, const TitleData& titleData,
                                  LotteryEnvironment environment = {});

}  // namespace LocalBackend

#pragma once
// The cloud-script functions of the daily number lottery, driven by "dailyLottery" in the
// title-data entry "LotteryConfig". Raffles are held for every player at once, one every
// "cooldownHours": raffle k takes place at Unix second k × period, and its numbers are drawn by
// the back-end the first time anything needs them at or after that second, then kept for all.
//
//   "GetDailyLotteryData"      -> data
//   "RegisterDailyLottery"     <- {"id": 0, "numbers": [...]}  -> {"code", "error", "data"}
//   "ClaimDailyLotteryReward"  -> {"code", "error", "data", "totalReward", "ticketResults",
//                                  "raffle", "wallet"}
//
// data is {"nextRaffleId", "tickets", "raffleHistory", "nextRaffleTimestamp", "rewardIsReady",
// "now"}. The tickets a player registered belong to one raffle; until they are claimed that
// raffle stays the player's "next" one, so the client sees it end and the reward get ready. A
// ticket holds exactly "numbersToPickAmount" distinct numbers of 1..totalNumbersAmount. A claim
// pays, once, the "rewardsPerGuessedNumber" entry of each ticket's count of drawn numbers and
// moves the tickets into the history (the last "historySize" raffles). Refusals answer "code"
// with "error" and change nothing:
//   400 unreadable ticket, 403 the raffle already holds "maximumTicketsPerRaffle" tickets,
//   409 a drawn raffle waits to be claimed, 404 nothing to claim, 425 not drawn yet,
//   500 a configuration that cannot be played.

#include "backend/LotteryFunctions.h"

namespace LocalBackend {

inline constexpr int DAILY_TICKETS_FULL = 403;
inline constexpr int DAILY_NOTHING_TO_CLAIM = 404;
inline constexpr int DAILY_CLAIM_FIRST = 409;
inline constexpr int DAILY_NOT_DRAWN = 425;

// Where the drawn raffles are kept: function data of this pseudo player (no player has an
// empty id).
inline constexpr const char* DAILY_RAFFLE_OWNER = "";

void RegisterDailyLotteryFunctions(CloudScriptRegistry& registry, const TitleData& titleData,
                                   LotteryEnvironment environment = {});

}  // namespace LocalBackend

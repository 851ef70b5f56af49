#pragma once
// Supplies the leaderboards' scores: a configuration asset that the game implements.

#include <functional>
#include <string>

#include "core/BigNumber.h"
#include "core/LinkTo.h"
#include "platform/assets/ScriptableAsset.h"

namespace Brevanto::Playfab {

class ScoresHandler : public Engine::Assets::ScriptableAsset {
public:
    // The current score of the board with this id; asked once per board, when the board is
    // built, and called at every post (so it must be cheap).
    virtual std::function<Core::BigNumber()> GetScoreForLeaderboard(const std::string& id) = 0;
    // Whether the board may post now; asked every frame for every board.
    virtual bool CanPostScore(const std::string& id) = 0;
};

class ScoresHandlerLink : public Core::LinkTo<ScoresHandler> {
public:
    using Core::LinkTo<ScoresHandler>::LinkTo;
};

}  // namespace Brevanto::Playfab

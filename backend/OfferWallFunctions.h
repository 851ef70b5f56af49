#pragma once
// The product's own offer wall and the completions of outside offer walls.
//
// The catalogue is the title data "OfferWalls": {"offers": [{title, id, titleId, hoursLimit,
// reward, iconUrl, storeUrl, desc}, ...]}. The player's state on each offer is kept per player
// (function data "OfferWallState"). Client functions (the player's ticket):
//
//   "GetOfferWalls"     -> {"offers": [{"config": <offer>, "data": <player's record>}, ...]}
//   "AcceptOffer"       <- {"offerId", "titleId"} -> {"code", "error", "offer": <record>}
//   "DeleteOffer"       <- {"offerId", "titleId"} -> {"code", "error", "offer": <record>}
//   "ClaimOfferReward"  <- {"offerId", "titleId"} -> {"code", "error", "wallet", "offer"}
//   "CompleteOfferWallAction" <- {"offerId"}      -> {"code", "error", "reward"}
//
// An offer is completed only by its partner, server to server: the server function
// "ConfirmOfferCompletion" <- {"offerId", "reward" (only for an offer outside the catalogue)},
// run through /Server/ExecuteCloudScript with the server's secret key for the player named by
// "PlayFabId". A catalogue offer counts only once the player accepted it, within its hours
// limit. Each completed offer pays once: by "ClaimOfferReward" (catalogue offers) or by
// "CompleteOfferWallAction", whichever comes first; a repeated "CompleteOfferWallAction" answers
// 200 with reward 0, so a client that lost the first answer stops asking.
//
// Refusals answer "code" 400 (bad parameter), 404 (no such offer), 409 (not in a state for it)
// or 410 (past its hours limit), with "error", and change nothing.

namespace LocalBackend {

class CloudScriptRegistry;
class TitleData;

void RegisterOfferWallFunctions(CloudScriptRegistry& clientFunctions, CloudScriptRegistry& serverFunctions,
                                const TitleData& titleData);

}  // namespace LocalBackend

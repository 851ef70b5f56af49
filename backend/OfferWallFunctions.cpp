/*
 * Lets a player list, accept, delete and be paid for catalogue offers, and lets the server side
 * confirm that an offer was completed. A catalogue offer moves from accepted to completed to
 * claimed, and the state of each step is kept per player in one JSON object keyed by offer id.
 * Confirmation sets the completed flag and pays nothing; payment follows in one of two client
 * calls that share the claimed flag, so an offer is paid once. Functions that change state run
 * inside a store transaction, and a Refusal thrown there becomes the reply.
 */
#include "backend/OfferWallFunctions.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/CloudScriptRegistry.h"
#include "backend/Store.h"
#include "backend/TitleData.h"
#include "platform/json/JsonParse.h"

namespace LocalBackend {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr const char* CATALOGUE_KEY = "OfferWalls";
constexpr const char* STATE_KEY = "OfferWallState";
// The highest reward accepted for an offer that is not in the catalogue, where the amount comes
// from the confirmation's own parameter.
constexpr std::int64_t MAX_OUTSIDE_REWARD = 1'000'000;

// Thrown inside the work given to Guarded, which turns it into the code and error of the reply.
struct Refusal {
    int code;
    std::string error;
};

// The config keeps the whole entry with its members in their configured order for the client; the
// other fields are the parts the functions here work with.
struct CatalogueOffer {
    ordered_json config;
    std::string id;
    std::string titleId;
    std::int64_t hoursLimit = 0;
    std::int64_t reward = 0;
};

std::string Text(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Limits a number to 0 up to INT32_MAX: -5 gives 0 and 3000000000 gives 2147483647. Absent or
// fractional values give 0, which means no deadline for hoursLimit and no payment for reward.
std::int64_t Whole(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return 0;
    // Large unsigned values are handled first, because the signed read below could not hold the
    // biggest of them.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > INT32_MAX) return INT32_MAX;
    const std::int64_t value = it->get<std::int64_t>();
    return value < 0 ? 0 : (value > INT32_MAX ? INT32_MAX : value);
}

// Reads the title data anew at each call. A missing entry or a wrong shape gives an empty list,
// and single items that are not objects are left out.
std::vector<CatalogueOffer> Catalogue(const TitleData& titleData) {
    std::vector<CatalogueOffer> offers;
    auto entries = titleData.Get({CATALOGUE_KEY});
    if (entries.empty()) return offers;
    const ordered_json config = Engine::Json::TryParseOrdered(entries.begin()->second);
    if (!config.is_object()) return offers;
    auto list = config.find("offers");
    if (list == config.end() || !list->is_array()) return offers;
    for (const ordered_json& item : *list) {
        if (!item.is_object()) continue;
        CatalogueOffer offer;
        offer.config = item;
        // The readers above take the plain json type, so the ordered item is converted for them
        // while the config keeps its order.
        const json plain = json(item);
        offer.id = Text(plain, "id");
        offer.titleId = Text(plain, "titleId");
        offer.hoursLimit = Whole(plain, "hoursLimit");
        offer.reward = Whole(plain, "reward");
        // States are keyed by offer id, so an entry without one could not be tracked and is
        // dropped.
        if (!offer.id.empty()) offers.push_back(std::move(offer));
    }
    return offers;
}

// Returns the first match or null. The pointer leads into the given vector, which must stay alive
// and unchanged while it is used.
const CatalogueOffer* FindOffer(const std::vector<CatalogueOffer>& offers, const std::string& id) {
    for (const CatalogueOffer& offer : offers)
        if (offer.id == id) return &offer;
    return nullptr;
}

// Accepts the object itself or a string holding its JSON text; anything else is refused with 400.
json ParameterObject(const json& parameter) {
    if (parameter.is_object()) return parameter;
    if (parameter.is_string()) {
        json parsed = Engine::Json::TryParse(parameter.get<std::string>());
        if (parsed.is_object()) return parsed;
    }
    throw Refusal{400, "The parameter must be a JSON object"};
}

// Absent, empty and non-text values are refused alike, so callers can rely on a non-empty string.
std::string RequireText(const json& args, const char* key) {
    std::string value = Text(args, key);
    if (value.empty()) throw Refusal{400, std::string("Missing text field '") + key + "'"};
    return value;
}

// The player's state on one offer; an offer never touched has none.
struct OfferState {
    // The Unix second of acceptance; 0 means not accepted.
    std::int64_t startTimestamp = 0;
    bool completed = false;
    bool claimed = false;
    bool deleted = false;
    std::int64_t reward = 0;  // what an outside offer's partner said it pays
    std::int64_t completedTimestamp = 0;
};

// A player's offer states, loaded once on construction and then read from memory. Get hands out
// copies, so a change lasts only after Set. The store is held by reference and must outlive this
// object.
class PlayerOffers {
public:
    PlayerOffers(Store& store, const std::string& player) : store_(store), player_(player) {
        if (auto stored = store.GetFunctionData(player, STATE_KEY)) {
            // Parsing without exceptions marks bad text as discarded, which is not an object, so
            // the player then starts with no states.
            states_ = json::parse(*stored, nullptr, false);
            if (!states_.is_object()) states_ = json::object();
        }
    }

    OfferState Get(const std::string& id) const {
        OfferState state;
        auto it = states_.find(id);
        if (it == states_.end() || !it->is_object()) return state;
        state.startTimestamp = it->value("startTimestamp", std::int64_t{0});
        state.completed = it->value("completed", false);
        state.claimed = it->value("claimed", false);
        state.deleted = it->value("deleted", false);
        state.reward = it->value("reward", std::int64_t{0});
        state.completedTimestamp = it->value("completedTimestamp", std::int64_t{0});
        return state;
    }
    // Replaces the offer's entry and writes the whole object back to the store, with the player's
    // other offers in it.
    void Set(const std::string& id, const OfferState& state) {
        states_[id] = {{"startTimestamp", state.startTimestamp},
                       {"completed", state.completed},
                       {"claimed", state.claimed},
                       {"deleted", state.deleted},
                       {"reward", state.reward},
                       {"completedTimestamp", state.completedTimestamp}};
        store_.SetFunctionData(player_, STATE_KEY, states_.dump());
    }

private:
    Store& store_;
    std::string player_;
    json states_ = json::object();
};

// The player's record of an offer as the client reads it.
ordered_json Record(const std::string& id, const std::string& titleId, const OfferState& state) {
    // The partner's reward and the completion time stay on the server side and are not copied into
    // the record.
    ordered_json record;
    record["id"] = id;
    record["titleId"] = titleId;
    record["completed"] = state.completed;
    record["claimed"] = state.claimed;
    record["startTimestamp"] = state.startTimestamp;
    record["deleted"] = state.deleted;
    return record;
}

ordered_json WalletJson(Store& store, const std::string& player) {
    const WalletState wallet = store.GetWallet(player);
    ordered_json out;
    out["rubyCredits"] = wallet.credits;
    out["country"] = wallet.country;
    return out;
}

// A limit of 0 means no deadline. With 24 hours and a start at 1000, 86400 seconds are allowed: at
// 87399 one second is left, and at 87400 the result is 0 and the offer is past its limit.
bool PastLimit(const CatalogueOffer& offer, const OfferState& state, std::int64_t now) {
    return offer.hoursLimit != 0 && offer.hoursLimit * 3600 - (now - state.startTimestamp) <= 0;
}

// Drops the milliseconds, as the kept timestamps and the deadline count whole seconds.
std::int64_t NowSeconds(Store& store) {
    return store.NowMs() / 1000;
}

// Runs `work` in one transaction of the store; a refusal answers {code, error} and changes nothing.
json Guarded(Store& store, const std::function<ordered_json()>& work) {
    ordered_json answer;
    try {
        // The refusal is caught outside this call, so it passes through the transaction first, and
        // the answer is built afterwards.
        store.Atomically([&] { answer = work(); });
    } catch (const Refusal& refusal) {
        answer = ordered_json::object();
        answer["code"] = refusal.code;
        answer["error"] = refusal.error;
    }
    // Turns the ordered reply into the plain json type that the handlers return.
    return json(answer);
}

// The catalogue offer named by the parameter's "offerId" and "titleId".
const CatalogueOffer& NamedOffer(const std::vector<CatalogueOffer>& offers, const json& args) {
    // The result refers into the offers vector, so the caller has to keep that vector for as long
    // as it uses the offer.
    const std::string id = RequireText(args, "offerId");
    const CatalogueOffer* offer = FindOffer(offers, id);
    // A known id with a different titleId gets the same 404 as an unknown id.
    if (offer == nullptr || offer->titleId != Text(args, "titleId"))
        throw Refusal{404, "No offer '" + id + "'"};
    return *offer;
}

ordered_json Accepted(const CatalogueOffer& offer, const OfferState& state) {
    ordered_json reply;
    reply["error"] = "";
    reply["code"] = 200;
    reply["offer"] = Record(offer.id, offer.titleId, state);
    return reply;
}

// A player's action on the catalogue offer the parameter names, with that offer's stored state,
// run in one transaction of the store.
using OfferAction =
    std::function<ordered_json(const CatalogueOffer& offer, OfferState& state, PlayerOffers& states,
                               Store& store, const std::string& player)>;

// Wraps an action with the steps shared by accepting, deleting and claiming: reading the
// catalogue, finding the named offer and loading the player's state. The data pointer is kept in
// the handler, so the title data must outlive the registry's use of it.
void RegisterOfferAction(CloudScriptRegistry& functions, std::string name, const TitleData* data,
                         OfferAction action) {
    functions.Register(std::move(name), [data, action = std::move(action)](
                                            const std::string& player, const json& parameter, Store& store) {
        return Guarded(store, [&] {
            // Kept in a local because the offer below is a reference into it.
            const auto offers = Catalogue(*data);
            const CatalogueOffer& offer = NamedOffer(offers, ParameterObject(parameter));
            PlayerOffers states(store, player);
            // A copy for the action to change; the action has to call Set itself, or its change is
            // lost.
            OfferState state = states.Get(offer.id);
            return action(offer, state, states, store, player);
        });
    });
}

}  // namespace

void RegisterOfferWallFunctions(CloudScriptRegistry& clientFunctions, CloudScriptRegistry& serverFunctions,
                                const TitleData& titleData) {
    const TitleData* data = &titleData;

    // Only reads, so it runs without Guarded. Offers the player has not touched come with a
    // default record, and deleted ones stay in the list with their flag set.
    clientFunctions.Register("GetOfferWalls", [data](const std::string& player, const json&, Store& store) {
        const PlayerOffers states(store, player);
        ordered_json list = ordered_json::array();
        for (const CatalogueOffer& offer : Catalogue(*data)) {
            ordered_json item;
            item["config"] = offer.config;
            item["data"] = Record(offer.id, offer.titleId, states.Get(offer.id));
            list.push_back(std::move(item));
        }
        ordered_json reply;
        reply["offers"] = std::move(list);
        return json(reply);
    });

    RegisterOfferAction(clientFunctions, "AcceptOffer", data,
                        [](const CatalogueOffer& offer, OfferState& state, PlayerOffers& states, Store& store,
                           const std::string&) {
                            if (state.deleted) throw Refusal{409, "The offer was deleted"};
                            // A start time other than 0 marks the offer as accepted. The first
                            // start is kept, so accepting again cannot push the deadline back.
                            if (state.startTimestamp != 0) {
                                // Accepting again changes nothing, unless the time to complete it ran out.
                                if (!state.completed && PastLimit(offer, state, NowSeconds(store)))
                                    throw Refusal{410, "The offer has expired"};
                                return Accepted(offer, state);
                            }
                            // The deadline runs from this moment. It is stored before the reply is
                            // built, and the reply shows the same state.
                            state.startTimestamp = NowSeconds(store);
                            states.Set(offer.id, state);
                            return Accepted(offer, state);
                        });

    RegisterOfferAction(
        clientFunctions, "DeleteOffer", data,
        [](const CatalogueOffer& offer, OfferState& state, PlayerOffers& states, Store&, const std::string&) {
            // Deleting twice gives the same reply without a second write. An offer can be deleted
            // before it was accepted.
            if (!state.deleted) {
                state.deleted = true;
                states.Set(offer.id, state);
            }
            return Accepted(offer, state);
        });

    RegisterOfferAction(clientFunctions, "ClaimOfferReward", data,
                        [](const CatalogueOffer& offer, OfferState& state, PlayerOffers& states, Store& store,
                           const std::string& player) {
                            // The checks come before the claimed flag is set and the credits are
                            // added, so a refused claim pays nothing.
                            if (state.deleted) throw Refusal{409, "The offer was deleted"};
                            if (!state.completed) throw Refusal{409, "The offer is not completed"};
                            if (state.claimed) throw Refusal{409, "The reward was already claimed"};
                            // Stored in the same transaction as the payment below, and a later
                            // call to either paying function then finds it set.
                            state.claimed = true;
                            states.Set(offer.id, state);
                            if (offer.reward > 0) store.AddCredits(player, offer.reward);
                            ordered_json reply;
                            reply["error"] = "";
                            reply["code"] = 200;
                            // Read after the credits were added, so the client sees the new
                            // balance.
                            reply["wallet"] = WalletJson(store, player);
                            reply["offer"] = Record(offer.id, offer.titleId, state);
                            return reply;
                        });

    clientFunctions.Register(
        "CompleteOfferWallAction", [data](const std::string& player, const json& parameter, Store& store) {
            return Guarded(store, [&] {
                // Needs only the offerId. The offer is not required to be in the catalogue, so
                // offers confirmed with their own reward can be paid here too.
                const std::string id = RequireText(ParameterObject(parameter), "offerId");
                const auto offers = Catalogue(*data);
                const CatalogueOffer* offer = FindOffer(offers, id);
                PlayerOffers states(store, player);
                OfferState state = states.Get(id);
                // The client cannot complete an offer by itself: the flag is set by
                // ConfirmOfferCompletion, which is registered with the server functions.
                if (!state.completed) throw Refusal{409, "The partner has not confirmed offer '" + id + "'"};
                if (state.deleted && !state.claimed) throw Refusal{409, "The offer was deleted"};
                ordered_json reply;
                reply["code"] = 200;
                // A repeated call is answered with code 200 and a reward of 0 instead of a
                // refusal, also when ClaimOfferReward made the payment.
                if (state.claimed) {
                    reply["error"] = "Offer already completed";
                    reply["reward"] = 0;
                    return reply;
                }
                // The catalogue's present amount applies while the offer is listed; otherwise it
                // is the amount stored at confirmation, which is 0 for an offer that was confirmed
                // as part of the catalogue.
                const std::int64_t reward = offer != nullptr ? offer->reward : state.reward;
                state.claimed = true;
                states.Set(id, state);
                if (reward > 0) store.AddCredits(player, reward);
                reply["error"] = "";
                reply["reward"] = reward;
                return reply;
            });
        });

    serverFunctions.Register(
        "ConfirmOfferCompletion", [data](const std::string& player, const json& parameter, Store& store) {
            return Guarded(store, [&] {
                const json args = ParameterObject(parameter);
                const std::string id = RequireText(args, "offerId");
                const auto offers = Catalogue(*data);
                const CatalogueOffer* offer = FindOffer(offers, id);
                PlayerOffers states(store, player);
                OfferState state = states.Get(id);
                ordered_json reply;
                reply["code"] = 200;
                reply["error"] = "";
                // Comes before the other checks, so a repeated notice succeeds even when the
                // deadline has passed since the first one.
                if (state.completed) {
                    // Partners repeat their notices: a second one changes nothing.
                    reply["alreadyConfirmed"] = true;
                    return reply;
                }
                const std::int64_t now = NowSeconds(store);
                // A catalogue offer must have been accepted, not deleted and still be within its
                // time. Its reward is not taken from the parameter.
                if (offer != nullptr) {
                    if (state.startTimestamp == 0)
                        throw Refusal{409, "The player has not accepted offer '" + id + "'"};
                    if (state.deleted) throw Refusal{409, "The player deleted offer '" + id + "'"};
                    if (PastLimit(*offer, state, now)) throw Refusal{410, "Offer '" + id + "' has expired"};
                } else {
                    auto reward = args.find("reward");
                    // The type test stands before the reads, so a missing, fractional or text
                    // reward is refused without being converted. 1 and 1000000 are both accepted.
                    if (reward == args.end() || !reward->is_number_integer() ||
                        reward->get<std::int64_t>() <= 0 || reward->get<std::int64_t>() > MAX_OUTSIDE_REWARD)
                        throw Refusal{
                            400, "An offer outside the catalogue needs a whole-number 'reward' from 1 to " +
                                     std::to_string(MAX_OUTSIDE_REWARD)};
                    // Kept because no catalogue entry exists to look the amount up when the player
                    // is paid.
                    state.reward = reward->get<std::int64_t>();
                }
                // Confirmation stops here and adds no credits; the player still has to call one of
                // the paying functions.
                state.completed = true;
                state.completedTimestamp = now;
                states.Set(id, state);
                reply["alreadyConfirmed"] = false;
                return reply;
            });
        });
}

}  // namespace LocalBackend

#include "backend/CoreFunctions.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "backend/CloudScriptRegistry.h"
#include "backend/Guarded.h"
#include "backend/Store.h"
#include "backend/TitleData.h"
#include "platform/json/JsonParse.h"

namespace LocalBackend {

namespace {

using nlohmann::json;

// The parameter as an object: sent as one, as a string holding one, or absent (empty).
json ParameterObject(const json& parameter) {
    if (parameter.is_null()) return json::object();
    if (parameter.is_object()) return parameter;
    if (parameter.is_string()) {
        // Text is parsed under the same nesting cap as the request that carried it.
        json parsed = Engine::Json::TryParse(parameter.get<std::string>());
        if (parsed.is_object()) return parsed;
    }
    throw Refusal{400, "The parameter must be a JSON object"};
}

std::string RequireText(const json& args, const char* key) {
    auto it = args.find(key);
    if (it == args.end() || !it->is_string())
        throw Refusal{400, std::string("Missing text field '") + key + "'"};
    return it->get<std::string>();
}

int64_t RequireInteger(const json& args, const char* key) {
    auto it = args.find(key);
    if (it == args.end() || !it->is_number_integer() ||
        (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)))
        throw Refusal{400, std::string("Missing whole-number field '") + key + "'"};
    return it->get<int64_t>();
}

json WalletJson(const WalletState& wallet) {
    json object = json::object();
    object["rubyCredits"] = wallet.credits;
    object["country"] = wallet.country;
    return object;
}

// A report names the caller; one naming someone else is refused rather than filed under them.
void CheckUser(const std::string& player, const json& args) {
    if (RequireText(args, "userId") != player) throw Refusal{403, "userId does not match the caller"};
}

}  // namespace

void RegisterCoreFunctions(CloudScriptRegistry& registry, const TitleData& titleData) {
    registry.Register("GetWallet", [](const std::string& player, const json&, Store& store) -> json {
        return WalletJson(store.GetWallet(player));
    });

    registry.Register("SpendGlimmets",
                      Guarded(
                          [](const std::string& player, const json& param, Store& store) -> json {
                              const int64_t amount = RequireInteger(ParameterObject(param), "amount");
                              if (amount <= 0) throw Refusal{400, "The amount must be positive"};
                              if (!store.TrySpend(player, amount)) throw Refusal{402, "Not enough Glimmets"};
                              return {{"code", 200}, {"wallet", WalletJson(store.GetWallet(player))}};
                          },
                          [](const std::string& player, Store& store, const Refusal& refusal) -> json {
                              return {{"code", refusal.code},
                                      {"error", refusal.error},
                                      {"wallet", WalletJson(store.GetWallet(player))}};
                          }));

    registry.Register("GetVersion",
                      Guarded([&titleData](const std::string&, const json& param, Store&) -> json {
                          const std::string bundle = RequireText(ParameterObject(param), "bundleId");
                          // No live version on record: every build counts as live.
                          std::string version;
                          auto entries = titleData.Get({"LiveVersions"});
                          if (!entries.empty()) {
                              json versions = Engine::Json::TryParse(entries.begin()->second);
                              if (versions.is_object()) {
                                  auto it = versions.find(bundle);
                                  if (it != versions.end() && it->is_string())
                                      version = it->get<std::string>();
                              }
                          }
                          return {{"code", 200}, {"version", version}};
                      }));

    registry.Register("ReportInterstitialAd",
                      Guarded([](const std::string& player, const json& param, Store& store) -> json {
                          json args = ParameterObject(param);
                          CheckUser(player, args);
                          json record = {{"userId", player},
                                         {"advertisementId", RequireText(args, "advertisementId")},
                                         {"buildNumber", RequireInteger(args, "buildNumber")}};
                          store.AddReport(player, "ReportInterstitialAd", record.dump());
                          return {{"code", 200}};
                      }));

    registry.Register("ReportRewardedAd",
                      Guarded([](const std::string& player, const json& param, Store& store) -> json {
                          json args = ParameterObject(param);
                          CheckUser(player, args);
                          json record = {{"userId", player},
                                         {"placement", RequireText(args, "placement")},
                                         {"advertisementId", RequireText(args, "advertisementId")},
                                         {"buildNumber", RequireInteger(args, "buildNumber")}};
                          store.AddReport(player, "ReportRewardedAd", record.dump());
                          return {{"code", 200}};
                      }));

    registry.Register("ReportInstallReferrer",
                      Guarded([](const std::string& player, const json& param, Store& store) -> json {
                          json args = ParameterObject(param);
                          json record = {{"referrer", RequireText(args, "referrer")},
                                         {"buildNumber", RequireInteger(args, "buildNumber")}};
                          store.AddReport(player, "ReportInstallReferrer", record.dump());
                          return {{"code", 200}};
                      }));
}

}  // namespace LocalBackend

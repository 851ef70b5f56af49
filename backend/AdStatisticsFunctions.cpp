#include "backend/AdStatisticsFunctions.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>

#include "backend/CloudScriptRegistry.h"
#include "backend/Store.h"

namespace LocalBackend {
namespace {

using nlohmann::json;

constexpr const char* FUNCTION = "ReportRewardedAdRequest";
constexpr const char* TOTALS_KEY = "RewardedAdRequestTotals";
constexpr const char* COUNTERS[] = {"requests", "timeout10Sec", "timeout20Sec", "timeout30Sec",
                                    "timeout60Sec"};

struct Refusal {
    std::string error;
};

json ParameterObject(const json& parameter) {
    if (parameter.is_object()) return parameter;
    if (parameter.is_string()) {
        json parsed = json::parse(parameter.get<std::string>(), nullptr, false);
        if (parsed.is_object()) return parsed;
    }
    throw Refusal{"The parameter must be a JSON object"};
}

std::int64_t Count(const json& args, const char* key) {
    auto it = args.find(key);
    if (it == args.end() || !it->is_number_integer() || it->get<std::int64_t>() < 0 ||
        it->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
        throw Refusal{std::string("Missing whole-number field '") + key + "' (0 or more)"};
    return it->get<std::int64_t>();
}

}  // namespace

void RegisterAdStatisticsFunctions(CloudScriptRegistry& registry) {
    registry.Register(FUNCTION, [](const std::string& player, const json& parameter, Store& store) -> json {
        json record = json::object();
        try {
            const json args = ParameterObject(parameter);
            for (const char* key : COUNTERS) record[key] = Count(args, key);
            auto build = args.find("buildNumber");
            if (build == args.end() || !build->is_number_integer())
                throw Refusal{"Missing whole-number field 'buildNumber'"};
            record["buildNumber"] = build->get<std::int64_t>();
        } catch (const Refusal& refusal) {
            return {{"code", 400}, {"error", refusal.error}};
        }
        // The totals are read and written in one transaction, so two reports that arrive together
        // are both counted.
        json totals = json::object();
        store.Atomically([&] {
            if (auto stored = store.GetFunctionData(player, TOTALS_KEY)) {
                totals = json::parse(*stored, nullptr, false);
                if (!totals.is_object()) totals = json::object();
            }
            for (const char* key : COUNTERS) {
                const std::int64_t before = totals.value(key, std::int64_t{0});
                totals[key] = before + record[key].get<std::int64_t>();
            }
            totals["reports"] = totals.value("reports", std::int64_t{0}) + 1;
            store.AddReport(player, FUNCTION, record.dump());
            store.SetFunctionData(player, TOTALS_KEY, totals.dump());
        });
        return {{"code", 200}, {"totals", totals}};
    });
}

}  // namespace LocalBackend

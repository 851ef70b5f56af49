#include "platform/analytics/FirebaseAnalytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/device/AppInfo.h"
#include "platform/engine/MainThread.h"
#include "platform/log/Log.h"

namespace Engine::Analytics {

namespace {

struct State {
    FirebaseAnalytics::DependencyStatus status = FirebaseAnalytics::DependencyStatus::Available;
    std::vector<FirebaseAnalytics::Event> events;
    std::string userId;
    bool collection = false;
    std::string path;
    std::ofstream out;
    bool opened = false;
};

State& AnalyticsState() {
    static State state;
    return state;
}

void WriteLine(const nlohmann::json& line) {
    State& s = AnalyticsState();
    if (!s.opened) {
        s.opened = true;
        const std::string path =
            s.path.empty() ? Device::AppInfo::UserDataFolder() + "/analytics-events.jsonl" : s.path;
        s.out.open(path, std::ios::app);
        if (!s.out) Log::Warning("Analytics: cannot write the event log " + path);
    }
    if (s.out) {
        s.out << line.dump() << '\n';
        s.out.flush();
    }
}

}  // namespace

const char* FirebaseAnalytics::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

void FirebaseAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    const DependencyStatus status = AnalyticsState().status;
    MainThread::Post([done = std::move(done), status] {
        if (done) done(status);
    });
}

void FirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    AnalyticsState().collection = enabled;
}

void FirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    WriteLine({{"userProperty", name}, {"value", value}});
}

void FirebaseAnalytics::SetUserId(const std::string& id) {
    AnalyticsState().userId = id;
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameter, const Value& value) {
    State& s = AnalyticsState();
    if (!s.collection) return;
    s.events.push_back({name, parameter, value, s.userId});
    nlohmann::json line{{"event", name}, {"userId", s.userId}};
    if (const auto* text = std::get_if<std::string>(&value))
        line["params"] = {{parameter, *text}};
    else
        line["params"] = {{parameter, std::get<int64_t>(value)}};
    WriteLine(line);
    Log::Message("Analytics: " + name);
}

void FirebaseAnalytics::SetDependencyStatus(DependencyStatus status) {
    AnalyticsState().status = status;
}

const std::vector<FirebaseAnalytics::Event>& FirebaseAnalytics::Events() {
    return AnalyticsState().events;
}

std::string FirebaseAnalytics::UserId() {
    return AnalyticsState().userId;
}

bool FirebaseAnalytics::CollectionEnabled() {
    return AnalyticsState().collection;
}

void FirebaseAnalytics::SetLogPath(std::string path) {
    State& s = AnalyticsState();
    s.out.close();
    s.opened = false;
    s.path = std::move(path);
    s.events.clear();
}

void FirebaseAnalytics::Reset() {
    State& s = AnalyticsState();
    s.events.clear();
    s.userId.clear();
    s.collection = false;
    s.status = DependencyStatus::Available;
}

}  // namespace Engine::Analytics

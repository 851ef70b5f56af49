#pragma once
// The analytics SDK the game reports to: dependency check, collection switch, user property
// and id, and events with one text or integer parameter. The desktop form writes every event
// as one JSON line to "analytics-events.jsonl" in the data folder (and keeps the lines in
// memory for tests). Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace Engine::Analytics {

class FirebaseAnalytics {
public:
    enum class DependencyStatus : int32_t {
        Available = 0,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdaterequired,
        UnavailableUpdating,
        UnavailableOther
    };
    static const char* StatusName(DependencyStatus status);

    using Value = std::variant<std::string, int64_t>;
    struct Event {
        std::string name, parameter;
        Value value;
        std::string userId;
    };

    // Answers on the main thread at the next frame (or with the status set for tests).
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetUserId(const std::string& id);
    static void LogEvent(const std::string& name, const std::string& parameter, const Value& value);

    // ---- settings and records ----
    static void SetDependencyStatus(DependencyStatus status);
    static const std::vector<Event>& Events();
    static std::string UserId();
    static bool CollectionEnabled();
    // Where the lines go; empty: the data folder's file. Resets the in-memory record.
    static void SetLogPath(std::string path);
    static void Reset();
};

}  // namespace Engine::Analytics

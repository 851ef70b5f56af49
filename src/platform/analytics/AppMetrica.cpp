/*
 * Records analytics events locally: each one is appended as a line of JSON with a UTC time to a
 * file and repeated in the log. A process-wide slot holds the current implementation and is filled
 * with the desktop one on first use unless another was set. The AppMetrica component hands its two
 * fields to that instance when it awakes. Reporting does not depend on that activation, which only
 * sets a flag here. One mutex guards the slot and another the state of the desktop recorder.
 */
#include "platform/analytics/AppMetrica.h"

#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/device/AppInfo.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldVisitor.h"

namespace Engine::Analytics {

namespace {

std::string Iso8601(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(time.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(sinceEpoch / 1000);
    long long millis = sinceEpoch % 1000;
    // Division rounds toward zero, so times before 1970 need a borrow: -1 ms gives 0 s and -1 ms,
    // which becomes -1 s and 999 ms, printed as 1969-12-31T23:59:59.999Z.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    std::tm utc{};
    // Fills the caller's struct, where plain gmtime would share one buffer between threads.
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t used = std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S", &utc);
    // Pads the milliseconds to three digits: 7 becomes "007" and 42 becomes "042".
    return std::string(text, used) + "." + (millis < 100 ? (millis < 10 ? "00" : "0") : "") +
           std::to_string(millis) + "Z";
}

std::mutex& InstanceMutex() {
    static std::mutex mutex;
    return mutex;
}

// Returns the slot itself, not a copy, so callers must hold InstanceMutex for as long as they use
// the reference.
std::shared_ptr<IAppMetrica>& InstanceSlot() {
    static std::shared_ptr<IAppMetrica> instance;
    return instance;
}

}  // namespace

// An empty path means the log goes to the user data folder; an empty clock means the system clock.
DesktopAppMetrica::DesktopAppMetrica(std::string path, Clock clock)
    : fixedPath_(std::move(path)), clock_(std::move(clock)) {}

void DesktopAppMetrica::Activate(const std::string& /*apiKey*/, int /*sessionTimeoutSeconds*/) {
    // Nothing is sent from a desktop, so the key has no use here.
    std::lock_guard lock(mutex_);
    activated_ = true;
}

bool DesktopAppMetrica::Activated() const {
    std::lock_guard lock(mutex_);
    return activated_;
}

// The caller must hold mutex_. ReportEvent uses this and not Path(), which would lock the same
// non-recursive mutex again.
std::string DesktopAppMetrica::PathLocked() const {
    if (!fixedPath_.empty()) return fixedPath_;
    return (std::filesystem::path(Device::AppInfo::UserDataFolder()) / FILE_NAME).string();
}

std::string DesktopAppMetrica::Path() const {
    std::lock_guard lock(mutex_);
    return PathLocked();
}

std::string DesktopAppMetrica::FormatLine(std::chrono::system_clock::time_point time,
                                          const std::string& name) {
    // The ordered type keeps "time" ahead of "event"; the plain one would sort the keys by name.
    nlohmann::ordered_json line;
    line["time"] = Iso8601(time);
    line["event"] = name;
    // An event name from a caller may hold any bytes; they are replaced, never a thrown write.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The lock covers the clock, the path and the write, so events from several threads come out as
// whole lines in the order of their times as read.
void DesktopAppMetrica::ReportEvent(const std::string& name) {
    std::string line;
    {
        std::lock_guard lock(mutex_);
        const auto now = clock_ ? clock_() : std::chrono::system_clock::now();
        line = FormatLine(now, name);
        const std::string path = PathLocked();
        // The path is worked out for each event, so the log moves to a new file when the folder
        // changes. Resetting warned_ gives the new path a warning of its own.
        if (path != openPath_) {
            out_.close();
            out_.clear();
            openPath_ = path;
            warned_ = false;
            out_.open(path, std::ios::app);
        }
        if (out_) {
            out_ << line << '\n';
            // Writes each event out at once, so it does not wait in the stream's buffer and a
            // failed write shows in the check below.
            out_.flush();
        }
        // Catches a failed open as well as a failed write, and warns once per path rather than for
        // every event.
        if (!out_ && !warned_) {
            warned_ = true;
            Log::Warning("AppMetrica: cannot write the event log " + path);
        }
    }
    // Runs after the lock is released, and also for events the file could not take.
    Log::Message("AppMetrica event: " + name);
}

// Never returns null: if the slot was set to null, the next call makes a new desktop instance. The
// caller shares ownership, so its instance survives a later SetInstance.
std::shared_ptr<IAppMetrica> AppMetrica::Instance() {
    std::lock_guard lock(InstanceMutex());
    std::shared_ptr<IAppMetrica>& instance = InstanceSlot();
    if (!instance) instance = std::make_shared<DesktopAppMetrica>();
    return instance;
}

void AppMetrica::SetInstance(std::shared_ptr<IAppMetrica> instance) {
    std::lock_guard lock(InstanceMutex());
    InstanceSlot() = std::move(instance);
}

void AppMetrica::VisitFields(Reflect::FieldVisitor& visitor) {
    visitor.Field("apiKey", apiKey_);
    visitor.Field("sessionTimeout", sessionTimeout_);
}

void AppMetrica::Awake() {
    Instance()->Activate(apiKey_, sessionTimeout_);
}

}  // namespace Engine::Analytics

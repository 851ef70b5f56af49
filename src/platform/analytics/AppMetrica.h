#pragma once
// The AppMetrica analytics SDK as the system uses it: the plug-in component with its activation
// settings, which sits on the scene object of the module that reports through it, and the
// shared instance, which reports named events without parameters.
//
// The desktop shared instance sends nothing anywhere: it appends each event as one JSON line
// with its UTC time, {"time":"2026-12-29T18:47:39.125Z","event":"interstitial_watched"}, to
// "appmetrica-events.jsonl" in the data folder, where a person or a test can read it.

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/engine/Behaviour.h"

namespace Engine::Analytics {

class IAppMetrica {
public:
    virtual ~IAppMetrica() = default;
    // Both are safe from any thread. The API key is the service's secret: it is never logged.
    virtual void Activate(const std::string& apiKey, int sessionTimeoutSeconds) = 0;
    virtual void ReportEvent(const std::string& name) = 0;
};

class DesktopAppMetrica : public IAppMetrica {
public:
    static constexpr const char* FILE_NAME = "appmetrica-events.jsonl";
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // An empty path follows the data folder at each write; no clock: the system clock.
    explicit DesktopAppMetrica(std::string path = {}, Clock clock = {});

    void Activate(const std::string& apiKey, int sessionTimeoutSeconds) override;
    void ReportEvent(const std::string& name) override;

    bool Activated() const;
    // Where the next event goes.
    std::string Path() const;
    // The JSON line of one event, without its line break.
    static std::string FormatLine(std::chrono::system_clock::time_point time, const std::string& name);

private:
    std::string PathLocked() const;

    mutable std::mutex mutex_;
    std::string fixedPath_;
    Clock clock_;
    std::ofstream out_;
    std::string openPath_;
    bool warned_ = false;
    bool activated_ = false;
};

// The plug-in component. Awake activates the shared instance with these settings.
class AppMetrica : public Behaviour {
public:
    // The process's shared instance: a DesktopAppMetrica unless one was set.
    static std::shared_ptr<IAppMetrica> Instance();
    // Null goes back to a new desktop instance.
    static void SetInstance(std::shared_ptr<IAppMetrica> instance);

    const std::string& ApiKey() const { return apiKey_; }
    void VisitFields(Reflect::FieldVisitor& visitor) override;
    void Awake() override;

private:
    std::string apiKey_;
    int sessionTimeout_ = 10;
};

}  // namespace Engine::Analytics

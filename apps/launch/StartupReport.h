#pragma once
// Writes the application's start-up to the log (its three states, the login result, the
// Glimmet balance whenever it changes) and keeps its outcome for the frame loop, which may exit
// as soon as the start-up has ended. It sits on its own object in "GameScene", after the
// bootstrap, so that its Init call joins the start-up the bootstrap began.

#include <memory>
#include <optional>

#include "platform/engine/Behaviour.h"

namespace Launch {

class StartupReport : public Engine::Behaviour {
public:
    enum class Outcome { Pending, Succeeded, Failed };

    // The bootstrap's line for a failed start-up; its error callback is the only one told.
    static constexpr const char* FAILURE_LINE = "Quarvex initialization failed: ";

    static Outcome Result();
    // Milliseconds from process start to the success callback, when it ran.
    static std::optional<double> SucceededAfterMs();
    static std::optional<double> SucceededAfterMainMs();
    // Listens to the log for the bootstrap's failure line, until StopWatchingForFailure.
    static void WatchForFailure();
    static void StopWatchingForFailure();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnStarted();
    void ReportGlimmets(int balance);

    // Shared with the handlers given to observable values that outlive this component.
    struct Shared {
        bool alive = true;
        std::optional<int> lastBalance;
        bool lastConnected = false;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace Launch

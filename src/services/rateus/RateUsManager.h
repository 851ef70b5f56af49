#pragma once
// RateUsManager: asks the player once to rate the application. TryToRateUs shows the rate window
// until the player has picked a star; from then on it answers false without showing anything.
// The choice is the local record "RateUsState".
//
// The window is shown once per attempt and reused. One handler listens to it for the manager's
// whole life, so a rating settles only the latest attempt and saves once; an attempt left
// without a star (window closed, or a newer attempt) resolves false rather than hanging, as
// does an attempt when there is no window to show.

#include "core/Module.h"
#include "core/interfaces/IRateUsManager.h"
#include "platform/engine/Connection.h"
#include "platform/reflect/FieldVisitor.h"
#include "promise/Promise.h"
#include "services/rateus/RateUsConfig.h"

namespace Brevanto::Core {
class IWindow;
}

namespace Brevanto::RateUsManager {

class IRateUsWindow;

class RateUsManager : public Core::Module, public Core::IRateUsManager {
public:
    struct RateUsState {
        bool wasGameRated = false;
        void VisitFields(Engine::Reflect::FieldVisitor& v) { v.Field("wasGameRated", wasGameRated); }
    };

    // The localization key of the thanks pop-up.
    static constexpr const char* THANKS_KEY = "#thanks";

    explicit RateUsManager(Core::ModuleConfigLink configLink);
    ~RateUsManager() override;

    Promises::IPromisePtr<bool> TryToRateUs() override;
    bool WasGameRated() const { return state_.wasGameRated; }

protected:
    Promises::IPromisePtr<> GetInitPromise() override;

private:
    void OnGameRated();
    void ShowThanks();
    void EndAttempt(bool rated);

    RateUsState state_;
    std::shared_ptr<RateUsConfig> config_;
    Promises::Ref<Promises::Promise<bool>> attempt_;
    IRateUsWindow* listenedWindow_ = nullptr;
    Engine::Connection ratedConnection_;
    std::shared_ptr<RateUsManager*> self_;
};

}  // namespace Brevanto::RateUsManager

#pragma once
// ConnectionPanel: shows whether the application is connected to the back-end and lets the
// player reconnect. Two sets of objects follow the connection flag; while a login attempt runs
// (any, while the panel is visible) an indicator and "connecting" replace the reconnect button.
// A reconnect races the login against 5 seconds of game time and goes back to idle when either
// ends, also when the login fails outright. The reconnect button hides while connecting, so a
// login the panel did not start must end the look by itself: at the flag's next publication or
// after the same 5 seconds, whichever comes first. Without an authentication module the panel hides
// for good. It stops following the module when destroyed. Main thread only.

#include <cstdint>
#include <vector>

#include "core/interfaces/ICloudAuthentication.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Connection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Engine::Reflect {
class FieldVisitor;
template <class T>
class TypeBuilder;
}  // namespace Engine::Reflect

namespace Brevanto::Utils::UI {

class ConnectionPanel : public Engine::Behaviour {
public:
    static constexpr float RECONNECT_WAIT_SECONDS = 5.0f;
    static constexpr const char* CONNECTING_KEY = "connecting";
    static constexpr const char* CONNECTION_LOST_KEY = "connection_lost";

    struct Parts {
        std::vector<Engine::GameObject*> connectedState;
        std::vector<Engine::GameObject*> disconnectedState;
        Engine::UI::Button* reconnectButton = nullptr;
        Engine::UI::RectTransform* connectingIcon = nullptr;
        Engine::UI::Text* statusText = nullptr;
    };
    void SetParts(const Parts& parts);

    void Awake() override;
    void OnDestroy() override;

    void SetConnected(bool connected);
    void SetConnecting(bool isConnecting);
    void OnReconnectClick();

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Engine::Reflect::TypeBuilder<ConnectionPanel>& type);

private:
    void SetUp();
    void Connected_OnValueChanged(bool connected);
    void Cloud_OnLoginAttempt();
    Promises::IPromisePtr<> WaitForReconnect();
    void StopFollowing();

    std::vector<Engine::WeakHandle<Engine::GameObject>> connectedState_;
    std::vector<Engine::WeakHandle<Engine::GameObject>> disconnectedState_;
    Engine::WeakHandle<Engine::UI::Button> reconnectButton_;
    Engine::WeakHandle<Engine::UI::RectTransform> connectingIcon_;
    Engine::WeakHandle<Engine::UI::Text> statusText_;

    Core::ICloudAuthentication* cloud_ = nullptr;
    // The application the subscriptions belong to: a module of an unloaded application is gone.
    std::uint64_t appGeneration_ = 0;
    Engine::Connection loginAttempt_;
    Engine::UI::ListenerId clickListener_ = 0;
    bool connecting_ = false;
    bool ownRace_ = false;
    // Tells a wait for an outside login from a later one.
    std::uint64_t outsideAttempt_ = 0;
};

}  // namespace Brevanto::Utils::UI

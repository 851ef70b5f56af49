#include "game/GameBackKey.h"

#include "game/UISystem.h"
#include "platform/input/Input.h"
#include "rewards/sdk/Quarvex.h"

void GameBackKey::Update() {
    // The window manager may already have taken its window off this frame, so last frame's
    // answer counts too: one press closes one thing.
    const bool windowShown = QuarvexSDK::Quarvex::IsWindowShown();
    const bool ownedByWindows = windowShown || windowShown_;
    windowShown_ = windowShown;
    if (ownedByWindows || !Engine::Input::GetKeyDown(Engine::Input::KeyCode::Escape)) return;
    if (UISystem* ui = UISystem::Instance()) ui->Back();
}

#include "game/GameBackKey.h"

#include "game/GameAds.h"
#include "game/UISystem.h"
#include "platform/input/Input.h"
#include "rewards/sdk/Quarvex.h"

void GameBackKey::Update() {
    // A window of the window manager or an ad may have closed on this very press (their own
    // handlers may run first this frame), so last frame's answer counts too: one press closes
    // one thing.
    const bool taken = QuarvexSDK::Quarvex::IsWindowShown() || GameAds::AdShowing();
    const bool ownedElsewhere = taken || takenLastFrame_;
    takenLastFrame_ = taken;
    if (ownedElsewhere || !Engine::Input::GetKeyDown(Engine::Input::KeyCode::Escape)) return;
    if (UISystem* ui = UISystem::Instance()) ui->Back();
}

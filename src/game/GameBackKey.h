#pragma once
// The back key (Escape, a phone's back button) in the game: a window of the window manager or an
// ad on screen, or one that was there last frame, keeps it (they close themselves); otherwise
// the game's interface goes back one step (UISystem::Back).

#include "platform/engine/Behaviour.h"

class GameBackKey : public Engine::Behaviour {
public:
    void Update() override;

private:
    bool takenLastFrame_ = false;
};

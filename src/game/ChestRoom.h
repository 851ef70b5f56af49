#pragma once
// The chest room, offered every fifth level: three closed chests and up to three keys, each
// earned with a rewarded ad. A key opens one chest, which holds a skin or a road the player
// does not own yet, or else a handful of coins. One of the interface's own panels, driven by
// UISystem.

#include <array>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Sprite.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

class UISystem;

class ChestRoom : public Engine::Behaviour {
public:
    static constexpr int CHESTS = 3;
    static constexpr const char* NO_THANKS = "No, Thanks";
    static constexpr const char* THANK_YOU = "Thank you";

    UISystem* UI = nullptr;
    Engine::GameObject* Room = nullptr;  // the panel
    Engine::GameObject* CRNoThanksBtn = nullptr;
    Engine::GameObject* CRGetKeyBtn = nullptr;
    Engine::GameObject* CRYouNeedAKey = nullptr;
    std::array<Engine::GameObject*, CHESTS> CRItemIcon{};
    std::array<Engine::GameObject*, CHESTS> CRItemGold{};
    Engine::UI::SpritePtr CRLockedChest;
    std::array<Engine::GameObject*, CHESTS> KeyIcons{};  // the keys held, shown at the top
    int crGrabKeys = 0;
    int crActiveKeys = 0;
    std::array<bool, CHESTS> crItemUsed{};

    // What a chest held: a skin or a road (now owned) with its picture, or coins.
    struct Prize {
        enum class Kind { None, Coins, Skin, Road };
        Kind kind = Kind::None;
        int index = -1;  // the skin or road
        int coins = 0;
        Engine::UI::SpritePtr picture;
    };
    std::array<Prize, CHESTS> Prizes{};

    // Builds the panel (hidden) under `root` for `ui`.
    static ChestRoom* Build(Engine::GameObject* root, UISystem* ui);

    void CreateNewRoomPreset();
    void ChestRoomGetKey();
    void ChestRoomUseKey(int number);
    // Gives the player an unowned skin or road and answers it, or a prize of kind Coins (the
    // coins not drawn yet) when the draw gives neither.
    Prize GetRandomItem();
    void CloseChestRoom();
    bool IsOpen() const;
    bool KeyPending() const { return keyPending_; }

private:
    Engine::Routine HideKey();
    void ShowKeys();

    bool keyPending_ = false;
    Engine::RoutineHandle hideKey_;
};

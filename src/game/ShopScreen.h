#pragma once
// The game's shop: a panel that slides up over the game with three categories (characters,
// roads, paint balls), each a grid of three columns with one card per catalogue entry. Skins
// and roads are bought with the game's coins and then chosen; up to five paint-ball colours
// are picked for the drums. One of the interface's own panels, driven by UISystem.
//
// The handlers check what they do against the saved progress, not against what a card shows:
// a buy is refused for an owned item or without the coins, a pick for a ball not unlocked yet.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/MathTypes.h"
#include "platform/ui/Sprite.h"

namespace Engine::UI {
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace Engine::UI

class UISystem;

class ShopScreen : public Engine::Behaviour {
public:
    enum class ShopSelectedStatus : int32_t { Characters = 0, Roads = 1, PaintBalls = 2 };

    // One category's grid: cards made by `ItemSource` under `Content`, `Offset` apart.
    struct Grid {
        Engine::UI::RectTransform* Content = nullptr;
        std::function<Engine::GameObject*(Engine::GameObject* parent)> ItemSource;
        Engine::Vector2 ItemSize{150.0f, 190.0f};
        Engine::Vector2 FirstPosition{0.0f};  // the first card's anchored position
        Engine::Vector2 Offset{12.0f, 14.0f};
        std::deque<Engine::GameObject*> Instantiated;
    };

    UISystem* UI = nullptr;
    Engine::UI::RectTransform* Shop = nullptr;
    float ShopYPos = 0.0f;
    float ShopYPosHidden = -1400.0f;
    Engine::UI::RectTransform* MenuPivot = nullptr;
    // The menu marker's x under characters (x), roads (y) and paint balls (z).
    Engine::Vector3 PivotPosition{-170.0f, 0.0f, 170.0f};
    float shopMenuXPos = 0.0f;
    ShopSelectedStatus ShopSelectedCat = ShopSelectedStatus::Characters;
    Engine::UI::Image* Characters = nullptr;
    Engine::UI::Image* Roads = nullptr;
    Engine::UI::Image* PaintBalls = nullptr;
    Engine::Color ButtonIcon{1, 1, 1, 0.12f};
    Engine::Color ButtonIconSelected{1, 1, 1, 0.3f};
    Engine::GameObject* ShopCenterLine = nullptr;
    Engine::UI::Image* ShopCenterLineFillImage = nullptr;
    Engine::UI::Text* ShopCenterLineTextCount = nullptr;
    Engine::GameObject* PaintBallCenterLineVariant = nullptr;
    Grid Skins, RoadsGrid, Balls;
    Engine::UI::ScrollRect* GridView = nullptr;  // scrolls the shown grid
    std::array<Engine::UI::Image*, 5> PaintBallColorImages{};
    Engine::UI::Text* PaintBallSelectedCount = nullptr;
    Engine::UI::Text* MoneyText = nullptr;

    static constexpr const char* SKIN_PREFIX = "Skin_";
    static constexpr const char* ROAD_PREFIX = "Road_";
    static constexpr const char* BALL_PREFIX = "PaintBall_";

    // Builds the panel (closed) under `root` for `ui`.
    static ShopScreen* Build(Engine::GameObject* root, UISystem* ui);

    void OpenShop();
    void CloseShop();
    void ShopSelectCat(int target);
    void SelectSkin(Engine::Transform* item);
    void BuySkin(Engine::Transform* item);
    void SelectRoad(Engine::Transform* item);
    void BuyRoadClick(Engine::Transform* item);
    void ClickOnPaintBall(Engine::Transform* item);
    void ClearPaintBallsSelection();
    void UpdateSkinsUI();
    void UpdateRoadsUI();
    void UpdatePaintBallsUI();

    // The card named `name` in the shown grids, or null.
    Engine::GameObject* Item(const std::string& name) const;

    void Update() override;

private:
    void BuildGrid(Grid& grid, const std::string& prefix, int count,
                   const std::function<void(Engine::GameObject* item, int index)>& fill);
    void ShowOwnedLine(int owned, int total);
    static Engine::GameObject* MakeCard(Engine::GameObject* parent);
};

// The interface's parts that open over the game: the shop, the daily-challenge calendar and the
// chest room, with the buttons on the play screen that open the first two.

#include "game/ChallengeCalendar.h"
#include "game/ChestRoom.h"
#include "game/GameWidgets.h"
#include "game/ShopScreen.h"
#include "game/UISystem.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace GameWidgets;
using Engine::Color;

namespace {

// A badge button with a picture and a caption under it.
void HudButton(const std::string& name, Engine::GameObject* parent, Engine::Vector2 at,
               const std::string& sprite, const std::string& caption, std::function<void()> onClick) {
    Engine::GameObject* button =
        Box(name, parent, {0, 1}, at, {96, 96}, {0.16f, 0.18f, 0.34f, 0.9f})->GameObject();
    // The callback is moved into the button, so one click handler belongs to one button.
    OnClick(button, std::move(onClick));
    Picture("Icon", button, {0.5f, 0.5f}, {0, 8}, {64, 64}, Sprite(sprite));
    Label("Caption", button, {0.5f, 0}, {0, 14}, {96, 24}, caption, 18, Color::White(), true);
}

}  // namespace

void UISystem::BuildScreens(Engine::GameObject* root) {
    UISystem* self = this;
    // Only the coin and the two buttons need the play screen. Without it they are skipped, and the
    // three panels below are still built.
    if (GameUI) {
        // The coin counter's coin.
        if (Engine::GameObject* coin = GameUI->Find("Coins/Coin"))
            if (auto* image = coin->GetComponent<Engine::UI::Image>()) {
                image->SetSprite(Sprite("Coin"));
                image->SetColor(Color::White());
            }
        // The handler reads ShopPanel when pressed, not now, so the button may be made before the
        // panel exists.
        HudButton("ShopButton", GameUI, {64, -410}, "ShopIcon", "SHOP", [self] { self->OpenShop(); });
        HudButton("CalendarButton", GameUI, {64, -520}, "CalendarIcon", "DAILY", [self] { self->OpenDC(); });
    }
    ShopPanel = ShopScreen::Build(root, this);
    // Has to follow the shop's Build, because the label is taken from the panel it returns.
    ShopMoneyText = ShopPanel->MoneyText;
    Calendar = ChallengeCalendar::Build(root, this);
    Chests = ChestRoom::Build(root, this);
}

// Selects the first category, so a category is chosen before the shop is first opened.
void UISystem::StartScreens() {
    if (ShopPanel) ShopPanel->ShopSelectCat(0);
}

void UISystem::OpenShop() {
    if (ShopPanel) ShopPanel->OpenShop();
}

void UISystem::CloseShop() {
    if (ShopPanel) ShopPanel->CloseShop();
}

void UISystem::OpenDC() {
    if (Calendar) Calendar->OpenDC();
}

void UISystem::CloseDC() {
    // Clears only the flag and makes no call to the calendar, unlike CloseShop, which hands over
    // to its panel.
    dcOpened = false;
}

void UISystem::CreateNewRoomPreset() {
    if (Chests) Chests->CreateNewRoomPreset();
}

// Turns the completed count into a medal slot: 3 gives slot 0, 9 gives slot 1, and 10 gives a
// negative number, which hides the icon.
void UISystem::ShowGainMedal(int completed) {
    if (!GainMedalIcon) return;
    const int medal = ChallengeCalendar::MedalFor(completed);
    GainMedalIcon->SetActive(medal >= 0);
    // The negative case must leave before the cast below, where it would become a huge index.
    if (medal < 0 || !Calendar) return;
    if (auto* image = GainMedalIcon->GetComponent<Engine::UI::Image>()) {
        image->SetSprite(Calendar->DCMedalsIcons[static_cast<std::size_t>(medal)]);
        image->SetColor(Color::White());
    }
}

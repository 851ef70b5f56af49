/*
 * Builds the shop panel in code and keeps its cards, counters and marker in step with the save
 * data. Build creates the widgets once; after that a category button leads to ShopSelectCat, which
 * calls one of the three Update...UI methods, and these recreate the cards through BuildGrid. A
 * card carries its catalogue index in its name, so click handlers pass the card's transform and
 * IndexOf turns it back into an index. Select, buy and paint-ball handlers write to SaveSystem
 * first and rebuild the grid afterwards, because the rebuild reads the new state from there.
 * Opening and closing just set a flag on the UISystem, and Update slides the panel towards the
 * matching position.
 */
#include "game/ShopScreen.h"

#include <algorithm>
#include <cmath>

#include "game/FireBase.h"
#include "game/GameWidgets.h"
#include "game/LevelSystem.h"
#include "game/PlayerSystem.h"
#include "game/RoadColor.h"
#include "game/SaveSystem.h"
#include "game/UISystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace UI = Engine::UI;
using namespace GameWidgets;
using Engine::Color;
using Engine::Vector2;

namespace {

// Cards fill row by row: index 4 lands in column 4 % 3 = 1 of row 4 / 3 = 1. The first column's
// offset set in Build assumes three columns, so the two must change together.
constexpr int COLUMNS = 3;

// A path that finds no child is skipped silently, so a renamed part of the card shows up as a
// state that no longer changes, not as an error.
void SetActive(Engine::GameObject* root, const char* path, bool active) {
    if (Engine::GameObject* child = root->Find(path)) child->SetActive(active);
}

void SetText(Engine::GameObject* root, const char* path, const std::string& text) {
    if (Engine::GameObject* child = root->Find(path))
        if (auto* label = child->GetComponent<UI::Text>()) label->SetText(text);
}

// The index whose name prefix + index equals the item's name, or -1.
int IndexOf(const Engine::Transform* item, const std::string& prefix, std::size_t count) {
    // Whole names are compared, so a card ending in 12 is not taken for card 1. A result other
    // than -1 lies below count, which lets callers index the catalogue with it directly.
    if (!item) return -1;
    for (std::size_t i = 0; i < count; ++i)
        if (item->GameObject()->Name() == prefix + std::to_string(i)) return static_cast<int>(i);
    return -1;
}

// Compares the squared distance, which needs no square root; 1e-10 corresponds to a distance of
// 0.00001 units.
bool Near(Vector2 a, Vector2 b) {
    const Vector2 d = a - b;
    return d.x * d.x + d.y * d.y < 1e-10f;
}

// Panels slide by interpolation; the last fraction of a unit is closed at once, so a panel at
// rest is not written every frame.
Vector2 Slide(Vector2 from, Vector2 to, float t) {
    // The clamp matters on slow frames: with dt = 0.2 and a factor of 10, t would be 2 and the
    // panel would overshoot its target by the full distance.
    const Vector2 next = from + (to - from) * std::clamp(t, 0.0f, 1.0f);
    const Vector2 d = to - next;
    // 0.0025 is 0.05 squared. Within that distance the exact target is returned, so the next Near
    // test succeeds and the writes stop; interpolation alone would keep approaching for many
    // frames.
    return d.x * d.x + d.y * d.y < 0.0025f ? to : next;
}

}  // namespace

// Creates the card with the parts for all its states; the fill code then shows the right ones by
// path, such as "Status/Buy/BuyBtn". The child names here are therefore a contract with
// FillOwnable and the Update...UI methods.
Engine::GameObject* ShopScreen::MakeCard(Engine::GameObject* parent) {
    Engine::GameObject* card = Box("Card", parent, {0.5f, 1}, {0, 0}, {150, 178}, PAPER)->GameObject();
    Box("IconBack", card, {0.5f, 1}, {0, -62}, {124, 106}, {0.86f, 0.9f, 1.0f, 1});
    Picture("Icon", card, {0.5f, 1}, {0, -62}, {112, 104}, nullptr);
    // The button-like boxes of the different states share one place and size (130 by 40 at the
    // bottom of the card), so the fill code has to leave just one of them visible.
    Engine::GameObject* status = Stretch("Status", card)->GameObject();
    Engine::GameObject* normal = Box("Normal", status, {0.5f, 0}, {0, 26}, {130, 40}, BLUE)->GameObject();
    Label("Text", normal, {0.5f, 0.5f}, {0, 0}, {130, 40}, "SELECT", 22, Color::White(), true);
    Engine::GameObject* selected =
        Box("Selected", status, {0.5f, 0}, {0, 26}, {130, 40}, GREEN)->GameObject();
    Label("Text", selected, {0.5f, 0.5f}, {0, 0}, {130, 40}, "IN USE", 22, Color::White(), true);
    Picture("Check", selected, {1, 1}, {-12, 110}, {36, 36}, Sprite("Check"));
    // Buy is a stretched holder with the real button inside, while EnoughMoney is itself the box.
    // That is why the two price labels sit at different depths and need different paths in
    // FillOwnable.
    Engine::GameObject* buy = Stretch("Buy", status)->GameObject();
    Engine::GameObject* buyButton = Box("BuyBtn", buy, {0.5f, 0}, {0, 26}, {130, 40}, GOLD)->GameObject();
    Picture("Coin", buyButton, {0, 0.5f}, {22, 0}, {26, 26}, Sprite("Coin"));
    Label("MoneyCount", buyButton, {0.5f, 0.5f}, {14, 0}, {96, 40}, "0", 24, INK, true);
    Engine::GameObject* poor = Box("EnoughMoney", status, {0.5f, 0}, {0, 26}, {130, 40}, GREY)->GameObject();
    Picture("Coin", poor, {0, 0.5f}, {22, 0}, {26, 26}, Sprite("Coin"));
    Label("MoneyCount", poor, {0.5f, 0.5f}, {14, 0}, {96, 40}, "0", 24, {1, 1, 1, 0.85f}, true);
    // Has the card's own size, 150 by 178, so the half-transparent box dims the whole card and not
    // just the button row.
    Engine::GameObject* locked =
        Box("Locked", status, {0.5f, 0.5f}, {0, 0}, {150, 178}, {0.1f, 0.11f, 0.2f, 0.62f})->GameObject();
    Picture("Padlock", locked, {0.5f, 0.5f}, {0, 22}, {64, 64}, Sprite("Lock"));
    Engine::GameObject* lockedButton =
        Box("LockedBtn", locked, {0.5f, 0}, {0, 26}, {130, 40}, INK)->GameObject();
    Label("StartLevel", lockedButton, {0.5f, 0.5f}, {0, 0}, {130, 40}, "lvl 1", 24, Color::White(), true);
    return card;
}

// The component sits on the panel it controls, and the button handlers on the panel's children
// hold a plain pointer to it. The caller gets that same pointer back.
ShopScreen* ShopScreen::Build(Engine::GameObject* root, UISystem* ui) {
    auto* panelRect = Stretch("Shop", root);
    Engine::GameObject* panel = panelRect->GameObject();
    auto* shop = panel->AddComponent<ShopScreen>();
    shop->UI = ui;
    shop->Shop = panelRect;
    // Starts at the hidden position, so while the shop is closed Update finds the panel already at
    // rest and does not slide it away on the first frames.
    panelRect->SetAnchoredPosition({0, shop->ShopYPosHidden});
    auto* back = panel->AddComponent<UI::Image>();
    back->SetColor(PANEL);  // also keeps touches from reaching the game
    OverGame(panel);
    ShopScreen* self = shop;

    Label("Title", panel, {0.5f, 1}, {0, -64}, {300, 60}, "SHOP", 46, Color::White(), true);
    Button(
        "Close", panel, {0, 1}, {58, -64}, {72, 72}, ACCENT, "X", [self] { self->CloseShop(); }, 36);
    Engine::GameObject* wallet = Box("Wallet", panel, {1, 1}, {-96, -64}, {160, 56}, DIM)->GameObject();
    Picture("Coin", wallet, {0, 0.5f}, {28, 0}, {36, 36}, Sprite("Coin"));
    shop->MoneyText = Label("MoneyText", wallet, {0.5f, 0.5f}, {18, 0}, {110, 56}, "0", 30, GOLD, true);

    // The category menu and the marker under the chosen one.
    const char* names[] = {"SKINS", "ROADS", "BALLS"};
    // Addresses of the member pointers, so the loop can store each button's image in its own
    // field. The three arrays must keep the same order, since i is also the number that
    // ShopSelectCat turns into a category.
    UI::Image** buttons[] = {&shop->Characters, &shop->Roads, &shop->PaintBalls};
    // PivotPosition is not a point in space: its x, y and z are the horizontal positions of the
    // three menu buttons, and the marker uses the same values.
    const float xs[] = {shop->PivotPosition.x, shop->PivotPosition.y, shop->PivotPosition.z};
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* button = Button(
            names[i], panel, {0.5f, 1}, {xs[i], -150}, {164, 64}, shop->ButtonIcon, names[i],
            [self, i] { self->ShopSelectCat(i); }, 24);
        *buttons[i] = button->GetComponent<UI::Image>();
    }
    shop->MenuPivot =
        Box("MenuPivot", panel, {0.5f, 1}, {xs[0], -188}, {140, 8}, GOLD)->GetComponent<UI::RectTransform>();

    // The owned-items line, and its paint-ball variant with the five slots.
    shop->ShopCenterLine = Box("ShopCenterLine", panel, {0.5f, 1}, {-40, -232}, {380, 22}, DIM)->GameObject();
    shop->ShopCenterLineFillImage = Box("Fill", shop->ShopCenterLine, {0.5f, 0.5f}, {0, 0}, {380, 22}, GREEN);
    // Only a filled image responds to the fill amount; with the horizontal method the bar's
    // visible width follows the owned share set in ShowOwnedLine.
    shop->ShopCenterLineFillImage->SetType(UI::Image::Type::Filled);
    shop->ShopCenterLineFillImage->SetFillMethod(UI::Image::FillMethod::Horizontal);
    shop->ShopCenterLineTextCount =
        Label("Count", shop->ShopCenterLine, {1, 0.5f}, {50, 0}, {90, 40}, "0/0", 28, Color::White(), true);
    shop->PaintBallCenterLineVariant =
        Rect("PaintBallLine", panel, {0.5f, 1}, {0, -232}, {500, 56})->GameObject();
    for (int s = 0; s < 5; ++s) {
        // A step of 56 with boxes 46 wide leaves gaps of 10: the slots stand at -200, -144, -88,
        // -32 and 24.
        const Vector2 at{-200.0f + 56.0f * static_cast<float>(s), 0};
        Box("Slot" + std::to_string(s + 1), shop->PaintBallCenterLineVariant, {0.5f, 0.5f}, at, {46, 46},
            DIM);
        // The swatch is slightly smaller than the box at the same position, so hiding the swatch
        // leaves the box visible as an empty slot.
        shop->PaintBallColorImages[static_cast<std::size_t>(s)] =
            Picture("Swatch" + std::to_string(s + 1), shop->PaintBallCenterLineVariant, {0.5f, 0.5f}, at,
                    {42, 42}, Sprite("Ball_0"));
    }
    shop->PaintBallSelectedCount = Label("SelectedCount", shop->PaintBallCenterLineVariant, {0.5f, 0.5f},
                                         {96, 0}, {80, 46}, "0/5", 28, Color::White(), true);
    Button(
        "Clear", shop->PaintBallCenterLineVariant, {0.5f, 0.5f}, {192, 0}, {100, 46}, ACCENT, "CLEAR",
        [self] { self->ClearPaintBallsSelection(); }, 22);
    // Both lines occupy the same height on the panel, so one of them has to be off at any time.
    // ShowOwnedLine and UpdatePaintBallsUI switch them in opposite ways.
    shop->PaintBallCenterLineVariant->SetActive(false);

    // The three grids share one card layout, in a view that scrolls when a catalogue is longer
    // than the panel.
    Engine::GameObject* view = Engine::GameObject::Create("Grid", panel);
    auto* viewRect = view->AddComponent<UI::RectTransform>();
    viewRect->SetLayout({0, 0}, {1, 1}, {0.5f, 1}, {0, -272}, {0, -292});
    view->AddComponent<UI::Image>()->SetColor({0, 0, 0, 0});  // drags between the cards scroll too
    view->AddComponent<UI::RectMask2D>();
    auto* scroll = view->AddComponent<UI::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(UI::ScrollRect::MovementType::Clamped);
    shop->GridView = scroll;
    // All three contents live in one scroll view; BuildGrid activates one and hands it to the
    // ScrollRect.
    for (Grid* grid : {&shop->Skins, &shop->RoadsGrid, &shop->Balls}) {
        auto* content = Rect("Content", view, {0.5f, 1}, {0, -8}, {474, 200});
        // With the pivot on the top edge, a change of height in BuildGrid extends the content
        // downwards and the first row stays where it is.
        content->SetPivot({0.5f, 1});
        grid->Content = content;
        grid->ItemSource = MakeCard;
        // One column pitch to the left of the centre, so that column 1 ends up at x = 0 and the
        // three columns are centred.
        grid->FirstPosition = {-(grid->ItemSize.x + grid->Offset.x), 0};
    }
    return shop;
}

// Searches the hidden grids too, since changing category leaves the cards of the other grids in
// their lists. Pointers to destroyed cards are passed over before their names are read.
Engine::GameObject* ShopScreen::Item(const std::string& name) const {
    for (const Grid* grid : {&Skins, &RoadsGrid, &Balls})
        for (Engine::GameObject* item : grid->Instantiated)
            if (item && !item->IsDestroyed() && item->Name() == name) return item;
    return nullptr;
}

// Throws away the grid's cards and creates new ones, so any pointer to an old card is stale
// afterwards. The fill callback runs during this call, once for each card created, after the card
// has been named and placed.
void ShopScreen::BuildGrid(Grid& grid, const std::string& prefix, int count,
                           const std::function<void(Engine::GameObject* item, int index)>& fill) {
    for (Grid* other : {&Skins, &RoadsGrid, &Balls})
        if (other->Content) other->Content->GameObject()->SetActive(other == &grid);
    // Only a change of category swaps the content. A rebuild after buying or selecting keeps the
    // same content object, so the view is not reset under the player's finger.
    if (GridView && GridView->Content() != grid.Content) {
        GridView->StopMovement();
        GridView->SetContent(grid.Content);
    }
    for (Engine::GameObject* old : grid.Instantiated) {
        if (!old || old->IsDestroyed()) continue;
        // Hidden as well as destroyed, so the old card is out of sight whenever the engine
        // actually removes it.
        old->SetActive(false);
        Engine::Destroy(old);
    }
    grid.Instantiated.clear();
    // Comes after the clearing, so a grid without a content or a card source ends up empty and
    // does not keep stale cards.
    if (!grid.Content || !grid.ItemSource) return;
    const float w = grid.ItemSize.x, h = grid.ItemSize.y;
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* item = grid.ItemSource(grid.Content->GameObject());
        if (!item) continue;
        // This name is the only link from a card back to its catalogue entry; IndexOf and Item
        // both rely on the prefix followed by the index.
        item->SetName(prefix + std::to_string(i));
        // For i = 4 the card goes one pitch right and one pitch down from the first position, plus
        // the half card height that every row gets. A pitch is the card size plus Offset.
        if (auto* rect = item->GetComponent<UI::RectTransform>())
            rect->SetAnchoredPosition(
                grid.FirstPosition +
                Vector2((grid.Offset.x + w) * static_cast<float>(i % COLUMNS),
                        -(grid.Offset.y + h) * static_cast<float>(i / COLUMNS) - h * 0.5f));
        item->SetActive(true);
        fill(item, i);
        grid.Instantiated.push_back(item);
    }
    Vector2 size = grid.Content->SizeDelta();
    // One pitch for the first row and one more for each further row: 3 cards give 1 row, 4 give 2.
    // With count 0 the integer division (0 - 1) / 3 truncates to 0, so the height stays at one row
    // and never turns negative.
    size.y = (grid.Offset.y + h) + (grid.Offset.y + h) * static_cast<float>((count - 1) / COLUMNS);
    grid.Content->SetSizeDelta(size);
}

// The bar shows the owned share, for example 3 of 12 as 0.25; an empty catalogue gives an empty
// bar instead of a division by zero.
void ShopScreen::ShowOwnedLine(int owned, int total) {
    if (ShopCenterLine) ShopCenterLine->SetActive(true);
    if (PaintBallCenterLineVariant) PaintBallCenterLineVariant->SetActive(false);
    if (ShopCenterLineFillImage)
        ShopCenterLineFillImage->SetFillAmount(
            total > 0 ? static_cast<float>(owned) / static_cast<float>(total) : 0.0f);
    if (ShopCenterLineTextCount)
        ShopCenterLineTextCount->SetText(std::to_string(owned) + "/" + std::to_string(total));
}

namespace {

// The owned / buy / not-enough states of a skin or road card.
template <typename Entry>
void FillOwnable(Engine::GameObject* item, const Entry& entry, bool chosen, int coins, int& owned) {
    // Both branches set every state explicitly, so the result does not depend on which parts a new
    // card starts with. Ownership is tested first, so the price has no influence on a purchased
    // card.
    if (entry.purchased) {
        SetActive(item, "Status/Buy", false);
        SetActive(item, "Status/EnoughMoney", false);
        SetActive(item, "Status/Normal", !chosen);
        SetActive(item, "Status/Selected", chosen);
        // The count is a by-product of filling the cards, so callers may read it only after
        // BuildGrid has returned.
        ++owned;
    } else {
        SetActive(item, "Status/Selected", false);
        SetActive(item, "Status/Normal", false);
        // Having exactly the price is enough: 100 coins for a price of 100 shows the buy button.
        // The buy methods use the same comparison, which keeps the card and the purchase in
        // agreement.
        const bool poor = coins < entry.Price;
        SetActive(item, "Status/Buy", !poor);
        SetActive(item, "Status/EnoughMoney", poor);
        SetText(item, poor ? "Status/EnoughMoney/MoneyCount" : "Status/Buy/BuyBtn/MoneyCount",
                std::to_string(entry.Price));
    }
    // Skins and roads have no level lock; the overlay is used by paint balls only.
    SetActive(item, "Status/Locked", false);
}

void SetIcon(Engine::GameObject* item, const UI::SpritePtr& sprite) {
    if (Engine::GameObject* icon = item->Find("Icon"))
        if (auto* image = icon->GetComponent<UI::Image>()) image->SetSprite(sprite);
}

}  // namespace

// Without a save system or skin catalogue it returns before touching the grid, so whatever was on
// the panel stays there.
void ShopScreen::UpdateSkinsUI() {
    SaveSystem* save = SaveSystem::Instance();
    if (!save || !save->SkinConfig) return;
    // Read once for the whole rebuild. A later change of the balance does not reach the cards
    // until this method runs again.
    const int coins = save->CurrentMoney();
    const auto& skins = save->SkinConfig->Skins;
    int owned = 0;
    ShopScreen* self = this;
    BuildGrid(Skins, SKIN_PREFIX, static_cast<int>(skins.size()), [&](Engine::GameObject* item, int i) {
        const Skin& skin = skins[static_cast<std::size_t>(i)];
        SetIcon(item, skin.SkinShopIcon);
        FillOwnable(item, skin, save->SkinConfig->SelectedSkinIndex == i, coins, owned);
        Engine::Transform* at = item->Transform();
        // The fill lambda may refer to locals because BuildGrid calls it before returning, but
        // this handler lives on with the card, so it copies the two pointers it needs.
        OnClick(item, [self, at] { self->SelectSkin(at); });
        // The price button has its own handler, separate from the card's. A tap elsewhere on a
        // card not yet owned goes to SelectSkin, which ignores it.
        if (Engine::GameObject* buy = item->Find("Status/Buy/BuyBtn"))
            OnClick(buy, [self, at] { self->BuySkin(at); });
    });
    ShowOwnedLine(owned, static_cast<int>(skins.size()));
}

// Works like the skins version, with the same rule for captures: references for the fill lambda,
// copied pointers for the click handlers.
void ShopScreen::UpdateRoadsUI() {
    SaveSystem* save = SaveSystem::Instance();
    if (!save || !save->RoadConfig) return;
    const int coins = save->CurrentMoney();
    const auto& roads = save->RoadConfig->Roads;
    int owned = 0;
    ShopScreen* self = this;
    BuildGrid(RoadsGrid, ROAD_PREFIX, static_cast<int>(roads.size()), [&](Engine::GameObject* item, int i) {
        const Road& road = roads[static_cast<std::size_t>(i)];
        SetIcon(item, road.RoadSprite);
        FillOwnable(item, road, save->RoadConfig->SelectedRoadIndex == i, coins, owned);
        Engine::Transform* at = item->Transform();
        OnClick(item, [self, at] { self->SelectRoad(at); });
        if (Engine::GameObject* buy = item->Find("Status/Buy/BuyBtn"))
            OnClick(buy, [self, at] { self->BuyRoadClick(at); });
    });
    ShowOwnedLine(owned, static_cast<int>(roads.size()));
}

// Paint balls are opened by completed levels and have no price, so both price states are switched
// off and the line with the five slots replaces the owned bar.
void ShopScreen::UpdatePaintBallsUI() {
    SaveSystem* save = SaveSystem::Instance();
    if (!save || !save->PaintBallConfig) return;
    const SaveSystem::Selection slots = save->GetSelectedPaintBallList();
    const int level = save->CompletedLevel();
    const auto& balls = save->PaintBallConfig->PaintBalls;
    ShopScreen* self = this;
    BuildGrid(Balls, BALL_PREFIX, static_cast<int>(balls.size()), [&](Engine::GameObject* item, int i) {
        const PaintBallAsset& ball = balls[static_cast<std::size_t>(i)];
        SetIcon(item, ball.BallSprite);
        SetActive(item, "Status/Buy", false);
        SetActive(item, "Status/EnoughMoney", false);
        // Reaching the level exactly is enough: with OpenLevel 5 the ball opens once
        // CompletedLevel returns 5. The lock takes precedence over a selection, so a locked ball
        // is drawn locked even if it is selected.
        if (level < ball.OpenLevel) {
            SetText(item, "Status/Locked/LockedBtn/StartLevel", "lvl " + std::to_string(ball.OpenLevel));
            SetActive(item, "Status/Locked", true);
            SetActive(item, "Status/Selected", false);
            SetActive(item, "Status/Normal", false);
        } else {
            SetActive(item, "Status/Locked", false);
            SetActive(item, "Status/Normal", !ball.Selected);
            SetActive(item, "Status/Selected", ball.Selected);
        }
        Engine::Transform* at = item->Transform();
        // Locked cards get the handler as well; ClickOnPaintBall makes the decision.
        OnClick(item, [self, at] { self->ClickOnPaintBall(at); });
    });
    if (ShopCenterLine) ShopCenterLine->SetActive(false);
    if (PaintBallCenterLineVariant) PaintBallCenterLineVariant->SetActive(true);
    int filled = 0;
    for (std::size_t s = 0; s < slots.size(); ++s) {
        UI::Image* swatch = PaintBallColorImages[s];
        const int index = slots[s];
        // Counted before the catalogue check, so the number can exceed the visible swatches. With
        // 6 balls and slots 2, 7, -1, -1, -1 the text reads 2/5 while one swatch is shown.
        if (index != -1) ++filled;
        if (!swatch) continue;
        // A slot naming no ball of the catalogue has no colour: its swatch stays hidden.
        const bool known = index >= 0 && static_cast<std::size_t>(index) < balls.size();
        swatch->GameObject()->SetActive(known);
        if (!known) continue;
        const PaintBallAsset& ball = balls[static_cast<std::size_t>(index)];
        swatch->SetSprite(ball.BallSprite);
        // White leaves the sprite's own colours unchanged; a ball without a sprite is shown as a
        // plain area in its main colour.
        swatch->SetColor(ball.BallSprite ? Color::White() : ball.MainColor);
    }
    if (PaintBallSelectedCount) PaintBallSelectedCount->SetText(std::to_string(filled) + "/5");
}

// 0 means skins and 1 means roads; any other number falls through to paint balls. The chosen grid
// is rebuilt on every call, even if its category was already on show.
void ShopScreen::ShopSelectCat(int target) {
    ShopSelectedCat = target == 0   ? ShopSelectedStatus::Characters
                      : target == 1 ? ShopSelectedStatus::Roads
                                    : ShopSelectedStatus::PaintBalls;
    for (UI::Image* button : {Characters, Roads, PaintBalls})
        if (button) button->SetColor(ButtonIcon);
    UI::Image* chosen = nullptr;
    switch (ShopSelectedCat) {
        case ShopSelectedStatus::Characters:
            UpdateSkinsUI();
            // Only the target is stored here. Update moves the marker towards it over the
            // following frames.
            shopMenuXPos = PivotPosition.x;
            chosen = Characters;
            break;
        case ShopSelectedStatus::Roads:
            UpdateRoadsUI();
            shopMenuXPos = PivotPosition.y;
            chosen = Roads;
            break;
        case ShopSelectedStatus::PaintBalls:
            UpdatePaintBallsUI();
            shopMenuXPos = PivotPosition.z;
            chosen = PaintBalls;
            break;
    }
    if (chosen) chosen->SetColor(ButtonIconSelected);
}

// The shop opens on the skins category each time, whichever one was shown last, and the rebuild
// picks up the current balance.
void ShopScreen::OpenShop() {
    if (UI) UI->shopOpened = true;
    ShopSelectCat(0);
    // Places the marker at once. Otherwise it would visibly slide over from the category left
    // selected when the shop was last closed.
    if (MenuPivot) MenuPivot->SetAnchoredPosition({shopMenuXPos, MenuPivot->AnchoredPosition().y});
    if (UI) {
        UI->dcOpened = false;
        UI->UpdateMoneyField();
    }
}

// The panel and its cards stay in existence; clearing the flag is what makes Update slide the
// panel back out.
void ShopScreen::CloseShop() {
    if (UI) UI->shopOpened = false;
}

void ShopScreen::Update() {
    const float dt = Engine::Time::DeltaTime();
    // Without a UISystem the shop counts as closed, so the panel goes to its hidden position.
    const bool open = UI && UI->shopOpened;
    if (!Shop) return;
    if (open && MenuPivot) {
        const Vector2 at = MenuPivot->AnchoredPosition();
        const Vector2 target{shopMenuXPos, at.y};
        // Covers a share of the remaining distance per frame: at dt = 0.02 that is 10 percent for
        // the marker and 20 percent for the panel below. The movement therefore slows down as it
        // nears the target.
        if (!Near(at, target)) MenuPivot->SetAnchoredPosition(Slide(at, target, dt * 5.0f));
    }
    const Vector2 at = Shop->AnchoredPosition();
    const Vector2 target{at.x, open ? ShopYPos : ShopYPosHidden};
    if (!Near(at, target)) Shop->SetAnchoredPosition(Slide(at, target, dt * 10.0f));
}

void ShopScreen::SelectSkin(Engine::Transform* item) {
    SaveSystem* save = SaveSystem::Instance();
    if (!save || !save->SkinConfig) return;
    auto& skins = save->SkinConfig->Skins;
    const int i = IndexOf(item, SKIN_PREFIX, skins.size());
    // The test for -1 comes first, so the catalogue is never indexed with it. Unowned skins are
    // turned away here because the card's handler is attached whether or not the skin is owned.
    if (i < 0 || !skins[static_cast<std::size_t>(i)].purchased) return;
    save->SetSelectedSkinIndex(i);
    // Must precede the rebuild: UpdateSkinsUI compares this field with each index to decide which
    // card says "IN USE".
    save->SkinConfig->SelectedSkinIndex = i;
    UpdateSkinsUI();
    // Uses the index worked out earlier, not the item, whose card has just been replaced by the
    // rebuild.
    if (UI && UI->Level && UI->Level->Player) UI->Level->Player->SetSkin(skins[static_cast<std::size_t>(i)]);
}

void ShopScreen::BuySkin(Engine::Transform* item) {
    SaveSystem* save = SaveSystem::Instance();
    if (!save || !save->SkinConfig) return;
    const auto& skins = save->SkinConfig->Skins;
    const int i = IndexOf(item, SKIN_PREFIX, skins.size());
    if (i < 0) return;
    const Skin& skin = skins[static_cast<std::size_t>(i)];
    const int coins = save->CurrentMoney();
    // Checked here, whatever the card shows: an owned skin is never paid for again.
    if (skin.purchased || coins < skin.Price) return;
    // The name for the purchase report comes from the template's root object, or from prefix and
    // index when there is no template or root.
    const std::string name = skin.SkinTemplate && skin.SkinTemplate->Root()
                                 ? skin.SkinTemplate->Root()->Name()
                                 : SKIN_PREFIX + std::to_string(i);
    // The report is optional: without a FireBase instance the purchase still goes through.
    if (FireBase* fb = FireBase::Instance()) fb->Buy("Skin", name);
    save->SetCurrentMoney(coins - skin.Price);
    save->SetSkinPurchasedStatus(i, true);
    // Runs after both writes, because a lower balance can turn other cards from buyable to too
    // expensive. Buying does not call SelectSkin; that takes a further tap.
    UpdateSkinsUI();
    if (UI) UI->UpdateMoneyField();
}

void ShopScreen::SelectRoad(Engine::Transform* item) {
    SaveSystem* save = SaveSystem::Instance();
    if (!save || !save->RoadConfig) return;
    const auto& roads = save->RoadConfig->Roads;
    const int i = IndexOf(item, ROAD_PREFIX, roads.size());
    if (i < 0 || !roads[static_cast<std::size_t>(i)].purchased) return;
    save->SetSelectedRoadIndex(i);
    save->RoadConfig->SelectedRoadIndex = i;
    UpdateRoadsUI();
    // The pieces are updated after the new index has been stored. With no level present the choice
    // is still saved and just the repainting is skipped.
    if (UI && UI->Level)
        for (RoadColor* piece : UI->Level->GameObject()->GetComponentsInChildren<RoadColor>())
            piece->UpdateMaterial();
}

// Follows the same sequence as BuySkin: check ownership and balance, report, deduct, mark as
// owned, then redraw. The report names a road by its bare index.
void ShopScreen::BuyRoadClick(Engine::Transform* item) {
    SaveSystem* save = SaveSystem::Instance();
    if (!save || !save->RoadConfig) return;
    const auto& roads = save->RoadConfig->Roads;
    const int i = IndexOf(item, ROAD_PREFIX, roads.size());
    if (i < 0) return;
    const Road& road = roads[static_cast<std::size_t>(i)];
    const int coins = save->CurrentMoney();
    if (road.purchased || coins < road.Price) return;
    if (FireBase* fb = FireBase::Instance()) fb->Buy("Road", std::to_string(i));
    save->SetCurrentMoney(coins - road.Price);
    save->SetRoadPurchasedStatus(i, true);
    UpdateRoadsUI();
    if (UI) UI->UpdateMoneyField();
}

void ShopScreen::ClickOnPaintBall(Engine::Transform* item) {
    SaveSystem* save = SaveSystem::Instance();
    if (!save || !save->PaintBallConfig) return;
    const SaveSystem::Selection slots = save->GetSelectedPaintBallList();
    // A slot holding -1 is empty, so this counts the slots in use, whether or not their ball is in
    // the catalogue.
    const int taken =
        static_cast<int>(std::count_if(slots.begin(), slots.end(), [](int s) { return s != -1; }));
    auto& balls = save->PaintBallConfig->PaintBalls;
    const int i = IndexOf(item, BALL_PREFIX, balls.size());
    if (i >= 0) {
        PaintBallAsset& ball = balls[static_cast<std::size_t>(i)];
        // Full slots block only new picks; a ball already selected passes on so it can be
        // released. Nothing has changed at this point, so the rebuild is skipped.
        if (!ball.Selected && taken >= SaveSystem::SELECTION_SLOTS) return;
        // A ball not unlocked yet is never picked, whatever the card shows; one picked before
        // may still be put back.
        if (ball.Selected || save->CompletedLevel() >= ball.OpenLevel) save->SetPaintBallSelectedState(ball);
    }
    // Redraws the cards, swatches and counter together, since one pick or release affects all
    // three.
    UpdatePaintBallsUI();
}

// The redraw needs no check of its own, as UpdatePaintBallsUI returns early when there is no save
// system.
void ShopScreen::ClearPaintBallsSelection() {
    if (SaveSystem* save = SaveSystem::Instance()) save->ClearPaintBalls();
    UpdatePaintBallsUI();
}

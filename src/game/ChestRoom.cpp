/*
 * Runs a panel where keys earned from rewarded ads open three chests. Build creates the widgets
 * once and leaves the panel hidden; CreateNewRoomPreset clears the round and shows it.
 * ChestRoomGetKey adds keys and ChestRoomUseKey spends them, asking GetRandomItem for the prize
 * and putting it on screen. They share crGrabKeys, the keys earned this round, crActiveKeys, those
 * still unspent, and crItemUsed, the chests already opened.
 */
#include "game/ChestRoom.h"

#include <string>
#include <vector>

#include "game/FireBase.h"
#include "game/GameAds.h"
#include "game/GameWidgets.h"
#include "game/SaveSystem.h"
#include "game/UISystem.h"
#include "platform/device/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace UI = Engine::UI;
using namespace GameWidgets;
using Engine::Color;
using Engine::Vector2;

namespace {

void SetLabel(Engine::GameObject* object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->GetComponentInChildren<UI::Text>(true)) label->SetText(text);
}

}  // namespace

ChestRoom* ChestRoom::Build(Engine::GameObject* root, UISystem* ui) {
    Engine::GameObject* panel = Stretch("ChestRoom", root)->GameObject();
    auto* room = panel->AddComponent<ChestRoom>();
    room->UI = ui;
    room->Room = panel;
    panel->AddComponent<UI::Image>()->SetColor({0.12f, 0.10f, 0.24f, 0.97f});
    OverGame(panel);
    room->CRLockedChest = Sprite("Chest");
    ChestRoom* self = room;

    Label("Title", panel, {0.5f, 1}, {0, -90}, {480, 70}, "CHEST ROOM", 50, GOLD, true);
    Label("Subtitle", panel, {0.5f, 1}, {0, -150}, {480, 40}, "Each key opens one chest", 26,
          {1, 1, 1, 0.8f});
    Engine::GameObject* wallet = Box("Wallet", panel, {1, 1}, {-96, -220}, {160, 52}, DIM)->GameObject();
    Picture("Coin", wallet, {0, 0.5f}, {28, 0}, {34, 34}, Sprite("Coin"));
    // This label is handed to ui, not kept here; the room only asks for a refresh through
    // UpdateMoneyField.
    ui->CRMoneyText = Label("CRMoneyText", wallet, {0.5f, 0.5f}, {18, 0}, {110, 52}, "0", 28, GOLD, true);
    Engine::GameObject* keys = Box("Keys", panel, {0, 1}, {120, -220}, {200, 52}, DIM)->GameObject();
    // Slot centres fall at x = -60, 0 and 60. The faint picture stays visible, while the bright
    // one over it is switched by ShowKeys.
    for (int k = 0; k < CHESTS; ++k) {
        const Vector2 at{-60.0f + 60.0f * static_cast<float>(k), 0};
        Picture("Slot", keys, {0.5f, 0.5f}, at, {46, 46}, Sprite("Key"))->SetColor({1, 1, 1, 0.2f});
        room->KeyIcons[static_cast<std::size_t>(k)] =
            Picture("Key", keys, {0.5f, 0.5f}, at, {46, 46}, Sprite("Key"))->GameObject();
    }

    // Chests count from 1 in clicks and names but from 0 in the arrays. Their x runs -170, 0, 170,
    // and the middle one sits 50 lower.
    for (int c = 0; c < CHESTS; ++c) {
        const int number = c + 1;
        const Vector2 at{-170.0f + 170.0f * static_cast<float>(c), c == 1 ? 40.0f : 90.0f};
        Engine::GameObject* spot =
            Box("Chest " + std::to_string(number), panel, {0.5f, 0.5f}, at, {160, 160}, {1, 1, 1, 0.06f})
                ->GameObject();
        OnClick(spot, [self, number] { self->ChestRoomUseKey(number); });
        room->CRItemIcon[static_cast<std::size_t>(c)] =
            Picture("Icon", spot, {0.5f, 0.5f}, {0, 0}, {150, 130}, room->CRLockedChest)->GameObject();
        Engine::GameObject* gold = Rect("Gold", spot, {0.5f, 0.5f}, {0, 0}, {150, 150})->GameObject();
        Picture("Coin", gold, {0.5f, 0.5f}, {0, 20}, {80, 80}, Sprite("Coin"));
        // ChestRoomUseKey finds this label by its name, so the two strings must match.
        Label("MoneyCount", gold, {0.5f, 0.5f}, {0, -50}, {150, 44}, "0", 36, GOLD, true);
        room->CRItemGold[static_cast<std::size_t>(c)] = gold;
    }
    room->CRYouNeedAKey = Box("YouNeedAKey", panel, {0.5f, 0.5f}, {0, -120}, {420, 60}, ACCENT)->GameObject();
    Label("Text", room->CRYouNeedAKey, {0.5f, 0.5f}, {0, 0}, {420, 60}, "You need a key!", 30, Color::White(),
          true);
    room->CRYouNeedAKey->SetActive(false);

    room->CRGetKeyBtn = Button(
        "GetKey", panel, {0.5f, 0}, {0, 250}, {380, 90}, GREEN, "GET A KEY",
        [self] { self->ChestRoomGetKey(); }, 34);
    Picture("Key", room->CRGetKeyBtn, {0, 0.5f}, {46, 0}, {56, 56}, Sprite("Key"));
    Label("Ad", room->CRGetKeyBtn, {1, 0.5f}, {-40, 0}, {60, 36}, "AD", 22, {1, 1, 1, 0.85f}, true);
    room->CRNoThanksBtn = Button(
        "NoThanks", panel, {0.5f, 0}, {0, 140}, {300, 70}, {1, 1, 1, 0.16f}, NO_THANKS,
        [self] { self->CloseChestRoom(); }, 28);
    panel->SetActive(false);
    return room;
}

bool ChestRoom::IsOpen() const {
    return Room && Room->ActiveSelf();
}

// Keys fill from the left: with 2 unspent, icons 0 and 1 show and icon 2 is hidden. Call it after
// each change to crActiveKeys.
void ChestRoom::ShowKeys() {
    for (int k = 0; k < CHESTS; ++k)
        if (Engine::GameObject* key = KeyIcons[static_cast<std::size_t>(k)]) key->SetActive(k < crActiveKeys);
}

// Undoes what the last round left: prize pictures turn back into closed chests, gold is hidden,
// and a button reading THANK_YOU says NO_THANKS again. The counters are zeroed before ShowKeys,
// which reads them.
void ChestRoom::CreateNewRoomPreset() {
    if (CRNoThanksBtn) {
        CRNoThanksBtn->SetActive(true);
        SetLabel(CRNoThanksBtn, NO_THANKS);
    }
    if (CRGetKeyBtn) CRGetKeyBtn->SetActive(true);
    for (int c = 0; c < CHESTS; ++c) {
        if (Engine::GameObject* gold = CRItemGold[static_cast<std::size_t>(c)]) gold->SetActive(false);
        if (Engine::GameObject* icon = CRItemIcon[static_cast<std::size_t>(c)]) {
            icon->SetActive(true);
            if (auto* image = icon->GetComponent<UI::Image>()) image->SetSprite(CRLockedChest);
        }
    }
    if (CRYouNeedAKey) CRYouNeedAKey->SetActive(false);
    if (Room) Room->SetActive(true);
    crGrabKeys = 0;
    crActiveKeys = 0;
    crItemUsed = {};
    Prizes = {};
    ShowKeys();
    if (UI) UI->UpdateMoneyField();
}

void ChestRoom::ChestRoomGetKey() {
    // One ad at a time: taps while it is on its way earn no extra keys.
    if (keyPending_ || crGrabKeys >= CHESTS) return;
    // Set before the request, so the flag ends up right even if the callback runs at once.
    keyPending_ = true;
    // The callback may outlive the room, so it holds a weak handle and gives up once the component
    // is gone.
    auto self = WeakAs<ChestRoom>();
    GameAds::ShowRewarded([self](bool watched) {
        ChestRoom* me = self.Get();
        if (!me) return;
        // Cleared before the watched test, so an ad not watched through still lets the player try
        // again.
        me->keyPending_ = false;
        if (!watched) return;
        if (FireBase* fb = FireBase::Instance()) fb->RewardedAd(std::string("Rewarded Ad For Chest Room"));
        me->crGrabKeys += 1;
        me->crActiveKeys += 1;
        // The way out is hidden while a key is in hand; ChestRoomUseKey brings it back when the
        // keys run out.
        if (me->CRNoThanksBtn) me->CRNoThanksBtn->SetActive(false);
        // The limit goes by keys earned, not held, so spending a key never allows a fourth ad.
        if (me->crGrabKeys > 2 && me->CRGetKeyBtn) me->CRGetKeyBtn->SetActive(false);
        me->ShowKeys();
    });
}

Engine::Routine ChestRoom::HideKey() {
    if (CRYouNeedAKey) CRYouNeedAKey->SetActive(true);
    co_await Engine::WaitForSeconds{1.0f};
    if (CRYouNeedAKey) CRYouNeedAKey->SetActive(false);
    // An empty handle tells ChestRoomUseKey that there is no running hint to stop.
    hideKey_ = {};
}

// Takes 1 to CHESTS; another number opens nothing. In that case c is 0 merely as a filler, and
// known is tested before c is used as an index.
void ChestRoom::ChestRoomUseKey(int number) {
    const bool known = number >= 1 && number <= CHESTS;
    const std::size_t c = known ? static_cast<std::size_t>(number - 1) : 0;
    if (crActiveKeys <= 0) {
        if (known && !crItemUsed[c]) {
            // Restarts the hint's full second. With taps at 0 s and 0.8 s, the first routine would
            // otherwise hide the hint at 1.0 s instead of 1.8 s.
            if (hideKey_) StopRoutine(hideKey_);
            hideKey_ = StartRoutine(HideKey());
        }
        if (CRNoThanksBtn) CRNoThanksBtn->SetActive(true);
        return;
    }
    if (!known || crItemUsed[c]) return;
    crActiveKeys -= 1;
    crItemUsed[c] = true;
    if (FireBase* fb = FireBase::Instance()) fb->OpenBonusChest(number);
    Prize prize = GetRandomItem();
    // GetRandomItem never answers None, so the other branch handles coins alone.
    if (prize.kind != Prize::Kind::Coins) {
        if (Engine::GameObject* icon = CRItemIcon[c])
            if (auto* image = icon->GetComponent<UI::Image>()) image->SetSprite(prize.picture);
    } else {
        // Gives 100 to 299: the upper bound is exclusive, as the index draws in GetRandomItem also
        // need.
        const int coins = Engine::Device::Random::Default().Range(100, 300);
        prize.coins = coins;
        if (SaveSystem* save = SaveSystem::Instance()) save->SetCurrentMoney(save->CurrentMoney() + coins);
        if (UI) UI->UpdateMoneyField();
        if (CRItemIcon[c]) CRItemIcon[c]->SetActive(false);
        if (Engine::GameObject* gold = CRItemGold[c]) {
            gold->SetActive(true);
            if (Engine::GameObject* count = gold->Find("MoneyCount"))
                if (auto* label = count->GetComponent<UI::Text>()) label->SetText(std::to_string(coins));
        }
    }
    Prizes[c] = prize;
    ShowKeys();
    if (crActiveKeys <= 0 && CRNoThanksBtn) {
        CRNoThanksBtn->SetActive(true);
        // The three chests are written out here, so this test must change along with CHESTS.
        if (crItemUsed[0] && crItemUsed[1] && crItemUsed[2]) SetLabel(CRNoThanksBtn, THANK_YOU);
    }
}

// With skins and roads both left, a skin comes 20 times in 100, a road in 25 of 100 of the
// remaining 80, which is 20, and coins in the other 60. Once the skins run out their draw is
// skipped and roads get the full 25.
ChestRoom::Prize ChestRoom::GetRandomItem() {
    Prize prize;
    prize.kind = Prize::Kind::Coins;
    SaveSystem* save = SaveSystem::Instance();
    if (!save) return prize;
    // These hold positions in the config lists. If skins 1 and 4 are unowned, the list is {1, 4}
    // and a draw of 1 gives skin 4.
    std::vector<int> skins, roads;
    if (save->SkinConfig)
        for (std::size_t i = 0; i < save->SkinConfig->Skins.size(); ++i)
            if (!save->SkinConfig->Skins[i].purchased) skins.push_back(static_cast<int>(i));
    if (save->RoadConfig)
        for (std::size_t i = 0; i < save->RoadConfig->Roads.size(); ++i)
            if (!save->RoadConfig->Roads[i].purchased) roads.push_back(static_cast<int>(i));
    auto& random = Engine::Device::Random::Default();
    if (!skins.empty() && random.Range(0, 100) < 20) {
        const int s = skins[static_cast<std::size_t>(random.Range(0, static_cast<int>(skins.size())))];
        // Ownership is granted here, so the caller only has to show the prize.
        save->SetSkinPurchasedStatus(s, true);
        return {Prize::Kind::Skin, s, 0, save->SkinConfig->Skins[static_cast<std::size_t>(s)].SkinShopIcon};
    }
    if (!roads.empty() && random.Range(0, 100) <= 24) {
        const int r = roads[static_cast<std::size_t>(random.Range(0, static_cast<int>(roads.size())))];
        save->SetRoadPurchasedStatus(r, true);
        return {Prize::Kind::Road, r, 0, save->RoadConfig->Roads[static_cast<std::size_t>(r)].RoadSprite};
    }
    return prize;
}

// Only hides the panel; the round's keys and prizes stay until the next CreateNewRoomPreset.
void ChestRoom::CloseChestRoom() {
    if (Room) Room->SetActive(false);
}

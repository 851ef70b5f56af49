#include "game/ChallengeCalendar.h"

#include <algorithm>
#include <functional>

#include "game/FireBase.h"
#include "game/GameAds.h"
#include "game/GameWidgets.h"
#include "game/LevelSystem.h"
#include "game/SaveSystem.h"
#include "game/UISystem.h"
#include "platform/device/Calendar.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace UI = Engine::UI;
using namespace GameWidgets;
using Engine::Color;
using Engine::Vector2;

namespace {

// The first object named `name` among `root` and its active descendants, depth first.
Engine::GameObject* FindActive(Engine::GameObject* root, const std::string& name) {
    if (!root || !root->ActiveSelf()) return nullptr;
    if (root->Name() == name) return root;
    for (int i = 0; i < root->ChildCount(); ++i)
        if (Engine::GameObject* found = FindActive(root->Child(i), name)) return found;
    return nullptr;
}

Engine::GameObject* MakeDay(Engine::GameObject* parent, int day, Vector2 at, ChallengeCalendar* calendar) {
    Engine::GameObject* item =
        Box("Day " + std::to_string(day), parent, {0.5f, 1}, at, {76, 76}, PAPER)->GameObject();
    Engine::GameObject* status = Stretch("Status", item)->GameObject();
    Engine::GameObject* play = Box("Play", status, {0.5f, 0.5f}, {0, 0}, {76, 76}, ACCENT)->GameObject();
    Label("Day", play, {0.5f, 0.5f}, {0, 10}, {76, 40}, std::to_string(day), 30, Color::White(), true);
    Label("Caption", play, {0.5f, 0.5f}, {0, -20}, {76, 24}, "PLAY", 18, Color::White(), true);
    OnClick(play, [calendar] { calendar->PlayChallenge(); });
    Engine::GameObject* again = Box("PlayAgain", status, {0.5f, 0.5f}, {0, 0}, {76, 76}, BLUE)->GameObject();
    Label("Day", again, {0.5f, 0.5f}, {0, 0}, {76, 40}, std::to_string(day), 30, Color::White(), true);
    Engine::GameObject* complete =
        Box("Complete", status, {0.5f, 0.5f}, {0, 0}, {76, 76}, GREEN)->GameObject();
    Label("Day", complete, {0.5f, 0.5f}, {0, 12}, {76, 40}, std::to_string(day), 26, Color::White(), true);
    Picture("Check", complete, {0.5f, 0.5f}, {0, -16}, {30, 30}, Sprite("Check"));
    Engine::GameObject* locked =
        Box("Locked", status, {0.5f, 0.5f}, {0, 0}, {76, 76}, {0.84f, 0.87f, 0.95f, 1})->GameObject();
    Label("Day", locked, {0.5f, 0.5f}, {0, 12}, {76, 40}, std::to_string(day), 26, GREY, true);
    Picture("Padlock", locked, {0.5f, 0.5f}, {0, -16}, {26, 26}, Sprite("Lock"));
    return item;
}

}  // namespace

int ChallengeCalendar::MedalFor(int completed) {
    for (int m = 0; m < MEDALS; ++m)
        if (MEDAL_AT[static_cast<std::size_t>(m)] == completed) return m;
    return -1;
}

ChallengeCalendar* ChallengeCalendar::Build(Engine::GameObject* root, UISystem* ui) {
    auto* rect = Stretch("DailyChallenges", root);
    Engine::GameObject* panel = rect->GameObject();
    auto* calendar = panel->AddComponent<ChallengeCalendar>();
    calendar->UI = ui;
    calendar->DC = rect;
    rect->SetAnchoredPosition({0, calendar->DCYPosHidden});
    panel->AddComponent<UI::Image>()->SetColor(PANEL);
    OverGame(panel);
    ChallengeCalendar* self = calendar;

    Label("Title", panel, {0.5f, 1}, {20, -64}, {400, 60}, "DAILY CHALLENGE", 32, Color::White(), true);
    Button(
        "Close", panel, {0, 1}, {58, -64}, {72, 72}, ACCENT, "X", [ui] { ui->CloseDC(); }, 36);
    Engine::GameObject* wallet = Box("Wallet", panel, {1, 1}, {-96, -130}, {160, 52}, DIM)->GameObject();
    Picture("Coin", wallet, {0, 0.5f}, {28, 0}, {34, 34}, Sprite("Coin"));
    ui->DCMoneyText = Label("DCMoneyText", wallet, {0.5f, 0.5f}, {18, 0}, {110, 52}, "0", 28, GOLD, true);

    // Medals, each under a cover until it is won.
    Engine::GameObject* medals = Box("Medals", panel, {0.5f, 1}, {0, -226}, {500, 100}, DIM)->GameObject();
    for (int m = 0; m < MEDALS; ++m) {
        const Vector2 at{-210.0f + 70.0f * static_cast<float>(m), 6};
        calendar->DCMedalsIcons[static_cast<std::size_t>(m)] = Sprite("Medal_" + std::to_string(m));
        Picture("Medal " + std::to_string(m + 1), medals, {0.5f, 0.5f}, at, {62, 62},
                calendar->DCMedalsIcons[static_cast<std::size_t>(m)]);
        Engine::GameObject* cover = Box("Cover " + std::to_string(m + 1), medals, {0.5f, 0.5f}, at, {62, 62},
                                        {0.16f, 0.18f, 0.34f, 0.82f})
                                        ->GameObject();
        Picture("Padlock", cover, {0.5f, 0.5f}, {0, 0}, {30, 30}, Sprite("Lock"));
        calendar->DCMedalsLocker[static_cast<std::size_t>(m)] = cover;
        Label("At", medals, {0.5f, 0.5f}, {at.x, -38}, {62, 22},
              std::to_string(MEDAL_AT[static_cast<std::size_t>(m)]), 18, {1, 1, 1, 0.8f}, true);
    }

    // The progress bar and count.
    Engine::GameObject* bar = Box("Progress", panel, {0.5f, 1}, {-40, -310}, {380, 22}, DIM)->GameObject();
    calendar->DCFillingAmount = Box("Fill", bar, {0.5f, 0.5f}, {0, 0}, {380, 22}, GOLD);
    calendar->DCFillingAmount->SetType(UI::Image::Type::Filled);
    calendar->DCFillingAmount->SetFillMethod(UI::Image::FillMethod::Horizontal);
    calendar->DCReachDays =
        Label("DCReachDays", bar, {1, 0.5f}, {56, 0}, {100, 40}, "0/30", 28, Color::White(), true);

    // Thirty days in rows of six.
    Engine::GameObject* days = Rect("Days", panel, {0.5f, 1}, {0, -360}, {500, 500})->GameObject();
    days->GetComponent<UI::RectTransform>()->SetPivot({0.5f, 1});
    for (int d = 0; d < DAYS; ++d) {
        const Vector2 at{-205.0f + 82.0f * static_cast<float>(d % 6),
                         -40.0f - 84.0f * static_cast<float>(d / 6)};
        calendar->DCDays.push_back(MakeDay(days, d + 1, at, self));
    }
    Label("Hint", panel, {0.5f, 0}, {0, 90}, {480, 40}, "Watch an ad to play the next challenge", 22,
          {1, 1, 1, 0.75f});
    return calendar;
}

void ChallengeCalendar::OpenDC() {
    if (!UI || (UI->Level && UI->Level->CurrentLevelState == LevelSystem::LevelState::Win)) return;
    UI->dcOpened = true;
    GenerateDCUI();
    UI->shopOpened = false;
    UI->UpdateMoneyField();
}

void ChallengeCalendar::GenerateDCUI() {
    const SaveSystem* save = SaveSystem::Instance();
    const int n = save ? save->CompletedChallengeIndex() : 0;
    for (std::size_t i = 0; i < DCDays.size(); ++i) {
        if (!DCDays[i]) continue;
        DCDays[i]->SetActive(true);
        const int day = static_cast<int>(i);
        DCItemPrepareStatus(day, day < n ? Complete : (day == n ? Play : Locked));
    }
    // Covers are only ever opened here, from the first medal up.
    for (int m = 0; m < MEDALS; ++m) {
        const int at = MEDAL_AT[static_cast<std::size_t>(m)];
        if (n < at) break;
        if (Engine::GameObject* cover = DCMedalsLocker[static_cast<std::size_t>(m)]) cover->SetActive(false);
    }
    if (DCReachDays) DCReachDays->SetText(std::to_string(std::min(DAYS, n)) + "/30");
    if (DCFillingAmount) DCFillingAmount->SetFillAmount(static_cast<float>(n) / static_cast<float>(DAYS));
}

void ChallengeCalendar::DCItemPrepareStatus(int itemIndex, int status) {
    if (itemIndex < 0 || static_cast<std::size_t>(itemIndex) >= DCDays.size()) return;
    Engine::GameObject* holder = FindActive(DCDays[static_cast<std::size_t>(itemIndex)], "Status");
    if (!holder) return;
    const char* names[] = {"Play", "PlayAgain", "Complete", "Locked"};
    for (int s = 0; s < 4; ++s)
        if (Engine::GameObject* child = holder->Find(names[s])) child->SetActive(status == s);
}

void ChallengeCalendar::PlayChallenge() {
    // One ad at a time: taps while it is on its way start nothing more.
    if (pending_) return;
    pending_ = true;
    auto self = WeakAs<ChallengeCalendar>();
    GameAds::ShowRewarded([self](bool watched) {
        ChallengeCalendar* me = self.Get();
        if (!me) return;
        me->pending_ = false;
        if (!watched || !me->UI) return;
        if (FireBase* fb = FireBase::Instance()) fb->RewardedAd();
        me->UI->dcOpened = false;
        if (me->UI->Level) me->UI->Level->PlayDailyChallenge();
    });
}

void ChallengeCalendar::CompleteChallenge() {
    SaveSystem* save = SaveSystem::Instance();
    if (!save) return;
    save->SetCompletedChallengeIndex(save->CompletedChallengeIndex() + 1);
    const Engine::Device::LocalDate today = Engine::Device::Calendar::Today();
    save->SetLastCompletedChallengeDay(today.day * (today.month + today.year) + today.day);
}

void ChallengeCalendar::Update() {
    if (!DC || !UI) return;
    const Vector2 at = DC->AnchoredPosition();
    const Vector2 target{at.x, UI->dcOpened ? DCYPos : DCYPosHidden};
    const Vector2 d = target - at;
    if (d.x * d.x + d.y * d.y < 1e-10f) return;
    Vector2 next = at + d * std::clamp(Engine::Time::DeltaTime() * 10.0f, 0.0f, 1.0f);
    const Vector2 rest = target - next;
    if (rest.x * rest.x + rest.y * rest.y < 0.0025f) next = target;
    DC->SetAnchoredPosition(next);
}

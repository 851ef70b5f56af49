/*
 * Builds the test ads from UI objects in code and runs the countdown of the full-screen one.
 * AdOverlay::Show makes the object tree, hands the parts that change to the overlay and draws the
 * first state. From then on Update feeds each frame's time to Tick, which grants the reward,
 * redraws through Refresh and ends an autoplayed ad. The close button, Escape and autoplay all
 * finish in Close, which reports the end once. The banner has no clock, only a visible flag and a
 * click callback.
 */
#include "platform/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Engine::Ads {
namespace {

namespace UI = Engine::UI;

// Above every canvas of the game and its windows; the banner sits just under full-screen ads.
constexpr int OVERLAY_SORTING_ORDER = 30000;
constexpr int BANNER_SORTING_ORDER = 29000;

// The creative's palette.
const Color BACKDROP{0.055f, 0.063f, 0.11f, 0.97f};
const Color CARD{0.13f, 0.16f, 0.30f, 1.0f};
const Color CARD_BAND{0.20f, 0.26f, 0.52f, 1.0f};
const Color ACCENT{1.0f, 0.78f, 0.18f, 1.0f};
const Color PAINT_RED{0.96f, 0.33f, 0.38f, 1.0f};
const Color PAINT_TEAL{0.20f, 0.82f, 0.74f, 1.0f};
const Color PAINT_VIOLET{0.62f, 0.45f, 0.98f, 1.0f};
const Color MUTED{0.72f, 0.75f, 0.86f, 1.0f};
const Color INK{0.08f, 0.09f, 0.14f, 1.0f};

// Where the two anchors differ on an axis, the size is added to the span between them: 0 fills the
// parent and -80 leaves it 80 units short. Where they are equal, the size is the plain width or
// height.
UI::RectTransform* Rect(const std::string& name, Engine::GameObject* parent, Vector2 anchorMin,
                        Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<UI::RectTransform>();
    rect->SetLayout(anchorMin, anchorMax, pivot, position, size);
    return rect;
}

// Touches pass through unless the caller asks otherwise, so decoration cannot block a button; the
// surfaces that must catch input pass true.
UI::Image* Fill(UI::RectTransform* rect, Color color, bool raycast = false) {
    auto* image = rect->GameObject()->AddComponent<UI::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}

// Text never takes touches itself; the filled image behind it does.
UI::Text* Label(UI::RectTransform* rect, const std::string& text, int size, Color color,
                UI::TextAnchor alignment = UI::TextAnchor::MiddleCenter, bool bold = false) {
    auto* label = rect->GameObject()->AddComponent<UI::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    if (bold) label->SetFontStyle(UI::Text::FontStyle::Bold);
    return label;
}

// The root outlives scene loads and takes its children along, so it stays until its owner destroys
// it. Layout numbers in these ads are in units of the 540 x 1110 reference screen, with width and
// height weighing equally in the scale.
Engine::GameObject* RootCanvas(const std::string& name, int sortingOrder) {
    Engine::GameObject* root = Engine::GameObject::Create(name);
    DontDestroyOnLoad(root);
    root->AddComponent<UI::RectTransform>();
    auto* canvas = root->AddComponent<UI::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = root->AddComponent<UI::CanvasScaler>();
    scaler->SetUiScaleMode(UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({540.0f, 1110.0f});
    scaler->SetMatchWidthOrHeight(0.5f);
    return root;
}

// Three paint blobs over a band: the creative's "product shot".
void PaintArt(Engine::GameObject* card) {
    // The band covers the top 300 units of the card; the headline starts below it, at -330. Blob
    // positions are measured from the band's top edge, so y = -150 is its middle.
    auto* band = Rect("Band", card, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 300});
    Fill(band, CARD_BAND);
    const std::pair<Color, Vector2> blobs[] = {
        {PAINT_RED, {-120, -150}}, {PAINT_TEAL, {0, -130}}, {PAINT_VIOLET, {120, -150}}};
    for (const auto& [color, position] : blobs) {
        auto* blob = Rect("Blob", band->GameObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, position, {96, 96});
        auto* image = Fill(blob, color);
        // A full radial fill gives the round shape without any sprite.
        image->SetType(UI::Image::Type::Filled);
        image->SetFillMethod(UI::Image::FillMethod::Radial360);
        image->SetFillAmount(1.0f);
        auto* shine =
            Rect("Shine", blob->GameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-18, 18}, {26, 26});
        auto* gloss = Fill(shine, Color{1, 1, 1, 0.55f});
        gloss->SetType(UI::Image::Type::Filled);
        gloss->SetFillMethod(UI::Image::FillMethod::Radial360);
    }
}

}  // namespace

// The tree is built first and the fields are set after it, because Refresh and Tick work through
// those fields. The returned overlay may already have closed itself when the countdown is zero, so
// a caller checks IsDestroyed before keeping it.
AdOverlay* AdOverlay::Show(Kind kind, const std::string& adUnitId, const DesktopAdSettings& settings,
                           bool interactive, Events events) {
    Engine::GameObject* root = RootCanvas("Test Ad", OVERLAY_SORTING_ORDER);
    auto* backdrop = Rect("Backdrop", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Fill(backdrop, BACKDROP, true);  // takes every touch meant for the game

    // Top row: the ad badge, the network's name, the countdown ring.
    auto* badge = Rect("Badge", backdrop->GameObject(), {0, 1}, {0, 1}, {0, 1}, {24, -28}, {52, 30});
    Fill(badge, ACCENT);
    Label(Rect("Text", badge->GameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "Ad", 18, INK,
          UI::TextAnchor::MiddleCenter, true);
    // On a 540-unit wide canvas this label runs from 90 to 430: the width is 540 - 200 = 340. The
    // countdown ring starts at 540 - 24 - 64 = 452, so the two do not meet.
    Label(Rect("Network", backdrop->GameObject(), {0, 1}, {1, 1}, {0, 1}, {90, -28}, {-200, 30}),
          kind == Kind::Rewarded ? "Rewarded test ad" : "Test ad", 20, MUTED, UI::TextAnchor::MiddleLeft);

    auto* ringRect = Rect("Countdown", backdrop->GameObject(), {1, 1}, {1, 1}, {1, 1}, {-24, -20}, {64, 64});
    auto* ringBack = Fill(ringRect, Color{1, 1, 1, 0.12f});
    ringBack->SetType(UI::Image::Type::Filled);
    ringBack->SetFillMethod(UI::Image::FillMethod::Radial360);
    auto* ringFill =
        Fill(Rect("Ring", ringRect->GameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), ACCENT);
    ringFill->SetType(UI::Image::Type::Filled);
    ringFill->SetFillMethod(UI::Image::FillMethod::Radial360);
    ringFill->SetFillOrigin(static_cast<int>(UI::Image::Origin360::Top));
    // Made after the ring and in the backdrop's colour, it covers the middle of the disc: 50 units
    // out of 64 leave a band 7 units wide.
    auto* hole =
        Fill(Rect("Hole", ringRect->GameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}),
             BACKDROP);
    hole->SetType(UI::Image::Type::Filled);
    hole->SetFillMethod(UI::Image::FillMethod::Radial360);
    UI::Text* countdown =
        Label(Rect("Seconds", ringRect->GameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "", 24,
              Color::White(), UI::TextAnchor::MiddleCenter, true);

    // The creative.
    auto* card = Rect("Creative", backdrop->GameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20},
                      {460, 700});
    Fill(card, CARD);
    PaintArt(card->GameObject());
    Label(Rect("Headline", card->GameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -330}, {-40, 60}),
          "Splash Drums", 44, Color::White(), UI::TextAnchor::MiddleCenter, true);
    Label(Rect("Tagline", card->GameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -392}, {-60, 70}),
          "Fire paint, spin the drums,\nfill every slat.", 24, MUTED);
    auto* cta =
        Rect("CallToAction", card->GameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 120}, {300, 72});
    Fill(cta, ACCENT);
    Label(Rect("Text", cta->GameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "Install now", 28,
          INK, UI::TextAnchor::MiddleCenter, true);
    Label(Rect("Disclaimer", card->GameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 28}, {-40, 60}),
          "Test creative - no real ad network is connected.\n" + adUnitId, 15, MUTED);

    // Progress along the bottom and the status line.
    auto* track = Rect("Track", backdrop->GameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 110}, {-80, 8});
    Fill(track, Color{1, 1, 1, 0.12f});
    // The fill fraction shows the progress while the rectangle keeps its full size.
    auto* progress =
        Fill(Rect("Progress", track->GameObject(), {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}), ACCENT);
    progress->SetType(UI::Image::Type::Filled);
    progress->SetFillMethod(UI::Image::FillMethod::Horizontal);
    progress->SetFillAmount(0.0f);
    UI::Text* status =
        Label(Rect("Status", backdrop->GameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 140}, {-80, 36}), "", 22,
              MUTED);

    // The close button, top left below the badge row.
    auto* closeRect = Rect("Close", backdrop->GameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 36}, {-80, 60});
    // Takes touches, as the button on this object needs them.
    Fill(closeRect, Color{1, 1, 1, 0.10f}, true);
    auto* closeButton = closeRect->GameObject()->AddComponent<UI::Button>();
    UI::Text* closeLabel =
        Label(Rect("Text", closeRect->GameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "", 24,
              Color::White(), UI::TextAnchor::MiddleCenter, true);

    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->kind_ = kind;
    // A negative length counts as zero. A zero-length ad then reaches its end in the Tick(0)
    // below.
    overlay->length_ = static_cast<float>(std::max(0.0, settings.adLength));
    // A present player overrides the configured autoplay, so the ad never closes under them.
    overlay->autoplay_ = interactive ? Autoplay::Off : settings.autoplay;
    // The share stays below 1 so that the skip point falls before the reward point. With a length
    // of 5 s, 0.4 gives 2 s, and 1.0 is cut to 0.99, giving 4.95 s.
    overlay->skipAfter_ =
        overlay->length_ * static_cast<float>(std::clamp(settings.skipAfterShare, 0.0, 0.99));
    overlay->events_ = std::move(events);
    overlay->ring_ = ringFill;
    overlay->countdown_ = countdown;
    overlay->status_ = status;
    overlay->progress_ = progress;
    overlay->closeButton_ = closeButton;
    overlay->closeLabel_ = closeLabel;
    // The listener holds a weak handle, so a click that comes after the overlay is gone does
    // nothing.
    closeButton->OnClick().AddListener([handle = overlay->WeakAs<AdOverlay>()] {
        if (AdOverlay* self = handle.Get()) self->Close();
    });
    // Fills the empty texts now, so the first frame drawn already shows the full countdown.
    overlay->Refresh();
    // An ad without a countdown has run at once.
    if (overlay->length_ <= 0.0f) overlay->Tick(0.0f);
    return overlay;
}

// Never negative, although elapsed time keeps growing while a finished ad waits to be closed.
float AdOverlay::Remaining() const {
    return std::max(0.0f, length_ - elapsed_);
}

// Escape acts like the close button. It returns before Tick, so the time of that frame is not
// counted and cannot earn a reward.
void AdOverlay::Update() {
    if (Input::GetKeyDown(Input::KeyCode::Escape)) {
        Close();
        return;
    }
    // Unscaled time keeps the ad running even when the game's time scale is zero.
    Tick(Time::UnscaledDeltaTime());
}

// The order matters: the reward is granted before any autoplay close, so its callback goes out
// ahead of the closed one, and Refresh runs while the UI objects are still there.
void AdOverlay::Tick(float seconds) {
    if (closed_) return;
    elapsed_ += seconds;
    // The flag makes this happen once, since Tick goes on each frame until the ad is closed.
    if (kind_ == Kind::Rewarded && !rewardEarned_ && elapsed_ >= length_) {
        rewardEarned_ = true;
        if (events_.rewardEarned) events_.rewardEarned();
    }
    Refresh();
    if (autoplay_ == Autoplay::Watch && elapsed_ >= length_) Close();
    // In small steps a 5 s rewarded ad with a skip point of 2 s closes here unrewarded.
    if (autoplay_ == Autoplay::Skip && elapsed_ >= skipAfter_) Close();
}

// Derives everything on screen from the elapsed time, so it can be called at any moment. At 1.2 s
// of 5 the share is 0.24: the ring is 0.76 full, the bar 0.24, and the countdown reads 4.
void AdOverlay::Refresh() {
    const float remaining = Remaining();
    // A zero length counts as complete and avoids dividing by zero.
    const float share = length_ > 0.0f ? std::clamp(elapsed_ / length_, 0.0f, 1.0f) : 1.0f;
    if (ring_ != nullptr) ring_->SetFillAmount(1.0f - share);
    if (progress_ != nullptr) progress_->SetFillAmount(share);
    // Rounding up keeps "1" on screen through the last second; at the end the text is emptied
    // instead of showing 0.
    if (countdown_ != nullptr)
        countdown_->SetText(remaining > 0.0f ? std::to_string(static_cast<int>(std::ceil(remaining))) : "");
    const bool done = remaining <= 0.0f;
    if (status_ != nullptr) {
        if (kind_ == Kind::Rewarded)
            status_->SetText(done ? "Reward earned!" : "Watch to the end to earn your reward");
        else
            status_->SetText(done ? "Thanks for watching" : "Your game continues after this ad");
    }
    // Warns only while closing would really cost something; once the reward is earned the label
    // falls back to plain "Close".
    if (closeLabel_ != nullptr) {
        if (kind_ == Kind::Rewarded && !done)
            closeLabel_->SetText("Close and lose the reward");
        else
            closeLabel_->SetText("Close");
    }
}

// May be called repeatedly and from inside a callback: the flag is set before anything else, so
// later calls return at once.
void AdOverlay::Close() {
    if (closed_) return;
    closed_ = true;
    // The callbacks move to a local that does not depend on the overlay's lifetime, because the
    // object is destroyed before closed runs.
    Events events = std::move(events_);
    events_ = {};
    Destroy(GameObject());
    if (events.closed) events.closed();
}

// Starts out visible; the caller hides it through SetVisible if needed. The object belongs to
// whoever destroys its root.
BannerStrip* BannerStrip::Create(bool top, const std::string& adUnitId, std::function<void()> opened) {
    Engine::GameObject* root = RootCanvas("Test Banner", BANNER_SORTING_ORDER);
    // One value serves as both anchor and pivot, so the strip lies inside the screen at either
    // edge.
    const float y = top ? 1.0f : 0.0f;
    auto* strip = Rect("Strip", root, {0, y}, {1, y}, {0.5f, y}, {0, 0}, {0, 84});
    Fill(strip, CARD, true);
    // The accent line sits on the edge facing the game: the lower one for a top banner, the upper
    // one for a bottom banner.
    auto* accent = Rect("Accent", strip->GameObject(), {0, top ? 0.0f : 1.0f}, {1, top ? 0.0f : 1.0f},
                        {0.5f, 0.5f}, {0, 0}, {0, 3});
    Fill(accent, ACCENT);
    auto* badge = Rect("Badge", strip->GameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {44, 26});
    Fill(badge, ACCENT);
    Label(Rect("Text", badge->GameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "Ad", 16, INK,
          UI::TextAnchor::MiddleCenter, true);
    Label(Rect("Headline", strip->GameObject(), {0, 0.5f}, {1, 0.5f}, {0, 0}, {76, 0}, {-200, 34}),
          "Splash Drums - test banner", 22, Color::White(), UI::TextAnchor::MiddleLeft, true);
    Label(Rect("Unit", strip->GameObject(), {0, 0.5f}, {1, 0.5f}, {0, 1}, {76, 0}, {-200, 26}), adUnitId, 14,
          MUTED, UI::TextAnchor::MiddleLeft);
    auto* cta = Rect("Open", strip->GameObject(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-16, 0}, {110, 48});
    Fill(cta, ACCENT, true);
    Label(Rect("Text", cta->GameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "Open", 20, INK,
          UI::TextAnchor::MiddleCenter, true);
    auto* button = cta->GameObject()->AddComponent<UI::Button>();
    // Calling an empty std::function throws, hence the test.
    button->OnClick().AddListener([opened = std::move(opened)] {
        if (opened) opened();
    });
    auto* banner = root->AddComponent<BannerStrip>();
    banner->top_ = top;
    return banner;
}

// Switches the whole canvas off and on; the strip is kept for the next show.
void BannerStrip::SetVisible(bool visible) {
    GameObject()->SetActive(visible);
}

bool BannerStrip::Visible() const {
    return GameObject()->ActiveSelf();
}

}  // namespace Engine::Ads

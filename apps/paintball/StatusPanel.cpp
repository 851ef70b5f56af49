/*
 * Creates the scene's camera and interface canvas, then a card with a title and two live lines,
 * connection and balance. The same two functions supply the text when the labels are built and
 * again on every Update, so the panel polls the SDK's state and needs no subscriptions. Until that
 * state is available, the lines show placeholder text.
 */
#include "StatusPanel.h"

#include <exception>

#include "core/App.h"
#include "game/UiSprites.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/sdk/Quarvex.h"

namespace Paintball {

namespace {

namespace UI = Engine::UI;
using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

UI::RectTransform* Rect(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 pivot, Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<UI::RectTransform>();
    rect->SetLayout(anchorMin, anchorMax, pivot, position, size);
    return rect;
}

// `top` is the offset from the parent's upper edge, negative going down, and the height follows
// the font size. The title at -8 with size 36 is 52 high and ends at -60; the balance line at -90
// with size 26 ends at -132, inside the 140 high card.
UI::Text* Label(const std::string& name, GameObject* parent, float top, const std::string& text, int size) {
    auto* rect =
        Rect(name, parent, {0, 1}, {1, 1}, {0.5f, 1}, {0, top}, {-24, static_cast<float>(size) + 16});
    auto* label = rect->GameObject()->AddComponent<UI::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(Color::White());
    label->SetAlignment(UI::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

StatusPanel* StatusPanel::Build(Engine::Scene& scene) {
    // PaintballScenes finds this object and "Canvas" by name among the scene's roots to hand them
    // to the game, so both must keep their names and stay without a parent.
    Engine::GameObject* eye = scene.CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<Engine::Render::Camera>();
    camera->SetBackgroundColor({0.09f, 0.12f, 0.22f, 1.0f});

    Engine::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<UI::RectTransform>();
    canvas->AddComponent<UI::Canvas>();
    auto* scaler = canvas->AddComponent<UI::CanvasScaler>();
    scaler->SetUiScaleMode(UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({540.0f, 1110.0f});
    scaler->SetMatchWidthOrHeight(0.5f);

    // A slim card over the road, clear of the game's level row below it.
    auto* panel = Rect("Status", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, -36}, {-48, 140});
    auto* card = panel->GameObject()->AddComponent<UI::Image>();
    // 540 - 48 = 492, so a change to the panel's margins or height has to be repeated here.
    card->SetSprite(UiSprites::Rounded(492, 140, 26));  // the panel's width at the reference size
    card->SetColor({0.10f, 0.11f, 0.22f, 0.72f});
    Label("Title", panel->GameObject(), -8, "Paintball", 36)->SetFontStyle(UI::Text::FontStyle::Bold);

    auto* status = panel->GameObject()->AddComponent<StatusPanel>();
    status->connection_ = Label("Connection", panel->GameObject(), -56, ConnectionLine(), 22);
    status->balance_ = Label("Balance", panel->GameObject(), -90, BalanceLine(), 26);
    return status;
}

// Connected is read only after Initialized holds, so "Offline" means a started SDK without a
// connection, not one still starting.
std::string StatusPanel::ConnectionLine() {
    using QuarvexSDK::Quarvex;
    if (!Quarvex::Initialized()) return "Starting...";
    return Quarvex::Connected().Value() ? "Connected" : "Offline";
}

// Runs every frame, so a standard exception from reading the balance becomes the dash here and
// does not escape Update.
std::string StatusPanel::BalanceLine() {
    if (!Brevanto::Core::App<>::Initialized()) return "Glimmets: -";
    try {
        return "Glimmets: " + std::to_string(QuarvexSDK::Quarvex::Glimmets().Value());
    } catch (const std::exception&) {
        return "Glimmets: -";
    }
}

void StatusPanel::Update() {
    // The labels only lay out again when their text really changes.
    if (connection_ != nullptr) connection_->SetText(ConnectionLine());
    if (balance_ != nullptr) balance_->SetText(BalanceLine());
}

}  // namespace Paintball

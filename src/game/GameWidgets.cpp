/*
 * Builds interface objects in layers: Rect and Stretch create an object with its layout, Box and
 * Label put an image or a text on a Rect, and Picture and Button start from a Box. Images and
 * texts are made deaf to touches, and OnClick is the one step that turns touches on.
 */
#include "game/GameWidgets.h"

#include "platform/assets/Resources.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace GameWidgets {

namespace UI = Engine::UI;
using Engine::Color;
using Engine::Vector2;

// Both anchors are the same point, so the size is taken as given and the position is the offset of
// the rectangle's centre from that point.
UI::RectTransform* Rect(const std::string& name, Engine::GameObject* parent, Vector2 anchor, Vector2 position,
                        Vector2 size) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<UI::RectTransform>();
    rect->SetLayout(anchor, anchor, {0.5f, 0.5f}, position, size);
    return rect;
}

// Anchors in opposite corners with no offset and no extra size make the rectangle cover its parent
// and follow it when it is resized.
UI::RectTransform* Stretch(const std::string& name, Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<UI::RectTransform>();
    rect->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return rect;
}

UI::Image* Box(const std::string& name, Engine::GameObject* parent, Vector2 anchor, Vector2 position,
               Vector2 size, Color color) {
    auto* image = Rect(name, parent, anchor, position, size)->GameObject()->AddComponent<UI::Image>();
    image->SetColor(color);
    // Off, so that a decoration does not catch a tap meant for what lies behind it.
    image->SetRaycastTarget(false);
    return image;
}

UI::Image* Picture(const std::string& name, Engine::GameObject* parent, Vector2 anchor, Vector2 position,
                   Vector2 size, UI::SpritePtr sprite) {
    UI::Image* image = Box(name, parent, anchor, position, size, Color::White());
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(true);
    return image;
}

UI::Text* Label(const std::string& name, Engine::GameObject* parent, Vector2 anchor, Vector2 position,
                Vector2 size, const std::string& text, int fontSize, Color color, bool bold) {
    auto* label = Rect(name, parent, anchor, position, size)->GameObject()->AddComponent<UI::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(UI::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    if (bold) label->SetFontStyle(UI::Text::FontStyle::Bold);
    return label;
}

// An Image or Button already on the object is reused. Listeners add up, so calling this twice on
// one object makes a click run both functions.
void OnClick(Engine::GameObject* object, std::function<void()> onClick) {
    auto* image = object->GetComponent<UI::Image>();
    if (!image) image = object->AddComponent<UI::Image>();
    image->SetRaycastTarget(true);
    auto* button = object->GetComponent<UI::Button>();
    if (!button) button = object->AddComponent<UI::Button>();
    button->OnClick().AddListener(std::move(onClick));
}

Engine::GameObject* Button(const std::string& name, Engine::GameObject* parent, Vector2 anchor,
                           Vector2 position, Vector2 size, Color color, const std::string& text,
                           std::function<void()> onClick, int fontSize) {
    UI::Image* image = Box(name, parent, anchor, position, size, color);
    Engine::GameObject* object = image->GameObject();
    OnClick(object, std::move(onClick));
    // The caption is a child the size of the button and ignores touches, so a tap on the letters
    // reaches the button's image.
    Label("Text", object, {0.5f, 0.5f}, {0, 0}, size, text, fontSize, Color::White(), true);
    return object;
}

// Adds a Canvas on each call, so call it once for a panel.
void OverGame(Engine::GameObject* panel) {
    auto* layer = panel->AddComponent<UI::Canvas>();
    layer->SetOverrideSorting(true);
    layer->SetSortingOrder(6);
}

UI::SpritePtr Sprite(const std::string& name) {
    return Engine::Assets::Resources::Load<Engine::Assets::Texture2D>("Sprites/Game/" + name);
}

}  // namespace GameWidgets

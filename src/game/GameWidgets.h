#pragma once
// Small builders of the game's own panels (shop, calendar, chest room): rectangles, tinted
// images, labels and buttons under a parent, in the game's interface colours.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/MathTypes.h"
#include "platform/ui/Sprite.h"

namespace Engine {
class GameObject;
namespace UI {
class Image;
class RectTransform;
class Text;
}  // namespace UI
}  // namespace Engine

namespace GameWidgets {

inline const Engine::Color INK{0.10f, 0.11f, 0.20f, 1.0f};
inline const Engine::Color PAPER{0.96f, 0.97f, 1.0f, 1.0f};
inline const Engine::Color PANEL{0.16f, 0.18f, 0.34f, 0.97f};
inline const Engine::Color ACCENT{1.0f, 0.42f, 0.36f, 1.0f};
inline const Engine::Color GOLD{1.0f, 0.78f, 0.20f, 1.0f};
inline const Engine::Color GREEN{0.13f, 0.78f, 0.50f, 1.0f};
inline const Engine::Color BLUE{0.23f, 0.53f, 1.0f, 1.0f};
inline const Engine::Color GREY{0.62f, 0.65f, 0.75f, 1.0f};
inline const Engine::Color DIM{0.0f, 0.0f, 0.0f, 0.55f};

Engine::UI::RectTransform* Rect(const std::string& name, Engine::GameObject* parent, Engine::Vector2 anchor,
                                Engine::Vector2 position, Engine::Vector2 size);
Engine::UI::RectTransform* Stretch(const std::string& name, Engine::GameObject* parent);
// A tinted image, not a click target.
Engine::UI::Image* Box(const std::string& name, Engine::GameObject* parent, Engine::Vector2 anchor,
                       Engine::Vector2 position, Engine::Vector2 size, Engine::Color color);
// A picture drawn as it is (white tint), keeping its aspect.
Engine::UI::Image* Picture(const std::string& name, Engine::GameObject* parent, Engine::Vector2 anchor,
                           Engine::Vector2 position, Engine::Vector2 size, Engine::UI::SpritePtr sprite);
Engine::UI::Text* Label(const std::string& name, Engine::GameObject* parent, Engine::Vector2 anchor,
                        Engine::Vector2 position, Engine::Vector2 size, const std::string& text, int fontSize,
                        Engine::Color color, bool bold = false);
// A coloured button with a bold white caption; `onClick` runs on each click.
Engine::GameObject* Button(const std::string& name, Engine::GameObject* parent, Engine::Vector2 anchor,
                           Engine::Vector2 position, Engine::Vector2 size, Engine::Color color,
                           const std::string& text, std::function<void()> onClick, int fontSize = 30);
// Makes an existing object clickable.
void OnClick(Engine::GameObject* object, std::function<void()> onClick);
// Draws `panel` above the game's other overlays (the reward programme's buttons) and below the
// window manager's windows, so an ad asked for from a panel shows over it.
void OverGame(Engine::GameObject* panel);
// A packaged picture of "Sprites/Game", or null when it is not shipped.
Engine::UI::SpritePtr Sprite(const std::string& name);

}  // namespace GameWidgets

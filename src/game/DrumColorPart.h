#pragma once
// One slat of a drum: painted once by a ball ("FillColor", "MaskTiling" falling from 1 to 0),
// dips 0.6 along its local y and springs back.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/WeakHandle.h"

class Drum;
namespace Engine::Render {
class Renderer;
}

class DrumColorPart : public Engine::Behaviour {
public:
    Engine::WeakHandle<::Drum> Drum;
    Engine::GameObject* Coin = nullptr;
    Engine::Render::Renderer* rrenderer = nullptr;
    Engine::Vector3 localpos{0.0f};
    Engine::Vector3 targetlocalscale{0.0f};
    bool scaleUp = false;

    // A slat takes one hit: later calls change nothing.
    void OnPaintBall(const Engine::Color& col);
    bool Painted() const { return painted_; }

    void Start() override;
    void Update() override;

private:
    Engine::Routine FillMe();
    bool painted_ = false;
    bool started_ = false;
};

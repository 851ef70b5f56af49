#pragma once
// A plain panel on the game scene's canvas that says where the start-up is: the connection to
// the back-end and the Glimmet balance. It stands until the game's own screens exist, so a
// windowed run shows what the log says.

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Scene.h"

namespace Engine::UI {
class Text;
}

namespace Paintball {

class StatusPanel : public Engine::Behaviour {
public:
    // Builds the camera, the canvas and the panel into the scene.
    static StatusPanel* Build(Engine::Scene& scene);

    void Update() override;

    // The two lines as they stand now (also what a headless run would show).
    static std::string ConnectionLine();
    static std::string BalanceLine();

private:
    Engine::UI::Text* connection_ = nullptr;
    Engine::UI::Text* balance_ = nullptr;
};

}  // namespace Paintball

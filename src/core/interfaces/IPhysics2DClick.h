#pragma once
// A click target in the game world (points are world positions).

#include "platform/engine/MathTypes.h"

namespace Engine {
class GameObject;
}

namespace Brevanto::Core {

class IPhysics2DClick {
public:
    virtual ~IPhysics2DClick() = default;

    virtual bool IsPointerDown() const = 0;
    virtual void SetIsPointerDown(bool down) = 0;
    virtual void OnClick(Engine::Vector3 point) = 0;
    virtual void OnPointerDown(Engine::Vector3 point) = 0;
    virtual void OnPointerUp(Engine::Vector3 point) = 0;
    virtual Engine::GameObject* SceneObject() = 0;
};

}  // namespace Brevanto::Core

#pragma once
// The scene's main camera. No module ships for it: a game may add one; until then
// GetModule answers nullptr.

#include "core/IModule.h"

namespace Engine::Render {
class Camera;
}

namespace Brevanto::Core {

class ICameraController : public virtual IModule {
public:
    virtual void Release() = 0;
    virtual void Lock() = 0;
    virtual Engine::Render::Camera* Main() = 0;
};

}  // namespace Brevanto::Core

#include "rewards/progress/ProgressTypes.h"

#include "rewards/progress/ProgressTracker.h"
#include "rewards/progress/ProgressTrackerConfig.h"

namespace Brevanto::ProgressTracker {

void RegisterProgressTypes(Engine::Reflect::Registry& registry) {
    registry.Register<ProgressTrackerConfig>("Brevanto.ProgressTracker.ProgressTrackerConfig")
        .Base<Core::ModuleConfig>();
    registry.Register<ProgressTracker>("Brevanto.ProgressTracker.ProgressTracker");
}

}  // namespace Brevanto::ProgressTracker

#include "rewards/progresswindow/ProgressWindowTypes.h"

#include "rewards/progresswindow/AchievementView.h"
#include "rewards/progresswindow/QuestView.h"
#include "ui/elements/ElementTypes.h"
#include "ui/widgets/WidgetTypes.h"

namespace Brevanto::ProgressTracker::UI {

void RegisterProgressWindowTypes(Engine::Reflect::Registry& registry) {
    Utils::UI::RegisterWidgetTypes(registry);
    Utils::UI::RegisterElementFor<Core::QuestEntry>("Brevanto.Utils.UI.ElementFor<QuestEntry>", registry);
    Utils::UI::RegisterElementFor<Core::AchievementEntry>("Brevanto.Utils.UI.ElementFor<AchievementEntry>",
                                                          registry);
    registry.Register<QuestView>("Brevanto.ProgressTracker.UI.QuestView");
    registry.Register<AchievementView>("Brevanto.ProgressTracker.UI.AchievementView");
}

}  // namespace Brevanto::ProgressTracker::UI

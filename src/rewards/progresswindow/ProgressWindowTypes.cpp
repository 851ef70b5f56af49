/*
 * Gives the tracker's C++ classes the string names under which the registry knows them. One call
 * brings in the general window and widget types first, then an element type for each entry kind,
 * then the views, tab, windows, button, notificator and sprite. The names are plain literals, so
 * renaming a class leaves its registered name as it was, and anything that refers to the name must
 * change with the literal.
 */
#include "rewards/progresswindow/ProgressWindowTypes.h"

#include "core/shared/OfferData.h"
#include "rewards/progresswindow/AchievementView.h"
#include "rewards/progresswindow/CompleteQuestForAdButton.h"
#include "rewards/progresswindow/NotificationWindow.h"
#include "rewards/progresswindow/OfferView.h"
#include "rewards/progresswindow/OpenProgressTrackerButton.h"
#include "rewards/progresswindow/ProgressNotificator.h"
#include "rewards/progresswindow/ProgressSprites.h"
#include "rewards/progresswindow/ProgressTrackerWindow.h"
#include "rewards/progresswindow/QuestView.h"
#include "rewards/progresswindow/TabPanel.h"
#include "ui/elements/ElementTypes.h"
#include "ui/widgets/WidgetTypes.h"
#include "ui/windows/WindowsTypes.h"

namespace Brevanto::ProgressTracker::UI {

void RegisterProgressWindowTypes(Engine::Reflect::Registry& registry) {
    Windows::RegisterWindowsTypes(registry);
    Utils::UI::RegisterWidgetTypes(registry);
    // Each ElementFor instantiation is a separate C++ class, so quest, achievement and offer
    // entries are each registered under a name of their own.
    Utils::UI::RegisterElementFor<Core::QuestEntry>("Brevanto.Utils.UI.ElementFor<QuestEntry>", registry);
    Utils::UI::RegisterElementFor<Core::AchievementEntry>("Brevanto.Utils.UI.ElementFor<AchievementEntry>",
                                                          registry);
    Utils::UI::RegisterElementFor<SharedData::OfferData>("Brevanto.Utils.UI.ElementFor<OfferData>", registry);
    registry.Register<QuestView>("Brevanto.ProgressTracker.UI.QuestView");
    registry.Register<AchievementView>("Brevanto.ProgressTracker.UI.AchievementView");
    // Registered names follow the C++ namespace: this view sits in Brevanto.Quarvex.UI, beside the
    // ProgressTracker ones, while the ad button below belongs to the top-level QuarvexSDK.
    registry.Register<Quarvex::UI::OfferView>("Brevanto.Quarvex.UI.OfferView");
    registry.Register<TabPanel>("Brevanto.ProgressTracker.UI.TabPanel");
    registry.Register<ProgressTrackerWindow>("Brevanto.ProgressTracker.UI.ProgressTrackerWindow");
    registry.Register<NotificationWindow>("Brevanto.ProgressTracker.UI.NotificationWindow");
    registry.Register<OpenProgressTrackerButton>("Brevanto.ProgressTracker.UI.OpenProgressTrackerButton");
    registry.Register<ProgressNotificator>("Brevanto.ProgressTracker.UI.ProgressNotificator");
    registry.Register<ProgressSprite>("Brevanto.ProgressTracker.UI.ProgressSprite");
    registry.Register<QuarvexSDK::CompleteQuestForAdButton>("QuarvexSDK.CompleteQuestForAdButton");
}

}  // namespace Brevanto::ProgressTracker::UI

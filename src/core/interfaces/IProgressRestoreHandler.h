#pragma once
// A component on the progress tracker's object that takes part when quest and achievement
// progress is restored, reporting increments still owed. Not a module interface.

#include <string>

namespace Brevanto::Core {

class IProgressRestoreHandler {
public:
    virtual ~IProgressRestoreHandler() = default;

    virtual void RestoreAchievements(const std::string& id, int current, int& pendingIncrements) = 0;
    virtual void RestoreQuests(const std::string& id, int current, int& pendingIncrements) = 0;
};

}  // namespace Brevanto::Core

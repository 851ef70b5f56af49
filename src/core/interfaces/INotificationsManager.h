#pragma once
// Local notifications. No module ships for it, so GetModule answers nullptr and
// callers skip their work.

#include <cstdint>
#include <optional>
#include <string>

#include "core/ILink.h"
#include "core/IModule.h"

namespace Brevanto::Core {

class INotificationsManager : public virtual IModule {
public:
    virtual void Schedule(const ILink& notificationLink, std::int64_t secondsDelay,
                          const std::optional<std::string>& extraId = std::nullopt) = 0;
    // A notification whose title and text are the localized texts of the two keys.
    virtual void ScheduleDefault(const std::string& titleKey, const std::string& messageKey,
                                 std::int64_t secondsDelay,
                                 const std::optional<std::string>& extraId = std::nullopt) = 0;
    virtual void Cancel(const ILink& notificationLink,
                        const std::optional<std::string>& extraId = std::nullopt) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace Brevanto::Core

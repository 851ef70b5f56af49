#pragma once
// The player's progress on one quest or achievement. Each query takes the configuration of the
// same item; a configuration of the other kind throws std::invalid_argument.

#include <string>
#include <utility>

#include "core/shared/ProgressItemConfig.h"
#include "core/shared/ProgressItemStatus.h"

namespace Brevanto::SharedData {

class IProgressData {
public:
    virtual ~IProgressData() = default;

    virtual std::string GetId() const = 0;
    // (current, target).
    virtual std::pair<int, int> GetProgress(const ProgressItemConfig& config) const = 0;
    virtual float GetProgressNormalized(const ProgressItemConfig& config) const = 0;
    // Not const: a repeatable quest's claim is cleared by the query that sees it.
    virtual ProgressItemStatus GetStatus(const ProgressItemConfig& config) = 0;
    virtual int GetReward(const ProgressItemConfig& config) const = 0;
};

}  // namespace Brevanto::SharedData

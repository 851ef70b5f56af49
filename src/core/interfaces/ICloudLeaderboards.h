#pragma once
// The leaderboards of the back-end.

#include <vector>

#include "core/IModule.h"
#include "core/interfaces/ILeaderboard.h"
#include "promise/IPromise.h"

namespace Brevanto::Core {

class ICloudLeaderboards : public virtual IModule {
public:
    // The module's own list (built when needed; later changes show through it).
    virtual const std::vector<ILeaderboard*>& GetLeaderboards() = 0;
    virtual Promises::IPromisePtr<> ForcePostAllScores() = 0;
};

}  // namespace Brevanto::Core

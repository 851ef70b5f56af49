#pragma once
// A loading screen shown while the application starts and its main scene loads.

#include <string>

#include "promise/IPromise.h"

namespace Brevanto::Core {

class ILoadingScreen {
public:
    virtual ~ILoadingScreen() = default;

    virtual Promises::IPromisePtr<> Show() = 0;
    virtual Promises::IPromisePtr<> Hide() = 0;
    virtual void SetLoadProgress(float progress) = 0;
    virtual void SetVersion(std::string version) = 0;
};

}  // namespace Brevanto::Core

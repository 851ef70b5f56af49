#pragma once
// The outcome of a Facebook login.

#include <memory>
#include <string>

#include "core/shared/FacebookProfile.h"

namespace Brevanto::Core {

class FacebookAuthResult {
public:
    const std::string& Error() const { return error_; }
    void SetError(std::string error) { error_ = std::move(error); }
    bool Success() const { return success_; }
    void SetSuccess(bool success) { success_ = success; }
    // Shared with the module that keeps the current profile; null after a failed login.
    const std::shared_ptr<FacebookProfile>& Profile() const { return profile_; }
    void SetProfile(std::shared_ptr<FacebookProfile> profile) { profile_ = std::move(profile); }

private:
    std::string error_;
    bool success_ = false;
    std::shared_ptr<FacebookProfile> profile_;
};

}  // namespace Brevanto::Core

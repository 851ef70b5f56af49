#pragma once
// The argument of the consent window: whether its agreement toggle starts switched on, and the
// rich text it shows (with the policy and terms links already in it).

#include <string>

namespace Brevanto::Core {

struct PrivacyPolicyWindowArgs {
    bool acceptedByDefault = false;
    std::string messageBody;
};

}  // namespace Brevanto::Core

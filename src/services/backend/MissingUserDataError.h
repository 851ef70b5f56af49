#pragma once
// The back-end holds no value under a user-data key (or an empty one): nothing there could be
// lost by writing it. Every other failure to read user data leaves the stored value alone.

#include <stdexcept>

namespace Brevanto::Playfab {

class MissingUserDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Brevanto::Playfab

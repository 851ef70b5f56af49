#pragma once
// A packaged resource that the system cannot do without is missing.

#include <stdexcept>

namespace Brevanto::Core {

class FileNotFoundException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Brevanto::Core

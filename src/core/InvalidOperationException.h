#pragma once
// An operation called at a time when the object cannot serve it (the application before it was
// created, a configuration that is missing a required value).

#include <stdexcept>

namespace Brevanto::Core {

class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace Brevanto::Core

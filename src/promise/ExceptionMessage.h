#pragma once
// Rejections carry a std::exception_ptr; this reads the message of the exception behind it.

#include <exception>
#include <string>

namespace Brevanto::Promises {

// what() of a std::exception; the text itself when a string was thrown; "" for an empty
// pointer; "Unknown exception" for anything else.
std::string ExceptionMessage(const std::exception_ptr& error);

// A rejection reason: a std::runtime_error with this message.
std::exception_ptr Failure(const std::string& message);

}  // namespace Brevanto::Promises

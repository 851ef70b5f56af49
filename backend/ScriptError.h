#pragma once
// Thrown by a cloud-script function to end the call with a script error: the answer's Error
// field then carries {Error, Message, StackTrace}. Any other exception from a function is
// reported the same way under the name "JavascriptException".

#include <stdexcept>
#include <string>

namespace LocalBackend {

class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(std::string message, std::string error = "JavascriptException")
        : std::runtime_error(std::move(message)), error_(std::move(error)) {}

    const std::string& Error() const { return error_; }

private:
    std::string error_;
};

}  // namespace LocalBackend

#pragma once
// A text that cannot be read as the record asked for: malformed JSON, or a value of the wrong
// kind for its field. The message names the field.

#include <stdexcept>
#include <string>

namespace Engine::Json {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine::Json

#pragma once
// The rejection of an increment or claim of an id the player has no record of; the message is
// the id itself.

#include <stdexcept>
#include <string>

namespace Brevanto::ProgressTracker {

class ProgressItemNotFound : public std::runtime_error {
public:
    explicit ProgressItemNotFound(const std::string& id) : std::runtime_error(id) {}
};

}  // namespace Brevanto::ProgressTracker

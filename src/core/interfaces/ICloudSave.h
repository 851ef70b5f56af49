#pragma once
// A game state that can be saved to the back-end (the game supplies the type).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Brevanto::Core {

class ICloudSave {
public:
    virtual ~ICloudSave() = default;

    // (localization key naming a saved value, the value as text), in order.
    virtual std::vector<std::pair<std::string, std::string>> GetValuesDescription() const = 0;
    // When the state was saved, in Unix seconds.
    virtual std::int64_t SaveTimestamp() const = 0;
};

}  // namespace Brevanto::Core

#include "core/interfaces/ICloudScriptManager.h"

#include <nlohmann/json.hpp>

namespace Brevanto::Core {

CloudScriptArgs CloudScriptArgs::Text(std::string_view text) {
    CloudScriptArgs args;
    args.json_ = nlohmann::json(std::string(text)).dump();
    return args;
}

}  // namespace Brevanto::Core

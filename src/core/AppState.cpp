#include "core/AppState.h"

namespace Brevanto::Core {

const char* AppStateName(AppState state) {
    switch (state) {
        case AppState::Loading:
            return "Loading";
        case AppState::CoreModulesInitialized:
            return "CoreModulesInitialized";
        case AppState::ModulesInitialized:
            return "ModulesInitialized";
    }
    return "Unknown";
}

}  // namespace Brevanto::Core

#include "core/AppListener.h"

#include "core/App.h"

namespace Brevanto::Core {

void AppListener::Start() {
    App<>::WaitForState(AppState::ModulesInitialized, [self = WeakAs<AppListener>()] {
        if (AppListener* listener = self.Get()) listener->OnAppInitialized();
    });
}

}  // namespace Brevanto::Core

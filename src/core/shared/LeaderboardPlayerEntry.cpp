#include "core/shared/LeaderboardPlayerEntry.h"

namespace Brevanto::Core {

void LeaderboardPlayerEntry::Dispose() {
    // The picture is shared (see LeaderboardImages.h): dropping the row's promise reference is
    // its release. No callback is left on the promise, so a picture that arrives later is not
    // kept alive on the row's behalf either.
    avatar_ = nullptr;
}

}  // namespace Brevanto::Core

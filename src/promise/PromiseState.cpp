#include "promise/PromiseState.h"

namespace Brevanto::Promises {

const char* PromiseStateName(PromiseState state) {
    switch (state) {
        case PromiseState::Pending:
            return "Pending";
        case PromiseState::Resolved:
            return "Resolved";
        case PromiseState::Rejected:
            return "Rejected";
    }
    return "Unknown";
}

}  // namespace Brevanto::Promises

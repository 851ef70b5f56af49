#include "core/shared/ProgressItemStatus.h"

namespace Brevanto::SharedData {

std::string_view ToString(ProgressItemStatus status) {
    switch (status) {
        case ProgressItemStatus::Active:
            return "Active";
        case ProgressItemStatus::Completed:
            return "Completed";
        case ProgressItemStatus::Rewarded:
            return "Rewarded";
        case ProgressItemStatus::OnCooldown:
            return "OnCooldown";
        case ProgressItemStatus::Obsolete:
            return "Obsolete";
    }
    return "";
}

}  // namespace Brevanto::SharedData

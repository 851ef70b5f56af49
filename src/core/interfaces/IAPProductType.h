#pragma once
// The kinds of in-app product.

#include <cstdint>

namespace Brevanto::Core {

enum class IAPProductType : std::int32_t {
    Consumable = 0,
    NonConsumable = 1,
    Subscription = 2,
};

constexpr const char* IAPProductTypeName(IAPProductType value) {
    switch (value) {
        case IAPProductType::Consumable:
            return "Consumable";
        case IAPProductType::NonConsumable:
            return "NonConsumable";
        case IAPProductType::Subscription:
            return "Subscription";
    }
    return "Unknown";
}

}  // namespace Brevanto::Core

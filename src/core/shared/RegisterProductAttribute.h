#pragma once
// The attribute of an in-app product class: which kind of product it is. A class carries it as
// a registry trait value:
//
//     type.TraitValue(RegisterProductAttribute::TRAIT, RegisterProductAttribute{IAPProductType::Consumable});

#include "core/interfaces/IAPProductType.h"

namespace Brevanto::Core {

struct RegisterProductAttribute {
    static constexpr const char* TRAIT = "RegisterProduct";

    IAPProductType type = IAPProductType::Consumable;
};

}  // namespace Brevanto::Core

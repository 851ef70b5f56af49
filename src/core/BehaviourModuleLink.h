#pragma once
// A link to the template of a scene-object module: its value is the BehaviourModule component
// of the template's root.

#include "core/BehaviourModule.h"
#include "core/LinkToInterface.h"

namespace Brevanto::Core {

class BehaviourModuleLink : public LinkToInterface<BehaviourModule> {
public:
    using LinkToInterface<BehaviourModule>::LinkToInterface;
};

}  // namespace Brevanto::Core

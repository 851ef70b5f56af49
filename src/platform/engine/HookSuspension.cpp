#include "platform/engine/HookSuspension.h"

#include "platform/engine/WorldState.h"

namespace Engine {

HookSuspension::HookSuspension() {
    auto& w = Detail::TheWorld();
    ++w.depth;  // nothing is freed while objects wait for their hooks
    ++w.suspendDepth;
}

HookSuspension::~HookSuspension() {
    auto& w = Detail::TheWorld();
    if (--w.suspendDepth == 0) w.EndSuspension();
    if (--w.depth == 0) w.Flush();
}

}  // namespace Engine

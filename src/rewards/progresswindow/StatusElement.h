#pragma once
// The scene objects an entry shows while its item has one status.

#include <vector>

#include "core/shared/ProgressItemStatus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakHandle.h"
#include "platform/reflect/FieldVisitor.h"

namespace Brevanto::ProgressTracker::UI {

struct StatusElement {
    SharedData::ProgressItemStatus status = SharedData::ProgressItemStatus::Active;
    std::vector<Engine::WeakHandle<Engine::GameObject>> elements;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) {
        visitor.Field("status", status);
        visitor.Field("elements", elements);
    }
};

}  // namespace Brevanto::ProgressTracker::UI

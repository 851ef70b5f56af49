#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/WorldState.h"

namespace Engine {

namespace Detail {
WeakFlagRef FlagOf(const Component* component) {
    if (!component || component->destroyed_) return {};
    if (component->flag_.Empty()) component->flag_ = WeakFlagRef::Make();
    return component->flag_;
}
}  // namespace Detail

namespace {
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}
}  // namespace

Component::~Component() {
    flag_.Kill();
}

Engine::Transform* Component::Transform() const {
    return owner_ ? owner_->Transform() : nullptr;
}

const std::string& Component::Name() const {
    return owner_ ? owner_->Name() : EmptyText();
}

const std::string& Component::Tag() const {
    return owner_ ? owner_->Tag() : EmptyText();
}

bool Component::CompareTag(std::string_view tag) const {
    return owner_ && owner_->CompareTag(tag);
}

void Component::VisitFields(Reflect::FieldVisitor&) {}

WeakHandle<Component> Component::Weak() const {
    return WeakHandle<Component>::FromParts(const_cast<Component*>(this), Detail::FlagOf(this));
}

}  // namespace Engine

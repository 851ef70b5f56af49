#pragma once
// A link whose value is the packaged asset itself (T an asset type). The asset is loaded on the
// first Value and kept while it is alive; a load that finds nothing is tried again next time.

#include <memory>
#include <string>
#include <utility>

#include "core/Link.h"
#include "platform/assets/Resources.h"

namespace Brevanto::Core {

template <class T>
class LinkTo : public Link {
public:
    LinkTo() = default;
    explicit LinkTo(std::string path) : Link(std::move(path)) {}

    std::shared_ptr<T> Value() const {
        if (cachedObject_ != nullptr && cachedObject_->IsAlive()) return cachedObject_;
        cachedObject_ = IsEmpty() ? nullptr : Engine::Assets::Resources::Load<T>(ResourcesPath());
        return cachedObject_;
    }
    bool HasValue() const override {
        return GetPath() != NULL_PATH && Engine::Assets::Resources::Load<T>(ResourcesPath()) != nullptr;
    }
    void Reset() override {
        Link::Reset();
        cachedObject_.reset();
    }
    operator std::shared_ptr<T>() const { return Value(); }

private:
    mutable std::shared_ptr<T> cachedObject_;
};

}  // namespace Brevanto::Core

#pragma once
// A link whose value is a component of a template object (a prefab file): the first component
// of the template's root that is a T. The template stays loaded while the value is kept.

#include <memory>
#include <string>
#include <utility>

#include "core/Link.h"
#include "platform/assets/Resources.h"

namespace Brevanto::Core {

template <class T>
class LinkToInterface : public Link {
public:
    LinkToInterface() = default;
    explicit LinkToInterface(std::string path) : Link(std::move(path)) {}

    T* Value() const {
        if (Cached()) return cachedObject_;
        std::shared_ptr<Engine::Assets::PrefabAsset> loaded = LoadTemplate();
        if (loaded == nullptr || loaded->Root() == nullptr) return cachedObject_ = nullptr;
        template_ = std::move(loaded);
        cachedObject_ = template_->Root()->template GetComponent<T>();
        return cachedObject_;
    }
    bool HasValue() const override {
        if (Cached()) return true;
        if (GetPath() == NULL_PATH) return false;
        std::shared_ptr<Engine::Assets::PrefabAsset> loaded = LoadTemplate();
        return loaded != nullptr && loaded->Root() != nullptr &&
               loaded->Root()->template GetComponent<T>() != nullptr;
    }
    void Reset() override {
        Link::Reset();
        cachedObject_ = nullptr;
        template_.reset();
    }
    // The template the value sits on (loaded by Value); null before.
    const std::shared_ptr<Engine::Assets::PrefabAsset>& Template() const { return template_; }
    // The template object itself, loading it when needed.
    Engine::GameObject* TemplateObject() const {
        if (template_ == nullptr || !template_->IsAlive()) template_ = LoadTemplate();
        return template_ != nullptr ? template_->Root() : nullptr;
    }
    operator T*() const { return Value(); }

private:
    bool Cached() const { return cachedObject_ != nullptr && template_ != nullptr && template_->IsAlive(); }
    std::shared_ptr<Engine::Assets::PrefabAsset> LoadTemplate() const {
        if (IsEmpty()) return nullptr;
        return Engine::Assets::Resources::Load<Engine::Assets::PrefabAsset>(ResourcesPath());
    }

    mutable std::shared_ptr<Engine::Assets::PrefabAsset> template_;
    mutable T* cachedObject_ = nullptr;
};

}  // namespace Brevanto::Core

#pragma once
// A method callable by name on an instance of its type: button listeners named in templates,
// and operations the framework looks up by name at run time.

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace Engine::Reflect {

class MethodInfo {
public:
    using Call = std::function<void(void* self, void* arguments)>;

    MethodInfo(std::string name, std::type_index signature, size_t arity, Call call)
        : name_(std::move(name)), signature_(signature), arity_(arity), call_(std::move(call)) {}

    const std::string& Name() const { return name_; }
    size_t Arity() const { return arity_; }
    // Identity of the parameter list: typeid(std::tuple<decayed parameter types...>).
    std::type_index Signature() const { return signature_; }

    template <class... A>
    static std::type_index SignatureOf() {
        return typeid(std::tuple<std::decay_t<A>...>);
    }

    template <class... A>
    bool Accepts() const {
        return signature_ == SignatureOf<A...>();
    }

    // `self` points to an object of the registered type that declared the method. Answers false
    // (and calls nothing) when the argument types differ from the parameter types.
    template <class... A>
    bool Invoke(void* self, A&&... arguments) const {
        if (!Accepts<A...>()) return false;
        std::tuple<std::decay_t<A>...> packed(std::forward<A>(arguments)...);
        call_(self, &packed);
        return true;
    }

private:
    std::string name_;
    std::type_index signature_;
    size_t arity_;
    Call call_;
};

}  // namespace Engine::Reflect

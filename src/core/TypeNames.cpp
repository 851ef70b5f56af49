#include "core/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/reflect/Registry.h"

namespace Brevanto::Core {

namespace {

std::string Demangled(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

// "A::B<C::D>::E<F>" -> "E": the last component outside template brackets.
std::string LastComponent(const std::string& name) {
    std::string plain;
    int depth = 0;
    for (char c : name) {
        if (c == '<') ++depth;
        if (depth == 0) plain.push_back(c);
        if (c == '>') --depth;
    }
    size_t cut = plain.rfind("::");
    return cut == std::string::npos ? plain : plain.substr(cut + 2);
}

}  // namespace

std::string ShortTypeName(std::type_index type) {
    if (const auto* info = Engine::Reflect::Registry::Global().Find(type)) return info->ShortName();
    return LastComponent(Demangled(type.name()));
}

}  // namespace Brevanto::Core

#pragma once
// Expose: access to the members of a live object by name at run time, over the type registry.
// A wrapper holds a plain value (a truth value, a whole number, a floating-point number, a
// decimal, a text), a registered object with its type, a nested record, a list or a map, or
// nothing; reading a member, calling a method or combining two wrappers answers a wrapper again,
// so calls chain. It is a tool for consoles and scripts written by the game's own developers:
// nothing in the product hands it outside text.
//
// What it reaches is what the registry describes: the fields a type visits (numbers, truth
// values, texts, enumerations as numbers, nested records, lists and maps), the methods it
// registers (called with up to three arguments; they answer nothing) and its constructors
// (up to three arguments). Types have no properties, indexers, operator methods or generic
// definitions in the registry, so those lookups find nothing and the operators fall back to
// their numeric and textual rules.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/reflect/FieldRefs.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/TypeInfo.h"

namespace Brevanto::Utils {

// No member of that name: "Member 'Type.member' not found."
class MissingMemberError : public std::runtime_error {
public:
    MissingMemberError(const std::string& typeName, std::string_view member);
};
// A short type name that two or more types share.
class AmbiguousMatchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// A value that is not of the kind asked for: "{value} ({its type}) can not cast to {type}."
class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// A bad argument, with the argument's name.
class ExposeArgumentError : public std::invalid_argument {
public:
    ExposeArgumentError(const std::string& message, std::string parameter);
    const std::string& Parameter() const { return parameter_; }

private:
    std::string parameter_;
};

class Expose {
public:
    enum class Kind { None, Bool, Integer, Number, Decimal, Text, Object, Record, List, Map };

    // Member lookup flags (a bit set).
    static constexpr int INSTANCE = 4;
    static constexpr int STATIC = 8;
    static constexpr int PUBLIC = 16;
    static constexpr int NON_PUBLIC = 32;
    static constexpr int FLATTEN_HIERARCHY = 64;
    static constexpr int k_InstanceMemberFlags = INSTANCE | PUBLIC | NON_PUBLIC | FLATTEN_HIERARCHY;
    static constexpr int k_StaticMemberFlags = STATIC | PUBLIC | NON_PUBLIC | FLATTEN_HIERARCHY;
    static constexpr int CONSTRUCTOR_FLAGS = INSTANCE | PUBLIC | NON_PUBLIC;

    enum class Operation {
        op_Equality,
        op_Inequality,
        op_GreaterThan,
        op_LessThan,
        op_GreaterThanOrEqual,
        op_LessThanOrEqual,
        op_BitwiseAnd,
        op_BitwiseOr,
        op_Addition,
        op_Subtraction,
        op_Division,
        op_Modulus,
        op_Multiply,
        op_LeftShift,
        op_RightShift,
        op_ExclusiveOr,
        op_UnaryNegation,
        op_UnaryPlus,
        op_LogicalNot,
        op_OnesComplement,
        op_False,
        op_True,
        op_Increment,
        op_Decrement,
    };
    static const char* OperationName(Operation op);

    // Nothing.
    Expose() = default;
    // Plain values.
    Expose(bool value);
    Expose(int value);
    Expose(std::int64_t value);
    Expose(double value);
    Expose(float value) : Expose(static_cast<double>(value)) {}
    Expose(const char* value);
    Expose(std::string value);
    // A decimal (the numeric fallback of the operators works in decimals).
    static Expose Decimal(long double value);

    // A registered object (its dynamic type's descriptor); the object must outlive the wrapper.
    // An object of an unregistered type wraps nothing.
    template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, Expose>) static Expose FromObject(T& object) {
        auto [type, address] = Engine::Reflect::Registry::Global().Dynamic(object);
        return FromAddress(type, address);
    }
    static Expose FromAddress(const Engine::Reflect::TypeInfo* type, void* object);
    // A wrapper passes through unchanged.
    static Expose FromObject(const Expose& value) { return value; }
    // A type, for its constructors; none for no type.
    static Expose FromType(const Engine::Reflect::TypeInfo* type);

    // A registered type by name: its full name (or "Full.Name, Library"), else its short name
    // when exactly one type has it. A short name shared by several types throws
    // AmbiguousMatchError; an unknown name answers nullptr.
    static const Engine::Reflect::TypeInfo* GetType(std::string_view name);
    static const Engine::Reflect::TypeInfo* GetType(const std::vector<std::string>& genericTypes);
    static const Engine::Reflect::TypeInfo* GetType(
        const std::vector<const Engine::Reflect::TypeInfo*>& genericTypes);
    // Whether `actual` is an `expected` (the type, a base class or an interface).
    static bool Is(const Engine::Reflect::TypeInfo* actual, const Engine::Reflect::TypeInfo* expected);

    Kind GetKind() const { return kind_; }
    const Engine::Reflect::TypeInfo* Type() const { return type_; }
    // The object's address (for an object, a record, a list or a map), else nullptr.
    void* Address() const;
    bool HasValue() const { return kind_ != Kind::None; }
    int Flag() const { return flag_; }
    void SetFlag(int flag) { flag_ = flag; }

    // A new object of the wrapped type from the constructor that takes these arguments.
    Expose New(const std::vector<Expose>& args = {}) const;

    // Members: a field of that name (of a map: the entry under that key); a list by position.
    Expose Get(std::string_view memberName) const;
    Expose Get(std::size_t index) const;
    void Set(std::string_view memberName, const Expose& value) const;
    void Set(std::size_t index, const Expose& value) const;
    Expose operator[](std::string_view memberName) const { return Get(memberName); }
    Expose operator[](const char* memberName) const { return Get(std::string_view(memberName)); }
    Expose operator[](std::size_t index) const { return Get(index); }

    // Calls the first registered method of that name (the type's own, then its bases', in
    // declaration order) whose parameters take the arguments. Methods answer nothing, so the
    // answer is an empty wrapper.
    Expose Call(std::string_view methodName, const std::vector<Expose>& args = {}) const;

    // Numbers: whole and floating-point numbers and decimals.
    static bool IsNumber(const Expose& value);
    static long double ToDecimal(const Expose& value);
    static std::int32_t ToInt(const Expose& value);

    static bool Equals(const Expose& left, const Expose& right);
    static bool GreaterThan(const Expose& left, const Expose& right);
    static bool LessThan(const Expose& left, const Expose& right);
    static int Compare(const Expose& left, const Expose& right);
    static Expose Addition(const Expose& left, const Expose& right);
    static Expose Subtraction(const Expose& left, const Expose& right);
    static Expose DoOperation(const Expose& left, const Expose& right, Operation op);

    friend bool operator==(const Expose& l, const Expose& r) { return Equals(l, r); }
    friend bool operator!=(const Expose& l, const Expose& r) { return !Equals(l, r); }
    friend bool operator>(const Expose& l, const Expose& r) { return GreaterThan(l, r); }
    friend bool operator<(const Expose& l, const Expose& r) { return LessThan(l, r); }
    friend bool operator>=(const Expose& l, const Expose& r) { return !LessThan(l, r); }
    friend bool operator<=(const Expose& l, const Expose& r) { return !GreaterThan(l, r); }
    friend Expose operator+(const Expose& l, const Expose& r) { return Addition(l, r); }
    friend Expose operator-(const Expose& l, const Expose& r) { return Subtraction(l, r); }

    // The value's text; a type's full name for an object or a type; "null" for nothing.
    std::string ToString() const;
    std::size_t GetHashCode() const;

    // The value as a plain C++ value (InvalidCastError when it is not one), or a registered
    // object as a T* (nullptr for nothing; InvalidCastError when it is no T).
    template <class T>
    T As() const;

    // A list's elements (a map's values, in key order), each wrapped; nothing for other values.
    std::vector<Expose> Items() const;

    // The kind's name in errors ("Int64", "Decimal", "String", ...; "Object" for nothing).
    std::string TypeName() const;
    std::string ShortTypeName() const;

private:
    friend struct ExposeAccess;
    static void* Upcast(const Expose& value, std::type_index target);

    Kind kind_ = Kind::None;
    int flag_ = k_InstanceMemberFlags;
    bool bool_ = false;
    std::int64_t integer_ = 0;
    double number_ = 0.0;
    long double decimal_ = 0.0L;
    std::string text_;
    const Engine::Reflect::TypeInfo* type_ = nullptr;
    void* object_ = nullptr;
    std::shared_ptr<void> owner_;  // keeps an object made by New alive
    Engine::Reflect::RecordRef record_;
    Engine::Reflect::ListRef list_;
    Engine::Reflect::MapRef map_;
};

template <>
bool Expose::As<bool>() const;
template <>
std::int32_t Expose::As<std::int32_t>() const;
template <>
std::int64_t Expose::As<std::int64_t>() const;
template <>
double Expose::As<double>() const;
template <>
float Expose::As<float>() const;
template <>
std::string Expose::As<std::string>() const;
template <>
long double Expose::As<long double>() const;

template <class T>
T Expose::As() const {
    static_assert(std::is_pointer_v<T>, "As<T> answers plain values or a pointer to a registered type");
    using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
    if (kind_ == Kind::None) return nullptr;
    void* address = Upcast(*this, std::type_index(typeid(Pointee)));
    if (address == nullptr)
        throw InvalidCastError(ToString() + " (" + TypeName() + ") can not cast to " +
                               typeid(Pointee).name() + ".");
    return static_cast<T>(address);
}

}  // namespace Brevanto::Utils

/*
 * Wraps a plain value, a registered type, an object or a part of an object in one handle, so that
 * members, methods, constructors and operators can be used by name at run time. Reading and
 * writing go through FieldAccess, a visitor that picks one field; calls and construction go
 * through Dispatch, which tries argument types until a registered signature fits. Numbers of
 * different kinds meet as long double for comparing and arithmetic. Wrappers of records, lists and
 * maps refer to the original data, and those reached from an object made by New share its
 * ownership.
 */
#include "ui/utils/Expose.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>

#include "platform/reflect/FieldVisitor.h"

namespace Brevanto::Utils {

using Engine::Reflect::EnumRef;
using Engine::Reflect::FieldVisitor;
using Engine::Reflect::ListRef;
using Engine::Reflect::MapRef;
using Engine::Reflect::MethodInfo;
using Engine::Reflect::RecordRef;
using Engine::Reflect::Registry;
using Engine::Reflect::TypeInfo;

// Also used for constructors, where New passes a member such as ".ctor(Int64, String)".
MissingMemberError::MissingMemberError(const std::string& typeName, std::string_view member)
    : std::runtime_error("Member '" + typeName + "." + std::string(member) + "' not found.") {}

// The base class is built before the field, so the message has already read the parameter's name
// when it is moved.
ExposeArgumentError::ExposeArgumentError(const std::string& message, std::string parameter)
    : std::invalid_argument(message + " (Parameter '" + parameter + "')"), parameter_(std::move(parameter)) {}

// Reaches the private parts of a wrapper for the visitors below.
struct ExposeAccess {
    // The three makers set the kind together with the matching reference. The two must agree,
    // because later code picks the reference to use by the kind alone.
    static Expose Record(const RecordRef& record) {
        Expose e;
        e.kind_ = Expose::Kind::Record;
        e.record_ = record;
        return e;
    }
    static Expose List(const ListRef& list) {
        Expose e;
        e.kind_ = Expose::Kind::List;
        e.list_ = list;
        return e;
    }
    static Expose Map(const MapRef& map) {
        Expose e;
        e.kind_ = Expose::Kind::Map;
        e.map_ = map;
        return e;
    }
    static const RecordRef& RecordOf(const Expose& e) { return e.record_; }
    static const ListRef& ListOf(const Expose& e) { return e.list_; }
    static const MapRef& MapOf(const Expose& e) { return e.map_; }
    // Without an owner, a wrapper only borrows its target, and the target must outlive it.
    static void Own(Expose& e, std::shared_ptr<void> owner) { e.owner_ = std::move(owner); }
};

namespace {

// With %Lg trailing zeros are dropped, so 0.5 is already done at 15 digits and prints as "0.5". If
// no precision reads back equal, the text of the last one, 21 digits, is kept; a NaN ends there
// because it equals nothing.
std::string Quote(long double value) {
    char buffer[64];
    // The shortest of the usual precisions that reads back as the same value.
    for (int precision = 15; precision <= 21; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*Lg", precision, value);
        if (std::strtold(buffer, nullptr) == value) break;
    }
    return buffer;
}

std::string Quote(double value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("NaN");
}

// ---- conversions of a wrapper to a C++ value --------------------------------------------------

std::optional<long double> DecimalOf(const Expose& value) {
    // Bool and Text are not numbers here: true is not 1, and the text "5" is not parsed.
    switch (value.GetKind()) {
        case Expose::Kind::Integer:
            return static_cast<long double>(value.As<std::int64_t>());
        case Expose::Kind::Number:
            return static_cast<long double>(value.As<double>());
        case Expose::Kind::Decimal:
            return value.As<long double>();
        default:
            return std::nullopt;
    }
}

// Gives nothing when the wrapper does not fit the type, instead of throwing, so that Dispatch can
// go on to the next type.
template <class T>
std::optional<T> Convert(const Expose& value);

template <>
std::optional<bool> Convert<bool>(const Expose& value) {
    if (value.GetKind() != Expose::Kind::Bool) return std::nullopt;
    return value.As<bool>();
}

// Takes a number only if it is whole and in range: 3.0 becomes 3, 2.5 is refused. NaN fails the
// first test because it differs from itself, and infinity fails the range test.
template <class I>
std::optional<I> ConvertWhole(const Expose& value) {
    const std::optional<long double> d = DecimalOf(value);
    if (!d || std::floor(*d) != *d) return std::nullopt;
    // Must come before the casts, since casting a floating value that the integer type cannot hold
    // is undefined.
    if (*d < static_cast<long double>(std::numeric_limits<I>::min()) ||
        *d > static_cast<long double>(std::numeric_limits<I>::max()))
        return std::nullopt;
    // An Integer is taken straight from its 64 bits. Going through long double could round a large
    // value on platforms where that type is no wider than double.
    if (value.GetKind() == Expose::Kind::Integer) return static_cast<I>(value.As<std::int64_t>());
    return static_cast<I>(*d);
}

template <>
std::optional<std::int32_t> Convert<std::int32_t>(const Expose& value) {
    return ConvertWhole<std::int32_t>(value);
}
template <>
std::optional<std::int64_t> Convert<std::int64_t>(const Expose& value) {
    return ConvertWhole<std::int64_t>(value);
}
// Whole numbers are accepted too, so the argument 3 can serve a double parameter. The step down
// from long double may round.
template <>
std::optional<double> Convert<double>(const Expose& value) {
    const std::optional<long double> d = DecimalOf(value);
    if (!d) return std::nullopt;
    return static_cast<double>(*d);
}
template <>
std::optional<float> Convert<float>(const Expose& value) {
    const std::optional<long double> d = DecimalOf(value);
    if (!d) return std::nullopt;
    return static_cast<float>(*d);
}
// Numbers are not turned into text here; otherwise a call with a number could reach a method that
// takes a string.
template <>
std::optional<std::string> Convert<std::string>(const Expose& value) {
    if (value.GetKind() != Expose::Kind::Text) return std::nullopt;
    return value.As<std::string>();
}

// ---- calling registered methods and constructors with wrapped arguments -----------------------
//
// The registry calls a method with a tuple of exactly its parameter types, so each argument is
// tried as each parameter type it converts to, until a method's signature matches.

constexpr std::size_t MAX_ARGUMENTS = 3;

// Declared ahead because Dispatch and DispatchAs call each other, one round for each argument.
template <class Leaf, class... Done>
bool Dispatch(const Leaf& leaf, std::span<const Expose> rest, Done&&... done);

// Tries the first remaining argument as T and hands the rest back to Dispatch. The converted value
// lives in this frame, and only references to it travel on, so it lasts until the leaf has
// returned.
template <class T, class Leaf, class... Done>
bool DispatchAs(const Leaf& leaf, std::span<const Expose> rest, Done&&... done) {
    std::optional<T> value = Convert<T>(rest.front());
    if (!value) return false;
    return Dispatch(leaf, rest.subspan(1), std::forward<Done>(done)..., std::move(*value));
}

// A depth first search over the parameter types. For one Integer argument and a method that takes
// a float, bool does not convert, the leaf refuses int32 and int64, and float matches. Two Integer
// arguments each convert to four types, so up to 16 signatures are tried. The order decides
// between fitting overloads: int32 comes before int64, and both before float and double.
template <class Leaf, class... Done>
bool Dispatch(const Leaf& leaf, std::span<const Expose> rest, Done&&... done) {
    if (rest.empty()) return leaf(std::forward<Done>(done)...);
    // Ends the template recursion at compile time; without it the compiler would build ever longer
    // argument lists. Since the empty check comes first, three arguments still reach the leaf, and
    // a fourth makes the whole search fail.
    if constexpr (sizeof...(Done) >= MAX_ARGUMENTS) {
        return false;
    } else {
        return DispatchAs<bool>(leaf, rest, std::forward<Done>(done)...) ||
               DispatchAs<std::int32_t>(leaf, rest, std::forward<Done>(done)...) ||
               DispatchAs<std::int64_t>(leaf, rest, std::forward<Done>(done)...) ||
               DispatchAs<float>(leaf, rest, std::forward<Done>(done)...) ||
               DispatchAs<double>(leaf, rest, std::forward<Done>(done)...) ||
               DispatchAs<std::string>(leaf, rest, std::forward<Done>(done)...);
    }
}

// ---- reading and writing fields --------------------------------------------------------------

template <class T>
const char* TargetName() {
    if constexpr (std::is_same_v<T, bool>) return "Boolean";
    if constexpr (std::is_same_v<T, std::int32_t>) return "Int32";
    if constexpr (std::is_same_v<T, std::int64_t>) return "Int64";
    if constexpr (std::is_same_v<T, float>) return "Single";
    if constexpr (std::is_same_v<T, double>) return "Double";
    return "String";
}

// Finds one field (by name, or any name when `anyName`) and reads it into a wrapper, or writes
// a wrapper into it.
class FieldAccess : public FieldVisitor {
public:
    // A null write means read. The name and the value to write are borrowed, so both must outlive
    // the visit.
    FieldAccess(std::string_view name, bool anyName, const Expose* write)
        : name_(name), anyName_(anyName), write_(write) {}

    bool Found() const { return found_; }
    Expose& Result() { return result_; }

    void Bool(std::string_view name, bool& value) override {
        if (Match(name)) Apply(value);
    }
    void Int32(std::string_view name, int32_t& value) override {
        if (Match(name)) Apply(value);
    }
    void Int64(std::string_view name, int64_t& value) override {
        if (Match(name)) Apply(value);
    }
    void Float(std::string_view name, float& value) override {
        if (Match(name)) Apply(value);
    }
    void Double(std::string_view name, double& value) override {
        if (Match(name)) Apply(value);
    }
    void String(std::string_view name, std::string& value) override {
        if (Match(name)) Apply(value);
    }
    // Enums are read and written as their numbers, not their names. A number is stored only if it
    // is whole and the enum's own Fits check accepts it.
    void Enum(std::string_view name, const EnumRef& value) override {
        if (!Match(name)) return;
        if (write_ == nullptr) {
            result_ = Expose(value.Get());
            return;
        }
        const std::optional<std::int64_t> number = Convert<std::int64_t>(*write_);
        if (!number || !value.Fits(*number) || !value.Set(*number)) Refuse("Enum");
    }
    void Record(std::string_view name, const RecordRef& value) override {
        if (!Match(name)) return;
        // A nested record, list or map cannot be replaced as a whole; the caller gets a wrapper of
        // it and writes to its members. Refuse does not return, so the line below runs for reads
        // only.
        if (write_ != nullptr) Refuse("Record");
        result_ = ExposeAccess::Record(value);
    }
    void List(std::string_view name, const ListRef& value) override {
        if (!Match(name)) return;
        if (write_ != nullptr) Refuse("List");
        result_ = ExposeAccess::List(value);
    }
    void Map(std::string_view name, const MapRef& value) override {
        if (!Match(name)) return;
        if (write_ != nullptr) Refuse("Map");
        result_ = ExposeAccess::Map(value);
    }
    // References are refused for reading as well as writing, so a matching field of this kind
    // raises InvalidCastError and not MissingMemberError.
    void Reference(std::string_view name, const Engine::Reflect::ObjectRef&) override {
        if (Match(name)) Refuse("Reference");
    }
    void AssetReference(std::string_view name, const Engine::Reflect::AssetRef&) override {
        if (Match(name)) Refuse("AssetReference");
    }

private:
    bool Match(std::string_view name) {
        // The first match wins, and later fields of the same name are passed over. With anyName
        // set, that is simply the first field visited.
        if (found_ || (!anyName_ && name != name_)) return false;
        found_ = true;
        return true;
    }
    template <class T>
    void Apply(T& field) {
        if (write_ == nullptr) {
            // The wrapper has fewer kinds than the fields: an int32 becomes an Integer and a float
            // becomes a Number. A float field holding 0.1 therefore prints as 0.10000000149011612,
            // its exact value seen as a double.
            result_ = Expose(field);
            return;
        }
        // The conversion is complete before the field is touched, so a refused write leaves the
        // old value in place.
        std::optional<T> value = Convert<T>(*write_);
        if (!value) Refuse(TargetName<T>());
        field = std::move(*value);
    }
    [[noreturn]] void Refuse(const std::string& target) {
        // The message describes the value being written, or the still empty result when a read is
        // refused.
        const Expose& v = write_ != nullptr ? *write_ : result_;
        throw InvalidCastError(v.ToString() + " (" + v.TypeName() + ") can not cast to " + target + ".");
    }

    std::string_view name_;
    bool anyName_;
    const Expose* write_;
    bool found_ = false;
    Expose result_;
};

// The names of the registered types: a name maps to its type only when exactly one type gives
// it, one way only.
struct TypeNames {
    // A null entry marks a name given more than once, which is different from a name that is
    // absent.
    std::unordered_map<std::string, const TypeInfo*> byName;
    std::size_t count = 0;  // registered types when the map was made
};

// Null is returned both for an unknown name and for an ambiguous one; the flag tells them apart.
// The table is shared by all callers, so the lock is held for the rebuild and for the lookup.
const TypeInfo* FindByName(std::string_view name, bool& ambiguous) {
    static std::mutex lock;
    static TypeNames names;
    std::lock_guard guard(lock);
    const Registry& registry = Registry::Global();
    // The number of registered types is the only sign of a change, so the table is rebuilt when
    // that differs from last time.
    if (names.count != registry.Count()) {
        // Types registered since are included: the table is made again.
        std::unordered_map<std::string, std::pair<const TypeInfo*, int>> counted;
        for (const TypeInfo* type : registry.Types()) {
            // Each type is counted under its full and its short name. Where the two are the same
            // the count reaches 2 and the name maps to null, but GetType has by then already tried
            // it as a full name.
            ++counted[type->FullName()].second;
            counted[type->FullName()].first = type;
            ++counted[type->ShortName()].second;
            counted[type->ShortName()].first = type;
        }
        names.byName.clear();
        // For example, A.Button and B.Button leave "Button" with a count of 2 and so null, while
        // each full name still leads to its type.
        for (auto& [key, entry] : counted) names.byName[key] = entry.second == 1 ? entry.first : nullptr;
        names.count = registry.Count();
    }
    const auto it = names.byName.find(std::string(name));
    ambiguous = it != names.byName.end() && it->second == nullptr;
    return it != names.byName.end() ? it->second : nullptr;
}

}  // namespace

// ---- values ----------------------------------------------------------------------------------

Expose::Expose(bool value) : kind_(Kind::Bool), bool_(value) {}
Expose::Expose(int value) : kind_(Kind::Integer), integer_(value) {}
Expose::Expose(std::int64_t value) : kind_(Kind::Integer), integer_(value) {}
Expose::Expose(double value) : kind_(Kind::Number), number_(value) {}
// Without this overload a string literal would pick the bool constructor, because a pointer
// converts to bool ahead of std::string. A null pointer becomes an empty text.
Expose::Expose(const char* value) : Expose(std::string(value != nullptr ? value : "")) {}
Expose::Expose(std::string value) : kind_(Kind::Text), text_(std::move(value)) {}

// Arithmetic results are made here, so they keep the precision of long double instead of being cut
// to a Number.
Expose Expose::Decimal(long double value) {
    Expose e;
    e.kind_ = Kind::Decimal;
    e.decimal_ = value;
    return e;
}

// The table is indexed by the numeric value of the operation, so its order must follow the enum's.
// A value past its end gives an empty name.
const char* Expose::OperationName(Operation op) {
    static const char* const NAMES[] = {
        "op_Equality",        "op_Inequality",    "op_GreaterThan", "op_LessThan",   "op_GreaterThanOrEqual",
        "op_LessThanOrEqual", "op_BitwiseAnd",    "op_BitwiseOr",   "op_Addition",   "op_Subtraction",
        "op_Division",        "op_Modulus",       "op_Multiply",    "op_LeftShift",  "op_RightShift",
        "op_ExclusiveOr",     "op_UnaryNegation", "op_UnaryPlus",   "op_LogicalNot", "op_OnesComplement",
        "op_False",           "op_True",          "op_Increment",   "op_Decrement"};
    const auto index = static_cast<std::size_t>(op);
    return index < std::size(NAMES) ? NAMES[index] : "";
}

// Borrows the object without owning it. If the type or the address is null, the result is an empty
// wrapper, not an error.
Expose Expose::FromAddress(const TypeInfo* type, void* object) {
    Expose e;
    if (type == nullptr || object == nullptr) return e;
    e.kind_ = Kind::Object;
    e.type_ = type;
    e.object_ = object;
    return e;
}

// Only the type is set, with no object, so this wrapper is for New; Get, Set and Call find nothing
// on it and raise MissingMemberError.
Expose Expose::FromType(const TypeInfo* type) {
    Expose e;
    if (type == nullptr) return e;
    e.type_ = type;
    e.flag_ = k_StaticMemberFlags;
    return e;
}

// Serves as the identity of things that are not plain values: Equals compares it and GetHashCode
// hashes it.
void* Expose::Address() const {
    switch (kind_) {
        case Kind::Object:
            return object_;
        case Kind::Record:
            return record_.object;
        case Kind::List:
            return list_.list;
        case Kind::Map:
            return map_.map;
        default:
            return nullptr;
    }
}

std::string Expose::TypeName() const {
    switch (kind_) {
        case Kind::None:
            return type_ != nullptr ? type_->FullName() : "Object";
        case Kind::Bool:
            return "Boolean";
        case Kind::Integer:
            return "Int64";
        case Kind::Number:
            return "Double";
        case Kind::Decimal:
            return "Decimal";
        case Kind::Text:
            return "String";
        case Kind::Object:
            return type_->FullName();
        case Kind::Record:
            return "Record";
        case Kind::List:
            return "List";
        case Kind::Map:
            return "Map";
    }
    return "Object";
}

std::string Expose::ShortTypeName() const {
    if (type_ != nullptr) return type_->ShortName();
    return TypeName();
}

// ---- types -----------------------------------------------------------------------------------

const TypeInfo* Expose::GetType(std::string_view name) {
    // Tries the exact full name, then the part before a comma, then the table of short names. An
    // unknown name gives null, and only an ambiguous one throws.
    const Registry& registry = Registry::Global();
    if (const TypeInfo* full = registry.FindByFullName(name)) return full;
    // Handles names with an assembly after the type: "Game.Door, Main" is looked up as
    // "Game.Door".
    if (const std::size_t comma = name.find(','); comma != std::string_view::npos) {
        std::string_view head = name.substr(0, comma);
        while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
        if (const TypeInfo* qualified = registry.FindByFullName(head)) return qualified;
    }
    bool ambiguous = false;
    const TypeInfo* type = FindByName(name, ambiguous);
    if (ambiguous)
        throw AmbiguousMatchError("Type '" + std::string(name) +
                                  "' is ambigous. Use full name or assembly qualified name.");
    return type;
}

const TypeInfo* Expose::GetType(const std::vector<std::string>& genericTypes) {
    // A name that is not found stays in the list as null, so one unknown name returns null from
    // here. An ambiguous name throws before the list is complete.
    std::vector<const TypeInfo*> types;
    types.reserve(genericTypes.size());
    for (const std::string& name : genericTypes) types.push_back(GetType(name));
    return GetType(types);
}

const TypeInfo* Expose::GetType(const std::vector<const TypeInfo*>& genericTypes) {
    if (genericTypes.empty()) throw ExposeArgumentError("Requires one or more Type objects", "genericTypes");
    // The registry has no generic type definitions: one type is that type, several name none.
    if (genericTypes.size() == 1) return genericTypes.front();
    throw ExposeArgumentError("Missing generic type definition", "genericTypes");
}

// A null on either side counts as no match, so callers can pass the result of a failed lookup.
bool Expose::Is(const TypeInfo* actual, const TypeInfo* expected) {
    return actual != nullptr && expected != nullptr && actual->IsA(*expected);
}

// Gives the address of the target part inside the object, which can differ from the object's own
// address. Values, records, lists and maps give null.
void* Expose::Upcast(const Expose& value, std::type_index target) {
    if (value.kind_ != Kind::Object || value.type_ == nullptr) return nullptr;
    return value.type_->Upcast(value.object_, target);
}

// ---- construction ----------------------------------------------------------------------------

Expose Expose::New(const std::vector<Expose>& args) const {
    // Construction needs a type, which an Object wrapper also has: New on an object makes another
    // one of the same type.
    if (type_ == nullptr) throw MissingMemberError("Object", ".ctor()");
    Engine::Reflect::Instance made;
    const TypeInfo* type = type_;
    // The signature is checked with the decayed types before the values are handed over. A
    // constructor that yields no object also counts as a miss, and the search goes on.
    auto leaf = [&](auto&&... values) {
        if (!type->CanCreateWith<std::decay_t<decltype(values)>...>()) return false;
        made = type->CreateWith(std::forward<decltype(values)>(values)...);
        return static_cast<bool>(made);
    };
    if (!Dispatch(leaf, std::span<const Expose>(args))) {
        // Lists the arguments by their wrapped type, so an int shows up as Int64 whatever
        // parameter type was wanted.
        std::string names;
        for (const Expose& a : args) names += (names.empty() ? "" : ", ") + a.TypeName();
        throw MissingMemberError(type->FullName(), ".ctor(" + names + ")");
    }
    // The address is read before the instance is moved into the holder. The shared pointer made
    // below points at the object but owns the holder, so the object lives until the last wrapper
    // that shares it is gone.
    void* object = made.Get();
    auto holder = std::make_shared<Engine::Reflect::Instance>(std::move(made));
    Expose e = FromAddress(type, object);
    ExposeAccess::Own(e, std::shared_ptr<void>(holder, object));
    return e;
}

// ---- members ---------------------------------------------------------------------------------

Expose Expose::Get(std::string_view memberName) const {
    // Object, Record and Map know how to visit their fields; for the other kinds no visit takes
    // place and the name is reported as missing.
    FieldAccess access(memberName, false, nullptr);
    if (kind_ == Kind::Object) {
        type_->VisitFields(object_, access);
    } else if (kind_ == Kind::Record) {
        record_.Visit(access);
    } else if (kind_ == Kind::Map) {
        map_.VisitEntries(access);
    }
    if (!access.Found()) throw MissingMemberError(ShortTypeName(), memberName);
    Expose result = std::move(access.Result());
    result.owner_ = owner_;  // a member of a made object keeps it alive
    return result;
}

Expose Expose::Get(std::size_t index) const {
    if (kind_ != Kind::List) throw MissingMemberError(ShortTypeName(), "Indexer");
    if (index >= list_.Size())
        throw ExposeArgumentError("Index " + std::to_string(index) + " is out of range", "index");
    // Only one element is visited, so the visitor takes the first field it is shown and ignores
    // the name.
    FieldAccess access({}, true, nullptr);
    list_.VisitElement(index, access);
    Expose result = std::move(access.Result());
    result.owner_ = owner_;
    return result;
}

void Expose::Set(std::string_view memberName, const Expose& value) const {
    // The method is const because it changes the wrapped data and not the wrapper. In a map it can
    // only overwrite: a key that is absent from the entries is reported as missing, not added.
    FieldAccess access(memberName, false, &value);
    if (kind_ == Kind::Object) {
        type_->VisitFields(object_, access);
    } else if (kind_ == Kind::Record) {
        record_.Visit(access);
    } else if (kind_ == Kind::Map) {
        map_.VisitEntries(access);
    }
    if (!access.Found()) throw MissingMemberError(ShortTypeName(), memberName);
}

void Expose::Set(std::size_t index, const Expose& value) const {
    if (kind_ != Kind::List) throw MissingMemberError(ShortTypeName(), "Indexer");
    if (index >= list_.Size())
        throw ExposeArgumentError("Index " + std::to_string(index) + " is out of range", "index");
    // The element must accept the value's type as a named field would; a refused value raises
    // InvalidCastError and the element stays as it was.
    FieldAccess access({}, true, &value);
    list_.VisitElement(index, access);
}

// ---- methods ---------------------------------------------------------------------------------

Expose Expose::Call(std::string_view methodName, const std::vector<Expose>& args) const {
    if (kind_ == Kind::Object) {
        // Goes from the object's type up through its bases, so a method of the derived type is
        // tried before one of the same name in a base.
        for (const TypeInfo* declaring = type_; declaring != nullptr; declaring = declaring->Base()) {
            // A method declared in a base expects the address of that base part, so the address is
            // worked out again for each level.
            void* self = type_->Upcast(object_, declaring->CppType());
            if (self == nullptr) continue;
            for (const MethodInfo& method : declaring->OwnMethods()) {
                // Name and argument count are the cheap filter; the parameter types are settled by
                // Dispatch. Among overloads of one type, the first in registration order that
                // accepts a combination is called.
                if (method.Name() != methodName || method.Arity() != args.size()) continue;
                auto leaf = [&](auto&&... values) {
                    return method.Invoke(self, std::forward<decltype(values)>(values)...);
                };
                // The registry's answer only says whether the method ran, so a successful call
                // gives an empty wrapper.
                if (Dispatch(leaf, std::span<const Expose>(args))) return Expose();
            }
            // Without this flag the search ends at the first type whose methods were looked at,
            // and inherited methods are reported as missing.
            if ((flag_ & FLATTEN_HIERARCHY) == 0) break;
        }
    }
    throw MissingMemberError(ShortTypeName(), methodName);
}

// ---- numbers and operators -------------------------------------------------------------------

bool Expose::IsNumber(const Expose& value) {
    return value.kind_ == Kind::Integer || value.kind_ == Kind::Number || value.kind_ == Kind::Decimal;
}

long double Expose::ToDecimal(const Expose& value) {
    // An empty wrapper is not taken as 0; like text or bool it ends in the exception, and
    // DoOperation relies on that.
    if (const std::optional<long double> d = DecimalOf(value)) return *d;
    throw InvalidCastError((value.HasValue() ? value.ToString() : "null") + " (" + value.TypeName() +
                           ") can not cast to Decimal.");
}

// Cuts the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2, while As for int32 refuses
// both. NaN fails the range test and throws.
std::int32_t Expose::ToInt(const Expose& value) {
    if (const std::optional<long double> d = DecimalOf(value)) {
        const long double whole = std::trunc(*d);
        if (whole >= std::numeric_limits<std::int32_t>::min() &&
            whole <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(whole);
    }
    throw InvalidCastError((value.HasValue() ? value.ToString() : "null") + " (" + value.TypeName() +
                           ") can not cast to Int32.");
}

// Null equals only null. The Integer 2 equals the Number 2.0, but the Integer 1 does not equal
// true, since Bool is not a number and the kinds differ. Objects, records, lists and maps are
// equal only when they are the same one in memory.
bool Expose::Equals(const Expose& left, const Expose& right) {
    if (!left.HasValue()) return !right.HasValue();
    // No registered type declares an equality operator or answers from a method, so numbers
    // compare as decimals and the rest by value.
    if (IsNumber(left) && IsNumber(right)) return ToDecimal(left) == ToDecimal(right);
    if (left.kind_ != right.kind_) return false;
    switch (left.kind_) {
        case Kind::Bool:
            return left.bool_ == right.bool_;
        case Kind::Text:
            return left.text_ == right.text_;
        default:
            return left.Address() == right.Address();
    }
}

int Expose::Compare(const Expose& left, const Expose& right) {
    // Null sorts before everything else, and two nulls are equal.
    if (!left.HasValue() && !right.HasValue()) return 0;
    if (!left.HasValue()) return -1;
    if (!right.HasValue()) return 1;
    if (IsNumber(left) && IsNumber(right)) {
        const long double l = ToDecimal(left), r = ToDecimal(right);
        return l < r ? -1 : (l > r ? 1 : 0);
    }
    if (left.kind_ == Kind::Text && right.kind_ == Kind::Text)
        return left.text_.compare(right.text_) < 0 ? -1 : (left.text_ == right.text_ ? 0 : 1);
    if (left.kind_ == Kind::Bool && right.kind_ == Kind::Bool)
        return static_cast<int>(left.bool_) - static_cast<int>(right.bool_);
    // Pairs with no order between them, such as two objects or a text and a number, end here.
    return -1;
}

bool Expose::GreaterThan(const Expose& left, const Expose& right) {
    if (IsNumber(left) && IsNumber(right)) return ToDecimal(left) > ToDecimal(right);
    return Compare(left, right) > 0;
}

bool Expose::LessThan(const Expose& left, const Expose& right) {
    if (IsNumber(left) && IsNumber(right)) return ToDecimal(left) < ToDecimal(right);
    return Compare(left, right) < 0;
}

Expose Expose::Addition(const Expose& left, const Expose& right) {
    // Tested first, so 1 and 2 add up to 3. Once either side is text the other is appended in its
    // printed form: 1 and "a" give "1a", and null adds nothing. Other pairs give an empty wrapper.
    if (IsNumber(left) && IsNumber(right)) return Decimal(ToDecimal(left) + ToDecimal(right));
    if (left.kind_ == Kind::Text) return Expose(left.text_ + (right.HasValue() ? right.ToString() : ""));
    if (right.kind_ == Kind::Text) return Expose((left.HasValue() ? left.ToString() : "") + right.text_);
    return Expose();
}

Expose Expose::Subtraction(const Expose& left, const Expose& right) {
    if (IsNumber(left) && IsNumber(right)) return Decimal(ToDecimal(left) - ToDecimal(right));
    return Expose();
}

// A purely numeric fallback that reports failure as an empty wrapper. Two texts compared with
// op_Equality come back empty, not true or false, because ToDecimal throws and the catch below
// turns that into no value. Callers must therefore check for a value before they read the result.
Expose Expose::DoOperation(const Expose& left, const Expose& right, Operation op) {
    try {
        switch (op) {
            case Operation::op_Equality:
                return Expose(ToDecimal(left) == ToDecimal(right));
            case Operation::op_Inequality:
                return Expose(ToDecimal(left) != ToDecimal(right));
            case Operation::op_GreaterThan:
                return Expose(ToDecimal(left) > ToDecimal(right));
            case Operation::op_LessThan:
                return Expose(ToDecimal(left) < ToDecimal(right));
            case Operation::op_GreaterThanOrEqual:
                return Expose(ToDecimal(left) >= ToDecimal(right));
            case Operation::op_LessThanOrEqual:
                return Expose(ToDecimal(left) <= ToDecimal(right));
            case Operation::op_BitwiseAnd:
                // The bit operations work on int32 after ToInt has cut the fraction: 6.9 and 3
                // become 6 and 3, which gives 2.
                return Expose(ToInt(left) & ToInt(right));
            case Operation::op_BitwiseOr:
                return Expose(ToInt(left) | ToInt(right));
            case Operation::op_ExclusiveOr:
                return Expose(ToInt(left) ^ ToInt(right));
            case Operation::op_LeftShift:
                // Shifts as unsigned, so bits pushed into or past the sign position are not a
                // signed overflow. The count is taken modulo 32: shifting 1 by 33 gives 2, and a
                // count of -1 acts as 31.
                return Expose(static_cast<std::int32_t>(static_cast<std::uint32_t>(ToInt(left))
                                                        << (static_cast<std::uint32_t>(ToInt(right)) % 32u)));
            case Operation::op_RightShift:
                // The left side stays signed, so the sign is kept: -8 shifted by 1 gives -4.
                return Expose(ToInt(left) >> (static_cast<std::uint32_t>(ToInt(right)) % 32u));
            case Operation::op_Addition:
                return Decimal(ToDecimal(left) + ToDecimal(right));
            case Operation::op_Subtraction:
                return Decimal(ToDecimal(left) - ToDecimal(right));
            case Operation::op_Multiply:
                return Decimal(ToDecimal(left) * ToDecimal(right));
            case Operation::op_Division: {
                // A zero divisor gives an empty wrapper instead of infinity or NaN.
                const long double divisor = ToDecimal(right);
                if (divisor == 0.0L) return Expose();
                return Decimal(ToDecimal(left) / divisor);
            }
            case Operation::op_Modulus: {
                const long double divisor = ToDecimal(right);
                if (divisor == 0.0L) return Expose();
                // The result takes the sign of the left side: -7 modulo 3 is -1.
                return Decimal(std::fmod(ToDecimal(left), divisor));
            }
            default:
                return Expose();  // the unary operations have no fallback
        }
    } catch (const std::exception&) {
        return Expose();
    }
}

// ---- other -----------------------------------------------------------------------------------

std::string Expose::ToString() const {
    switch (kind_) {
        // A wrapper made by FromType has no value but does know its type, so it prints that name
        // instead of "null".
        case Kind::None:
            return type_ != nullptr ? type_->FullName() : "null";
        case Kind::Bool:
            return bool_ ? "True" : "False";
        case Kind::Integer:
            return std::to_string(integer_);
        case Kind::Number:
            return Quote(number_);
        case Kind::Decimal:
            return Quote(decimal_);
        case Kind::Text:
            return text_;
        case Kind::Object:
            return type_->FullName();
        case Kind::Record:
        case Kind::List:
        case Kind::Map:
            return TypeName();
    }
    return "null";
}

// Follows Equals: what compares equal must hash the same. The Integer 2 and the Number 2.0 both
// hash as the long double 2, and things compared by identity hash their address.
std::size_t Expose::GetHashCode() const {
    switch (kind_) {
        case Kind::None:
            return 0;
        case Kind::Bool:
            return std::hash<bool>{}(bool_);
        case Kind::Text:
            return std::hash<std::string>{}(text_);
        case Kind::Integer:
        case Kind::Number:
        case Kind::Decimal:
            return std::hash<long double>{}(ToDecimal(*this));  // equal numbers, equal hashes
        default:
            return std::hash<void*>{}(Address());
    }
}

std::vector<Expose> Expose::Items() const {
    std::vector<Expose> items;
    if (kind_ == Kind::List) {
        const std::size_t count = list_.Size();
        items.reserve(count);
        // Goes through Get so that each item shares this wrapper's owner. An element that Get
        // refuses, such as a reference, makes the whole call throw.
        for (std::size_t i = 0; i < count; ++i) items.push_back(Get(i));
    } else if (kind_ == Kind::Map) {
        // Every entry in key order: a visitor that takes each one as it comes.
        class Collector : public FieldVisitor {
        public:
            // Every kind of entry needs its override here, or entries of that kind would be left
            // out of the keys.
            void Bool(std::string_view n, bool&) override { Take(n); }
            void Int32(std::string_view n, int32_t&) override { Take(n); }
            void Int64(std::string_view n, int64_t&) override { Take(n); }
            void Float(std::string_view n, float&) override { Take(n); }
            void Double(std::string_view n, double&) override { Take(n); }
            void String(std::string_view n, std::string&) override { Take(n); }
            void Enum(std::string_view n, const EnumRef&) override { Take(n); }
            void Record(std::string_view n, const RecordRef&) override { Take(n); }
            void List(std::string_view n, const ListRef&) override { Take(n); }
            void Map(std::string_view n, const MapRef&) override { Take(n); }
            void Reference(std::string_view n, const Engine::Reflect::ObjectRef&) override { Take(n); }
            void AssetReference(std::string_view n, const Engine::Reflect::AssetRef&) override { Take(n); }
            std::vector<std::string> keys;

        private:
            // The name is copied into a string, since the view may not last beyond the visit.
            void Take(std::string_view name) { keys.emplace_back(name); }
        };
        Collector collector;
        map_.VisitEntries(collector);
        // Each Get visits the map again, so ten entries take eleven visits in all. Kinds other
        // than List and Map give an empty result.
        for (const std::string& key : collector.keys) items.push_back(Get(key));
    }
    return items;
}

// Strict: a number is not read as a truth value.
template <>
bool Expose::As<bool>() const {
    if (kind_ != Kind::Bool)
        throw InvalidCastError(ToString() + " (" + TypeName() + ") can not cast to Boolean.");
    return bool_;
}
template <>
std::int64_t Expose::As<std::int64_t>() const {
    // The direct return is needed as well as quick. ConvertWhole reads an Integer through
    // DecimalOf, which calls this method again, so without this line the two would call each other
    // without end. The Number and Decimal forms below have such a line for the same reason.
    if (kind_ == Kind::Integer) return integer_;
    if (const std::optional<std::int64_t> v = ConvertWhole<std::int64_t>(*this)) return *v;
    throw InvalidCastError(ToString() + " (" + TypeName() + ") can not cast to Int64.");
}
// Whole and in range or it throws: 3.0 gives 3, while 2.5 and 3000000000 are refused.
template <>
std::int32_t Expose::As<std::int32_t>() const {
    if (const std::optional<std::int32_t> v = ConvertWhole<std::int32_t>(*this)) return *v;
    throw InvalidCastError(ToString() + " (" + TypeName() + ") can not cast to Int32.");
}
template <>
double Expose::As<double>() const {
    if (kind_ == Kind::Number) return number_;
    if (const std::optional<long double> d = DecimalOf(*this)) return static_cast<double>(*d);
    throw InvalidCastError(ToString() + " (" + TypeName() + ") can not cast to Double.");
}
// Goes by way of double, so an error raised here names Double as the target.
template <>
float Expose::As<float>() const {
    return static_cast<float>(As<double>());
}
template <>
long double Expose::As<long double>() const {
    if (kind_ == Kind::Decimal) return decimal_;
    return ToDecimal(*this);
}
// Reads text only. To print a number or another kind, ToString is the method to use.
template <>
std::string Expose::As<std::string>() const {
    if (kind_ != Kind::Text)
        throw InvalidCastError(ToString() + " (" + TypeName() + ") can not cast to String.");
    return text_;
}

}  // namespace Brevanto::Utils

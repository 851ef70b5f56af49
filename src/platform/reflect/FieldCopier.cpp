#include "platform/reflect/FieldCopier.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace Engine::Reflect {

namespace {

enum class Kind { Bool, Int32, Int64, Float, Double, String, Enum, Record, List, Map, Reference, Asset };

// One field of the source, in visiting order. Compound fields are followed by their parts.
// Plain values are copied at once: a field may be visited through a temporary (vector<bool>).
struct Slot {
    Kind kind;
    std::string_view name;
    bool flag = false;
    int64_t integer = 0;
    double real = 0;
    std::string text;
    ListRef listRef;
    MapRef mapRef;
    ObjectRef objectRef;
    AssetRef assetRef;
};

class Capture final : public FieldVisitor {
public:
    explicit Capture(std::vector<Slot>& slots) : slots_(slots) {}

    void Bool(std::string_view name, bool& value) override { Add(Kind::Bool, name).flag = value; }
    void Int32(std::string_view name, int32_t& value) override { Add(Kind::Int32, name).integer = value; }
    void Int64(std::string_view name, int64_t& value) override { Add(Kind::Int64, name).integer = value; }
    // Floats travel through double exactly.
    void Float(std::string_view name, float& value) override { Add(Kind::Float, name).real = value; }
    void Double(std::string_view name, double& value) override { Add(Kind::Double, name).real = value; }
    void String(std::string_view name, std::string& value) override { Add(Kind::String, name).text = value; }
    void Enum(std::string_view name, const EnumRef& value) override {
        Add(Kind::Enum, name).integer = value.Get();
    }
    void Record(std::string_view name, const RecordRef& value) override {
        Add(Kind::Record, name);
        value.Visit(*this);
    }
    void List(std::string_view name, const ListRef& value) override {
        Add(Kind::List, name).listRef = value;
        size_t count = value.Size();
        for (size_t i = 0; i < count; ++i) value.VisitElement(i, *this);
    }
    void Map(std::string_view name, const MapRef& value) override {
        Add(Kind::Map, name).mapRef = value;
        value.VisitEntries(*this);
    }
    void Reference(std::string_view name, const ObjectRef& value) override {
        Add(Kind::Reference, name).objectRef = value;
    }
    void AssetReference(std::string_view name, const AssetRef& value) override {
        Add(Kind::Asset, name).assetRef = value;
    }

private:
    Slot& Add(Kind kind, std::string_view name) {
        Slot& slot = slots_.emplace_back();
        slot.kind = kind;
        slot.name = name;
        return slot;
    }
    std::vector<Slot>& slots_;
};

struct Mismatch : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Apply final : public FieldVisitor {
public:
    Apply(const std::vector<Slot>& slots, const IReferenceRemap* remap) : slots_(slots), remap_(remap) {}

    void Bool(std::string_view name, bool& value) override { value = Next(Kind::Bool, name).flag; }
    void Int32(std::string_view name, int32_t& value) override {
        value = static_cast<int32_t>(Next(Kind::Int32, name).integer);
    }
    void Int64(std::string_view name, int64_t& value) override { value = Next(Kind::Int64, name).integer; }
    void Float(std::string_view name, float& value) override {
        value = static_cast<float>(Next(Kind::Float, name).real);
    }
    void Double(std::string_view name, double& value) override { value = Next(Kind::Double, name).real; }
    void String(std::string_view name, std::string& value) override { value = Next(Kind::String, name).text; }
    void Enum(std::string_view name, const EnumRef& value) override {
        value.Set(Next(Kind::Enum, name).integer);
    }
    void Record(std::string_view name, const RecordRef& value) override {
        Next(Kind::Record, name);
        value.Visit(*this);
    }
    void List(std::string_view name, const ListRef& value) override {
        const Slot& source = Next(Kind::List, name);
        size_t count = source.listRef.Size();
        value.Reset(count);
        for (size_t i = 0; i < count; ++i) value.VisitElement(i, *this);
    }
    void Map(std::string_view name, const MapRef& value) override {
        const Slot& source = Next(Kind::Map, name);
        size_t count = source.mapRef.Size();
        value.Clear();
        for (size_t i = 0; i < count; ++i) {
            if (next_ >= slots_.size()) throw Mismatch("map entries ran out");
            std::string key(slots_[next_].name);
            value.VisitNew(key, *this);
        }
    }
    void Reference(std::string_view name, const ObjectRef& value) override {
        const ObjectRef& source = Next(Kind::Reference, name).objectRef;
        if (source.IsComponent()) {
            Component* target = source.ComponentTarget();
            if (target != nullptr && remap_ != nullptr) target = remap_->MapComponent(target);
            if (!value.SetComponent(target)) value.Clear();
        } else {
            GameObject* target = source.Object();
            if (target != nullptr && remap_ != nullptr) target = remap_->MapObject(target);
            if (!value.SetObject(target)) value.Clear();
        }
    }
    void AssetReference(std::string_view name, const AssetRef& value) override {
        const AssetRef& source = Next(Kind::Asset, name).assetRef;
        if (source.slot != value.slot) value.CopyFrom(source);
    }

    bool Finished() const { return next_ == slots_.size(); }

private:
    const Slot& Next(Kind kind, std::string_view name) {
        if (next_ >= slots_.size()) throw Mismatch("more fields than the original");
        const Slot& slot = slots_[next_++];
        // Elements of lists and maps are nameless on the receiving side.
        if (slot.kind != kind || (!name.empty() && slot.name != name)) {
            throw Mismatch("field '" + std::string(name) + "' does not match '" + std::string(slot.name) +
                           "'");
        }
        return slot;
    }

    const std::vector<Slot>& slots_;
    const IReferenceRemap* remap_;
    size_t next_ = 0;
};

}  // namespace

bool FieldCopier::Copy(const RecordRef& from, const RecordRef& to, const IReferenceRemap* remap) {
    if (from.object == to.object) return true;
    std::vector<Slot> slots;
    Capture capture(slots);
    from.Visit(capture);
    Apply apply(slots, remap);
    try {
        to.Visit(apply);
        if (!apply.Finished()) throw Mismatch("fewer fields than the original");
    } catch (const Mismatch& error) {
        Log::Error(std::string("Copy of fields stopped: ") + error.what());
        return false;
    }
    return true;
}

}  // namespace Engine::Reflect

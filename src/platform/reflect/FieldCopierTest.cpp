#include "platform/reflect/FieldCopier.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"

namespace {

using Engine::Reflect::FieldCopier;
using Engine::Reflect::RecordOf;

enum class Kind { A = 1, B = 2 };

struct Leaf {
    std::string label;
    std::vector<int32_t> values;
    bool operator==(const Leaf&) const = default;
    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("label", label);
        v.Field("values", values);
    }
};

struct Tree {
    int64_t id = 0;
    double weight = 0;
    Kind kind = Kind::A;
    Engine::Color tint;
    Engine::Vector3 offset{0.0f};
    Leaf leaf;
    std::vector<Leaf> leaves;
    std::map<std::string, Leaf> named;
    std::vector<bool> flags;
    bool operator==(const Tree&) const = default;
    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("weight", weight);
        v.Field("kind", kind);
        v.Field("tint", tint);
        v.Field("offset", offset);
        v.Field("leaf", leaf);
        v.Field("leaves", leaves);
        v.Field("named", named);
        v.Field("flags", flags);
    }
};

TEST(FieldCopier, CopiesNestedRecordsListsAndMaps) {
    Tree from;
    from.id = 1LL << 40;
    from.weight = 0.25;
    from.kind = Kind::B;
    from.tint = {0.1f, 0.2f, 0.3f, 0.4f};
    from.offset = {1, 2, 3};
    from.leaf = {"root", {1, 2}};
    from.leaves = {{"a", {}}, {"b", {3}}};
    from.named = {{"x", {"nx", {4, 5}}}, {"y", {"ny", {}}}};
    from.flags = {true, false};

    Tree to;
    to.leaves = {{"old", {9}}, {"old", {}}, {"old", {}}};  // longer: must shrink
    to.named = {{"z", {}}};                                // replaced whole
    EXPECT_TRUE(FieldCopier::Copy(RecordOf(from), RecordOf(to)));
    EXPECT_EQ(to, from);
}

// A declaration that depends on state walks differently for two objects.
struct Shifty {
    bool extra = false;
    int32_t a = 0;
    int32_t b = 0;
    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("a", a);
        if (extra) v.Field("b", b);
    }
};

TEST(FieldCopier, DifferentWalksStopWithAnError) {
    ::Test::LogCapture log;
    Shifty from{true, 1, 2};
    Shifty to;
    EXPECT_FALSE(FieldCopier::Copy(RecordOf(from), RecordOf(to)));
    EXPECT_EQ(to.a, 1);
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 1);
}

}  // namespace

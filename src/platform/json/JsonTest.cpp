#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/reflect/Registry.h"

namespace {

using Engine::Json::FromJson;
using Engine::Json::JsonError;
using Engine::Json::Overwrite;
using Engine::Json::ToJson;

enum class Mode : uint8_t { Off = 0, On = 1, Auto = 200 };

struct Entry {
    int32_t id = 0;
    std::string name;
    bool operator==(const Entry&) const = default;
    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("name", name);
    }
};

struct Sample {
    bool flag = false;
    int32_t count = 0;
    int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    std::string name;
    Mode mode = Mode::Off;
    Entry nested;
    std::vector<int32_t> numbers;
    std::vector<bool> bits;
    std::vector<Entry> entries;
    std::vector<std::vector<int32_t>> grid;
    std::map<std::string, Entry> byKey;
    std::map<std::string, int32_t> counts;

    bool operator==(const Sample&) const = default;
    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("flag", flag);
        v.Field("count", count);
        v.Field("big", big);
        v.Field("ratio", ratio);
        v.Field("precise", precise);
        v.Field("name", name);
        v.Field("mode", mode);
        v.Field("nested", nested);
        v.Field("numbers", numbers);
        v.Field("bits", bits);
        v.Field("entries", entries);
        v.Field("grid", grid);
        v.Field("byKey", byKey);
        v.Field("counts", counts);
    }
};

Sample Filled() {
    Sample s;
    s.flag = true;
    s.count = -2147483647 - 1;
    s.big = 9007199254740993;  // not exact as a double: must stay an integer on the way
    s.ratio = 0.1f;
    s.precise = 1.0 / 3.0;
    s.name = "quote \" slash \\ tab \t line \n \x01 \xC3\xA9 \xF0\x9F\x8E\xA8";
    s.mode = Mode::Auto;
    s.nested = {7, "inner"};
    s.numbers = {1, -2, 3};
    s.bits = {true, false, true};
    s.entries = {{1, "a"}, {2, "b"}};
    s.grid = {{1, 2}, {}, {3}};
    s.byKey = {{"x", {3, "c"}}, {"a b", {4, ""}}};
    s.counts = {{"one", 1}};
    return s;
}

TEST(JsonRecords, RoundTripKeepsEveryKind) {
    Sample original = Filled();
    std::string text = ToJson(original);
    EXPECT_EQ(FromJson<Sample>(text), original) << text;
    // The text is plain JSON any reader accepts.
    EXPECT_TRUE(nlohmann::json::accept(text));
}

TEST(JsonRecords, WritesCompactFieldsInDeclarationOrder) {
    Sample s;
    s.count = 5;
    s.ratio = 0.1f;
    s.precise = 2;
    s.mode = Mode::On;
    s.entries = {{1, "a"}};
    s.counts = {{"b", 2}, {"a", 1}};
    EXPECT_EQ(ToJson(s),
              R"({"flag":false,"count":5,"big":0,"ratio":0.1,"precise":2,"name":"","mode":1,)"
              R"("nested":{"id":0,"name":""},"numbers":[],"bits":[],"entries":[{"id":1,"name":"a"}],)"
              R"("grid":[],"byKey":{},"counts":{"a":1,"b":2}})");
}

TEST(JsonRecords, MissingKeysKeepTheirValues) {
    Sample target = Filled();
    Overwrite(R"({"count":9,"nested":{"name":"renamed"},"unknown":[1,{"x":2}],"$type":"X"})", target);
    Sample expected = Filled();
    expected.count = 9;
    expected.nested.name = "renamed";  // the nested id stays
    EXPECT_EQ(target, expected);

    // A list or map given in the text replaces the old one whole.
    Overwrite(R"({"entries":[{"name":"only"}],"byKey":{"k":{}}})", target);
    EXPECT_EQ(target.entries, (std::vector<Entry>{{0, "only"}}));
    EXPECT_EQ(target.byKey, (std::map<std::string, Entry>{{"k", {}}}));

    EXPECT_EQ(FromJson<Sample>("{}"), Sample{});
}

TEST(JsonRecords, NumbersAcrossKinds) {
    auto s = FromJson<Sample>(R"({"count":3.0,"big":1e3,"ratio":2,"precise":-7,"mode":200})");
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.big, 1000);
    EXPECT_EQ(s.ratio, 2.0f);
    EXPECT_EQ(s.precise, -7.0);
    EXPECT_EQ(s.mode, Mode::Auto);
    EXPECT_EQ(FromJson<Sample>(R"({"big":9223372036854775807})").big, INT64_MAX);
    EXPECT_EQ(FromJson<Sample>(R"({"big":-9223372036854775808})").big, INT64_MIN);
}

TEST(JsonRecords, NonFiniteNumbersTravelAsNull) {
    Sample s;
    s.ratio = INFINITY;
    s.precise = NAN;
    std::string text = ToJson(s);
    EXPECT_NE(text.find(R"("ratio":null,"precise":null)"), std::string::npos) << text;
    Sample back = FromJson<Sample>(text);
    EXPECT_TRUE(std::isnan(back.ratio));
    EXPECT_TRUE(std::isnan(back.precise));
}

TEST(JsonRecords, BrokenUtf8IsReplacedOnWrite) {
    Sample s;
    s.name = std::string("a\xFF") + "b\xE2\x82" + "\xED\xA0\x80";  // stray byte, cut sequence, surrogate
    std::string text = ToJson(s);
    EXPECT_EQ(FromJson<Sample>(text).name,
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(JsonRecords, BadTextThrowsAndLeavesTheTargetUnchanged) {
    struct Case {
        std::string text;
        std::string message;  // a part of the error's message
    };
    const std::vector<Case> cases = {
        {"", "parse error"},
        {"not json", "parse error"},
        {R"({"count":1} trailing)", "parse error"},
        {R"({"count":1,})", "parse error"},
        {"[1,2]", "expected an object"},
        {"null", "expected an object"},
        {R"("text")", "expected an object"},
        {R"({"flag":1})", "Field 'flag': expected true or false"},
        {R"({"count":"5"})", "Field 'count': expected a whole number"},
        {R"({"count":1.5})", "Field 'count': expected a whole number"},
        {R"({"count":2147483648})", "Field 'count': number out of range"},
        {R"({"count":null})", "Field 'count'"},
        {R"({"big":1e19})", "Field 'big'"},
        {R"({"big":18446744073709551615})", "Field 'big'"},
        {R"({"ratio":"0.5"})", "Field 'ratio': expected a number"},
        {R"({"ratio":1e39})", "Field 'ratio': number out of range"},
        {R"({"precise":1e400})", "overflow"},
        {R"({"name":5})", "Field 'name': expected a string"},
        {R"({"mode":300})", "Field 'mode': number out of range"},
        {R"({"mode":-1})", "Field 'mode': number out of range"},
        {R"({"nested":[]})", "Field 'nested': expected an object"},
        {R"({"nested":{"id":true}})", "Field 'nested.id'"},
        {R"({"numbers":{}})", "Field 'numbers': expected an array"},
        {R"({"numbers":[1,"x"]})", "Field 'numbers[1]'"},
        {R"({"bits":[true,0]})", "Field 'bits[1]'"},
        {R"({"entries":[{"id":1},{"id":"x"}]})", "Field 'entries[1].id'"},
        {R"({"grid":[[1],[2,[3]]]})", "Field 'grid[1][1]'"},
        {R"({"byKey":{"k":{"name":1}}})", "Field 'byKey.k.name'"},
        {R"({"counts":[]})", "Field 'counts': expected an object"},
        {R"({"counts":{"a":1,"b":"2"}})", "Field 'counts.b'"},
        {"{\"name\":\"\xFF\"}", "parse error"},
        // Good fields before the bad one must not have been written either.
        {R"({"count":42,"name":"changed","entries":[],"numbers":[1,2,true]})", "Field 'numbers[2]'"},
    };
    for (const auto& c : cases) {
        Sample target = Filled();
        try {
            Overwrite(c.text, target);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const JsonError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.text << " -> " << error.what();
        }
        EXPECT_EQ(target, Filled()) << c.text;
        EXPECT_THROW((void)FromJson<Sample>(c.text), JsonError) << c.text;
    }
}

struct Placed {
    Engine::Vector3 position{1, 2, 3};
    Engine::Vector2Int cell{4, -5};
    Engine::Quaternion rotation{1, 0, 0, 0};
    Engine::Color tint{0.5f, 0.25f, 1, 1};
    Engine::WeakHandle<Engine::GameObject> target;
    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("position", position);
        v.Field("cell", cell);
        v.Field("rotation", rotation);
        v.Field("tint", tint);
        v.Field("target", target);
    }
};

TEST(JsonRecords, EngineValuesAreObjectsOfTheirParts) {
    Placed placed;
    EXPECT_EQ(ToJson(placed), R"({"position":{"x":1,"y":2,"z":3},"cell":{"x":4,"y":-5},)"
                              R"("rotation":{"x":0,"y":0,"z":0,"w":1},"tint":{"r":0.5,"g":0.25,"b":1,"a":1},)"
                              R"("target":null})");
    Overwrite(R"({"position":{"y":7},"rotation":{"w":0.5,"x":0.5},"target":"/Somewhere"})", placed);
    EXPECT_EQ(placed.position, Engine::Vector3(1, 7, 3));
    EXPECT_EQ(placed.rotation, Engine::Quaternion(0.5f, 0.5f, 0, 0));
    EXPECT_THROW(Overwrite(R"({"tint":{"r":"red"}})", placed), JsonError);
}

struct Config {
    virtual ~Config() = default;
    int32_t level = 1;
    virtual void VisitFields(Engine::Reflect::FieldVisitor& v) { v.Field("level", level); }
};
struct GameConfig : Config {
    std::string title = "none";
    void VisitFields(Engine::Reflect::FieldVisitor& v) override {
        Config::VisitFields(v);
        v.Field("title", title);
    }
};
struct NoDefault {
    explicit NoDefault(int) {}
};

TEST(JsonRecords, ReadsARegisteredTypeByDescriptor) {
    Engine::Reflect::Registry registry;
    registry.Register<Config>("Brevanto.Tests.Config");
    const auto& type = registry.Register<GameConfig>("Brevanto.Tests.GameConfig").Base<Config>().Info();
    auto made = Engine::Json::FromJson(type, R"({"level":3,"title":"Paint"})");
    ASSERT_NE(made.As<Config>(), nullptr);
    EXPECT_EQ(made.As<Config>()->level, 3);
    EXPECT_EQ(made.As<GameConfig>()->title, "Paint");
    EXPECT_EQ(ToJson(*made.As<GameConfig>()), R"({"level":3,"title":"Paint"})");

    const auto& cannot = registry.Register<NoDefault>("Brevanto.Tests.NoDefault").Info();
    EXPECT_THROW((void)Engine::Json::FromJson(cannot, "{}"), JsonError);
}

}  // namespace

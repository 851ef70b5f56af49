// Reads any text as a record: a fault must throw JsonError and leave an overwritten record as
// it was; what reads must write back to text that reads the same again.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/json/Json.h"

namespace {

enum class Mode : uint8_t { Off, On };

struct Item {
    int32_t id = 0;
    std::string name;
    std::vector<float> weights;
    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("name", name);
        v.Field("weights", weights);
    }
};

struct Record {
    bool flag = true;
    int32_t count = 7;
    int64_t big = -1;
    float ratio = 0.5f;
    double precise = 0.25;
    std::string text = "start";
    Mode mode = Mode::On;
    Engine::Vector3 position{1, 2, 3};
    Engine::Color tint{1, 0, 0, 1};
    Item item;
    std::vector<Item> items{Item{1, "one", {1.5f}}};
    std::vector<bool> bits{true};
    std::vector<std::vector<int32_t>> grid{{1}};
    std::map<std::string, Item> byName{{"a", Item{}}};
    std::map<std::string, std::string> texts;
    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("flag", flag);
        v.Field("count", count);
        v.Field("big", big);
        v.Field("ratio", ratio);
        v.Field("precise", precise);
        v.Field("text", text);
        v.Field("mode", mode);
        v.Field("position", position);
        v.Field("tint", tint);
        v.Field("item", item);
        v.Field("items", items);
        v.Field("bits", bits);
        v.Field("grid", grid);
        v.Field("byName", byName);
        v.Field("texts", texts);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Record record;
    const std::string before = Engine::Json::ToJson(record);
    try {
        Engine::Json::Overwrite(text, record);
    } catch (const Engine::Json::JsonError&) {
        if (Engine::Json::ToJson(record) != before) std::abort();  // a fault changed the target
        return 0;
    }
    const std::string written = Engine::Json::ToJson(record);
    if (!nlohmann::json::accept(written)) std::abort();
    Record again = Engine::Json::FromJson<Record>(written);
    if (Engine::Json::ToJson(again) != written) std::abort();
    return 0;
}

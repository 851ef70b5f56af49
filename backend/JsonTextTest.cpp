/*
 * Holds the hand-written JSON writer to the library's own dump, byte for byte. Fixed cases cover
 * known edges, seeded random trees cover combinations of them, and the last test compares cloud
 * script answers written directly with the text of the tree built from the same outcome. The
 * library's output is the expected value, so hardly any text is spelled out by hand.
 */
#include "backend/JsonText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "backend/ClientEndpoints.h"

namespace LocalBackendTest {
namespace {

using nlohmann::json;

// The arguments must stay the same as those the writer promises to match; another error handler
// would throw on the broken UTF-8 cases below.
std::string Library(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Values whose text is easy to get wrong: every escape, broken and multi-byte UTF-8, number
// forms, empty and nested containers, and the kinds that never come from a request.
TEST(JsonTextTest, WritesWhatTheLibraryWrites) {
    const double inf = std::numeric_limits<double>::infinity();
    // The nul case passes its length, 12, because a plain literal would end at the nul byte.
    // Nested braces become an object when every element is a pair that starts with a string;
    // json::array and json::object are spelled out where braces could be read either way.
    const std::vector<json> cases = {
        nullptr,
        true,
        false,
        0,
        -1,
        std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::int64_t>::max(),
        std::numeric_limits<std::uint64_t>::max(),
        0.0,
        -0.0,
        1.5,
        0.1,
        1e300,
        -1e-300,
        100.0,
        std::numeric_limits<double>::quiet_NaN(),
        inf,
        -inf,
        "",
        "plain text",
        "quote \" and back\\slash",
        std::string("nul \0 inside", 12),
        "\x01\x1f\x7f",
        "\b\f\n\r\t",
        "caf\xc3\xa9",
        "\xf0\x9f\x98\x80",
        "broken \xff byte",
        "cut \xe2\x82",
        "\xc3",
        "\xed\xa0\x80 surrogate",
        json::object(),
        json::array(),
        {{"b", 1}, {"a", {{"nested", json::array({1, "x", nullptr})}}}, {"quote\"key", "v"}},
        {{"caf\xc3\xa9", "\xff"}, {"", json::object()}},
        json::array({json::array(), json::object(), json::array({json::array({0.5})})}),
        json::binary({1, 2, 3}, 7),
        json(json::value_t::discarded),
    };
    // Text is compared, not values: NaN is unequal to itself, and 0.0 equals -0.0 although they
    // are written differently.
    for (const json& value : cases)
        EXPECT_EQ(LocalBackend::JsonText(value), Library(value)) << Library(value);
}

// Seeded random documents from an alphabet heavy in bytes that need care.
TEST(JsonTextTest, RandomDocumentsMatchTheLibrary) {
    // A fixed seed gives the same number sequence on each run, so a failing document can be
    // produced again.
    std::mt19937 random(20261229);
    static const char ALPHABET[] = "az09 \"\\/\x01\x1f\x7f\x80\xbf\xc3\xa9\xe2\x82\xac\xf0\x9f\xff";
    // Drops the literal's closing nul. Picking single bytes makes both whole characters and
    // fragments: 0xC3 followed by 0xA9 is valid UTF-8, 0xC3 before a letter is not.
    const std::string alphabet(ALPHABET, sizeof ALPHABET - 1);
    auto text = [&] {
        std::string s;
        const int length = static_cast<int>(random() % 8);
        for (int i = 0; i < length; ++i) s += alphabet[random() % alphabet.size()];
        return s;
    };
    // A std::function, since the lambda has to call itself by name.
    std::function<json(int)> make = [&](int depth) -> json {
        // Containers are cases 5 and 6, so below depth 3 only scalars are drawn. A document thus
        // nests at most four containers and the recursion ends.
        switch (random() % (depth > 3 ? 5 : 7)) {
            case 0:
                return nullptr;
            case 1:
                // The generator yields 0 to 4294967295; taking off 2^31 spreads that over
                // -2147483648 to 2147483647, so both signs occur.
                return static_cast<std::int64_t>(random()) - (1LL << 31);
            case 2:
                // Scales by a power of two from 2^-40 to 2^39, which gives fractions as well as
                // large whole numbers.
                return std::ldexp(static_cast<double>(random()), static_cast<int>(random() % 80) - 40);
            case 3:
                return random() % 2 == 0;
            case 4:
                return text();
            case 5: {
                json object = json::object();
                // Keys may be empty or repeat; a repeated key overwrites the earlier member, so
                // the object can end up smaller than the count drawn.
                for (int i = static_cast<int>(random() % 4); i > 0; --i) object[text()] = make(depth + 1);
                return object;
            }
            default: {
                json array = json::array();
                for (int i = static_cast<int>(random() % 4); i > 0; --i) array.push_back(make(depth + 1));
                return array;
            }
        }
    };
    for (int i = 0; i < 3000; ++i) {
        const json value = make(0);
        // ASSERT stops at the first mismatch instead of reporting up to 3000 of them.
        ASSERT_EQ(LocalBackend::JsonText(value), Library(value));
    }
}

// The writer must append and never clear, since callers build an envelope around the value.
TEST(JsonTextTest, AppendsAfterWhatIsThere) {
    std::string out = R"({"data":)";
    LocalBackend::AppendJson(out, {{"k", "v"}});
    out += '}';
    EXPECT_EQ(out, R"({"data":{"k":"v"}})");
}

}  // namespace
}  // namespace LocalBackendTest

namespace LocalBackendTest {
namespace {

// A cloud script answer written straight out has the bytes of its tree as the library writes it,
// whichever parts the call came to and whatever its name and result hold.
TEST(JsonTextTest, CloudScriptDataWritesWhatItsTreeWrites) {
    using LocalBackend::CloudScriptOutcome;
    const json error = {{"Error", "CloudScriptNotFound"},
                        {"Message", "No function named \"x\u00e9\" was found"},
                        {"StackTrace", "at x (local)"}};
    // A result of json(nullptr) and a result of std::nullopt are separate cases: the first is a
    // value that happens to be null, the second is no value. Rows with a result, an error, both or
    // neither are all present.
    const std::vector<CloudScriptOutcome> cases = {
        {"GetWallet", json{{"rubyCredits", 0}, {"country", "US"}}, std::nullopt, 0.000123},
        {"GetWallet", std::nullopt, std::nullopt, 0.0},
        {"Null", json(nullptr), std::nullopt, 1e-9},
        {"Thrown", std::nullopt, error, 2.5},
        {"Both", json::array({1, 2, 3}), error, 1e300},
        {"", json("bare"), std::nullopt, -0.0},
        {"quote\" back\\slash \x01 \xc3\xa9 \xff", json{{"k\n", {1.5, -1, "\xe2\x82\xac"}}}, std::nullopt,
         std::numeric_limits<double>::infinity()},
        {std::string(300, 'n'), json::object(), std::nullopt, 0.1},
    };
    for (const CloudScriptOutcome& outcome : cases) {
        // The starting text shows that the direct writer keeps what the buffer already holds.
        std::string written = "before";
        LocalBackend::AppendCloudScriptData(written, outcome);
        EXPECT_EQ(written, "before" + Library(LocalBackend::CloudScriptData(outcome)))
            << outcome.functionName;
    }
}

}  // namespace
}  // namespace LocalBackendTest

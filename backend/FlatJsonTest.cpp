#include "backend/FlatJson.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace LocalBackendTest {
namespace {

using nlohmann::json;

// The same tree: equal values of the same kinds all the way down (the library's equality
// calls 0 and 0u and 0.0 equal; a reader that gets the kind wrong writes other text later).
bool Same(const json& a, const json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !Same(*i, *j)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

// Whenever the quick reader takes a text, the library parses it to the same tree; whatever it
// declines is left to the library.
void ExpectAgreesWithTheLibrary(const std::string& text, bool* taken = nullptr) {
    json quick;
    const bool took = LocalBackend::ParseFlatObject(text, quick);
    if (taken) *taken = took;
    if (!took) return;
    const json library = json::parse(text, nullptr, false);
    ASSERT_FALSE(library.is_discarded()) << "taken but not JSON: " << text;
    EXPECT_TRUE(Same(quick, library))
        << text << "\n quick: " << quick.dump() << "\n library: " << library.dump();
}

TEST(FlatJsonTest, TakesPlainBodiesAsTheLibraryParsesThemAndLeavesTheRest) {
    const struct {
        const char* text;
        bool taken;
    } cases[] = {
        // Taken: the bodies the game sends most.
        {R"({"FunctionName":"GetWallet","FunctionParameter":{}})", true},
        {R"({"TitleId":"LOCAL","CustomId":"bench-1-2","CreateAccount":true})", true},
        {" \t\r\n{ \"a\" : 1 , \"b\" : -2 , \"c\" : null , \"d\" : false , \"e\" : [ ] , \"f\" : { } } \n",
         true},
        {"{}", true},
        {R"({"":""})", true},
        {R"({"a":0,"b":-0,"c":123456789012345678,"d":-123456789012345678})", true},
        {R"({"a":1,"a":"twice"})", true},
        {R"({"x":"a'b/c~ {}[],:"})", true},
        // Left to the library: valid JSON outside the plain form.
        {R"({"a":1.5})", false},
        {R"({"a":1e5})", false},
        {R"({"a":1234567890123456789})", false},
        {R"({"a":18446744073709551616})", false},
        {R"({"a":"\u00e9"})", false},
        {R"({"a":"line\nbreak"})", false},
        {"{\"a\":\"\xc3\xa9\"}", false},
        {R"({"a":{"b":1}})", false},
        {R"({"a":[1]})", false},
        {"\xef\xbb\xbf{}", false},
        {R"([1,2])", false},
        {R"("text")", false},
        // Left to the library: not JSON.
        {"", false},
        {"{", false},
        {R"({"a":})", false},
        {R"({"a":1,})", false},
        {R"({"a" 1})", false},
        {R"({"a":01})", false},
        {R"({"a":-})", false},
        {R"({"a":--1})", false},
        {R"({"a":+1})", false},
        {R"({"a":tru})", false},
        {R"({"a":truex})", false},
        {R"({"a":nul})", false},
        {R"({"a":1}x)", false},
        {R"({"a":1}{})", false},
        {"{\"a\":\"\x01\"}", false},
        {"{\"a\":1}\f", false},
        {R"({"a":"unterminated})", false},
        {R"({a:1})", false},
        {R"({"a":{}x})", false},
        {R"({"a":[})", false},
    };
    for (const auto& c : cases) {
        bool taken = false;
        ExpectAgreesWithTheLibrary(c.text, &taken);
        EXPECT_EQ(taken, c.taken) << c.text;
    }
}

// Seeded random texts built from the pieces of plain bodies, with bytes cut, doubled or changed.
TEST(FlatJsonTest, RandomTextsAgreeWithTheLibrary) {
    std::mt19937 random(20261230);
    const std::vector<std::string> pieces = {"{",
                                             "}",
                                             "[",
                                             "]",
                                             "\"",
                                             ":",
                                             ",",
                                             " ",
                                             "\n",
                                             "\t",
                                             "\"key\"",
                                             "\"\"",
                                             "\"v a l\"",
                                             "0",
                                             "-",
                                             "7",
                                             "18",
                                             "123456789012345678",
                                             "9999999999999999999",
                                             ".",
                                             "e",
                                             "true",
                                             "false",
                                             "null",
                                             "\\",
                                             "\"\\n\"",
                                             "\xc3\xa9",
                                             "\x01",
                                             "\xef\xbb\xbf",
                                             "x"};
    const std::string plain[] = {R"({"a":1,"b":"two","c":true,"d":null,"e":{},"f":[],"g":-3})",
                                 R"({"FunctionName":"GetWallet","FunctionParameter":{}})"};
    int taken = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        if (round % 2 == 0) {
            text = plain[random() % 2];
            const int edits = 1 + static_cast<int>(random() % 3);
            for (int e = 0; e < edits && !text.empty(); ++e) {
                const std::size_t at = random() % text.size();
                switch (random() % 3) {
                    case 0:
                        text.erase(at, 1);
                        break;
                    case 1:
                        text.insert(at, pieces[random() % pieces.size()]);
                        break;
                    default:
                        text[at] = static_cast<char>(random() % 256);
                        break;
                }
            }
        } else {
            text = "{";
            const int parts = static_cast<int>(random() % 12);
            for (int p = 0; p < parts; ++p) text += pieces[random() % pieces.size()];
            if (random() % 2) text += "}";
        }
        bool took = false;
        ExpectAgreesWithTheLibrary(text, &took);
        taken += took ? 1 : 0;
        if (HasFailure()) return;
    }
    EXPECT_GT(taken, 0);  // some were plain enough to be taken
}

}  // namespace
}  // namespace LocalBackendTest

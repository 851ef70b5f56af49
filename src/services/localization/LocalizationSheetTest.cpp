#include "services/localization/LocalizationSheet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "services/localization/SheetRows.h"
#include "services/localization/WhiteSpace.h"

namespace Brevanto::Localization {
namespace {

using Engine::Device::SystemLanguage;
using L = SystemLanguage;

struct Expect {
    L language;
    std::string key;
    std::optional<std::string> text;  // nothing: the lookup does not find
    LocalizationSheet::Lookup lookup = LocalizationSheet::Lookup::Found;
};

struct SheetCase {
    const char* name;
    std::string text;
    RowBreaks breaks;
    char separator;
    std::vector<Expect> expects;
    std::vector<std::string> errors;
};

constexpr auto kNoKey = LocalizationSheet::Lookup::MissingKey;
constexpr auto kNoLanguage = LocalizationSheet::Lookup::MissingLanguage;

class SheetParsing : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetParsing, StoresTheExpectedTexts) {
    const SheetCase& c = GetParam();
    LocalizationSheet sheet;
    std::vector<std::string> errors;
    sheet.Parse(c.text, c.breaks, c.separator, [&](const std::string& e) { errors.push_back(e); });
    EXPECT_EQ(errors, c.errors);
    for (const Expect& e : c.expects) {
        std::string_view found;
        const auto lookup = sheet.Find(e.language, e.key, &found);
        if (e.text) {
            EXPECT_EQ(lookup, LocalizationSheet::Lookup::Found) << e.key;
            EXPECT_EQ(std::string(found), *e.text) << e.key;
        } else {
            EXPECT_EQ(lookup, e.lookup) << e.key << " in " << Engine::Device::SystemLanguageName(e.language);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetParsing,
    ::testing::Values(SheetCase{"Tabs",
                                "Key\tEnglish\tRussian\nhello\tHello\tПривет\nbye\tBye\tПока",
                                RowBreaks::LineFeed,
                                '\t',
                                {{L::English, "hello", "Hello"},
                                 {L::Russian, "bye", "Пока"},
                                 {L::German, "hello", {}, kNoLanguage}},
                                {}},
                      SheetCase{"CommasAndNoQuoting",
                                "Key,English,French\n\"q\",\"a, b\",x\n",
                                RowBreaks::AnyLineEnd,
                                ',',
                                // every comma ends a cell; quotes are text
                                {{L::English, "\"q\"", "\"a"}, {L::French, "\"q\"", " b\""}},
                                {}},
                      SheetCase{"MissingAndEmptyCells",
                                "Key,English,Russian,German\nshort,Only English\nempty,,Пусто,\n",
                                RowBreaks::AnyLineEnd,
                                ',',
                                {{L::English, "short", "Only English"},
                                 {L::Russian, "short", {}, kNoKey},
                                 {L::English, "empty", {}, kNoKey},
                                 {L::Russian, "empty", "Пусто"},
                                 // German only ever got an empty cell: its table exists, without texts
                                 {L::German, "empty", {}, kNoKey}},
                                {}},
                      SheetCase{"ShortRowsCreateNoTableForLaterColumns",
                                "Key,English,Russian\na,A\n",
                                RowBreaks::AnyLineEnd,
                                ',',
                                {{L::Russian, "a", {}, kNoLanguage}},
                                {}},
                      SheetCase{"ExtraCellsBeyondTheHeaderAreIgnored",
                                "Key,English\na,A,extra,more\n",
                                RowBreaks::AnyLineEnd,
                                ',',
                                {{L::English, "a", "A"}},
                                {}},
                      SheetCase{"HeaderCellsAreTrimmedAndNoBreakSpacesCount",
                                "Key, English ,Russian\xC2\xA0\na,A,Б\n",
                                RowBreaks::AnyLineEnd,
                                ',',
                                {{L::English, "a", "A"}, {L::Russian, "a", "Б"}},
                                {}},
                      SheetCase{"UnknownLanguageIsAnErrorPerDataRow",
                                "Key,english,English\na,x,A\nb,y,B\nc\n",
                                RowBreaks::AnyLineEnd,
                                ',',
                                {{L::English, "a", "A"}, {L::English, "b", "B"}},
                                {"Cannot parse language english", "Cannot parse language english"}},
                      SheetCase{"FirstTextWinsAndEmptyCellsLetLaterTextsIn",
                                "Key,English,Russian\nk,first,\nk,second,второй\n",
                                RowBreaks::AnyLineEnd,
                                ',',
                                {{L::English, "k", "first"}, {L::Russian, "k", "второй"}},
                                {}},
                      SheetCase{"KeysAreTrimmedTextsAreNot",
                                "Key,English\n  spaced\t, keep me \n",
                                RowBreaks::AnyLineEnd,
                                ',',
                                {{L::English, "spaced", " keep me "}},
                                {}},
                      SheetCase{"PackagedCrLfLeavesNoCarriageReturnInTexts",
                                "Key,English\r\na,A\r\nb,B\r\n",
                                RowBreaks::LineFeed,
                                ',',
                                {{L::English, "a", "A"}, {L::English, "b", "B"}},
                                {}},
                      SheetCase{"CacheLinesEndAtAnyLineEnd",
                                "Key,English\ra,A\r\nb,B\nc,C",
                                RowBreaks::AnyLineEnd,
                                ',',
                                {{L::English, "a", "A"}, {L::English, "b", "B"}, {L::English, "c", "C"}},
                                {}},
                      SheetCase{"ALoneCarriageReturnInsideAPackagedRowStays",
                                "Key,English,Russian\na,line\rbreak,Б\n",
                                RowBreaks::LineFeed,
                                ',',
                                {{L::English, "a", "line\rbreak"}},
                                {}},
                      SheetCase{"NoRowsAtAll", "", RowBreaks::AnyLineEnd, ',', {}, {"Invalid google sheet!"}},
                      SheetCase{"HeaderOnly",
                                "Key,English",
                                RowBreaks::AnyLineEnd,
                                ',',
                                {{L::English, "Key", {}, kNoLanguage}},
                                {}}),
    [](const ::testing::TestParamInfo<SheetCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(LocalizationSheet, LaterSheetsOnlyAddMissingTexts) {
    LocalizationSheet sheet;
    sheet.Parse("Key,English\nold,Old text\n", RowBreaks::AnyLineEnd, ',');
    sheet.Parse("Key,English,German\nold,Changed\nnew,New\nold,,Alt\n", RowBreaks::AnyLineEnd, ',');
    std::string_view text;
    ASSERT_EQ(sheet.Find(L::English, "old", &text), LocalizationSheet::Lookup::Found);
    EXPECT_EQ(text, "Old text");
    ASSERT_EQ(sheet.Find(L::English, "new", &text), LocalizationSheet::Lookup::Found);
    EXPECT_EQ(text, "New");
    ASSERT_EQ(sheet.Find(L::German, "old", &text), LocalizationSheet::Lookup::Found);
    EXPECT_EQ(text, "Alt");
    EXPECT_EQ(sheet.KeyCount(), 2u);
}

TEST(LocalizationSheet, TextsOutliveTheCallersBuffer) {
    LocalizationSheet sheet;
    {
        std::string text = "Key\tEnglish\n";
        for (int i = 0; i < 200; ++i)
            text += "key" + std::to_string(i) + "\ttext number " + std::to_string(i) + "\n";
        sheet.Parse(text, RowBreaks::LineFeed, '\t');
        text.assign(text.size(), 'x');
    }
    std::string_view found;
    ASSERT_EQ(sheet.Find(L::English, "key199", &found), LocalizationSheet::Lookup::Found);
    EXPECT_EQ(found, "text number 199");
}

TEST(LocalizationSheet, NamesAnyLanguageTellsSheetsFromOtherAnswers) {
    struct Row {
        const char* text;
        char separator;
        bool sheet;
    };
    const Row rows[] = {
        {"Key\tEnglish\na\tA", '\t', true},
        {"Key,Russian\r\n", ',', true},
        {"English\tGerman", '\t', true},  // the first column is the key column: German counts
        {"English", '\t', false},
        {"<!DOCTYPE html><html><body>Error 404</body></html>", ',', false},
        {"Key,English", '\t', false},  // wrong separator: one cell
        {"", ',', false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(LocalizationSheet::NamesAnyLanguage(row.text, RowBreaks::AnyLineEnd, row.separator),
                  row.sheet)
            << row.text;
    }
}

TEST(WhiteSpace, TrimsAsciiAndUnicodeSpacesOnly) {
    EXPECT_EQ(TrimWhiteSpace("  a b \t\r\n"), "a b");
    EXPECT_EQ(TrimWhiteSpace("\xC2\xA0key\xE3\x80\x80"), "key");  // no-break and ideographic space
    EXPECT_EQ(TrimWhiteSpace("\xE2\x80\x83"), "");                // em space alone
    EXPECT_EQ(TrimWhiteSpace("ключ "), "ключ");                   // Cyrillic ends are not spaces
    EXPECT_EQ(TrimWhiteSpace("\xC2"), "\xC2");                    // a cut-off character stays
    EXPECT_EQ(TrimWhiteSpace(""), "");
}

TEST(SheetRows, SplitsLikeTheTwoReaders) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(SplitRows("a\r\nb\n", RowBreaks::LineFeed), (V{"a\r", "b", ""}));
    EXPECT_EQ(SplitRows("a\r\nb\n", RowBreaks::AnyLineEnd), (V{"a", "b"}));
    EXPECT_EQ(SplitRows("a\r\rb", RowBreaks::AnyLineEnd), (V{"a", "", "b"}));
    EXPECT_EQ(SplitRows("", RowBreaks::AnyLineEnd), V{});
    EXPECT_EQ(SplitRows("", RowBreaks::LineFeed), (V{""}));
}

}  // namespace
}  // namespace Brevanto::Localization

namespace Brevanto::Localization {
namespace {

using L = Engine::Device::SystemLanguage;

// The packaged sheet holds every key the system's code asks for, in each of its languages.
TEST(PackagedSheet, HasEveryKeyTheSystemUsesInEachLanguage) {
    std::ifstream in(std::string(BREVANTO_ASSETS_DIR) + "/localization.csv", std::ios::binary);
    ASSERT_TRUE(in);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LocalizationSheet sheet;
    std::vector<std::string> errors;
    sheet.Parse(text, RowBreaks::LineFeed, '\t', [&](const std::string& e) { errors.push_back(e); });
    EXPECT_TRUE(errors.empty());
    const char* keys[] = {"generic_error",
                          "#thanks",
                          "#too_short",
                          "#yes",
                          "#cancel",
                          "#days",
                          "#hours",
                          "#minutes",
                          "#seconds",
                          "#ago",
                          "#enter_name",
                          "#online",
                          "#offline",
                          "#saved",
                          "#login",
                          "#logout",
                          "#link_account",
                          "#unlink_account",
                          "connecting",
                          "connection_lost",
                          "#AccountNotFound",
                          "#ServiceUnavailable",
                          "#UnknownError",
                          "#Timeout",
                          "#NewAccountCreated",
                          "daily_quest_notification_msg",
                          "daily_quest_notification_desc",
                          "fortune_wheel_notification",
                          "fortune_wheel_notification_message"};
    const L languages[] = {L::English, L::Russian, L::German, L::Spanish, L::French, L::Portuguese};
    for (const char* key : keys) {
        for (L language : languages) {
            std::string_view found;
            EXPECT_EQ(sheet.Find(language, key, &found), LocalizationSheet::Lookup::Found)
                << key << " in " << Engine::Device::SystemLanguageName(language);
        }
    }
    for (const char* counted : {"#days", "#hours", "#minutes", "#seconds"}) {
        std::string_view found;
        sheet.Find(L::English, counted, &found);
        EXPECT_NE(found.find("{0}"), std::string_view::npos) << counted;
    }
}

}  // namespace
}  // namespace Brevanto::Localization

#pragma once
// The texts of the localization sheet, by language and key. A sheet is a table: the header row
// names one language per column (from the second column on), every further row holds a key in
// its first cell and that key's text in each language. Cells are separated by one character
// (tab or comma) with no quoting.
//
// Texts are only ever added: the first text met for a key and language stays, across rows and
// across sheets parsed later. The parsed text is kept and the tables point into it, so a sheet
// of thousands of rows costs one copy of its text and no allocation per cell.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/device/SystemLanguage.h"
#include "services/localization/SheetRows.h"

namespace Brevanto::Localization {

class LocalizationSheet {
public:
    using Language = Engine::Device::SystemLanguage;
    using ErrorSink = std::function<void(const std::string& message)>;

    enum class Lookup {
        Found,
        MissingKey,       // the language has a table, without this key
        MissingLanguage,  // no table for the language
    };

    // Adds the texts of `text`. Errors ("Invalid google sheet!" for no rows at all, "Cannot parse
    // language " + header cell for each data cell under a header that names no language) go to
    // onError when given.
    void Parse(std::string text, RowBreaks breaks, char separator, const ErrorSink& onError = {});

    // Whether the header row of `text` names at least one language: what a real sheet has and
    // an error page or a cut-off answer does not.
    static bool NamesAnyLanguage(std::string_view text, RowBreaks breaks, char separator);

    // `key` as stored (already trimmed). On Found, *text receives the text, valid as long as
    // the sheet lives.
    Lookup Find(Language language, std::string_view key, std::string_view* text) const;

    bool HasLanguage(Language language) const;
    // Keys with at least one text.
    std::size_t KeyCount() const { return keys_.size(); }

private:
    struct Table {
        bool present = false;
        std::vector<std::string_view> texts;  // by key id; empty: no text
    };
    static constexpr int LANGUAGE_COUNT = Engine::Device::SYSTEM_LANGUAGE_COUNT;

    std::uint32_t KeyId(std::string_view key);

    // Keys are kept apart from the texts, so a lookup touches only the key table's memory.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::deque<std::string> sources_;  // every parsed text that holds a stored text
    std::unordered_map<std::string, std::uint32_t, KeyHash, std::equal_to<>> keys_;
    std::array<Table, LANGUAGE_COUNT> tables_;
};

}  // namespace Brevanto::Localization

#pragma once
// The languages a device can report, with the numbers and names the system stores and shows
// (localization sheets name their columns with these names).

#include <optional>
#include <string_view>

namespace Engine::Device {

enum class SystemLanguage : int {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};
// The numbers are the stored form: they must never move.
static_assert(static_cast<int>(SystemLanguage::English) == 10);
static_assert(static_cast<int>(SystemLanguage::Russian) == 30);

constexpr int SYSTEM_LANGUAGE_COUNT = 43;

// The name ("English", "SerboCroatian"); "Unknown" for a number outside the table.
const char* SystemLanguageName(SystemLanguage language);
// Exact, case-sensitive match of a name; nothing for any other text.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);

// The language of a POSIX locale name ("ru_RU.UTF-8", "pt_BR", "zh_TW", "sr_RS@latin") or a
// BCP 47 tag ("zh-Hant-HK"). "C" and "POSIX" are English (their messages are); a language
// outside the table is Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);

// The process's message language, from LC_ALL, else LC_MESSAGES, else LANG (the first that is
// set and not empty); English when none is.
SystemLanguage DetectSystemLanguage();

}  // namespace Engine::Device

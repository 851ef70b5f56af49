#include "platform/device/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace Engine::Device {
namespace {

constexpr const char* NAMES[SYSTEM_LANGUAGE_COUNT] = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};

struct Code {
    const char* iso;
    SystemLanguage language;
};

// ISO 639 codes, including the retired ones older systems still report (iw, in).
constexpr Code CODES[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Chinese: the script decides; without one, the region (Taiwan, Hong Kong and Macau write
// traditional characters); without either, plain Chinese.
SystemLanguage ChineseVariant(const std::string& rest) {
    if (rest.find("hant") != std::string::npos) return SystemLanguage::ChineseTraditional;
    if (rest.find("hans") != std::string::npos) return SystemLanguage::ChineseSimplified;
    for (const char* region : {"tw", "hk", "mo"}) {
        if (rest.find(region) != std::string::npos) return SystemLanguage::ChineseTraditional;
    }
    for (const char* region : {"cn", "sg"}) {
        if (rest.find(region) != std::string::npos) return SystemLanguage::ChineseSimplified;
    }
    return SystemLanguage::Chinese;
}

}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
    int index = static_cast<int>(language);
    if (index < 0 || index >= SYSTEM_LANGUAGE_COUNT) return "Unknown";
    return NAMES[index];
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
    for (int i = 0; i < SYSTEM_LANGUAGE_COUNT; ++i) {
        if (name == NAMES[i]) return static_cast<SystemLanguage>(i);
    }
    return std::nullopt;
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
    std::string text = Lower(locale);
    if (text == "c" || text == "posix" || text.starts_with("c.")) return SystemLanguage::English;
    std::size_t end = text.find_first_of("_-.@");
    std::string language = text.substr(0, end);
    std::string rest = end == std::string::npos ? "" : text.substr(end);
    if (language == "zh") return ChineseVariant(rest);
    for (const Code& code : CODES) {
        if (language == code.iso) return code.language;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage DetectSystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') return LanguageFromLocale(value);
    }
    return SystemLanguage::English;
}

}  // namespace Engine::Device

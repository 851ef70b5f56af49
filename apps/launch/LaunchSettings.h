#pragma once
// What an application is started with beyond its command line: which back-end it talks to, the
// web-site link cipher and the player's consent to the privacy policy given at launch. Each
// setting comes from the first of these that gives it:
//
//   the command line (--title-id, --accept-privacy-policy)
//   the environment      PAINTBALL_TITLE_ID, PAINTBALL_LINK_PASSWORD, PAINTBALL_LINK_SALT (the
//                        game's names; an application may name its own, see Variables),
//                        BREVANTO_ACCEPT_PRIVACY_POLICY=1
//   <data dir>/settings.json   {"titleId": "...", "linkPassword": "...", "linkSalt": "...",
//                               "acceptPrivacyPolicy": true}
//
// With no title id the application starts its own local back-end (title id "LOCAL"). The salt is 13
// bytes written as 26 hex digits. The link secrets are read from settings.json only when that
// file is private to its owner (no group or other permissions); they are never logged.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/SecurityUtil.h"

namespace Launch {

struct LaunchSettings {
    static constexpr const char* SETTINGS_FILE_NAME = "settings.json";
    static constexpr const char* TITLE_ID_VARIABLE = "PAINTBALL_TITLE_ID";
    static constexpr const char* LINK_PASSWORD_VARIABLE = "PAINTBALL_LINK_PASSWORD";
    static constexpr const char* LINK_SALT_VARIABLE = "PAINTBALL_LINK_SALT";
    static constexpr const char* LOCAL_TITLE_ID = "LOCAL";
    static constexpr const char* ACCEPT_PRIVACY_POLICY_VARIABLE = "BREVANTO_ACCEPT_PRIVACY_POLICY";
    static constexpr const char* ACCEPT_PRIVACY_POLICY_KEY = "acceptPrivacyPolicy";

    // Empty: the in-process local back-end.
    std::string titleId;
    // Set when both link secrets were given and well formed.
    std::optional<Brevanto::Core::SecurityUtil::Settings> linkCipher;
    // The player accepted the privacy policy and the terms before the start, and where that
    // came from (the flag, the variable or the settings file).
    bool acceptPrivacyPolicy = false;
    std::string acceptPrivacyPolicySource;
    // Why a setting was left out (for the log; secrets never appear here).
    std::vector<std::string> warnings;

    bool UsesLocalBackend() const { return titleId.empty(); }

    // Reads the variable of that name; null when it is not set.
    using Environment = std::function<const char*(const char* name)>;

    // Resolves the settings. False, with the reason in `error`, for a title id that is not
    // letters and digits, or a settings file that exists but cannot be read as a JSON object (or
    // whose "acceptPrivacyPolicy" is not true or false). The variable accepts only "1".
    // The environment variables of the title id and the link secrets; each application may name
    // its own (the game's are the defaults). The consent variable is the same for all.
    struct Variables {
        const char* titleId = TITLE_ID_VARIABLE;
        const char* linkPassword = LINK_PASSWORD_VARIABLE;
        const char* linkSalt = LINK_SALT_VARIABLE;
    };

    static bool Resolve(const std::string& titleIdFlag, const std::filesystem::path& dataDir,
                        const Environment& environment, LaunchSettings& settings, std::string& error,
                        bool acceptPrivacyPolicyFlag = false);
    static bool Resolve(const std::string& titleIdFlag, const std::filesystem::path& dataDir,
                        const Environment& environment, LaunchSettings& settings, std::string& error,
                        bool acceptPrivacyPolicyFlag, const Variables& variables);

    // 26 hex digits into the 13 salt bytes; false for anything else.
    using Salt = std::array<std::uint8_t, Brevanto::Core::SecurityUtil::SALT_SIZE>;
    static bool ParseSalt(const std::string& hex, Salt& salt);
};

}  // namespace Launch

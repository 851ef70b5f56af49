/*
 * Merges the command line, the environment and the settings file into one LaunchSettings. The file
 * is read and checked first, so a malformed one fails the call even when a flag or variable would
 * have won. A bad title id also fails it, while trouble with the link secrets only adds a warning
 * and leaves the cipher unset. Consent, title id and secrets are then settled in that order, each
 * by its own rule of precedence.
 */
#include "LaunchSettings.h"

#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/json/JsonParse.h"
#include "platform/playfab/Settings.h"

namespace Launch {
namespace {

// The file's values before any precedence is applied. Empty strings stand for absent fields, and
// `privateToOwner` stays false when there is no file.
struct FileSettings {
    std::string titleId;
    std::string linkPassword;
    std::string linkSalt;
    bool acceptPrivacyPolicy = false;
    bool privateToOwner = false;
};

// A string field of the settings object; absent is empty, another type is an error.
bool ReadField(const nlohmann::json& object, const char* key, std::string& value, std::string& error) {
    auto found = object.find(key);
    // A null counts as absent too. `value` is left untouched, so it keeps the empty default of
    // FileSettings.
    if (found == object.end() || found->is_null()) return true;
    if (!found->is_string()) {
        error = std::string("\"") + key + "\" must be a string";
        return false;
    }
    value = found->get<std::string>();
    return true;
}

bool ReadSettingsFile(const std::filesystem::path& file, FileSettings& settings, std::string& error) {
    std::error_code ec;
    // Having no settings file is normal: the defaults stand and the call succeeds.
    if (!std::filesystem::exists(file, ec)) return true;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json object = Engine::Json::TryParse(text.str());
    // Text that does not parse is caught by the first test; [1,2] parses, but the second test
    // refuses it.
    if (object.is_discarded() || !object.is_object()) {
        error = file.string() + " is not a JSON object";
        return false;
    }
    std::string fieldError;
    // The chain stops at the first bad field, so `fieldError` describes that one. ReadField knows
    // only the key, hence the file name is added here.
    if (!ReadField(object, "titleId", settings.titleId, fieldError) ||
        !ReadField(object, "linkPassword", settings.linkPassword, fieldError) ||
        !ReadField(object, "linkSalt", settings.linkSalt, fieldError)) {
        error = file.string() + ": " + fieldError;
        return false;
    }
    if (auto found = object.find(LaunchSettings::ACCEPT_PRIVACY_POLICY_KEY);
        found != object.end() && !found->is_null()) {
        // Consent is given knowingly: only a real true counts, anything else is a mistake to report.
        if (!found->is_boolean()) {
            error = file.string() + ": \"" + LaunchSettings::ACCEPT_PRIVACY_POLICY_KEY +
                    "\" must be true or false";
            return false;
        }
        settings.acceptPrivacyPolicy = found->get<bool>();
    }
    struct stat info {};
    // Mode 0600 has no group or other bits, so the mask gives 0 and the file is private; 0644
    // leaves 044 and is not. A failing stat counts as not private.
    settings.privateToOwner = ::stat(file.c_str(), &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
    return true;
}

// Unset and empty variables both become an empty string, which is why an empty variable lets the
// next source decide. An empty `environment` function reads as nothing set.
std::string Variable(const LaunchSettings::Environment& environment, const char* name) {
    const char* value = environment ? environment(name) : nullptr;
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

bool LaunchSettings::ParseSalt(const std::string& hex, Salt& salt) {
    // This check also keeps the index 2 * i + 1 below within the text.
    if (hex.size() != salt.size() * 2) return false;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Decoded into a local first, so the caller's salt is unchanged when a later digit is bad.
    Salt parsed{};
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        const int high = digit(hex[2 * i]);
        const int low = digit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        // Two digits of at most 15 give at most 255, which fits the byte: "0c" is 0 * 16 + 12 =
        // 12.
        parsed[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    salt = parsed;
    return true;
}

bool LaunchSettings::Resolve(const std::string& titleIdFlag, const std::filesystem::path& dataDir,
                             const Environment& environment, LaunchSettings& settings, std::string& error,
                             bool acceptPrivacyPolicyFlag) {
    return Resolve(titleIdFlag, dataDir, environment, settings, error, acceptPrivacyPolicyFlag, Variables{});
}

bool LaunchSettings::Resolve(const std::string& titleIdFlag, const std::filesystem::path& dataDir,
                             const Environment& environment, LaunchSettings& settings, std::string& error,
                             bool acceptPrivacyPolicyFlag, const Variables& variables) {
    // Clears what an earlier call left, such as warnings or a cipher. On a later failure the
    // object may already hold consent and warnings, so its contents count only when the result is
    // true.
    settings = LaunchSettings{};
    FileSettings file;
    const std::filesystem::path filePath = dataDir / SETTINGS_FILE_NAME;
    if (!ReadSettingsFile(filePath, file, error)) return false;

    // Consent at launch: the flag, then the variable (exactly "1"), then the file.
    const std::string consentVariable = Variable(environment, ACCEPT_PRIVACY_POLICY_VARIABLE);
    if (acceptPrivacyPolicyFlag) {
        settings.acceptPrivacyPolicy = true;
        settings.acceptPrivacyPolicySource = "--accept-privacy-policy";
    } else if (consentVariable == "1") {
        settings.acceptPrivacyPolicy = true;
        settings.acceptPrivacyPolicySource = ACCEPT_PRIVACY_POLICY_VARIABLE;
    } else if (file.acceptPrivacyPolicy) {
        settings.acceptPrivacyPolicy = true;
        settings.acceptPrivacyPolicySource = filePath.string();
    }
    // Checked apart from the chain above: with the flag given and the variable set to "true",
    // consent is accepted and this warning is still added.
    if (!consentVariable.empty() && consentVariable != "1")
        settings.warnings.push_back(std::string(ACCEPT_PRIVACY_POLICY_VARIABLE) +
                                    " is ignored: only the value 1 accepts the privacy policy");

    // Title id: flag, then environment, then file.
    std::string source = "--title-id";
    std::string titleId = titleIdFlag;
    // `source` moves along with each fallback. It is read only for a non-empty id, so it then
    // names the place that id came from.
    if (titleId.empty()) {
        titleId = Variable(environment, variables.titleId);
        source = variables.titleId;
    }
    if (titleId.empty()) {
        titleId = file.titleId;
        source = filePath.string();
    }
    // Validation follows the choice: a malformed flag is an error, not a reason to try the
    // variable. An empty id skips the check, as it selects the local back-end.
    if (!titleId.empty() && !Engine::PlayFab::Settings::IsValidTitleId(titleId)) {
        error = "invalid title id \"" + titleId + "\" (from " + source +
                "): a title id is made of letters and digits only";
        return false;
    }
    settings.titleId = titleId;

    // Link secrets: the environment as a pair, else the file as a pair.
    std::string password = Variable(environment, variables.linkPassword);
    std::string saltText = Variable(environment, variables.linkSalt);
    std::string secretSource = std::string(variables.linkPassword) + "/" + variables.linkSalt;
    // The file is consulted only when both variables are empty. A password from the environment is
    // not completed with the file's salt; it ends in the "needs both" warning below.
    if (password.empty() && saltText.empty() && (!file.linkPassword.empty() || !file.linkSalt.empty())) {
        if (file.privateToOwner) {
            password = file.linkPassword;
            saltText = file.linkSalt;
            secretSource = filePath.string();
        } else {
            settings.warnings.push_back("the link secrets in " + filePath.string() +
                                        " are ignored: the file must be private to its owner (chmod 600)");
        }
    }
    // Also reached when the file's secrets were just ignored, in which case both warnings are
    // listed.
    if (password.empty() && saltText.empty()) {
        settings.warnings.push_back("no link secrets are set (" + std::string(variables.linkPassword) + ", " +
                                    variables.linkSalt + "): the web-site link is unavailable");
        return true;
    }
    Brevanto::Core::SecurityUtil::Settings cipher;
    if (password.empty() || saltText.empty()) {
        settings.warnings.push_back("the link cipher needs both a password and a salt (" + secretSource +
                                    "): the web-site link is unavailable");
        return true;
    }
    // The warning names the source and the wanted length but leaves out the salt text, because
    // warnings go to the log.
    if (!ParseSalt(saltText, cipher.salt)) {
        settings.warnings.push_back("the link salt (" + secretSource + ") must be " +
                                    std::to_string(cipher.salt.size() * 2) +
                                    " hex digits: the web-site link is unavailable");
        return true;
    }
    cipher.key = password;
    // Assigned only after both checks passed, so a present cipher has a non-empty key and a fully
    // decoded salt.
    settings.linkCipher = cipher;
    return true;
}

}  // namespace Launch

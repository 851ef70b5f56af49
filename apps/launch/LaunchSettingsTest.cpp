/*
 * Checks the settings resolver and the path helpers against real files in temporary folders. The
 * fixture stands in for the environment with a map, writes settings.json on demand and keeps the
 * latest result and error in members that the tests inspect. The tables run their rows through one
 * folder, so each row sets up its own state first. The consent test works without the fixture,
 * because it must pass the consent flag and sometimes have no file at all.
 */
#include "LaunchSettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "AppPaths.h"
#include "tests/support/TempDir.h"

namespace Launch {
namespace {

namespace fs = std::filesystem;

// The tests search the warnings for this text to prove that it does not leak, so it must not occur
// in any ordinary message.
constexpr const char* PASSWORD = "s3cret-pass-1234";
// 26 digits for 13 bytes, each byte equal to its index, so a byte decoded into the wrong place is
// noticeable.
constexpr const char* SALT_HEX = "000102030405060708090a0b0c";

// GoogleTest builds a new fixture for each test, so nothing carries over between tests; within one
// test the folder, the file and `env_` persist from call to call.
class LaunchSettingsTest : public ::testing::Test {
protected:
    void WriteSettingsFile(const std::string& text,
                           fs::perms permissions = fs::perms::owner_read | fs::perms::owner_write) {
        const fs::path file = dir_ / LaunchSettings::SETTINGS_FILE_NAME;
        // The temporary stream is destroyed at the end of the statement, so the text is on file
        // before Resolve reads it. Truncation drops the text of an earlier row.
        std::ofstream(file, std::ios::trunc) << text;
        // Set explicitly, since a new file's mode depends on the umask and a rewritten file keeps
        // its former one. The default is 0600, which lets the file's link secrets count.
        fs::permissions(file, permissions);
    }

    // With the game's variable names unless `variables` names others.
    bool Resolve(const std::string& flag = {}, const LaunchSettings::Variables& variables = {}) {
        // Resolve writes the error only on failure, so an old message would otherwise survive a
        // successful call. It resets `settings_` itself.
        error_.clear();
        return LaunchSettings::Resolve(
            flag, dir_,
            [this](const char* name) -> const char* {
                // A missing name gives null, as for an unset variable. The returned pointer stays
                // valid because `env_` does not change during the call.
                auto found = env_.find(name);
                return found == env_.end() ? nullptr : found->second.c_str();
            },
            settings_, error_, false, variables);
    }

    // One string lets a test search all warnings at once, whatever their number or order.
    std::string AllWarnings() const {
        std::string all;
        for (const std::string& warning : settings_.warnings) all += warning + "\n";
        return all;
    }

    ::Test::TempDir dirHolder_{"paintball-settings"};
    // Must stay below `dirHolder_`: members are initialised in declaration order, and this one
    // reads the holder's path.
    fs::path dir_ = dirHolder_.Path();
    std::map<std::string, std::string> env_;
    LaunchSettings settings_;
    std::string error_;
};

TEST_F(LaunchSettingsTest, NoTitleIdAnywhereMeansTheLocalBackend) {
    // No flag, no variables and no file: absence everywhere is a valid start, not an error.
    ASSERT_TRUE(Resolve()) << error_;
    EXPECT_TRUE(settings_.UsesLocalBackend());
    EXPECT_FALSE(settings_.linkCipher.has_value());
}

TEST_F(LaunchSettingsTest, TitleIdTakesTheFlagThenTheEnvironmentThenTheFile) {
    struct Case {
        const char* flag;
        // Null leaves the variable out of the map, while "" sets it to an empty value; both must
        // fall through to the file.
        const char* env;
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {"FLAG1", "ENV1", "FILE1", "FLAG1"},
        {"", "ENV1", "FILE1", "ENV1"},
        {"", "", "FILE1", "FILE1"},  // an empty variable counts as unset
        {"", nullptr, "FILE1", "FILE1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("flag=") + c.flag + " env=" + (c.env ? c.env : "(unset)"));
        env_.clear();
        if (c.env) env_[LaunchSettings::TITLE_ID_VARIABLE] = c.env;
        // The raw string ends with the opening quote of the value, so FILE1 gives
        // {"titleId":"FILE1"}.
        WriteSettingsFile(std::string(R"({"titleId":")") + c.file + "\"}");
        ASSERT_TRUE(Resolve(c.flag)) << error_;
        EXPECT_EQ(settings_.titleId, c.expected);
        EXPECT_FALSE(settings_.UsesLocalBackend());
    }
}

TEST_F(LaunchSettingsTest, AnApplicationReadsItsOwnVariablesAndNotTheGames) {
    // Filled in declaration order: title id, password, salt.
    const LaunchSettings::Variables mine{"DEMO_TITLE", "DEMO_PASSWORD", "DEMO_SALT"};
    auto resolve = [&] { return Resolve("", mine); };
    // All three game variables hold usable values, so a resolver that still read them would report
    // GAME1 and a cipher.
    env_ = {{LaunchSettings::TITLE_ID_VARIABLE, "GAME1"},
            {LaunchSettings::LINK_PASSWORD_VARIABLE, PASSWORD},
            {LaunchSettings::LINK_SALT_VARIABLE, SALT_HEX}};
    ASSERT_TRUE(resolve()) << error_;
    EXPECT_TRUE(settings_.UsesLocalBackend());
    EXPECT_FALSE(settings_.linkCipher.has_value());

    // A bad id makes the resolver name its source, which shows that the message uses the
    // application's variable name and not the game's.
    env_ = {{"DEMO_TITLE", "bad id"}};
    EXPECT_FALSE(resolve());
    EXPECT_NE(error_.find("DEMO_TITLE"), std::string::npos) << error_;

    env_ = {{"DEMO_TITLE", "DEMO1"}, {"DEMO_PASSWORD", PASSWORD}, {"DEMO_SALT", SALT_HEX}};
    ASSERT_TRUE(resolve()) << error_;
    EXPECT_EQ(settings_.titleId, "DEMO1");
    EXPECT_TRUE(settings_.linkCipher.has_value());
}

TEST_F(LaunchSettingsTest, TitleIdThatIsNotLettersAndDigitsIsRefusedNamingItsSource) {
    struct Case {
        const char* flag;
        const char* env;
        const char* file;
        // Text the error must contain. For the file row the name is enough, since the message
        // holds the whole path, which ends in it.
        const char* source;
    };
    const Case cases[] = {
        {"bad id", "", "", "--title-id"},
        {"", "evil.example.com/", "", LaunchSettings::TITLE_ID_VARIABLE},
        {"", "", "A-B", LaunchSettings::SETTINGS_FILE_NAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        env_.clear();
        // An empty value counts as unset, so the flag row and the file row can set the variable
        // without hiding the source they test.
        env_[LaunchSettings::TITLE_ID_VARIABLE] = c.env;
        WriteSettingsFile(std::string(R"({"titleId":")") + c.file + "\"}");
        EXPECT_FALSE(Resolve(c.flag));
        EXPECT_NE(error_.find("invalid title id"), std::string::npos) << error_;
        EXPECT_NE(error_.find(c.source), std::string::npos) << error_;
    }
}

TEST_F(LaunchSettingsTest, UnreadableSettingsFileIsAClearError) {
    // One text for each way to fail: not JSON, JSON but not an object, and an object whose field
    // has the wrong type.
    const char* files[] = {"not json", "[1,2]", R"({"titleId": 12})"};
    for (const char* text : files) {
        SCOPED_TRACE(text);
        WriteSettingsFile(text);
        EXPECT_FALSE(Resolve());
        // Each of these errors starts with the file's path, so the player can tell what to
        // correct.
        EXPECT_NE(error_.find(LaunchSettings::SETTINGS_FILE_NAME), std::string::npos) << error_;
    }
}

TEST_F(LaunchSettingsTest, LinkCipherFromTheEnvironment) {
    env_[LaunchSettings::LINK_PASSWORD_VARIABLE] = PASSWORD;
    env_[LaunchSettings::LINK_SALT_VARIABLE] = SALT_HEX;
    ASSERT_TRUE(Resolve()) << error_;
    ASSERT_TRUE(settings_.linkCipher.has_value());
    EXPECT_EQ(settings_.linkCipher->key, PASSWORD);
    // The first and last bytes together show that the digits are decoded in order and to the end.
    EXPECT_EQ(settings_.linkCipher->salt[0], 0x00);
    EXPECT_EQ(settings_.linkCipher->salt[12], 0x0c);
}

TEST_F(LaunchSettingsTest, IncompleteOrMalformedSecretsLeaveTheLinkUnavailableWithoutShowingThem) {
    struct Case {
        const char* password;
        const char* salt;
    };
    // The first two rows stop at the test for a complete pair. The others reach ParseSalt: "0001"
    // has 4 digits instead of 26, and the last has the right length but starts with z.
    const Case cases[] = {
        {PASSWORD, nullptr},
        {nullptr, SALT_HEX},
        {PASSWORD, "0001"},                        // too short
        {PASSWORD, "zz6241b635e446ff84a806f771"},  // not hex
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.password ? "password " : "") + (c.salt ? c.salt : ""));
        env_.clear();
        if (c.password) env_[LaunchSettings::LINK_PASSWORD_VARIABLE] = c.password;
        if (c.salt) env_[LaunchSettings::LINK_SALT_VARIABLE] = c.salt;
        // Unusable secrets must not stop the start, so the call still succeeds; only the cipher is
        // missing.
        ASSERT_TRUE(Resolve()) << error_;
        EXPECT_FALSE(settings_.linkCipher.has_value());
        ASSERT_FALSE(settings_.warnings.empty());
        EXPECT_NE(AllWarnings().find("unavailable"), std::string::npos);
        // The warnings may name the variables but must not repeat the password.
        EXPECT_EQ(AllWarnings().find(PASSWORD), std::string::npos);
    }
}

TEST_F(LaunchSettingsTest, SecretsInTheSettingsFileNeedAFilePrivateToItsOwner) {
    const std::string text =
        std::string(R"({"linkPassword":")") + PASSWORD + R"(","linkSalt":")" + SALT_HEX + "\"}";
    // Mode 0600: no group or other bits, so the secrets are taken.
    WriteSettingsFile(text, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(Resolve()) << error_;
    ASSERT_TRUE(settings_.linkCipher.has_value());
    EXPECT_EQ(settings_.linkCipher->key, PASSWORD);

    // The same text with mode 0644. Only the permissions differ from the first half, so they alone
    // must explain the missing cipher.
    WriteSettingsFile(text, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    ASSERT_TRUE(Resolve()) << error_;
    EXPECT_FALSE(settings_.linkCipher.has_value());
    // Two warnings arise here, the ignored file and the absent secrets; this looks for the one
    // that tells the player how to fix it.
    EXPECT_NE(AllWarnings().find("chmod 600"), std::string::npos) << AllWarnings();
    EXPECT_EQ(AllWarnings().find(PASSWORD), std::string::npos);
}

TEST_F(LaunchSettingsTest, EnvironmentSecretsWinOverTheFile) {
    // The file is private and its secrets are well formed, so it would be used if the variables
    // were empty. Its salt runs backwards from 0c, so a first byte of 00 below can only come from
    // the environment.
    WriteSettingsFile(R"({"linkPassword":"from-the-file","linkSalt":"0c0b0a09080706050403020100"})");
    env_[LaunchSettings::LINK_PASSWORD_VARIABLE] = PASSWORD;
    env_[LaunchSettings::LINK_SALT_VARIABLE] = SALT_HEX;
    ASSERT_TRUE(Resolve()) << error_;
    ASSERT_TRUE(settings_.linkCipher.has_value());
    EXPECT_EQ(settings_.linkCipher->key, PASSWORD);
    EXPECT_EQ(settings_.linkCipher->salt[0], 0x00);
}

TEST(AppPathsTest, DataFolderIsCreatedAndMustBeWritable) {
    const ::Test::TempDir root("paintball-paths");
    std::string error;
    // Neither "a" nor "b" exists yet, so the parents must be created as well.
    EXPECT_TRUE(AppPaths::PrepareDataFolder(root / "a" / "b", error)) << error;
    EXPECT_TRUE(fs::is_directory(root / "a" / "b"));
    EXPECT_TRUE(fs::is_empty(root / "a" / "b"));  // the write test leaves nothing behind

    std::ofstream(root / "plain-file") << "x";
    // A plain file, a path below a plain file and an empty name. None relies on permission bits,
    // so the cases also fail as expected when the tests run as root.
    for (const fs::path& bad : {root / "plain-file", root / "plain-file" / "below", fs::path()}) {
        SCOPED_TRACE(bad.string());
        // Cleared so that a message left by the previous path cannot satisfy the check below.
        error.clear();
        EXPECT_FALSE(AppPaths::PrepareDataFolder(bad, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(AppPathsTest, FirstFolderWithSkipsMissingAndEmptyFolders) {
    const ::Test::TempDir root("paintball-find");
    fs::create_directories(root / "empty");
    fs::create_directories(root / "other");
    fs::create_directories(root / "full" / "nested");
    std::ofstream(root / "other" / "notes.txt") << "x";
    std::ofstream(root / "full" / "nested" / "Key.json") << "{}";
    // Each earlier folder fails differently: one is missing, one has no entries, one holds only a
    // .txt. The match lies in full/nested, yet the result must be `full`, the candidate that was
    // passed in.
    EXPECT_EQ(
        AppPaths::FirstFolderWith({root / "missing", root / "empty", root / "other", root / "full"}, ".json"),
        root / "full");
    EXPECT_TRUE(AppPaths::FirstFolderWith({root / "missing", root / "empty"}, ".json").empty());
}

TEST(AppPathsTest, ShippedTitleDataIsFoundFromTheBuildTree) {
    // Runs the real chain from the test's own executable, so it needs the shipped title data in
    // one of the candidate places.
    const fs::path found =
        AppPaths::FirstFolderWith(AppPaths::TitleDataCandidates(AppPaths::Executable()), ".json");
    // Stops here on an empty result, because the check below would then look for a relative path
    // in the working directory.
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(fs::exists(found / "ProgressTrackerConfig.json")) << found;
}

}  // namespace
}  // namespace Launch

namespace Launch {
namespace {

// Consent at launch: the flag, else the variable when it is exactly "1", else the file's true.
TEST(LaunchSettingsConsentTest, ConsentComesFromTheFlagTheVariableOrTheFileAndNothingElse) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("paintball-consent-" + std::to_string(::getpid()));
    struct Case {
        const char* name;
        bool flag;
        const char* variable;  // null: unset
        const char* file;      // null: no settings file
        // When false, only the error text is compared; the consent fields below are skipped.
        bool ok;
        bool accepted;
        const char* source;  // part of the source, or the error
        bool warned;
    };
    // In the last row the variable and the file both accept, so only the reported source shows
    // which one won.
    const Case cases[] = {
        {"nothing", false, nullptr, nullptr, true, false, "", false},
        {"the flag", true, nullptr, nullptr, true, true, "--accept-privacy-policy", false},
        {"the variable", false, "1", nullptr, true, true, "BREVANTO_ACCEPT_PRIVACY_POLICY", false},
        {"a variable that is not 1", false, "true", nullptr, true, false, "", true},
        {"an empty variable", false, "", nullptr, true, false, "", false},
        {"the file", false, nullptr, R"({"acceptPrivacyPolicy": true})", true, true, "settings.json", false},
        {"the file says false", false, nullptr, R"({"acceptPrivacyPolicy": false})", true, false, "", false},
        {"the file's value is not a flag", false, nullptr, R"({"acceptPrivacyPolicy": "yes"})", false, false,
         "\"acceptPrivacyPolicy\" must be true or false", false},
        {"the flag wins over the file", true, nullptr, R"({"acceptPrivacyPolicy": false})", true, true,
         "--accept-privacy-policy", false},
        {"the variable wins over the file", false, "1", R"({"acceptPrivacyPolicy": true})", true, true,
         "BREVANTO_ACCEPT_PRIVACY_POLICY", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each row with no settings file; otherwise a row without one would read the file
        // of the row before.
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.file != nullptr) std::ofstream(dir / LaunchSettings::SETTINGS_FILE_NAME) << c.file;
        LaunchSettings settings;
        std::string error;
        const bool ok = LaunchSettings::Resolve(
            "", dir,
            [&](const char* name) -> const char* {
                // Answers only for the consent variable. The title id and the link secrets read as
                // unset, so each successful row also carries the warning about missing link
                // secrets.
                return std::string(name) == LaunchSettings::ACCEPT_PRIVACY_POLICY_VARIABLE ? c.variable
                                                                                           : nullptr;
            },
            settings, error, c.flag);
        ASSERT_EQ(ok, c.ok) << error;
        if (!ok) {
            EXPECT_NE(error.find(c.source), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(settings.acceptPrivacyPolicy, c.accepted);
        EXPECT_NE(settings.acceptPrivacyPolicySource.find(c.source), std::string::npos)
            << settings.acceptPrivacyPolicySource;
        // Looks for the consent warning by its text, since the list is not empty even in rows that
        // expect none.
        bool warned = false;
        for (const std::string& warning : settings.warnings)
            if (warning.find("BREVANTO_ACCEPT_PRIVACY_POLICY is ignored") != std::string::npos) warned = true;
        // Compared both ways: a missing warning fails the row, and so does one that was not
        // expected.
        EXPECT_EQ(warned, c.warned);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace Launch

// The localization module through the application's real start-up: the local sheet (cache,
// then packaged text), the download against a loopback server, the language, lookups with
// their warnings, and formats. Real sockets: this executable also runs under ThreadSanitizer.

#include "services/localization/LocalizationManager.h"

#include <gtest/gtest.h>

// Settings and replies are written with designated initializers; members left out keep defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <string>
#include <vector>

#include "core/AppInstance.h"
#include "core/interfaces/ISerializator.h"
#include "promise/Promise.h"
#include "services/localization/CoreServicesFixture.h"
#include "services/network/NetworkManager.h"
#include "services/servertime/ServerTimeManager.h"
#include "services/storage/JsonSerializator.h"
#include "services/timer/FrameTimer.h"

namespace Brevanto::Localization::Testing {
namespace {

using Core::AppLanguage;
using Engine::Log::Level;
using Promises::PromiseState;

const std::string kPackaged =
    "Key\tEnglish\tRussian\n"
    "hello\tHello\tПривет\n"
    "only_english\tOnly English\t\n"
    "count\t{0} h\t{0} ч\n";

class LocalizationStartup : public CoreServicesFixture {
protected:
    LocalizationStartup() { WritePackagedSheet(kPackaged); }

    std::string SheetUrl(const std::string& path) const { return server_.Url(path); }
    void ServeSheet(const std::string& body, int status = 200) {
        server_.SetRoute("/sheet", ::Test::TestHttpServer::Reply{status, body});
    }

    ::Test::TestHttpServer server_;
};

TEST_F(LocalizationStartup, CoreModulesStartInOrderInsideCreate) {
    Configure({.url = SheetUrl("/sheet")});
    ServeSheet("Key\tEnglish\nnew_key\tNew\n");
    auto ready = Start();
    EXPECT_EQ(ready->CurrentState(), PromiseState::Resolved);

    const std::vector<Core::IModule*> modules = CoreServicesApp::Main().Modules();
    ASSERT_EQ(modules.size(), 5u);
    EXPECT_NE(dynamic_cast<FrameTimer::FrameTimer*>(modules[0]), nullptr);
    EXPECT_NE(dynamic_cast<LocalCacheManager::JsonSerializator*>(modules[1]), nullptr);
    EXPECT_NE(dynamic_cast<ServerTime::ServerTimeManager*>(modules[2]), nullptr);
    EXPECT_NE(dynamic_cast<LocalizationManager*>(modules[3]), nullptr);
    // Created as the localization module's dependency, after it, and started before it.
    EXPECT_NE(dynamic_cast<Network::NetworkManager*>(modules[4]), nullptr);

    // The module is up with the packaged texts before the download has answered.
    EXPECT_EQ(Local().GetText("hello"), "Hello");
    ASSERT_TRUE(FinishDownloads());
    EXPECT_EQ(Local().GetText("new_key"), "New");
    EXPECT_EQ(log_.Count(Level::Error), 0);
    EXPECT_EQ(log_.Count(Level::Exception), 0);
}

TEST_F(LocalizationStartup, ADownloadIsCachedAndOnlyAddsUntilTheNextStart) {
    Configure({.url = SheetUrl("/sheet")});
    const std::string published = "Key\tEnglish\nhello\tHello again\nnew_key\tNew\n";
    ServeSheet(published);
    Start();
    ASSERT_TRUE(FinishDownloads());
    EXPECT_EQ(ReadFile(CacheFile()), published);
    EXPECT_EQ(Local().GetText("hello"), "Hello");  // the first text met stays for this run
    EXPECT_EQ(Local().GetText("new_key"), "New");

    // The next start reads the cache first.
    CoreServicesApp::Unload();
    driver_.Step();
    ServeSheet("", 500);
    Start();
    ASSERT_TRUE(FinishDownloads());
    EXPECT_EQ(Local().GetText("hello"), "Hello again");
    EXPECT_EQ(Local().GetText("count"), "count");  // not in the cached sheet: the key itself
    EXPECT_EQ(ReadFile(CacheFile()), published);   // a failed download leaves the cache
}

struct BadDownload {
    const char* name;
    int status;
    std::string body;
};

class LocalizationBadDownload : public LocalizationStartup,
                                public ::testing::WithParamInterface<BadDownload> {};

TEST_P(LocalizationBadDownload, KeepsTheGoodCacheAndItsTexts) {
    const std::string good = "Key\tEnglish\nhello\tCached hello\n";
    WriteCachedSheet(good);
    Configure({.url = SheetUrl("/sheet")});
    ServeSheet(GetParam().body, GetParam().status);
    Start();
    ASSERT_TRUE(FinishDownloads());
    EXPECT_EQ(ReadFile(CacheFile()), good);
    EXPECT_EQ(Local().GetText("hello"), "Cached hello");
    EXPECT_EQ(log_.Count(Level::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LocalizationBadDownload,
    ::testing::Values(BadDownload{"ErrorPage", 200, "<!DOCTYPE html><html><body>Sign in</body></html>"},
                      BadDownload{"WrongSeparator", 200, "Key,English\nhello,Comma hello\n"},
                      BadDownload{"ServerError", 500, "Key\tEnglish\nhello\tFrom an error\n"},
                      BadDownload{"EmptyBody", 200, ""}),
    [](const ::testing::TestParamInfo<BadDownload>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(LocalizationStartup, AnUnreachableSheetFallsBackToThePackagedTextSilently) {
    Configure({.url = "http://127.0.0.1:" + std::to_string(::Test::UnusedLoopbackPort()) + "/sheet"});
    Start();
    ASSERT_TRUE(FinishDownloads());
    EXPECT_EQ(Local().GetText("hello"), "Hello");
    EXPECT_FALSE(std::filesystem::exists(CacheFile()));
    EXPECT_EQ(log_.Count(Level::Error), 0);
}

TEST_F(LocalizationStartup, ACacheThatIsNoSheetGivesWayToThePackagedText) {
    WriteCachedSheet("<html>half-written</html>");
    Configure({.url = SheetUrl("/missing")});
    Start();
    EXPECT_EQ(Local().GetText("hello"), "Hello");
}

TEST_F(LocalizationStartup, InsideTheEditorThePackagedTextWinsOverTheCache) {
    WriteCachedSheet("Key\tEnglish\nhello\tCached\n");
    Engine::Device::Application::SetEditor(true);
    Configure({.url = SheetUrl("/missing")});
    Start();
    EXPECT_EQ(Local().GetText("hello"), "Hello");
}

TEST_F(LocalizationStartup, WithoutAnyLocalSheetEveryTextIsItsKey) {
    std::filesystem::remove(AssetsFolder() / "localization.csv");
    Engine::Assets::Resources::Refresh();
    Configure({.url = SheetUrl("/missing")});
    Start();
    EXPECT_TRUE(log_.Has(Level::Error,
                         "Cannot parse file from resources! Should be inside Resources/localization.csv"));
    EXPECT_EQ(Local().GetText(" hello "), "hello");
}

TEST_F(LocalizationStartup, WithoutAnAddressNothingIsReadAndEnglishStays) {
    Configure({.url = ""});
    {
        auto* store = new LocalCacheManager::JsonSerializator();  // the choice of an earlier run
        store->Serialize(LocalizationManager::SelectedLanguage{AppLanguage::Russian});
        delete store;
    }
    Start();
    EXPECT_TRUE(log_.Has(Level::Warning, "Cannot download localization, invalid url"));
    EXPECT_EQ(Local().CurrentLanguage(), AppLanguage::English);
    EXPECT_EQ(Local().GetText("hello"), "hello");
    EXPECT_EQ(Net().PendingRequestCount(), 0);
}

struct LanguageCase {
    const char* name;
    std::optional<AppLanguage> stored;
    AppLanguage device;
    bool englishOnly;
    AppLanguage expected;
    bool raised;  // OnLanguageChanged during start-up (seen as the stored record)
};

class LocalizationLanguage : public LocalizationStartup,
                             public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LocalizationLanguage, IsRestoredAtStartUp) {
    const LanguageCase& c = GetParam();
    Engine::Device::Application::SetLanguageOverride(c.device);
    if (c.stored) {
        LocalCacheManager::JsonSerializator store;
        store.Serialize(LocalizationManager::SelectedLanguage{*c.stored});
    }
    Configure({.url = SheetUrl("/missing"), .allowEnglishOnly = c.englishOnly});
    Start();
    EXPECT_EQ(Local().CurrentLanguage(), c.expected);
    LocalCacheManager::JsonSerializator store;
    const auto record = store.Deserialize<LocalizationManager::SelectedLanguage>();
    if (c.raised) {
        ASSERT_TRUE(record);
        EXPECT_EQ(record->language, c.expected);
    } else if (!c.stored) {
        EXPECT_FALSE(record);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, LocalizationLanguage,
    ::testing::Values(LanguageCase{"StoredChoiceWins", AppLanguage::Russian, AppLanguage::German, false,
                                   AppLanguage::Russian, false},
                      LanguageCase{"DeviceLanguageWhenNoneStored", std::nullopt, AppLanguage::German, false,
                                   AppLanguage::German, true},
                      LanguageCase{"EnglishOnlyOverridesTheStoredChoice", AppLanguage::Russian,
                                   AppLanguage::German, true, AppLanguage::English, false}),
    [](const ::testing::TestParamInfo<LanguageCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(LocalizationStartup, SetLanguageRaisesAndStoresAndEnglishOnlyForcesEnglish) {
    Configure({.url = SheetUrl("/missing"), .allowEnglishOnly = true});
    Start();
    int raised = 0;
    auto connection = Local().OnLanguageChanged().Subscribe([&] { ++raised; });
    Local().SetLanguage(AppLanguage::Russian);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Local().CurrentLanguage(), AppLanguage::English);
    LocalCacheManager::JsonSerializator store;
    EXPECT_EQ(store.Deserialize<LocalizationManager::SelectedLanguage>()->language, AppLanguage::English);
    EXPECT_EQ(Engine::Prefs::Store::Default().GetString("SelectedLanguage"), R"({"language":10})");
}

TEST_F(LocalizationStartup, FallbackWarningsAreIssuedOnceEach) {
    Configure({.url = SheetUrl("/missing")});
    Start();
    Local().SetLanguage(AppLanguage::Russian);
    log_.Clear();
    EXPECT_EQ(Local().GetText("only_english"), "Only English");
    EXPECT_EQ(Local().GetText("only_english"), "Only English");
    EXPECT_EQ(Local().GetText("hello"), "Привет");
    EXPECT_EQ(
        log_.Lines(Level::Warning),
        (std::vector<std::string>{"Localization key <b>only_english</b> for <b>Russian</b> is not localized!",
                                  "Using fallback language for key <b>only_english</b>!"}));
}

TEST_F(LocalizationStartup, AFallbackLanguageWithoutTextsAnswersTheKey) {
    Configure({.url = SheetUrl("/missing"), .fallbackLanguage = "15"});  // German: no column
    Start();
    Local().SetLanguage(AppLanguage::Russian);
    log_.Clear();
    EXPECT_EQ(Local().GetText("  only_english "), "only_english");
    EXPECT_EQ(log_.Lines(Level::Warning),
              (std::vector<std::string>{
                  "Localization key <b>only_english</b> for <b>Russian</b> is not localized!",
                  "Using fallback language for key <b>  only_english </b>!", "German is not localized!"}));
}

TEST_F(LocalizationStartup, WarningsAreRecordedButNotPrintedWithoutDebugLog) {
    Configure({.url = SheetUrl("/missing"), .enableDebugLog = false});
    Start();
    EXPECT_EQ(Local().GetText("absent"), "absent");
    EXPECT_EQ(log_.Count(Level::Warning), 0);
}

TEST_F(LocalizationStartup, FormatsThatDoNotFitTheirArgumentsAnswerTheText) {
    WritePackagedSheet(kPackaged + "two\t{0} of {1}\t\nbroken\t{0 of\t\nbraces\t{{{0}}}\t\n");
    Configure({.url = SheetUrl("/missing")});
    Start();
    EXPECT_EQ(Local().GetText("count", {3}), "3 h");
    EXPECT_EQ(Local().GetText("two", {1, "two"}), "1 of two");
    EXPECT_EQ(Local().GetText("braces", {2.5}), "{2.5}");
    log_.Clear();
    EXPECT_EQ(Local().GetText("two", {1}), "{0} of {1}");
    EXPECT_EQ(Local().GetText("broken", {1}), "{0 of");
    EXPECT_EQ(log_.Lines(Level::Error),
              (std::vector<std::string>{"Invalid format for localization key two!",
                                        "Invalid format for localization key broken!"}));
}

TEST_F(LocalizationStartup, OffersTheConfiguredLanguagesWithTheirIcons) {
    WriteFile(AssetsFolder() / "flag.png",
              std::string("\x89PNG\r\n\x1a\n", 8));  // no picture: the link loads nothing
    Configure({.url = SheetUrl("/missing"),
               .availableLanguages = R"([{"language":30},{"language":10},{"language":30}])"});
    Start();
    EXPECT_EQ(Local().GetAvailableLanguages(),
              (std::vector<AppLanguage>{AppLanguage::Russian, AppLanguage::English, AppLanguage::Russian}));
    EXPECT_EQ(Local().GetLanguageIcon(AppLanguage::German), nullptr);
}

// A network double that records what Download asks for.
class RecordingNetwork : public Core::Module, public Core::INetworkManager {
public:
    Promises::IPromisePtr<std::string> Get(std::string_view url, int timeoutSeconds) override {
        asked.emplace_back(std::string(url), timeoutSeconds);
        return answer;
    }
    Promises::IPromisePtr<ImagePtr> DownloadImage(std::string_view) override { return nullptr; }
    Promises::IPromisePtr<std::vector<std::uint8_t>> DownloadRaw(std::string_view,
                                                                 std::function<void(std::int64_t)>) override {
        return nullptr;
    }
    std::vector<std::pair<std::string, int>> asked;
    Promises::Ref<Promises::Promise<std::string>> answer = Promises::Promise<std::string>::Create();
};

TEST_F(LocalizationStartup, DownloadAsksForThePublishedSheetWithATwoSecondLimit) {
    Configure({.url = SheetUrl("/missing")});
    Start();
    RecordingNetwork network;
    auto download = Local().Download(&network);
    ASSERT_EQ(network.asked.size(), 1u);
    EXPECT_EQ(network.asked[0], (std::pair<std::string, int>{SheetUrl("/missing"), 2}));
    network.answer->Reject(std::make_exception_ptr(std::runtime_error("Timeout was reached")));
    EXPECT_EQ(download->CurrentState(), PromiseState::Rejected);
}

}  // namespace
}  // namespace Brevanto::Localization::Testing

// What the module interfaces do themselves: enumeration numbers, the record-store keys of the
// typed forms, the cloud-script envelope's reply handling, the window manager's typed forms.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/CoreTypes.h"
#include "core/ModuleConfig.h"
#include "core/interfaces/AdBannerPosition.h"
#include "core/interfaces/CanvasType.h"
#include "core/interfaces/CloudActionResult.h"
#include "core/interfaces/CloudScriptResponse.h"
#include "core/interfaces/IAPProductType.h"
#include "core/interfaces/ICloudScriptManager.h"
#include "core/interfaces/ISerializator.h"
#include "core/interfaces/IWindowsManager.h"
#include "core/interfaces/RewardedShowResult.h"
#include "core/interfaces/SetDisplayNameResult.h"
#include "core/interfaces/SoundType.h"
#include "core/shared/Wallet.h"
#include "platform/json/Json.h"
#include "promise/ExceptionMessage.h"

namespace {

using namespace Brevanto::Core;
namespace SharedData = Brevanto::SharedData;
using Brevanto::Promises::ExceptionMessage;
using Brevanto::Promises::IPromisePtr;
using Brevanto::Promises::Promise;
using Brevanto::Promises::PromisePtr;

// Module operations the fakes below do not need.
template <class I>
class Fake : public I {
public:
    IPromisePtr<> Init() override { return Promise<>::Resolved(); }
    void Unload() override {}
    std::vector<const ModuleLink*> GetDependencies() override { return {}; }
    void SetUp(IApp*) override {}
};

TEST(InterfacesTest, EnumerationsKeepTheirNumbersAndNames) {
    struct Row {
        int number;
        int expected;
        std::string name;
        std::string expectedName;
    };
    const std::vector<Row> rows = {
        {int(RewardedShowResult::Success), 0, RewardedShowResultName(RewardedShowResult::Success), "Success"},
        {int(RewardedShowResult::Error), 3, RewardedShowResultName(RewardedShowResult::Error), "Error"},
        {int(AdBannerPosition::Bottom), 1, AdBannerPositionName(AdBannerPosition::Bottom), "Bottom"},
        {int(CanvasType::HUD), 1, CanvasTypeName(CanvasType::HUD), "HUD"},
        {int(SoundType::Music), 1, SoundTypeName(SoundType::Music), "Music"},
        {int(IAPProductType::Subscription), 2, IAPProductTypeName(IAPProductType::Subscription),
         "Subscription"},
        {int(CloudActionResult::Timeout), 4, CloudActionResultName(CloudActionResult::Timeout), "Timeout"},
        {int(CloudActionResult::NewAccountCreated), 5,
         CloudActionResultName(CloudActionResult::NewAccountCreated), "NewAccountCreated"},
        {int(CloudScriptResponseCode::NotLoggedIn), 403,
         CloudScriptResponseCodeName(CloudScriptResponseCode::NotLoggedIn), "NotLoggedIn"},
        {int(CloudScriptResponseCode::NoInternet), 502,
         CloudScriptResponseCodeName(CloudScriptResponseCode::NoInternet), "NoInternet"},
        {int(SetDisplayNameResult::InvalidName), 1,
         SetDisplayNameResultName(SetDisplayNameResult::InvalidName), "InvalidName"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.number, row.expected) << row.expectedName;
        EXPECT_EQ(row.name, row.expectedName);
    }
    EXPECT_STREQ(CloudActionResultName(static_cast<CloudActionResult>(42)), "Unknown");
}

// A record store in memory, keyed as the interface derives the keys.
class MemoryStore : public Fake<ISerializator> {
public:
    std::map<std::string, std::string> entries;
    bool ExistsKey(std::string_view key) override { return entries.count(std::string(key)) != 0; }
    void DeleteKey(std::string_view key) override { entries.erase(std::string(key)); }
    bool ReadRecord(std::string_view key, const Engine::Reflect::RecordRef& record) override {
        auto found = entries.find(std::string(key));
        if (found == entries.end()) return false;
        Engine::Json::Overwrite(found->second, record);
        return true;
    }
    void WriteRecord(std::string_view key, const Engine::Reflect::RecordRef& record,
                     bool overwrite) override {
        if (!overwrite && ExistsKey(key)) return;
        entries[std::string(key)] = Engine::Json::ToJson(record);
    }
};

struct Holder {
    struct SelectedLanguage {
        int language = 10;
        void VisitFields(Engine::Reflect::FieldVisitor& v) { v.Field("language", language); }
    };
};

class SavedConfig : public ModuleConfig {};

TEST(InterfacesTest, RecordStoreKeysAreShortTypeNames) {
    RegisterCoreTypes();
    MemoryStore store;
    store.Serialize(SharedData::Wallet{12, "NL"});
    EXPECT_TRUE(store.Exists<SharedData::Wallet>());
    EXPECT_EQ(store.entries.at("Wallet"), R"({"rubyCredits":12,"country":"NL"})");
    std::optional<SharedData::Wallet> wallet = store.Deserialize<SharedData::Wallet>();
    ASSERT_TRUE(wallet);
    EXPECT_EQ(wallet->rubyCredits, 12);
    store.Delete<SharedData::Wallet>();
    EXPECT_FALSE(store.Deserialize<SharedData::Wallet>());

    // A nested record is stored under its own name only.
    store.Serialize(Holder::SelectedLanguage{30});
    EXPECT_TRUE(store.entries.count("SelectedLanguage"));

    // Overwriting in place takes the key from the object's own type.
    Engine::Reflect::Registry::Global()
        .Register<SavedConfig>("Brevanto.Tests.SavedConfig")
        .Base<ModuleConfig>();
    store.entries["SavedConfig"] = R"({"enableDebugLog":true})";
    SavedConfig config;
    ModuleConfig& asBase = config;
    store.Deserialize(asBase);
    EXPECT_TRUE(config.enableDebugLog);
    Engine::Reflect::Instance made =
        store.Deserialize(*Engine::Reflect::Registry::Global().Find<SavedConfig>());
    ASSERT_TRUE(made);
    EXPECT_TRUE(made.As<SavedConfig>()->enableDebugLog);
}

// Answers every call with the text and code it was given, reading the reply as the module would.
class ScriptedCloud : public Fake<ICloudScriptManager> {
public:
    std::string result;
    CloudScriptResponseCode code = CloudScriptResponseCode::OK;
    std::optional<std::string> sentArgs;
    IPromisePtr<CloudScriptResponseCode> Execute(std::string, CloudScriptArgs args, ReplyReader read, bool,
                                                 bool) override {
        sentArgs = args.Json();
        if (code != CloudScriptResponseCode::OK) return Promise<CloudScriptResponseCode>::Resolved(code);
        try {
            if (!read(result))
                return Promise<CloudScriptResponseCode>::Resolved(CloudScriptResponseCode::InvalidJson);
        } catch (...) {
            return Promise<CloudScriptResponseCode>::Resolved(CloudScriptResponseCode::InvalidJson);
        }
        return Promise<CloudScriptResponseCode>::Resolved(CloudScriptResponseCode::OK);
    }
};

TEST(InterfacesTest, CloudScriptReplyIsReadOnlyWithOk) {
    ScriptedCloud cloud;
    cloud.result = R"({"code":200,"error":""})";
    std::pair<CloudScriptResponse, CloudScriptResponseCode> answer;
    cloud.ExecuteCloudScript<CloudScriptResponse>("Status")->Done([&](const auto& a) { answer = a; });
    EXPECT_EQ(answer.second, CloudScriptResponseCode::OK);
    EXPECT_EQ(answer.first.code, 200);
    EXPECT_EQ(cloud.sentArgs, std::nullopt);

    cloud.result = "null";
    cloud.ExecuteCloudScript<CloudScriptResponse>("Status", CloudScriptArgs::Text("a \"b\""))
        ->Done([&](const auto& a) { answer = a; });
    EXPECT_EQ(answer.second, CloudScriptResponseCode::InvalidJson);
    EXPECT_EQ(answer.first.code, 0);
    EXPECT_EQ(cloud.sentArgs, R"("a \"b\"")");

    cloud.code = CloudScriptResponseCode::NoInternet;
    cloud.result = R"({"code":200})";
    cloud
        .ExecuteCloudScript<SharedData::Wallet>("GetWallet",
                                                CloudScriptArgs::Record(SharedData::Wallet{1, "x"}))
        ->Done([&](const auto& a) {
            EXPECT_EQ(a.second, CloudScriptResponseCode::NoInternet);
            EXPECT_EQ(a.first.rubyCredits, 0);
        });
    EXPECT_EQ(cloud.sentArgs, R"({"rubyCredits":1,"country":"x"})");
}

// Windows with and without arguments and results, and a manager that records the requests.
class PlainWindow : public virtual IWindow {
public:
    void Show() override {}
    void Hide() override {}
    bool IsFullScreen() const override { return false; }
    bool IsShown() const override { return false; }
    Engine::UI::RectTransform* RectTransform() override { return nullptr; }
    IPromisePtr<> HidePromise() override { return Promise<>::Resolved(); }
};
class ChoiceWindow : public PlainWindow, public IWindowWithArgsAndResult<std::string, bool> {
public:
    std::string args;
    PromisePtr<bool> result;
    std::vector<std::string>* journal = nullptr;
    using PlainWindow::Show;
    void Show(std::string a) override { args = std::move(a); }
    void SetArgs(std::string a) override {
        journal->push_back("SetArgs " + a);
        args = std::move(a);
    }
    IPromisePtr<bool> Result() override { return result; }
    void CreateNewResultPromise() override {
        journal->push_back("CreateNewResultPromise");
        result = Promise<bool>::Create();
    }
};
class MissingWindow : public PlainWindow {};

class RecordingWindows : public Fake<IWindowsManager> {
public:
    std::map<std::type_index, IWindow*> windows;
    std::vector<std::string> journal;
    std::vector<IWindow*> stack;
    IWindow* FindWindow(std::type_index type) override {
        auto found = windows.find(type);
        return found != windows.end() ? found->second : nullptr;
    }
    void ShowWindow(IWindow* window) override {
        journal.push_back(window != nullptr ? "Show" : "Show(null)");
    }
    void HideWindow(IWindow*) override { journal.push_back("Hide"); }
    void SetWindowStack(const std::vector<IWindow*>& windowsToShow) override { stack = windowsToShow; }
    IWindow* GetTopWindow() override { return nullptr; }
    IWindow* GetBottomWindow() override { return nullptr; }
    std::vector<IWindow*> GetWindowStack() override { return stack; }
    void HideTopFullScreenWindow() override {}
    void HideAll() override {}
    bool IsShowingAnimation() override { return false; }
    void SetTopBarShown(bool) override {}
    IRootCanvas* GetRootCanvas(CanvasType) override { return nullptr; }
};

TEST(InterfacesTest, TypedWindowRequests) {
    RecordingWindows manager;
    PlainWindow plain;
    ChoiceWindow choice;
    choice.journal = &manager.journal;
    manager.windows[typeid(PlainWindow)] = &plain;
    manager.windows[typeid(ChoiceWindow)] = &choice;

    EXPECT_EQ(manager.Show<PlainWindow>(), &plain);
    // The result promise is made before the argument is set and the show requested.
    auto result = manager.Show<ChoiceWindow, std::string, bool>("Accept?");
    EXPECT_EQ(manager.journal,
              (std::vector<std::string>{"Show", "CreateNewResultPromise", "SetArgs Accept?", "Show"}));
    EXPECT_EQ(result, choice.Result());

    manager.journal.clear();
    EXPECT_EQ(manager.Show<MissingWindow>(), nullptr);
    EXPECT_EQ(manager.journal, (std::vector<std::string>{"Show(null)"}));
    std::string message;
    manager.Show<ChoiceWindow, std::string, bool>("x");
    manager.windows.erase(typeid(ChoiceWindow));
    manager.Show<ChoiceWindow, std::string, bool>("x")->Catch(
        [&](const std::exception_ptr& e) { message = ExceptionMessage(e); });
    EXPECT_EQ(message, "Window ChoiceWindow not found");
    EXPECT_EQ(manager.Hide<ChoiceWindow>(), nullptr);

    manager.SetStack<PlainWindow, ChoiceWindow, PlainWindow>();
    EXPECT_EQ(manager.stack, (std::vector<IWindow*>{&plain, &plain}));
}

}  // namespace

/*
 * Lets a test stop between a request and its answer and look at the interface in that moment.
 * Scripted modules keep a running request as a promise in a public field, which the test resolves
 * or rejects. CloudTest registers the types and copies the window templates into a temporary
 * resources root in its constructor; StartApp, called by the test, then links the modules and
 * creates the application. After that, tests reach modules and windows through the lookup helpers
 * and advance frames with Settle. The destructor unloads the application before it restores the
 * global settings and deletes the directory.
 */
#pragma once
// Fixture for the account and connection interface: the application started for real with the
// frame timer, a small localization sheet and a scripted authentication module whose logins
// answer when the test says. The frame loop runs on the manual clock of a FrameDriver.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/CoreTypes.h"
#include "core/EngineLogger.h"
#include "core/Module.h"
#include "core/ModuleLink.h"
#include "core/interfaces/ICloudAuthentication.h"
#include "core/interfaces/ICloudProfile.h"
#include "core/interfaces/IFacebookCloudAuthentication.h"
#include "core/interfaces/IFacebookProfile.h"
#include "platform/assets/Resources.h"
#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiTestSupport.h"
#include "promise/Promise.h"
#include "promise/StatefulEvent.h"
#include "services/resources/ResourcesTypes.h"
#include "services/timer/TimerTypes.h"
#include "tests/support/stubs/SheetLocalization.h"
#include "tests/support/stubs/StubModules.h"
#include "ui/cloud/CloudTypes.h"
#include "ui/windows/WindowsManager.h"

namespace Brevanto::Utils::UI::Testing {

using Core::CloudActionResult;
using Promises::Promise;
using Promises::PromisePtr;

// Plain data behind the profile interface. The display name is absent until a test or
// SetDisplayName sets it, and the linked state is derived from the `facebook` pointer, so the two
// cannot disagree.
class ScriptedProfile : public Core::ICloudProfile {
public:
    std::optional<std::string> id = "PLAYER1";
    std::optional<std::string> displayName;
    std::shared_ptr<Core::FacebookProfile> facebook;

    std::optional<std::string> Id() const override { return id; }
    std::optional<std::string> DisplayName() const override { return displayName; }
    std::shared_ptr<Core::FacebookProfile> GetFacebookProfile() override { return facebook; }
    Core::AvatarPromise Avatar() const override { return {}; }
    void UnlinkFacebookProfile() override { facebook = nullptr; }
    bool LinkedToFacebook() const override { return facebook != nullptr; }
    void LinkFacebookProfile(std::shared_ptr<Core::FacebookProfile> profile) override { facebook = profile; }
};

// An authentication module driven by the test: Login() raises OnLoginAttempt and answers the
// promise in `pendingLogin` (or at once when `answerAtOnce` is set).
class ScriptedCloudAuth : public Core::Module, public Core::ICloudAuthentication {
public:
    // Independent of `profile`: a player can be logged in and disconnected at the same time, which
    // several window states depend on.
    Core::StatefulEvent<bool> connected{false};
    // Owned here, while Profile() hands out the raw pointer. Logout or assigning a new profile
    // makes pointers taken earlier invalid.
    std::unique_ptr<ScriptedProfile> profile;
    // Holds just the latest login: starting another one overwrites it, and this module can then no
    // longer answer the earlier promise.
    PromisePtr<CloudActionResult> pendingLogin;
    std::optional<CloudActionResult> answerAtOnce;
    int logins = 0;

    // Answers the running login; `connect` sets the flag first, as a login that reached the back-end does.
    void AnswerLogin(CloudActionResult result, std::optional<bool> connect = std::nullopt) {
        if (connect) connected.SetValue(*connect);
        // The profile has to exist before Resolve, because the handlers run inside that call and
        // read the login state. A profile already present is kept, so a player named "Ada" keeps
        // the name; a new one has the id "PLAYER1" and no display name.
        if (result == CloudActionResult::Success && profile == nullptr)
            profile = std::make_unique<ScriptedProfile>();
        // Moved out first, so that a handler which starts a new login during Resolve can store its
        // promise without it being lost. With no login running, nothing is resolved, but the
        // changes to the flag and the profile above still apply.
        PromisePtr<CloudActionResult> login = std::move(pendingLogin);
        if (login) login->Resolve(result);
    }
    // Takes the exception path, as opposed to a result that reports a failure. Neither `connected`
    // nor `profile` changes, so a logged-in player stays logged in.
    void FailLogin(const std::string& message) {
        PromisePtr<CloudActionResult> login = std::move(pendingLogin);
        if (login) login->Reject(std::make_exception_ptr(std::runtime_error(message)));
    }

    std::string Host() const override { return "127.0.0.1"; }
    Engine::Event<>& OnLogin() override { return onLogin; }
    Engine::Event<>& OnLoginAttempt() override { return onLoginAttempt; }
    Engine::Event<>& OnLogout() override { return onLogout; }
    Engine::Event<>& OnUserOpenedWebInterface() override { return onWeb; }
    Engine::Event<Core::ICloudProfile*>& OnProfileChanged() override { return onProfileChanged; }
    bool LoggedIn() const override { return profile != nullptr; }
    Core::IStatefulEvent<bool>& Connected() override { return connected; }
    // Without a connection the failure arrives as a rejected promise, not as a thrown exception,
    // and the name stays as it was.
    Promises::IPromisePtr<Core::SetDisplayNameResult> SetDisplayName(std::string name) override {
        if (!connected.Value())
            return Promise<Core::SetDisplayNameResult>::Rejected(
                std::make_exception_ptr(std::runtime_error("Not connected")));
        if (profile) profile->displayName = name;
        // Raised after the name is stored, so listeners read the new one. With no profile the
        // event carries null and the answer is still Success.
        onProfileChanged.Raise(profile.get());
        return Promise<Core::SetDisplayNameResult>::Resolved(Core::SetDisplayNameResult::Success);
    }
    Core::ICloudProfile* Profile() override {
        // Counts reads through the interface only; LoggedIn() and SetDisplayName use the field
        // directly and leave the count alone.
        ++profileReads;
        return profile.get();
    }
    int profileReads = 0;
    int webOpens = 0;
    std::shared_ptr<Core::ICloudSave> save;
    PromisePtr<SaveRecord> pendingDownload;
    Promises::IPromisePtr<CloudActionResult> Login() override {
        ++logins;
        // This branch returns before LoginWithDeviceId, so it raises no OnLoginAttempt and leaves
        // `pendingLogin` untouched. The value is not used up: later logins get the same answer
        // until the test resets it.
        if (answerAtOnce) return Promise<CloudActionResult>::Resolved(*answerAtOnce);
        return LoginWithDeviceId();
    }
    Promises::IPromisePtr<CloudActionResult> LoginWithDeviceId() override {
        // Raised before the new promise exists, so a listener to the attempt still sees the
        // previous content of `pendingLogin`.
        onLoginAttempt.Raise();
        pendingLogin = Promise<CloudActionResult>::Create();
        return pendingLogin;
    }
    Promises::IPromisePtr<> UploadData(std::string, std::string) override { return Promise<>::Resolved(); }
    Promises::IPromisePtr<std::string> GetData(std::string) override {
        return Promise<std::string>::Resolved("");
    }
    Promises::IPromisePtr<SaveRecord> DownloadSaveRecord(const Engine::Reflect::TypeInfo*) override {
        // The requested type is ignored, and each call replaces the promise, so a test has to
        // fetch `pendingDownload` again after every request.
        pendingDownload = Promise<SaveRecord>::Create();
        return pendingDownload;
    }
    Promises::IPromisePtr<> UploadSaveRecord(const Engine::Reflect::RecordRef&) override {
        return Promise<>::Resolved();
    }
    Promises::IPromisePtr<SaveRecord> GetSaveData(const Engine::Reflect::TypeInfo&,
                                                  std::function<SaveRecord()> make) override {
        // Calls `make` at once and returns its record; an empty function gives a null record.
        return Promise<SaveRecord>::Resolved(make ? make() : nullptr);
    }
    // Runs the callback synchronously whatever the login state is, and never uses the error
    // callback.
    void CheckLoginThen(std::function<void()> callback,
                        std::function<void(const std::exception_ptr&)>) override {
        if (callback) callback();
    }
    void Logout() override {
        // Cleared before the event, so listeners already find LoggedIn() false. `connected` keeps
        // its value.
        profile = nullptr;
        onLogout.Raise();
    }
    // Answers Success without creating a profile or setting `connected`; a test that needs those
    // sets them itself.
    void ProcessExternalLogin(const std::any&, PromisePtr<CloudActionResult> promise) override {
        if (promise) promise->Resolve(CloudActionResult::Success);
    }
    // Drops the flag but keeps the profile, which gives the state of a logged-in player who has
    // lost the connection.
    void NotifyAboutDisconnect() override { connected.SetValue(false); }
    void OpenWebInterface() override {
        ++webOpens;
        onWeb.Raise();
    }
    std::string LoggedInCustomId() const override { return "device"; }
    std::string TitleId() const override { return "LOCAL"; }

    Engine::Event<> onLogin, onLoginAttempt, onLogout, onWeb;
    Engine::Event<Core::ICloudProfile*> onProfileChanged;
};

// A Facebook profile whose name answers when the test says.
inline std::shared_ptr<Core::FacebookProfile> MakeFacebookProfile(PromisePtr<std::string>& name) {
    auto profile = std::make_shared<Core::FacebookProfile>();
    profile->SetId("FB1");
    name = Promise<std::string>::Create();
    // The profile and the caller's variable share one promise, so resolving `name` in the test
    // delivers the name to whoever waits on the profile. Whatever the variable held before is
    // replaced.
    profile->SetName(name);
    return profile;
}

// The Facebook SDK wrapper: Login answers the promise in `pendingLogin`.
class ScriptedFacebookProfile : public Core::Module, public Core::IFacebookProfile {
public:
    // Login does not fill this in and raises no event. A test that wants a logged-in Facebook
    // player assigns the profile before it resolves `pendingLogin`, and raises `onLogin` itself if
    // listeners matter.
    std::shared_ptr<Core::FacebookProfile> profile;
    PromisePtr<Core::FacebookAuthResult> pendingLogin;
    int logins = 0;
    int logouts = 0;

    Engine::Event<std::shared_ptr<Core::FacebookProfile>>& OnLogin() override { return onLogin; }
    std::shared_ptr<Core::FacebookProfile> Profile() override { return profile; }
    Promises::IPromisePtr<Core::FacebookAuthResult> Login() override {
        ++logins;
        pendingLogin = Promise<Core::FacebookAuthResult>::Create();
        return pendingLogin;
    }
    void Logout() override {
        ++logouts;
        profile = nullptr;
    }
    Engine::Event<std::shared_ptr<Core::FacebookProfile>> onLogin;
};

// The back-end's Facebook linking: link and unlink answer the promises the test holds.
class ScriptedFacebookCloud : public Core::Module, public Core::IFacebookCloudAuthentication {
public:
    std::shared_ptr<Core::FacebookProfile> profile;
    // A plain flag, separate from `profile`: LinkAccount and UnlinkAccount change neither, so set
    // both to the state wanted after the operation before settling its promise.
    bool linked = false;
    PromisePtr<std::shared_ptr<Core::FacebookProfile>> pendingLink;
    PromisePtr<> pendingUnlink;
    PromisePtr<CloudActionResult> pendingLogin;

    std::shared_ptr<Core::FacebookProfile> Profile() override { return profile; }
    Promises::IPromisePtr<std::shared_ptr<Core::FacebookProfile>> LinkAccount() override {
        pendingLink = Promise<std::shared_ptr<Core::FacebookProfile>>::Create();
        return pendingLink;
    }
    Promises::IPromisePtr<> UnlinkAccount() override {
        pendingUnlink = Promise<>::Create();
        return pendingUnlink;
    }
    Promises::IPromisePtr<CloudActionResult> Login() override {
        pendingLogin = Promise<CloudActionResult>::Create();
        return pendingLogin;
    }
    bool IsLinked() override { return linked; }
    Engine::Event<>& OnLogin() override { return onLogin; }
    Engine::Event<> onLogin;
};

// An application type of the tests' own: App<CloudApp> is a separate template instance, so its
// static members are not shared with those of other application types.
class CloudApp : public Core::App<CloudApp> {};

class CloudTest : public Engine::UI::Testing::UiTest {
protected:
    // GoogleTest builds a new fixture for each test, so these registrations run again every time
    // against the same global registry. They have to come before StartApp, which finds the types
    // by name.
    CloudTest() {
        auto& registry = Engine::Reflect::Registry::Global();
        Core::RegisterCoreTypes();
        FrameTimer::RegisterTimerTypes();
        RegisterCloudTypes();
        registry.Register<ScriptedCloudAuth>("Test.Cloud.ScriptedCloudAuth")
            .Base<Core::Module>()
            .Implements<Core::ICloudAuthentication>();
        registry.Register<ScriptedFacebookProfile>("Test.Cloud.ScriptedFacebookProfile")
            .Base<Core::Module>()
            .Implements<Core::IFacebookProfile>();
        registry.Register<ScriptedFacebookCloud>("Test.Cloud.ScriptedFacebookCloud")
            .Base<Core::Module>()
            .Implements<Core::IFacebookCloudAuthentication>();
        ResourcesManager::RegisterResourcesTypes();
        registry.Register<::Test::Stubs::SheetLocalization>("Test.Cloud.SheetLocalization")
            .Base<Core::Module>()
            .Implements<Core::ILocalizationManager>();
        ::Test::Stubs::SheetLocalization::DefaultRows() = {{"connecting", "Connecting..."},
                                                           {"connection_lost", "No connection"},
                                                           {"#online", "Online"},
                                                           {"#offline", "Offline"},
                                                           {"#Timeout", "The server took too long."}};
        // The packaged window manager and window templates, in a resources root of the test's own.
        root_ =
            std::filesystem::temp_directory_path() / ("cloud-ui-" + std::to_string(std::random_device{}()));
        // The random number in the directory name keeps test processes that run side by side from
        // overwriting each other's templates.
        std::filesystem::create_directories(root_ / "Windows");
        std::filesystem::create_directories(root_ / "Prefabs");
        const std::filesystem::path packaged(BREVANTO_ASSETS_DIR);
        // Copied without an existence check: if this template is missing, copy_file throws and the
        // test stops here, whereas a missing window template below is skipped.
        std::filesystem::copy_file(packaged / "Prefabs" / "WindowsManager.prefab.json",
                                   root_ / "Prefabs" / "WindowsManager.prefab.json");
        for (const char* name : {"PopUpWindow", "EnterTextWindow", "CloudManagerWindow",
                                 "SyncCloudSaveWindowPopUp", "LeaderboardWindow"}) {
            std::filesystem::path file = packaged / "Windows" / (std::string(name) + ".prefab.json");
            // Templates may lie in Windows or in Windows/Cloud, but the copies all go straight
            // into Windows. A name found in neither place is passed over, and its absence shows up
            // only when a test needs that window.
            if (!std::filesystem::exists(file)) file = packaged / "Windows" / "Cloud" / file.filename();
            if (std::filesystem::exists(file))
                std::filesystem::copy_file(file, root_ / "Windows" / file.filename());
        }
        // Read before SetRoot replaces it, since the destructor needs the old value to put the
        // process-wide root back for the tests that follow.
        previousRoot_ = Engine::Assets::Resources::Root();
        Engine::Assets::Resources::SetRoot(root_);
        Engine::Device::Screen::SetSize(1080, 1920);
    }
    ~CloudTest() override {
        // Unloaded here in the body, while `logger_` and `manifest_` are still alive; they are
        // destroyed after the body ends, and the application was given plain pointers to both. The
        // temporary root also has to stay in place until this is done.
        CloudApp::Unload();
        driver.Step();
        Engine::Time::SetTimeScale(1.0f);
        Engine::Assets::Resources::SetRoot(previousRoot_);
        std::error_code ignored;
        // The overload with an error code does not throw on a failed deletion; an exception
        // leaving a destructor would end the whole test process.
        std::filesystem::remove_all(root_, ignored);
    }

    // Starts the application; `withAuth` false leaves the authentication module out.
    void StartApp(bool withAuth = true, std::vector<Core::ModuleLink> extra = {}) {
        auto& registry = Engine::Reflect::Registry::Global();
        Engine::Assets::Resources::Refresh();
        // The lookups are dereferenced without a check, so each name used here must already be
        // registered by the constructor.
        std::vector<Core::ModuleLink> links{
            Core::ModuleLink::Create(*registry.Find("Brevanto.ResourcesManager.ResourcesManager"),
                                     *registry.Find("Brevanto.Core.IResourcesManager")),
            Core::ModuleLink::Create(*registry.Find("Brevanto.Windows.WindowsManager"),
                                     *registry.Find("Brevanto.Core.IWindowsManager"),
                                     Core::BehaviourModuleLink("Prefabs/WindowsManager")),
            Core::ModuleLink::Create(*registry.Find("Brevanto.FrameTimer.FrameTimer"),
                                     *registry.Find("Brevanto.Core.ITimer")),
            Core::ModuleLink::Create(*registry.Find("Test.Cloud.SheetLocalization"),
                                     *registry.Find("Brevanto.Core.ILocalizationManager"))};
        if (withAuth)
            links.push_back(Core::ModuleLink::Create(*registry.Find("Test.Cloud.ScriptedCloudAuth"),
                                                     *registry.Find("Brevanto.Core.ICloudAuthentication")));
        for (auto& link : extra) links.push_back(std::move(link));
        manifest_ = std::make_unique<::Test::Stubs::StubManifest>(std::move(links));
        // The application receives raw pointers to members of the fixture. Call StartApp once per
        // test: a second call would destroy the manifest the first application was created with.
        CloudApp::Create(nullptr, &logger_, manifest_.get(), false);
        driver.Step();
    }

    // A link to one of the scripted modules, for StartApp's `extra`.
    static Core::ModuleLink Link(const char* type, const char* interfaceName) {
        // Both names must be registered before the call. That is why CloudManagerWindowTest
        // registers its clock in the constructor and builds its links in SetUp.
        auto& registry = Engine::Reflect::Registry::Global();
        return Core::ModuleLink::Create(*registry.Find(type), *registry.Find(interfaceName));
    }
    template <class M, class I>
    M& Module() {
        // The application finds the module by its interface and the cast goes down to the scripted
        // class, whose public fields the test needs. A missing module and one of another class
        // both end in the exception below.
        auto* module = dynamic_cast<M*>(CloudApp::Main().GetModule<I>());
        if (module == nullptr) throw std::runtime_error("module missing");
        return *module;
    }
    Windows::WindowsManager& Manager() {
        auto* manager =
            dynamic_cast<Windows::WindowsManager*>(CloudApp::Main().GetModule<Core::IWindowsManager>());
        if (manager == nullptr) throw std::runtime_error("no windows manager");
        return *manager;
    }
    template <class T>
    T& W() {
        // Finds the window whether or not it is on screen, so a test that cares has to ask
        // IsShown() as well.
        T* window = Manager().GetWindow<T>();
        if (window == nullptr) throw std::runtime_error("window not registered");
        return *window;
    }
    // Both conditions are needed: between two window actions no animation may be running while
    // another action still waits in the queue. The frame limit keeps an animation that never ends
    // from hanging the test; the result of StepUntil is passed on for callers that want to check
    // it.
    bool Settle(int maxFrames = 2000) {
        return driver.StepUntil(
            [&] { return !Manager().IsShowingAnimation() && Manager().QueuedActionCount() == 0; }, maxFrames);
    }

    ScriptedCloudAuth& Auth() {
        auto* auth =
            dynamic_cast<ScriptedCloudAuth*>(CloudApp::Main().GetModule<Core::ICloudAuthentication>());
        // Reached when the application was started with `withAuth` false.
        if (auth == nullptr) throw std::runtime_error("no authentication module");
        return *auth;
    }

    ::Test::LogCapture log;

private:
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
    Core::EngineLogger logger_;
    std::unique_ptr<::Test::Stubs::StubManifest> manifest_;
};

}  // namespace Brevanto::Utils::UI::Testing

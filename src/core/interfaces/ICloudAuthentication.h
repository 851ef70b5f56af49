#pragma once
// The back-end login and what rides on it: the player's profile and connection state, the
// user data and cloud save, the display name and the web-site link.

#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/IModule.h"
#include "core/interfaces/CloudActionResult.h"
#include "core/interfaces/ICloudProfile.h"
#include "core/interfaces/ICloudSave.h"
#include "core/interfaces/SetDisplayNameResult.h"
#include "platform/engine/Event.h"
#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/Registry.h"
#include "promise/IStatefulEvent.h"
#include "promise/Promise.h"

namespace Brevanto::Core {

class ICloudAuthentication : public virtual IModule {
public:
    using SaveRecord = std::shared_ptr<ICloudSave>;

    virtual std::string Host() const = 0;
    virtual Engine::Event<>& OnLogin() = 0;
    virtual Engine::Event<>& OnLoginAttempt() = 0;
    virtual Engine::Event<>& OnLogout() = 0;
    virtual Engine::Event<>& OnUserOpenedWebInterface() = 0;
    virtual Engine::Event<ICloudProfile*>& OnProfileChanged() = 0;
    virtual bool LoggedIn() const = 0;
    virtual IStatefulEvent<bool>& Connected() = 0;
    virtual Promises::IPromisePtr<SetDisplayNameResult> SetDisplayName(std::string name) = 0;
    virtual ICloudProfile* Profile() = 0;
    virtual Promises::IPromisePtr<CloudActionResult> Login() = 0;
    virtual Promises::IPromisePtr<CloudActionResult> LoginWithDeviceId() = 0;
    virtual Promises::IPromisePtr<> UploadData(std::string key, std::string data) = 0;
    virtual Promises::IPromisePtr<std::string> GetData(std::string key) = 0;
    // The cloud save read as a new record of `type` (which must implement ICloudSave).
    virtual Promises::IPromisePtr<SaveRecord> DownloadSaveRecord(const Engine::Reflect::TypeInfo* type) = 0;
    // Stores the record as the cloud save (compact JSON).
    virtual Promises::IPromisePtr<> UploadSaveRecord(const Engine::Reflect::RecordRef& data) = 0;
    // The state to start from, reconciling the local copy of `type` and the cloud save; never
    // rejects. `defaultSaveData` makes the state of a first start.
    virtual Promises::IPromisePtr<SaveRecord> GetSaveData(const Engine::Reflect::TypeInfo& type,
                                                          std::function<SaveRecord()> defaultSaveData) = 0;
    // Runs `callback` once logged in and connected (logging in first when needed); a login that
    // answers anything but Success goes to `reject` with the result's name.
    virtual void CheckLoginThen(std::function<void()> callback,
                                std::function<void(const std::exception_ptr&)> reject) = 0;
    virtual void Logout() = 0;
    // A login made elsewhere (Facebook): `payload` holds the back-end's combined player info.
    virtual void ProcessExternalLogin(const std::any& payload,
                                      Promises::PromisePtr<CloudActionResult> promise) = 0;
    virtual void NotifyAboutDisconnect() = 0;
    virtual void OpenWebInterface() = 0;
    virtual std::string LoggedInCustomId() const = 0;
    virtual std::string TitleId() const = 0;

    Promises::IPromisePtr<SaveRecord> DownloadSaveData(const Engine::Reflect::TypeInfo* type) {
        return DownloadSaveRecord(type);
    }
    template <class T>
    Promises::IPromisePtr<std::shared_ptr<T>> DownloadSaveData() {
        auto typed = Promises::Promise<std::shared_ptr<T>>::Create();
        auto save = DownloadSaveRecord(Engine::Reflect::Registry::Global().Find<T>());
        save->Done(
            [typed](const SaveRecord& record) { typed->Resolve(std::dynamic_pointer_cast<T>(record)); });
        save->Catch([typed](const std::exception_ptr& error) { typed->Reject(error); });
        return typed;
    }
    template <class T>
    Promises::IPromisePtr<> UploadSaveData(const T& data) {
        return UploadSaveRecord(Engine::Reflect::RecordOf(const_cast<T&>(data)));
    }
    template <class T>
    void CheckLogin(std::function<void()> callback, Promises::PromisePtr<T> promiseToReject) {
        CheckLoginThen(std::move(callback), [promiseToReject](const std::exception_ptr& error) {
            if (promiseToReject) promiseToReject->Reject(error);
        });
    }
};

}  // namespace Brevanto::Core

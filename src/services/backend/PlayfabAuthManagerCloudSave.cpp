// The user data and the cloud save of the login module.

#include <memory>
#include <stdexcept>

#include "core/IApp.h"
#include "core/interfaces/ISerializator.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/playfab/ClientApi.h"
#include "platform/playfab/ModelJson.h"
#include "platform/reflect/Registry.h"
#include "promise/ExceptionMessage.h"
#include "services/backend/MissingUserDataError.h"
#include "services/backend/PlayfabAuthManager.h"

namespace Brevanto::Playfab {

using Engine::PlayFab::ClientApi;
using Engine::PlayFab::PlayFabError;
using Promises::Promise;

namespace {

using Promises::Failure;

// An exception_ptr can only be inspected by rethrowing it, hence the throw and catch here. A null
// pointer and any other exception type both give false, so GetSaveData uploads nothing for them.
bool IsMissing(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const MissingUserDataError&) {
        return true;
    } catch (...) {
    }
    return false;
}

// The record of a save as a RecordRef of its own registered type.
std::optional<Engine::Reflect::RecordRef> RecordOfSave(Core::ICloudSave& save) {
    auto [type, address] = Engine::Reflect::Registry::Global().Dynamic(save);
    // A save whose type or address the registry cannot give yields no record, and both callers
    // then skip their step: nothing is stored locally and nothing is uploaded.
    if (type == nullptr || address == nullptr) return std::nullopt;
    return type->RecordOf(address);
}

}  // namespace

// Wraps the callback-style client call in a promise. Without a client the promise comes back
// already rejected, so callers handle that case like a failed request.
Promises::IPromisePtr<> PlayfabAuthManager::UploadData(std::string key, std::string data) {
    auto answer = Promise<>::Create();
    ClientApi* client = ClientApi::Instance();
    if (client == nullptr) {
        answer->Reject(Failure("No back-end client"));
        return answer;
    }
    Engine::PlayFab::UpdateUserDataRequest request;
    request.data = std::map<std::string, std::string>{{key, data}};
    request.permission = Engine::PlayFab::UserDataPermission::Public;
    // The answer can arrive after this module is gone. The watch guards the uses of this, here the
    // log line, while the promise is held by the callbacks themselves and is settled either way.
    const LifeToken::Watch alive = life_.Watcher();
    client->UpdateUserData(
        request,
        [this, alive, answer](const Engine::PlayFab::UpdateUserDataResult& result) {
            if (alive) Log("data saved: " + Engine::PlayFab::ToJson(result));
            answer->Resolve();
        },
        [this, alive, answer](const PlayFabError& error) {
            if (alive) Log("data saving error: " + error.errorMessage);
            answer->Reject(Failure(error.errorMessage));
        });
    return answer;
}

// Failures come in two kinds that callers tell apart: an answer without the key rejects with
// MissingUserDataError, while a missing client or a request error rejects with a plain Failure.
// GetSaveData relies on this to decide whether it may upload.
Promises::IPromisePtr<std::string> PlayfabAuthManager::GetData(std::string key) {
    auto answer = Promise<std::string>::Create();
    ClientApi* client = ClientApi::Instance();
    if (client == nullptr) {
        answer->Reject(Failure("No back-end client"));
        return answer;
    }
    Engine::PlayFab::GetUserDataRequest request;
    request.keys = std::vector<std::string>{key};
    const LifeToken::Watch alive = life_.Watcher();
    client->GetUserData(
        request,
        [this, alive, answer, key](const Engine::PlayFab::GetUserDataResult& result) {
            if (result.data) {
                auto entry = result.data->find(key);
                if (entry != result.data->end()) {
                    // An entry that exists but carries no value still resolves, with empty text,
                    // so it is up to the caller to treat that as missing.
                    answer->Resolve(entry->second.value.value_or(""));
                    return;
                }
            }
            if (alive) Log("Cannot get data: " + key);
            answer->Reject(std::make_exception_ptr(MissingUserDataError("Cannot get data with key " + key)));
        },
        [this, alive, answer](const PlayFabError& error) {
            if (alive) Log("Cannot get data: " + error.errorMessage);
            answer->Reject(Failure(error.errorMessage));
        });
    return answer;
}

Promises::IPromisePtr<PlayfabAuthManager::SaveRecord> PlayfabAuthManager::DownloadSaveRecord(
    const Engine::Reflect::TypeInfo* type) {
    using Result = Promise<SaveRecord>;
    const Engine::Reflect::TypeInfo* saveType = Engine::Reflect::Registry::Global().Find<Core::ICloudSave>();
    // The type is checked before any request, because the parsed object is later released as an
    // ICloudSave and so must derive from it.
    if (type == nullptr || saveType == nullptr || !type->IsA(*saveType)) {
        const std::string name = type != nullptr ? type->ShortName() : std::string("(none)");
        return Result::Rejected(
            Failure("PLAYFAB: Save file of type " + name + " should implement IPlayfabCloudSave interface!"));
    }
    if (!profile_) return Result::Rejected(Failure("PLAYFAB: Not logged in"));

    auto answer = Result::Create();
    auto text = GetData(SaveDataKey);
    text->Done([answer, type](const std::string& json) {
        // Empty text is reported with the same error type as an absent key, so both count as an
        // account without a save.
        if (json.empty()) {
            answer->Reject(std::make_exception_ptr(MissingUserDataError("PLAYFAB: parse Playfab save data")));
            return;
        }
        try {
            Engine::Reflect::Instance instance = Engine::Json::FromJson(*type, json);
            // Release hands the parsed object over to the unique_ptr, which passes it on to the
            // SaveRecord. An empty instance leaves the pointer null and is rejected below.
            std::unique_ptr<Core::ICloudSave> save =
                instance ? instance.Release<Core::ICloudSave>() : nullptr;
            if (!save) {
                answer->Reject(Failure("PLAYFAB: Cannot parse Playfab save data: " + json));
                return;
            }
            answer->Resolve(SaveRecord(std::move(save)));
        } catch (const std::exception& error) {
            Engine::Log::Error("PLAYFAB: Cannot parse Playfab save data: " + json + " \n " + error.what());
            // The parser's own exception is passed on, not a MissingUserDataError, so unreadable
            // cloud text does not lead GetSaveData to overwrite it.
            answer->Reject(std::current_exception());
        }
    });
    // Forwards the error unchanged, which keeps its type visible to IsMissing.
    text->Catch([answer](const std::exception_ptr& error) { answer->Reject(error); });
    return answer;
}

Promises::IPromisePtr<> PlayfabAuthManager::UploadSaveRecord(const Engine::Reflect::RecordRef& data) {
    if (!LoggedIn()) return Promise<>::Rejected(Failure("PLAYFAB: Not logged in"));
    return UploadData(SaveDataKey, Engine::Json::ToJson(data));
}

// Settles on one save from the local store, the default and the cloud. Every failure handled here
// falls back to the local record, which is null when nothing was stored and no default was made.
// The type is captured by address, so it must outlive the login.
Promises::IPromisePtr<PlayfabAuthManager::SaveRecord> PlayfabAuthManager::GetSaveData(
    const Engine::Reflect::TypeInfo& type, std::function<SaveRecord()> defaultSaveData) {
    auto answer = Promise<SaveRecord>::Create();

    // The local state: the kept record, else a new default one, kept at once.
    SaveRecord local;
    // Stays false only when a stored record was really read. With no store, or a stored record
    // that deserializes to nothing, the save counts as new and the cloud is asked.
    bool created = false;
    Core::ISerializator* store = App() != nullptr ? App()->GetModule<Core::ISerializator>() : nullptr;
    if (store != nullptr && store->Exists(type)) {
        Engine::Reflect::Instance kept = store->Deserialize(type);
        if (kept) local = SaveRecord(kept.Release<Core::ICloudSave>());
    }
    if (!local) {
        created = true;
        if (defaultSaveData) local = defaultSaveData();
        if (local && store != nullptr) {
            if (auto record = RecordOfSave(*local)) store->Serialize(*record, type);
        }
    }

    const LifeToken::Watch alive = life_.Watcher();
    auto login = Login();
    login->Done(
        [this, alive, answer, local, created, typePtr = &type](const Core::CloudActionResult& result) {
            // A record read from the device is returned without looking at the cloud. The alive
            // check must come before the download below, which uses this.
            if (result != Core::CloudActionResult::Success || !created || !alive) {
                answer->Resolve(local);
                return;
            }
            // A first start on this device: the account's cloud save, when it has one, wins.
            auto cloud = DownloadSaveRecord(typePtr);
            cloud->Done([answer](const SaveRecord& record) { answer->Resolve(record); });
            cloud->Catch([this, alive, answer, local](const std::exception_ptr& error) {
                // Only an account without a save gets the local one; a save that could not be read
                // (or fetched) is left as it is.
                if (alive && IsMissing(error) && local) {
                    // For example, a new account has no save_data key: GetData rejects with
                    // MissingUserDataError, the default record is uploaded and then returned.
                    // After a network error IsMissing is false, so the same record is returned
                    // without an upload.
                    if (auto record = RecordOfSave(*local)) UploadSaveRecord(*record);
                }
                // Does not wait for the upload, so its outcome has no effect on the caller.
                answer->Resolve(local);
            });
        });
    // A rejected login also ends in the local record, so the caller can start offline.
    login->Catch([answer, local](const std::exception_ptr&) { answer->Resolve(local); });
    return answer;
}

}  // namespace Brevanto::Playfab

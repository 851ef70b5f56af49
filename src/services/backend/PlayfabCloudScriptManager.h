#pragma once
// The cloud-script envelope over the back-end client: one request per call, every outcome a
// code, never a rejection. A call that the back-end does not answer within
// CALL_TIME_LIMIT_SECONDS of real time answers NoInternet, like a lost connection, so a stalled
// back-end never holds a caller (or the application's start-up) open.
//
// Such a call may still have been done by the back-end (a spend, a claim, an enrolment): its late
// answer is logged, and the wallet is asked for again as soon as an answer shows the connection
// is back, so the balance the player sees catches up.

#include <string>

#include "core/Module.h"
#include "core/interfaces/ICloudAuthentication.h"
#include "core/interfaces/ICloudScriptManager.h"
#include "platform/playfab/CloudScriptModels.h"
#include "platform/playfab/PlayFabError.h"
#include "platform/reflect/TypeBuilder.h"
#include "services/backend/LifeToken.h"

namespace Brevanto::Playfab {

class PlayfabCloudScriptManager : public Core::Module, public Core::ICloudScriptManager {
public:
    static constexpr float CALL_TIME_LIMIT_SECONDS = 10.0f;

    Promises::IPromisePtr<Core::CloudScriptResponseCode> Execute(std::string method,
                                                                 Core::CloudScriptArgs args,
                                                                 ReplyReader readReply, bool logStreamEvent,
                                                                 bool executeLatestRevision) override;

    // The code of an answer that arrived (a script error, no result, or a result to read).
    static Core::CloudScriptResponseCode CodeOfResult(const Engine::PlayFab::ExecuteCloudScriptResult& result,
                                                      const ReplyReader& readReply);
    // The code of an error the client reported.
    static Core::CloudScriptResponseCode CodeOfError(const Engine::PlayFab::PlayFabError& error);

    static void DeclareType(Engine::Reflect::TypeBuilder<PlayfabCloudScriptManager>& type);

protected:
    // Log lines only inside the editor.
    bool EnableDebugLog() const override;
    void OnInit() override;

private:
    void ReportDisconnect();
    // Refreshes the wallet when a call may have changed it unseen.
    void CatchUpWallet();

    Core::ICloudAuthentication* auth_ = nullptr;
    bool walletBehind_ = false;
    LifeToken life_;
};

}  // namespace Brevanto::Playfab

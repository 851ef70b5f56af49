#pragma once
// The records the progress tracker exchanges with the back-end's cloud-script functions. Keys
// are the field names, in this order; a field a reply lacks keeps its default.

#include <string>
#include <vector>

#include "core/shared/AchievementData.h"
#include "core/shared/QuestData.h"
#include "core/shared/Wallet.h"
#include "platform/reflect/FieldVisitor.h"

namespace Brevanto::ProgressTracker {

// Reply of "GetProgressSummary".
struct GetSummaryResponse {
    int totalProgress = 0;
    std::string md5;

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("totalProgress", totalProgress);
        v.Field("md5", md5);
    }
};

// Reply of "GetProgress" and parameter of "UploadProgress".
struct GetProgressDataResponse {
    std::vector<SharedData::AchievementData> achievements;
    std::vector<SharedData::QuestData> quests;
    int totalProgress = 0;
    std::string md5;
    std::string bundle;
    int version = 0;

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("achievements", achievements);
        v.Field("quests", quests);
        v.Field("totalProgress", totalProgress);
        v.Field("md5", md5);
        v.Field("bundle", bundle);
        v.Field("version", version);
    }
};

// Reply of "UploadProgress"; the tracker does not read it.
struct UploadProgressResponse {
    int code = 500;

    void VisitFields(Engine::Reflect::FieldVisitor& v) { v.Field("code", code); }
};

// Parameter of "GetVersion".
struct GetVersionRequest {
    std::string bundleId;

    void VisitFields(Engine::Reflect::FieldVisitor& v) { v.Field("bundleId", bundleId); }
};

// Reply of "GetVersion": the live version of the bundle.
struct GetVersionResponse {
    int code = 0;
    std::string version;

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("code", code);
        v.Field("version", version);
    }
};

// Parameter of "ClaimQuestReward".
struct ClaimQuestRequest {
    SharedData::QuestData data;
    int version = 0;
    std::string bundle;

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("data", data);
        v.Field("version", version);
        v.Field("bundle", bundle);
    }
};

// Parameter of "ClaimAchievementReward".
struct ClaimAchievementRequest {
    SharedData::AchievementData data;
    int version = 0;
    std::string bundle;

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("data", data);
        v.Field("version", version);
        v.Field("bundle", bundle);
    }
};

// Reply of "ClaimQuestReward": 200 is success.
struct ClaimQuestRewardResponse {
    int code = 500;
    SharedData::QuestData quest;
    SharedData::Wallet wallet;

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("code", code);
        v.Field("quest", quest);
        v.Field("wallet", wallet);
    }
};

// Reply of "ClaimAchievementReward": 200 is success.
struct ClaimAchievementRewardResponse {
    int code = 500;
    SharedData::AchievementData achievement;
    SharedData::Wallet wallet;

    void VisitFields(Engine::Reflect::FieldVisitor& v) {
        v.Field("code", code);
        v.Field("achievement", achievement);
        v.Field("wallet", wallet);
    }
};

}  // namespace Brevanto::ProgressTracker

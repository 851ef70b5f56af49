#pragma once
// The player's quest and achievement records, kept as one record: stored locally under
// "ProgressData" and compared with the back-end's copy by its checksum. The records are shared
// with the listings, so a view holds the very record the tracker changes.

#include <memory>
#include <string>
#include <vector>

#include "core/shared/AchievementData.h"
#include "core/shared/QuestData.h"
#include "platform/reflect/FieldVisitor.h"

namespace Brevanto::ProgressTracker {

template <class T>
using SharedRecords = std::vector<std::shared_ptr<T>>;

class ProgressData {
public:
    SharedRecords<SharedData::AchievementData> achievements;
    SharedRecords<SharedData::QuestData> quests;

    ProgressData() = default;
    // Copies of the given records in new lists.
    ProgressData(const std::vector<SharedData::AchievementData>& achievementRecords,
                 const std::vector<SharedData::QuestData>& questRecords);

    // The record's JSON text: compact, the fields in declaration order at every level.
    std::string ToJson() const;
    // Base64 (standard alphabet, padded) of the MD5 of ToJson()'s UTF-8 bytes.
    std::string CalculateChecksum() const;

    std::vector<SharedData::AchievementData> AchievementCopies() const;
    std::vector<SharedData::QuestData> QuestCopies() const;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor);
};

// Stored next to the record; never read back.
struct ProgressChecksum {
    std::string md5;

    void VisitFields(Engine::Reflect::FieldVisitor& visitor) { visitor.Field("md5", md5); }
};

}  // namespace Brevanto::ProgressTracker

/*
 * Turns the quest and achievement lists into JSON text and a checksum, and copies records into and
 * out of shared ownership. VisitFields describes the lists for both reading and writing. ToJson
 * builds on it and CalculateChecksum on ToJson, so a change to a field's name or place changes the
 * checksum too.
 */
#include "rewards/progress/ProgressData.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/Md5.h"
#include "platform/json/Json.h"

namespace Brevanto::ProgressTracker {

namespace {

// A list of shared records as the visitor sees a list of records: reading makes fresh ones.
template <class T>
void VisitShared(Engine::Reflect::FieldVisitor& visitor, std::string_view name, SharedRecords<T>& list) {
    using List = SharedRecords<T>;
    Engine::Reflect::ListRef ref;
    ref.list = &list;
    ref.size = [](const void* p) { return static_cast<const List*>(p)->size(); };
    // Makes new records instead of reusing the old, so a holder of an old pointer keeps the old
    // values. Filling every slot also matters because visitElement dereferences without a null
    // check.
    ref.reset = [](void* p, size_t count) {
        auto& records = *static_cast<List*>(p);
        records.clear();
        records.reserve(count);
        for (size_t i = 0; i < count; ++i) records.push_back(std::make_shared<T>());
    };
    ref.visitElement = [](void* p, size_t index, Engine::Reflect::FieldVisitor& inner) {
        inner.Field({}, *(*static_cast<List*>(p))[index]);
    };
    ref.visitScratch = [](Engine::Reflect::FieldVisitor& inner) {
        T element{};
        inner.Field({}, element);
    };
    visitor.List(name, ref);
}

// Every pointer in the list must be non-null.
template <class T>
std::vector<T> Copies(const SharedRecords<T>& list) {
    std::vector<T> copies;
    copies.reserve(list.size());
    for (const auto& record : list) copies.push_back(*record);
    return copies;
}

template <class T>
SharedRecords<T> Shared(const std::vector<T>& records) {
    SharedRecords<T> list;
    list.reserve(records.size());
    for (const T& record : records) list.push_back(std::make_shared<T>(record));
    return list;
}

}  // namespace

ProgressData::ProgressData(const std::vector<SharedData::AchievementData>& achievementRecords,
                           const std::vector<SharedData::QuestData>& questRecords)
    : achievements(Shared(achievementRecords)), quests(Shared(questRecords)) {}

void ProgressData::VisitFields(Engine::Reflect::FieldVisitor& visitor) {
    // Achievements come before quests in the text, so swapping these calls changes every checksum.
    VisitShared(visitor, "achievements", achievements);
    VisitShared(visitor, "quests", quests);
}

std::string ProgressData::ToJson() const {
    return Engine::Json::ToJson(*this);
}

std::string ProgressData::CalculateChecksum() const {
    // The 16 raw digest bytes are encoded, not their hex form, which gives 24 characters with
    // padding.
    const Engine::Crypto::Md5::Digest digest = Engine::Crypto::Md5::Raw(Engine::Crypto::AsBytes(ToJson()));
    return Engine::Crypto::Base64::Encode(Engine::Crypto::ByteView(digest.data(), digest.size()));
}

std::vector<SharedData::AchievementData> ProgressData::AchievementCopies() const {
    return Copies(achievements);
}

std::vector<SharedData::QuestData> ProgressData::QuestCopies() const {
    return Copies(quests);
}

}  // namespace Brevanto::ProgressTracker

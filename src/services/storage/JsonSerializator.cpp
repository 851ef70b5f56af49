#include "services/storage/JsonSerializator.h"

#include <exception>
#include <string>

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/prefs/Store.h"

namespace Brevanto::LocalCacheManager {

using Engine::Prefs::Store;

bool JsonSerializator::ExistsKey(std::string_view key) {
    return Store::Default().HasKey(key);
}

// The removal reaches the disk with the store's next save (every write saves).
void JsonSerializator::DeleteKey(std::string_view key) {
    Store::Default().DeleteKey(key);
}

bool JsonSerializator::ReadRecord(std::string_view key, const Engine::Reflect::RecordRef& record) {
    Store& store = Store::Default();
    if (!store.HasKey(key)) return false;
    try {
        // A fault leaves the record as it was; the stored text stays until the next write.
        Engine::Json::Overwrite(store.GetString(key), record);
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Error("Cannot deserialize object of type <b>" + std::string(key) + "</b>: " + e.what());
        return false;
    }
}

void JsonSerializator::WriteRecord(std::string_view key, const Engine::Reflect::RecordRef& record,
                                   bool overwrite) {
    Store& store = Store::Default();
    if (!overwrite && store.HasKey(key)) {
        Engine::Log::Error("Cannot serialize object of type <b>" + std::string(key) +
                           "</b>. Already exists!");
        return;
    }
    store.SetString(key, Engine::Json::ToJson(record));
    store.Save();
}

}  // namespace Brevanto::LocalCacheManager

#pragma once
// JsonSerializator: the local record store. Whole records as compact JSON text in the device's
// preferences store, one entry per record type under the type's short name; every write saves
// the store at once (callers write only on changes). Main thread only.

#include <string_view>

#include "core/Module.h"
#include "core/interfaces/ISerializator.h"

namespace Brevanto::LocalCacheManager {

class JsonSerializator : public Core::Module, public Core::ISerializator {
public:
    bool ExistsKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    bool ReadRecord(std::string_view key, const Engine::Reflect::RecordRef& record) override;
    void WriteRecord(std::string_view key, const Engine::Reflect::RecordRef& record, bool overwrite) override;
};

}  // namespace Brevanto::LocalCacheManager

#include "backend/TitleData.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/json/JsonParse.h"

namespace LocalBackend {

bool TitleData::Load(const std::string& dir, std::string* error) {
    namespace fs = std::filesystem;
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::map<std::string, std::string> entries;
    if (!dir.empty()) {
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) return fail("title data folder not found: " + dir);
        for (const auto& item : fs::directory_iterator(dir, ec)) {
            if (!item.is_regular_file() || item.path().extension() != ".json") continue;
            std::ifstream in(item.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (!in) return fail("cannot read " + item.path().string());
            std::string why;
            auto parsed = Engine::Json::TryParseOrdered(text.str(), &why);
            if (parsed.is_discarded()) return fail(why + ": " + item.path().string());
            entries[item.path().stem().string()] = parsed.dump();
        }
        if (ec) return fail("cannot list " + dir + ": " + ec.message());
    }
    std::unique_lock guard(lock_);
    entries_ = std::move(entries);
    return true;
}

void TitleData::Set(const std::string& key, std::string value) {
    std::unique_lock guard(lock_);
    entries_[key] = std::move(value);
}

std::map<std::string, std::string> TitleData::Get(const std::vector<std::string>& keys) const {
    std::shared_lock guard(lock_);
    if (keys.empty()) return entries_;
    std::map<std::string, std::string> found;
    for (const auto& key : keys) {
        auto it = entries_.find(key);
        if (it != entries_.end()) found.insert(*it);
    }
    return found;
}

}  // namespace LocalBackend

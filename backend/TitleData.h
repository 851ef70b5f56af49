#pragma once
// The title's key-value data, read once from a folder of JSON files: each "Key.json" becomes the
// entry "Key" whose value is the file's JSON as compact text (member order kept).

#include <map>
#include <shared_mutex>
#include <string>
#include <vector>

namespace LocalBackend {

class TitleData {
public:
    // Replaces the entries with the folder's. False (entries unchanged) with a reason in error
    // when the folder cannot be read or a file is not valid JSON. An empty dir clears the data.
    bool Load(const std::string& dir, std::string* error = nullptr);
    void Set(const std::string& key, std::string value);

    // keys empty: every entry; unknown keys are left out.
    std::map<std::string, std::string> Get(const std::vector<std::string>& keys) const;

private:
    mutable std::shared_mutex lock_;
    std::map<std::string, std::string> entries_;
};

}  // namespace LocalBackend

#pragma once
// The requests the back-end answered, in arrival order, for tests to assert on: the latest
// Capacity() of them, so a long-running game does not grow it without bound. Holds bodies as
// sent (session tickets travel in a header and are never kept).

#include <nlohmann/json.hpp>

#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace LocalBackend {

class RequestLog {
public:
    struct Entry {
        std::string path;      // "/Client/ExecuteCloudScript"
        nlohmann::json body;   // the parsed body; a JSON string holding the text when it was not JSON
        std::string function;  // FunctionName of a cloud-script call, else empty
        int status = 0;        // HTTP status answered; 0 when the connection was dropped
    };

    void Add(Entry entry);
    std::vector<Entry> Entries() const;
    void Clear();
    // The cloud-script calls of one function.
    std::vector<Entry> FunctionCalls(std::string_view name) const;
    // The requests whose path ends with pathSuffix ("Client/LoginWithCustomID").
    std::vector<Entry> Calls(std::string_view pathSuffix) const;
    std::size_t Size() const;
    std::size_t Capacity() const;
    void SetCapacity(std::size_t capacity);

private:
    mutable std::mutex lock_;
    std::deque<Entry> entries_;
    std::size_t capacity_ = 10000;
};

}  // namespace LocalBackend

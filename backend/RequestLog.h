#pragma once
// The requests the back-end answered, in arrival order, for tests to assert on. Off unless
// switched on (the server switches it on when asked to record requests); when on it keeps the
// latest of them within Capacity() entries and ByteCapacity() bytes of request text, so neither a
// long-running game nor a stream of large bodies grows it without bound. Holds bodies as sent
// (session tickets travel in a header and are never kept).

#include <nlohmann/json.hpp>

#include <atomic>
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

    // Records entry when the log is on; textBytes is the size of the request text it came from.
    void Add(Entry entry, std::size_t textBytes = 0);
    std::vector<Entry> Entries() const;
    void Clear();
    // The cloud-script calls of one function.
    std::vector<Entry> FunctionCalls(std::string_view name) const;
    // The requests whose path ends with pathSuffix ("Client/LoginWithCustomID").
    std::vector<Entry> Calls(std::string_view pathSuffix) const;
    std::size_t Size() const;
    std::size_t Capacity() const;
    void SetCapacity(std::size_t capacity);
    // Request text held by the kept entries, and its bound (oldest entries go first).
    std::size_t RetainedBytes() const;
    std::size_t ByteCapacity() const;
    void SetByteCapacity(std::size_t bytes);

    // Off by default; callers skip building entries while it is off.
    bool Enabled() const { return enabled_.load(std::memory_order_relaxed); }
    void SetEnabled(bool enabled);

private:
    struct Kept {
        Entry entry;
        std::size_t bytes;
    };
    void Trim();

    std::atomic<bool> enabled_{false};
    mutable std::mutex lock_;
    std::deque<Kept> entries_;
    std::size_t capacity_ = 10000;
    std::size_t byteCapacity_ = 32u << 20;
    std::size_t bytes_ = 0;
};

}  // namespace LocalBackend

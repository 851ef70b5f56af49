#include "backend/RequestLog.h"

namespace LocalBackend {

void RequestLog::Add(Entry entry) {
    std::lock_guard guard(lock_);
    entries_.push_back(std::move(entry));
    while (entries_.size() > capacity_) entries_.pop_front();
}

std::vector<RequestLog::Entry> RequestLog::Entries() const {
    std::lock_guard guard(lock_);
    return {entries_.begin(), entries_.end()};
}

void RequestLog::Clear() {
    std::lock_guard guard(lock_);
    entries_.clear();
}

std::vector<RequestLog::Entry> RequestLog::FunctionCalls(std::string_view name) const {
    std::lock_guard guard(lock_);
    std::vector<Entry> calls;
    for (const auto& e : entries_)
        if (!e.function.empty() && e.function == name) calls.push_back(e);
    return calls;
}

std::vector<RequestLog::Entry> RequestLog::Calls(std::string_view pathSuffix) const {
    std::lock_guard guard(lock_);
    std::vector<Entry> calls;
    for (const auto& e : entries_) {
        std::string_view path = e.path;
        if (path.size() >= pathSuffix.size() && path.substr(path.size() - pathSuffix.size()) == pathSuffix)
            calls.push_back(e);
    }
    return calls;
}

std::size_t RequestLog::Size() const {
    std::lock_guard guard(lock_);
    return entries_.size();
}

}  // namespace LocalBackend

namespace LocalBackend {

std::size_t RequestLog::Capacity() const {
    std::lock_guard guard(lock_);
    return capacity_;
}

void RequestLog::SetCapacity(std::size_t capacity) {
    std::lock_guard guard(lock_);
    capacity_ = capacity;
    while (entries_.size() > capacity_) entries_.pop_front();
}

}  // namespace LocalBackend

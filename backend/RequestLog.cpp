#include "backend/RequestLog.h"

namespace LocalBackend {

void RequestLog::Add(Entry entry, std::size_t textBytes) {
    if (!Enabled()) return;
    // Every entry counts at least its path and some bookkeeping, so empty bodies are bounded too.
    const std::size_t bytes = textBytes + entry.path.size() + entry.function.size() + sizeof(Kept);
    std::lock_guard guard(lock_);
    entries_.push_back({std::move(entry), bytes});
    bytes_ += bytes;
    Trim();
}

void RequestLog::Trim() {
    while (!entries_.empty() && (entries_.size() > capacity_ || bytes_ > byteCapacity_)) {
        bytes_ -= entries_.front().bytes;
        entries_.pop_front();
    }
}

std::vector<RequestLog::Entry> RequestLog::Entries() const {
    std::lock_guard guard(lock_);
    std::vector<Entry> all;
    all.reserve(entries_.size());
    for (const auto& kept : entries_) all.push_back(kept.entry);
    return all;
}

void RequestLog::Clear() {
    std::lock_guard guard(lock_);
    entries_.clear();
    bytes_ = 0;
}

std::vector<RequestLog::Entry> RequestLog::FunctionCalls(std::string_view name) const {
    std::lock_guard guard(lock_);
    std::vector<Entry> calls;
    for (const auto& kept : entries_)
        if (!kept.entry.function.empty() && kept.entry.function == name) calls.push_back(kept.entry);
    return calls;
}

std::vector<RequestLog::Entry> RequestLog::Calls(std::string_view pathSuffix) const {
    std::lock_guard guard(lock_);
    std::vector<Entry> calls;
    for (const auto& kept : entries_) {
        std::string_view path = kept.entry.path;
        if (path.size() >= pathSuffix.size() && path.substr(path.size() - pathSuffix.size()) == pathSuffix)
            calls.push_back(kept.entry);
    }
    return calls;
}

std::size_t RequestLog::Size() const {
    std::lock_guard guard(lock_);
    return entries_.size();
}

std::size_t RequestLog::Capacity() const {
    std::lock_guard guard(lock_);
    return capacity_;
}

void RequestLog::SetCapacity(std::size_t capacity) {
    std::lock_guard guard(lock_);
    capacity_ = capacity;
    Trim();
}

std::size_t RequestLog::RetainedBytes() const {
    std::lock_guard guard(lock_);
    return bytes_;
}

std::size_t RequestLog::ByteCapacity() const {
    std::lock_guard guard(lock_);
    return byteCapacity_;
}

void RequestLog::SetByteCapacity(std::size_t bytes) {
    std::lock_guard guard(lock_);
    byteCapacity_ = bytes;
    Trim();
}

void RequestLog::SetEnabled(bool enabled) {
    enabled_.store(enabled, std::memory_order_relaxed);
    if (!enabled) Clear();
}

}  // namespace LocalBackend

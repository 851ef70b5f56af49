#pragma once
// The callback list of a promise. Entries never move once placed: a callback may register
// further callbacks on the very list that is calling it, and the walk picks them up (it reads
// the count again before each step). The first entries live inside the list itself; further
// room comes in chunks that are kept when the list is emptied, so a recycled promise reuses it.

#include <cstddef>
#include <new>
#include <utility>

namespace Brevanto::Promises {

template <class Entry, std::size_t InlineRoom = 2>
class ActionList {
    static_assert(InlineRoom > 0);

    struct Chunk {
        Chunk* next;
        std::size_t room;
        Entry* Items() { return reinterpret_cast<Entry*>(this + 1); }
    };
    static_assert(sizeof(Chunk) % alignof(Entry) == 0);

public:
    ActionList() = default;
    ActionList(const ActionList&) = delete;
    ActionList& operator=(const ActionList&) = delete;

    ~ActionList() {
        Clear();
        for (Chunk* c = chunks_; c != nullptr;) {
            Chunk* next = c->next;
            ::operator delete(static_cast<void*>(c));
            c = next;
        }
    }

    std::size_t Size() const noexcept { return size_; }
    bool Empty() const noexcept { return size_ == 0; }

    // Total room (inline and in chunks), for diagnostics.
    std::size_t Room() const noexcept {
        std::size_t room = InlineRoom;
        for (Chunk* c = chunks_; c != nullptr; c = c->next) room += c->room;
        return room;
    }

    // Builds an entry at the end; it stays at the answered address until the list is emptied.
    template <class... A>
    Entry& Emplace(A&&... args) {
        if (size_ == tailStart_ + tailRoom_) Advance();
        Entry* slot =
            ::new (static_cast<void*>(tailItems_ + (size_ - tailStart_))) Entry(std::forward<A>(args)...);
        ++size_;
        return *slot;
    }
    Entry& Push(Entry&& entry) { return Emplace(std::move(entry)); }

    // Calls every non-empty entry in order with the given arguments. An entry that throws ends
    // the walk; the exception reaches the caller.
    template <class... A>
    void Run(const A&... args) {
        Entry* items = InlineItems();
        std::size_t i = 0;
        for (; i < size_ && i < InlineRoom; ++i) {
            if (items[i]) items[i](args...);
        }
        if (i == size_) return;
        std::size_t start = InlineRoom;
        for (Chunk* chunk = chunks_; i < size_; chunk = chunk->next) {
            items = chunk->Items();
            const std::size_t end = start + chunk->room;
            for (; i < size_ && i < end; ++i) {
                Entry& entry = items[i - start];
                if (entry) entry(args...);
            }
            start = end;
        }
    }

    // Destroys every entry in order and keeps the room.
    void Clear() noexcept {
        const std::size_t count = size_;
        if (count == 0) return;
        Entry* items = InlineItems();
        const std::size_t inlineCount = count < InlineRoom ? count : InlineRoom;
        for (std::size_t i = 0; i < inlineCount; ++i) items[i].~Entry();
        std::size_t left = count - inlineCount;
        for (Chunk* chunk = chunks_; left > 0; chunk = chunk->next) {
            const std::size_t here = left < chunk->room ? left : chunk->room;
            Entry* chunkItems = chunk->Items();
            for (std::size_t i = 0; i < here; ++i) chunkItems[i].~Entry();
            left -= here;
        }
        size_ = 0;
        if (tail_ != nullptr) {
            tail_ = nullptr;
            tailItems_ = InlineItems();
            tailStart_ = 0;
            tailRoom_ = InlineRoom;
        }
    }

private:
    Entry* InlineItems() noexcept { return reinterpret_cast<Entry*>(inline_); }

    // Moves the tail to the next chunk, making one (twice the size of the last) when needed.
    void Advance() {
        Chunk* next = tail_ == nullptr ? chunks_ : tail_->next;
        if (next == nullptr) {
            const std::size_t room = tailRoom_ * 2;
            void* memory = ::operator new(sizeof(Chunk) + room * sizeof(Entry));
            next = ::new (memory) Chunk{nullptr, room};
            if (tail_ == nullptr) {
                chunks_ = next;
            } else {
                tail_->next = next;
            }
        }
        tailStart_ += tailRoom_;
        tail_ = next;
        tailRoom_ = next->room;
        tailItems_ = next->Items();
    }

    alignas(Entry) unsigned char inline_[InlineRoom * sizeof(Entry)];
    Chunk* chunks_ = nullptr;
    std::size_t size_ = 0;
    // Where the next entry goes.
    Chunk* tail_ = nullptr;
    Entry* tailItems_ = InlineItems();
    std::size_t tailStart_ = 0;
    std::size_t tailRoom_ = InlineRoom;
};

}  // namespace Brevanto::Promises

#pragma once
// The callback list of a promise. Entries never move once placed: a callback may register
// further callbacks on the very list that is calling it, and the walk picks them up (it reads
// the count again before each step). The first entries live inside the list itself; further
// room comes in chunks that are kept when the list is emptied, so a recycled promise reuses it.
//
// The list holds only its count and its chunks: the usual one or two callbacks are placed, run
// and destroyed without leaving the inline room, and the chunk paths stay out of line.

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
    [[gnu::always_inline]] Entry& Emplace(A&&... args) {
        if (size_ < InlineRoom) [[likely]] {
            Entry* slot = ::new (static_cast<void*>(InlineItems() + size_)) Entry(std::forward<A>(args)...);
            ++size_;
            return *slot;
        }
        return EmplaceInChunk(std::forward<A>(args)...);
    }
    Entry& Push(Entry&& entry) { return Emplace(std::move(entry)); }

    // Calls every non-empty entry in order with the given arguments. An entry that throws ends
    // the walk; the exception reaches the caller.
    template <class... A>
    [[gnu::always_inline]] void Run(const A&... args) {
        Entry* items = InlineItems();
        for (std::size_t i = 0; i < size_ && i < InlineRoom; ++i) {
            if (items[i]) items[i].CallStored(args...);
        }
        if (size_ > InlineRoom) [[unlikely]]
            RunChunks(args...);
    }

    // Destroys every entry in order and keeps the room.
    [[gnu::always_inline]] void Clear() noexcept {
        const std::size_t count = size_;
        if (count == 0) return;
        Entry* items = InlineItems();
        const std::size_t inlineCount = count < InlineRoom ? count : InlineRoom;
        for (std::size_t i = 0; i < inlineCount; ++i) items[i].~Entry();
        if (count > InlineRoom) [[unlikely]]
            ClearChunks(count - InlineRoom);
        size_ = 0;
    }

private:
    Entry* InlineItems() noexcept { return reinterpret_cast<Entry*>(inline_); }

    // The place of entry `index` (at least InlineRoom), making chunks up to it when needed: each
    // new one twice the size of the one before.
    Entry* ChunkSlot(std::size_t index) {
        std::size_t start = InlineRoom;
        std::size_t room = InlineRoom;
        Chunk** link = &chunks_;
        for (;;) {
            if (*link == nullptr) {
                void* memory = ::operator new(sizeof(Chunk) + room * 2 * sizeof(Entry));
                *link = ::new (memory) Chunk{nullptr, room * 2};
            }
            Chunk* chunk = *link;
            if (index < start + chunk->room) return chunk->Items() + (index - start);
            start += chunk->room;
            room = chunk->room;
            link = &chunk->next;
        }
    }

    template <class... A>
    [[gnu::noinline]] Entry& EmplaceInChunk(A&&... args) {
        Entry* slot = ::new (static_cast<void*>(ChunkSlot(size_))) Entry(std::forward<A>(args)...);
        ++size_;
        return *slot;
    }

    template <class... A>
    [[gnu::noinline]] void RunChunks(const A&... args) {
        std::size_t i = InlineRoom;
        std::size_t start = InlineRoom;
        for (Chunk* chunk = chunks_; i < size_; chunk = chunk->next) {
            Entry* items = chunk->Items();
            const std::size_t end = start + chunk->room;
            for (; i < size_ && i < end; ++i) {
                Entry& entry = items[i - start];
                if (entry) entry.CallStored(args...);
            }
            start = end;
        }
    }

    [[gnu::noinline]] void ClearChunks(std::size_t left) noexcept {
        for (Chunk* chunk = chunks_; left > 0; chunk = chunk->next) {
            const std::size_t here = left < chunk->room ? left : chunk->room;
            Entry* items = chunk->Items();
            for (std::size_t i = 0; i < here; ++i) items[i].~Entry();
            left -= here;
        }
    }

    alignas(Entry) unsigned char inline_[InlineRoom * sizeof(Entry)];
    std::size_t size_ = 0;
    Chunk* chunks_ = nullptr;
};

}  // namespace Brevanto::Promises

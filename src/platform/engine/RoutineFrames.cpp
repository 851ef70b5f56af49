// The pool behind routines' coroutine frames. Frames are sorted into classes of 32-byte steps
// up to 1 KiB; each class keeps a free list per thread, carved from chunks of neighbouring
// blocks, so the frames of routines started together lie together and a routine started
// after another ended takes its block back at once. Chunks are never returned: a game that
// once ran a thousand routines keeps room for a thousand. A thread that ends hands its spare
// blocks to a shared list that any thread refills from before it carves a new chunk.
//
// Under AddressSanitizer a block's bytes are poisoned while it is free, so a frame used after
// its routine ended is still reported.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

#include "platform/engine/Routine.h"
#include "platform/engine/ThreadExit.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ENGINE_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define ENGINE_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define ENGINE_POISON(address, size) ((void)(address), (void)(size))
#define ENGINE_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace Engine::Detail {
namespace {

constexpr std::size_t GRAIN = 32;
constexpr std::size_t LARGEST = 1024;
constexpr std::size_t CLASSES = LARGEST / GRAIN;
constexpr std::size_t CHUNK_BYTES = 16 * 1024;
constexpr std::size_t MIN_BLOCKS_PER_CHUNK = 8;
constexpr std::size_t CHUNK_ALIGN = 64;

struct FreeBlock {
    FreeBlock* next;
};

struct Chunk {
    Chunk* next;
};
// Blocks start one cache line into their chunk.
constexpr std::size_t CHUNK_HEADER = CHUNK_ALIGN;
static_assert(sizeof(Chunk) <= CHUNK_HEADER);

struct FreeLists {
    FreeBlock* heads[CLASSES];
};

std::mutex g_lock;
FreeLists g_shared{};       // blocks of threads that ended (under g_lock)
Chunk* g_chunks = nullptr;  // every chunk, for the life of the process (under g_lock)

// Trivially destructible, so the lists stay readable through the thread's own teardown.
thread_local FreeLists t_lists{};
thread_local bool t_retired = false;

// Hands the thread's spare blocks to the shared lists when the thread ends; frames freed
// after that go there directly.
void Retire();
thread_local ThreadExitHook t_retirement{&Retire};
thread_local bool t_armed = false;

void Arm() {
    if (t_armed) [[likely]]
        return;
    t_armed = true;
    AtThreadExit(t_retirement);
}

constexpr std::size_t BlockSize(std::size_t cls) {
    return (cls + 1) * GRAIN;
}

void Push(FreeLists& lists, std::size_t cls, void* block) {
    ENGINE_POISON(block, BlockSize(cls));
    ENGINE_UNPOISON(block, sizeof(FreeBlock));
    auto* free = static_cast<FreeBlock*>(block);
    free->next = lists.heads[cls];
    lists.heads[cls] = free;
}

void* Pop(FreeLists& lists, std::size_t cls, std::size_t size) {
    FreeBlock* block = lists.heads[cls];
    lists.heads[cls] = block->next;
    ENGINE_UNPOISON(block, size);
    return block;
}

// Under g_lock: a new chunk of the class, its blocks on `lists` in address order.
void Carve(FreeLists& lists, std::size_t cls) {
    const std::size_t blockSize = BlockSize(cls);
    std::size_t count = (CHUNK_BYTES - CHUNK_HEADER) / blockSize;
    if (count < MIN_BLOCKS_PER_CHUNK) count = MIN_BLOCKS_PER_CHUNK;
    auto* chunk =
        static_cast<Chunk*>(::operator new (CHUNK_HEADER + count * blockSize, std::align_val_t{CHUNK_ALIGN}));
    chunk->next = g_chunks;
    g_chunks = chunk;
    auto* first = reinterpret_cast<unsigned char*>(chunk) + CHUNK_HEADER;
    for (std::size_t i = count; i-- > 0;) Push(lists, cls, first + i * blockSize);
}

// The thread's list of the class is empty: take the shared blocks, else a new chunk.
void Refill(std::size_t cls) {
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_shared.heads[cls]) {
        t_lists.heads[cls] = g_shared.heads[cls];
        g_shared.heads[cls] = nullptr;
        return;
    }
    Carve(t_lists, cls);
}

void Retire() {
    std::lock_guard<std::mutex> hold(g_lock);
    for (std::size_t cls = 0; cls < CLASSES; ++cls) {
        while (t_lists.heads[cls]) {
            FreeBlock* block = t_lists.heads[cls];
            t_lists.heads[cls] = block->next;
            Push(g_shared, cls, block);
        }
    }
    t_retired = true;
}

}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    if (size == 0 || size > LARGEST) return ::operator new(size);
    const std::size_t cls = (size - 1) / GRAIN;
    if (t_retired) {
        std::lock_guard<std::mutex> hold(g_lock);
        if (!g_shared.heads[cls]) Carve(g_shared, cls);
        return Pop(g_shared, cls, size);
    }
    Arm();  // makes sure the thread hands its blocks on when it ends
    if (!t_lists.heads[cls]) Refill(cls);
    return Pop(t_lists, cls, size);
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (size == 0 || size > LARGEST) {
        ::operator delete(frame);  // unsized: clang builds without sized deallocation
        return;
    }
    const std::size_t cls = (size - 1) / GRAIN;
    if (t_retired) {
        std::lock_guard<std::mutex> hold(g_lock);
        Push(g_shared, cls, frame);
        return;
    }
    Arm();
    Push(t_lists, cls, frame);
}

}  // namespace Engine::Detail

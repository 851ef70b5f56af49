#pragma once
// A subscriber list replaced as a whole: adding or removing builds a new list and installs it
// with a compare-and-swap (starting again when another thread got there first); a raise reads
// the installed list once and walks it. No lock is taken anywhere.
//
// A replaced list may still be walked by a raise that read it earlier, so it is retired, not
// freed. Retired lists are freed by whoever finds no walk in flight after taking them (every
// walk, and every copy an add or remove makes, counts as one): a walk that began after the
// replacement reads the new list, and one that began before it is still counted.

#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Brevanto::Core {

template <class Handler>
class HandlerList {
public:
    struct Node {
        std::vector<Handler> handlers;
        Node* nextRetired = nullptr;
    };

    // The initial list is shared between lists and owned by the caller; it is never freed here.
    explicit HandlerList(const Node* initial) : shared_(initial), current_(const_cast<Node*>(initial)) {}
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;

    ~HandlerList() {
        Free(current_.load());
        FreeAll(retired_.exchange(nullptr));
    }

    // Calls each handler of the list installed now, in order. A handler that throws ends the
    // walk; the exception reaches the caller.
    template <class... A>
    void Raise(const A&... args) const {
        Walk walk(*this);
        for (const Handler& handler : walk.node->handlers) handler(args...);
    }

    // Appends the handler.
    void Add(const Handler& handler) {
        Replace([&](const std::vector<Handler>& from, std::vector<Handler>& to) {
            to.reserve(from.size() + 1);
            to = from;
            to.push_back(handler);
            return true;
        });
    }

    // Takes out the last entry equal to the handler at or after `firstRemovable`; no change
    // when there is none.
    void Remove(const Handler& handler, std::size_t firstRemovable) {
        Replace([&](const std::vector<Handler>& from, std::vector<Handler>& to) {
            for (std::size_t i = from.size(); i-- > firstRemovable;) {
                if (from[i] == handler) {
                    to.reserve(from.size() - 1);
                    to.assign(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(i));
                    to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(i) + 1, from.end());
                    return true;
                }
            }
            return false;
        });
    }

    std::size_t Size() const {
        Walk walk(*this);
        return walk.node->handlers.size();
    }

private:
    // Counts one reader of the installed list for as long as it lives.
    struct Walk {
        explicit Walk(const HandlerList& list) : owner(list) {
            owner.walkers_.fetch_add(1);
            node = owner.current_.load();
        }
        ~Walk() {
            if (owner.walkers_.fetch_sub(1) == 1) const_cast<HandlerList&>(owner).Reclaim();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        const HandlerList& owner;
        Node* node;
    };

    // build(from, to) fills `to` from `from` and answers whether anything changed.
    template <class Build>
    void Replace(Build build) {
        Node* replaced = nullptr;
        {
            Walk walk(*this);
            Node* expected = walk.node;
            for (;;) {
                auto next = std::make_unique<Node>();
                if (!build(expected->handlers, next->handlers)) break;
                // On failure `expected` now holds the list another thread installed; it is
                // still safe to read, since this walk began before it could be retired.
                if (current_.compare_exchange_weak(expected, next.get())) {
                    next.release();
                    replaced = expected;
                    break;
                }
            }
        }
        if (replaced != nullptr) Retire(replaced);
        Reclaim();
    }

    void Retire(Node* node) {
        if (node == shared_) return;
        node->nextRetired = retired_.load();
        while (!retired_.compare_exchange_weak(node->nextRetired, node)) {
        }
    }

    void Reclaim() {
        Node* batch = retired_.exchange(nullptr);
        if (batch == nullptr) return;
        if (walkers_.load() == 0) {
            FreeAll(batch);
            return;
        }
        // A walk is in flight and may be reading one of these; hand them back for later.
        Node* last = batch;
        while (last->nextRetired != nullptr) last = last->nextRetired;
        last->nextRetired = retired_.load();
        while (!retired_.compare_exchange_weak(last->nextRetired, batch)) {
        }
    }

    void Free(Node* node) {
        if (node != nullptr && node != shared_) delete node;
    }
    void FreeAll(Node* node) {
        while (node != nullptr) {
            Node* next = node->nextRetired;
            Free(node);
            node = next;
        }
    }

    const Node* shared_;
    std::atomic<Node*> current_;
    mutable std::atomic<int> walkers_{0};
    std::atomic<Node*> retired_{nullptr};
};

}  // namespace Brevanto::Core

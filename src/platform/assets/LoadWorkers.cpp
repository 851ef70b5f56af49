#include "platform/assets/LoadWorkers.h"

#include <system_error>
#include <thread>

namespace Engine::Assets::Detail {

LoadWorkers& LoadWorkers::Shared() {
    static LoadWorkers* workers = new LoadWorkers();
    return *workers;
}

void LoadWorkers::Run(std::size_t count, std::size_t helpers, const std::function<void(std::size_t)>& job) {
    const Ticket ticket = Begin(count, helpers, job);
    if (!ticket) {
        // Another thread's job has the workers: this one is done here, without waiting for it.
        for (std::size_t i = 0; i < count; ++i) job(i);
        return;
    }
    Finish(ticket);
}

LoadWorkers::Ticket LoadWorkers::Begin(std::size_t count, std::size_t helpers,
                                       const std::function<void(std::size_t)>& job) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (job_ != nullptr) return {};
    StartLocked(helpers);
    job_ = &job;
    count_ = count;
    next_.store(0);
    done_ = 0;
    seats_ = helpers;
    ++generation_;
    lock.unlock();
    wake_.notify_all();
    return Ticket{&job, count};
}

void LoadWorkers::Finish(const Ticket& ticket) {
    if (!ticket) return;
    const std::size_t mine = Work(*ticket.job, ticket.count);
    std::unique_lock<std::mutex> lock(mutex_);
    done_ += mine;
    finished_.wait(lock, [&] { return done_ == ticket.count && busy_ == 0; });
    job_ = nullptr;
}

void LoadWorkers::Start(std::size_t count) {
    const std::lock_guard<std::mutex> hold(mutex_);
    StartLocked(count);
}

void LoadWorkers::StartLocked(std::size_t count) {
    while (threads_ < count) {
        try {
            // Started with the current generation, so it joins the next job, the one about to
            // be set when called from Run: one that read the generation itself once running
            // would wait for the job after and leave this one to the others.
            std::thread(&LoadWorkers::Serve, this, generation_).detach();
            ++threads_;
        } catch (const std::system_error&) {
            break;  // no more threads: the ones there and the caller do the work
        }
    }
}

std::size_t LoadWorkers::Threads() {
    const std::lock_guard<std::mutex> hold(mutex_);
    return threads_;
}

std::size_t LoadWorkers::Work(const std::function<void(std::size_t)>& job, std::size_t count) {
    std::size_t worked = 0;
    for (std::size_t i = next_.fetch_add(1); i < count; i = next_.fetch_add(1)) {
        job(i);
        ++worked;
    }
    return worked;
}

void LoadWorkers::Serve(std::uint64_t seen) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return generation_ != seen; });
        seen = generation_;
        if (job_ == nullptr || seats_ == 0) continue;
        --seats_;
        ++busy_;
        const std::function<void(std::size_t)>& job = *job_;
        const std::size_t count = count_;
        lock.unlock();
        const std::size_t worked = Work(job, count);
        lock.lock();
        done_ += worked;
        --busy_;
        if (busy_ == 0) finished_.notify_all();
    }
}

}  // namespace Engine::Assets::Detail

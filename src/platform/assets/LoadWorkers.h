#pragma once
// Threads that prepare the files of load batches: started when a batch first wants them and kept
// for the process (a start-up runs several batches; starting threads for each costs more than a
// small batch takes). One job at a time; the calling thread works on it too (at once, or when it
// finishes a job it began), and a job asked for while another runs is done by its calling thread
// alone.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>

namespace Engine::Assets::Detail {

class LoadWorkers {
public:
    // The process's workers. Never destroyed: idle workers wait until the process ends.
    static LoadWorkers& Shared();

    // Calls job(i) for every i below count on up to `helpers` workers and the calling thread;
    // returns when every call has returned and no worker holds the job any more. Workers
    // started for this job take part in it. While another thread's job runs, every call is made
    // on the calling thread.
    void Run(std::size_t count, std::size_t helpers, const std::function<void(std::size_t)>& job);

    // A job begun without the calling thread.
    struct Ticket {
        const std::function<void(std::size_t)>* job = nullptr;
        std::size_t count = 0;
        explicit operator bool() const { return job != nullptr; }
    };
    // Hands `job` to up to `helpers` workers and answers at once; `job` must live until Finish.
    // Answers an empty ticket, and begins nothing, while another job runs.
    Ticket Begin(std::size_t count, std::size_t helpers, const std::function<void(std::size_t)>& job);
    // Makes the calls of the begun job that no worker has made yet, on the calling thread, and
    // returns when every call has returned (also when no worker could be started).
    void Finish(const Ticket& ticket);

    // Starts workers until there are `count`, ahead of the jobs that will want them.
    void Start(std::size_t count);

    // Workers started so far.
    std::size_t Threads();

    LoadWorkers() = default;
    LoadWorkers(const LoadWorkers&) = delete;
    LoadWorkers& operator=(const LoadWorkers&) = delete;

private:
    void StartLocked(std::size_t count);
    std::size_t Work(const std::function<void(std::size_t)>& job, std::size_t count);
    void Serve(std::uint64_t seen);

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::size_t threads_ = 0;
    std::uint64_t generation_ = 0;
    const std::function<void(std::size_t)>* job_ = nullptr;
    std::size_t count_ = 0;
    std::atomic<std::size_t> next_{0};
    std::size_t done_ = 0;
    std::size_t seats_ = 0;  // workers that may still join the running job
    std::size_t busy_ = 0;   // workers inside the running job
};

}  // namespace Engine::Assets::Detail

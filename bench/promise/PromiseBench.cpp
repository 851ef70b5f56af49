// Promise hand-off costs side by side: the pooled promises, std::promise/std::future, and a
// plain shared_ptr + std::function promise. Every benchmark reports heap allocations per
// iteration ("allocs"), counted by the shared replaced operator new (bench/support).

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCount.h"
#include "bench/support/Ratios.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <new>
#include <vector>

#include "promise/Promise.h"

namespace {

using namespace Brevanto::Promises;

// Counts the allocations made while it lives and reports them per iteration.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state)
        : state_(state), start_(BenchSupport::Allocations()) {}
    ~AllocationCounter() {
        const auto made = BenchSupport::Allocations() - start_;
        state_.counters["allocs"] =
            benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state_;
    std::uint64_t start_;
};

// The straightforward promise: shared_ptr ownership, std::function callbacks in vectors.
class NaivePromise {
public:
    static std::shared_ptr<NaivePromise> Create() { return std::make_shared<NaivePromise>(); }

    void Done(std::function<void()> f) {
        if (state_ == 0) {
            done_.push_back(std::move(f));
        } else if (state_ == 1) {
            f();
        }
    }
    void Catch(std::function<void(const std::exception_ptr&)> f) {
        if (state_ == 0) {
            fail_.push_back(std::move(f));
        } else if (state_ == 2) {
            f(error_);
        }
    }
    void Resolve() {
        if (state_ != 0) return;
        state_ = 1;
        for (std::size_t i = 0; i < done_.size(); ++i) done_[i]();
    }
    void Reject(std::exception_ptr e) {
        if (state_ != 0) return;
        state_ = 2;
        error_ = std::move(e);
        for (std::size_t i = 0; i < fail_.size(); ++i) fail_[i](error_);
    }
    std::shared_ptr<NaivePromise> Then(std::function<void()> onSuccess) {
        auto next = Create();
        Done([next, onSuccess = std::move(onSuccess)] {
            if (onSuccess) onSuccess();
            next->Resolve();
        });
        Catch([next](const std::exception_ptr& e) { next->Reject(e); });
        return next;
    }
    static std::shared_ptr<NaivePromise> All(const std::vector<std::shared_ptr<NaivePromise>>& inputs) {
        auto result = Create();
        if (inputs.empty()) {
            result->Resolve();
            return result;
        }
        auto count = std::make_shared<std::size_t>(0);
        const std::size_t total = inputs.size();
        for (const auto& input : inputs) {
            input->Done([result, count, total] {
                if (++*count == total) result->Resolve();
            });
            input->Catch([result](const std::exception_ptr& e) { result->Reject(e); });
        }
        return result;
    }

    static std::shared_ptr<NaivePromise> Race(const std::vector<std::shared_ptr<NaivePromise>>& inputs) {
        auto result = Create();
        for (const auto& input : inputs) {
            input->Done([result] { result->Resolve(); });
            input->Catch([result](const std::exception_ptr& e) { result->Reject(e); });
        }
        return result;
    }

private:
    int state_ = 0;
    std::exception_ptr error_;
    std::vector<std::function<void()>> done_;
    std::vector<std::function<void(const std::exception_ptr&)>> fail_;
};

// ---- create, resolve, consume once ---------------------------------------------------------

void BM_CreateResolveDone_Pooled(benchmark::State& state) {
    int sink = 0;
    AllocationCounter counter(state);
    for (auto _ : state) {
        PromisePtr<> p = Promise<>::Create();
        p->Done([&sink] { ++sink; });
        p->Resolve();
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_CreateResolveDone_Pooled);

// The same through the listening interface, as most callers hold a promise: the callback is
// erased first, then moved into the list.
void BM_CreateResolveDone_PooledViaInterface(benchmark::State& state) {
    int sink = 0;
    AllocationCounter counter(state);
    for (auto _ : state) {
        PromisePtr<> p = Promise<>::Create();
        IPromise<>& view = *p;
        view.Done([&sink] { ++sink; });
        p->Resolve();
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_CreateResolveDone_PooledViaInterface);

void BM_CreateResolveDone_PooledValue(benchmark::State& state) {
    int sink = 0;
    AllocationCounter counter(state);
    for (auto _ : state) {
        PromisePtr<int> p = Promise<int>::Create();
        p->Done([&sink](int v) { sink += v; });
        p->Resolve(1);
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_CreateResolveDone_PooledValue);

void BM_CreateResolveGet_StdFuture(benchmark::State& state) {
    int sink = 0;
    AllocationCounter counter(state);
    for (auto _ : state) {
        std::promise<int> p;
        std::future<int> f = p.get_future();
        p.set_value(1);
        sink += f.get();
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_CreateResolveGet_StdFuture);

void BM_CreateResolveGet_StdFutureVoid(benchmark::State& state) {
    int sink = 0;
    AllocationCounter counter(state);
    for (auto _ : state) {
        std::promise<void> p;
        std::future<void> f = p.get_future();
        p.set_value();
        f.get();
        ++sink;
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_CreateResolveGet_StdFutureVoid);

void BM_CreateResolveDone_Naive(benchmark::State& state) {
    int sink = 0;
    AllocationCounter counter(state);
    for (auto _ : state) {
        auto p = NaivePromise::Create();
        p->Done([&sink] { ++sink; });
        p->Resolve();
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_CreateResolveDone_Naive);

// ---- a Then chain of 10 ---------------------------------------------------------------------

void BM_ThenChain10_Pooled(benchmark::State& state) {
    int sink = 0;
    AllocationCounter counter(state);
    for (auto _ : state) {
        PromisePtr<> source = Promise<>::Create();
        IPromisePtr<> link = source;
        for (int i = 0; i < 10; ++i) link = link->Then([&sink] { ++sink; });
        link->Done([&sink] { ++sink; });
        source->Resolve();
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_ThenChain10_Pooled);

void BM_ThenChain10_Naive(benchmark::State& state) {
    int sink = 0;
    AllocationCounter counter(state);
    for (auto _ : state) {
        auto source = NaivePromise::Create();
        auto link = source;
        for (int i = 0; i < 10; ++i) link = link->Then([&sink] { ++sink; });
        link->Done([&sink] { ++sink; });
        source->Resolve();
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_ThenChain10_Naive);

// ---- All over 100 ---------------------------------------------------------------------------

void BM_All100_Pooled(benchmark::State& state) {
    int sink = 0;
    std::vector<PromisePtr<>> inputs;
    inputs.reserve(100);
    AllocationCounter counter(state);
    for (auto _ : state) {
        inputs.clear();
        for (int i = 0; i < 100; ++i) inputs.push_back(Promise<>::Create());
        IPromisePtr<> all = Promise<>::All(inputs);
        all->Done([&sink] { ++sink; });
        for (auto& p : inputs) p->Resolve();
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_All100_Pooled);

void BM_All100_Naive(benchmark::State& state) {
    int sink = 0;
    std::vector<std::shared_ptr<NaivePromise>> inputs;
    inputs.reserve(100);
    AllocationCounter counter(state);
    for (auto _ : state) {
        inputs.clear();
        for (int i = 0; i < 100; ++i) inputs.push_back(NaivePromise::Create());
        auto all = NaivePromise::All(inputs);
        all->Done([&sink] { ++sink; });
        for (auto& p : inputs) p->Resolve();
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_All100_Naive);

// ---- Race over 100 --------------------------------------------------------------------------

void BM_Race100_Pooled(benchmark::State& state) {
    int sink = 0;
    std::vector<PromisePtr<>> inputs;
    inputs.reserve(100);
    AllocationCounter counter(state);
    for (auto _ : state) {
        inputs.clear();
        for (int i = 0; i < 100; ++i) inputs.push_back(Promise<>::Create());
        IPromisePtr<> race = Promise<>::Race(inputs);
        race->Done([&sink] { ++sink; });
        for (auto& p : inputs) p->Resolve();
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_Race100_Pooled);

void BM_Race100_Naive(benchmark::State& state) {
    int sink = 0;
    std::vector<std::shared_ptr<NaivePromise>> inputs;
    inputs.reserve(100);
    AllocationCounter counter(state);
    for (auto _ : state) {
        inputs.clear();
        for (int i = 0; i < 100; ++i) inputs.push_back(NaivePromise::Create());
        auto race = NaivePromise::Race(inputs);
        race->Done([&sink] { ++sink; });
        for (auto& p : inputs) p->Resolve();
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_Race100_Naive);

}  // namespace

int main(int argc, char** argv) {
    // A shared machine changes speed from one second to the next, so by default each benchmark
    // runs five times in an order shuffled among the others, and each ratio compares medians.
    // Goals: N times as fast as the shared_ptr + std::function promise of the same work.
    return BenchSupport::RunWithRatios(
        argc, argv,
        {{"BM_CreateResolveDone_Pooled", "BM_CreateResolveDone_Naive", 4.0, true},
         {"BM_All100_Pooled", "BM_All100_Naive", 3.0, true},
         {"BM_Race100_Pooled", "BM_Race100_Naive", 3.0, true}},
        {5});
}

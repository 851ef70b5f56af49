#include "promise/PromiseCore.h"

#include <string>
#include <thread>

#include "platform/log/Log.h"

namespace Brevanto::Promises {

namespace Detail {

void WaitForWalkEnd(const std::atomic<const char*>& walking) noexcept {
    while (walking.load(std::memory_order_acquire) != nullptr) std::this_thread::yield();
}

void LogMisuse(std::string_view text, PromiseState state) {
    std::string line(text);
    line += PromiseStateName(state);
    Engine::Log::Error(line);
}

}  // namespace Detail

void PromiseCore::RegisterProgress(ProgressCallback&& action) {
    if (!action) return;
    switch (State()) {
        [[likely]] case PromiseState::Pending : ProgressList().Push(std::move(action));
        break;
        case PromiseState::Resolved:
            action(progress_);
            break;
        case PromiseState::Rejected:
            break;
    }
}

void PromiseCore::RegisterCatch(FailCallback&& action) {
    if (!action) return;
    switch (State()) {
        [[likely]] case PromiseState::Pending : FailList().Push(std::move(action));
        break;
        case PromiseState::Rejected:
            action(exception_);
            break;
        case PromiseState::Resolved:
            break;
    }
}

void PromiseCore::RejectNow(const std::exception_ptr& exception) {
    touched_ = true;
    exception_ = exception;
    state_.store(PromiseState::Rejected, std::memory_order_release);
    failActions_.Run(exception_);
}

void PromiseCore::ReportProgressNow(float progress, std::string_view misuseText) {
    const PromiseState state = State();
    if (state != PromiseState::Pending) {
        Detail::LogMisuse(misuseText, state);
        return;
    }
    touched_ = true;
    progress_ = progress;
    if (progressActions_ != nullptr) progressActions_->Run(progress);
}

void PromiseCore::MakeProgressList() {
    progressActions_ = new ProgressActions();
}

}  // namespace Brevanto::Promises

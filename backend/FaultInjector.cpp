#include "backend/FaultInjector.h"

namespace LocalBackend {

const char* FaultKindName(FaultKind kind) {
    switch (kind) {
        case FaultKind::ErrorCode:
            return "ErrorCode";
        case FaultKind::Delay:
            return "Delay";
        case FaultKind::DropConnection:
            return "DropConnection";
        case FaultKind::NotJson:
            return "NotJson";
        case FaultKind::LoginWithoutPayload:
            return "LoginWithoutPayload";
        case FaultKind::ResultAbsent:
            return "ResultAbsent";
        case FaultKind::ResultNull:
            return "ResultNull";
        case FaultKind::ResultBareString:
            return "ResultBareString";
        case FaultKind::ResultWrongShape:
            return "ResultWrongShape";
        case FaultKind::ScriptException:
            return "ScriptException";
        case FaultKind::HttpStatusNoBody:
            return "HttpStatusNoBody";
    }
    return "Unknown";
}

namespace {

bool Matches(const Fault& fault, std::string_view path, std::string_view function) {
    constexpr std::string_view FN = "fn:";
    std::string_view target = fault.target;
    if (target.substr(0, FN.size()) == FN) return !function.empty() && target.substr(FN.size()) == function;
    if (target.empty() || target.size() > path.size()) return false;
    return path.substr(path.size() - target.size()) == target;
}

}  // namespace

void FaultInjector::Add(Fault fault) {
    std::lock_guard guard(lock_);
    faults_.push_back(std::move(fault));
    count_ = faults_.size();
}

void FaultInjector::Clear() {
    std::lock_guard guard(lock_);
    faults_.clear();
    count_ = 0;
}

std::optional<Fault> FaultInjector::Take(std::string_view path, std::string_view function) {
    if (count_ == 0) return std::nullopt;
    std::lock_guard guard(lock_);
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (!Matches(*it, path, function)) continue;
        Fault fault = *it;
        if (!fault.sticky) {
            faults_.erase(it);
            count_ = faults_.size();
        }
        return fault;
    }
    return std::nullopt;
}

std::size_t FaultInjector::Count() const {
    std::lock_guard guard(lock_);
    return faults_.size();
}

}  // namespace LocalBackend

#pragma once
// A clock that moves only when told to; tests drive time with it instead of sleeping.

#include <chrono>

namespace Test {

class FakeClock {
public:
    using duration = std::chrono::nanoseconds;

    double NowSeconds() const { return std::chrono::duration<double>(now_).count(); }
    duration Now() const { return now_; }
    void Advance(double seconds) {
        now_ += std::chrono::duration_cast<duration>(std::chrono::duration<double>(seconds));
    }
    void Set(double seconds) {
        now_ = std::chrono::duration_cast<duration>(std::chrono::duration<double>(seconds));
    }

private:
    duration now_{0};
};

}  // namespace Test

#include "tests/support/HookRecorder.h"

namespace Test {

std::vector<std::string> HookJournal::Filter(const std::string& hook) const {
    std::vector<std::string> out;
    const std::string suffix = "." + hook;
    for (const auto& line : lines_)
        if (line.size() >= suffix.size() &&
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(line);
    return out;
}

int HookJournal::Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l == line) ++n;
    return n;
}

}  // namespace Test

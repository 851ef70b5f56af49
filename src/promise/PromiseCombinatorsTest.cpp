#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "promise/Promise.h"
#include "tests/support/LogCapture.h"

namespace Brevanto::Promises {
namespace {

std::exception_ptr Error(const std::string& text) {
    return std::make_exception_ptr(std::runtime_error(text));
}

// ---- All ------------------------------------------------------------------------------------

TEST(All, OfNothingIsResolvedAtOnceWithoutProgress) {
    bool progressed = false;
    std::vector<IPromisePtr<>> none;
    auto all = Promise<>::All(none, [&](float) { progressed = true; });
    EXPECT_EQ(all->CurrentState(), PromiseState::Resolved);
    EXPECT_FALSE(progressed);
    EXPECT_EQ(Promise<>::All(std::vector<IPromisePtr<int>>{})->CurrentState(), PromiseState::Resolved);
}

TEST(All, ReportsSharesThenResolvesAfterTheLast) {
    std::vector<PromisePtr<>> inputs{Promise<>::Create(), Promise<>::Create(), Promise<>::Create()};
    std::vector<std::string> events;
    auto all = Promise<>::All(inputs, [&](float v) { events.push_back(std::to_string(v)); });
    all->Done([&] { events.push_back("done"); });
    inputs[2]->Resolve();
    inputs[0]->Resolve();
    EXPECT_EQ(all->CurrentState(), PromiseState::Pending);
    inputs[1]->Resolve();
    EXPECT_EQ(events, (std::vector<std::string>{std::to_string(1.0f / 3), std::to_string(2.0f / 3),
                                                std::to_string(1.0f), "done"}));
}

TEST(All, FirstRejectionWinsAndLaterResolutionsStillCount) {
    ::Test::LogCapture log;
    std::vector<PromisePtr<int>> inputs{Promise<int>::Create(), Promise<int>::Create(),
                                        Promise<int>::Create()};
    std::vector<float> shares;
    auto all = Promise<>::All(inputs, [&](float v) { shares.push_back(v); });
    auto first = Error("second input failed");
    std::exception_ptr seen;
    all->Catch([&](const std::exception_ptr& e) { seen = e; });
    inputs[1]->Reject(first);
    EXPECT_EQ(seen, first);
    inputs[0]->Resolve(1);
    inputs[2]->Resolve(3);
    EXPECT_EQ(shares, (std::vector<float>{1.0f / 3, 2.0f / 3}));
    EXPECT_EQ(all->CurrentState(), PromiseState::Rejected);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(All, OfSettledInputsIsSettledDuringTheCall) {
    auto resolved = Promise<>::All({Promise<>::Resolved(), Promise<>::Resolved()});
    EXPECT_EQ(resolved->CurrentState(), PromiseState::Resolved);

    auto error = Error("x");
    std::exception_ptr seen;
    auto mixed = Promise<>::All<std::string>({Promise<std::string>::Resolved("a"),
                                              Promise<std::string>::Rejected(error),
                                              Promise<std::string>::Rejected(Error("later"))});
    mixed->Catch([&](const std::exception_ptr& e) { seen = e; });
    EXPECT_EQ(seen, error);
}

TEST(All, NullInputIsRefusedBeforeAnythingIsAttached) {
    auto pending = Promise<>::Create();
    std::vector<IPromisePtr<>> inputs{pending, nullptr};
    EXPECT_THROW(Promise<>::All(inputs), std::invalid_argument);
    EXPECT_THROW(Promise<>::Race(inputs), std::invalid_argument);
    bool ran = false;
    pending->Done([&] { ran = true; });
    pending->Resolve();  // nothing of the refused calls hangs on it
    EXPECT_TRUE(ran);
}

// ---- Race -----------------------------------------------------------------------------------

TEST(Race, OfNothingStaysPending) {
    EXPECT_EQ(Promise<>::Race(std::vector<IPromisePtr<>>{})->CurrentState(), PromiseState::Pending);
    EXPECT_EQ(Promise<int>::Race(std::vector<IPromisePtr<int>>{})->CurrentState(), PromiseState::Pending);
}

struct RaceCase {
    const char* name;
    // Per input: 'p' pending, 'r' already resolved, 'x' already rejected.
    std::string inputs;
    PromiseState expected;
    int winner;  // index whose outcome decides; -1 when pending
};

class RaceOfSettled : public ::testing::TestWithParam<RaceCase> {};

TEST_P(RaceOfSettled, FirstInArrayOrderDecides) {
    const RaceCase& c = GetParam();
    std::vector<IPromisePtr<int>> inputs;
    std::vector<std::exception_ptr> errors;
    for (std::size_t i = 0; i < c.inputs.size(); ++i) {
        errors.push_back(Error("input " + std::to_string(i)));
        switch (c.inputs[i]) {
            case 'r':
                inputs.push_back(Promise<int>::Resolved(static_cast<int>(i) + 10));
                break;
            case 'x':
                inputs.push_back(Promise<int>::Rejected(errors.back()));
                break;
            default:
                inputs.push_back(Promise<int>::Create());
        }
    }
    auto plain = Promise<>::Race(inputs);
    auto valued = Promise<int>::Race(inputs);
    EXPECT_EQ(plain->CurrentState(), c.expected);
    EXPECT_EQ(valued->CurrentState(), c.expected);
    if (c.expected == PromiseState::Resolved) {
        int value = -1;
        valued->Done([&](int v) { value = v; });
        EXPECT_EQ(value, c.winner + 10);
    } else if (c.expected == PromiseState::Rejected) {
        std::exception_ptr a, b;
        plain->Catch([&](const std::exception_ptr& e) { a = e; });
        valued->Catch([&](const std::exception_ptr& e) { b = e; });
        EXPECT_EQ(a, errors[c.winner]);
        EXPECT_EQ(b, errors[c.winner]);
    }
}

INSTANTIATE_TEST_SUITE_P(Race, RaceOfSettled,
                         ::testing::Values(RaceCase{"PendingThenRejected", "px", PromiseState::Rejected, 1},
                                           RaceCase{"ResolvedThenRejected", "rx", PromiseState::Resolved, 0},
                                           RaceCase{"RejectedThenResolved", "xr", PromiseState::Rejected, 0},
                                           RaceCase{"AllRejected", "xxx", PromiseState::Rejected, 0},
                                           RaceCase{"AllPending", "pp", PromiseState::Pending, -1}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(Race, TimeOutWinsAndTheLateAnswerChangesNothing) {
    ::Test::LogCapture log;
    auto operation = Promise<std::string>::Create();
    auto timeout = Promise<std::string>::Create();
    auto race = Promise<std::string>::Race({operation, timeout});
    std::vector<std::string> answers;
    race->Done([&](const std::string& v) { answers.push_back(v); });
    timeout->Resolve("timed out");
    operation->Resolve("late answer");
    EXPECT_EQ(answers, std::vector<std::string>{"timed out"});
    EXPECT_TRUE(log.Entries().empty());
}

TEST(Race, AllRejectingLaterRejectsWithTheFirstAndLogsNothing) {
    ::Test::LogCapture log;
    std::vector<PromisePtr<>> inputs{Promise<>::Create(), Promise<>::Create()};
    auto race = Promise<>::Race(inputs);
    auto first = Error("first");
    std::vector<std::exception_ptr> seen;
    race->Catch([&](const std::exception_ptr& e) { seen.push_back(e); });
    inputs[1]->Reject(first);
    inputs[0]->Reject(Error("second"));
    EXPECT_EQ(seen, std::vector<std::exception_ptr>{first});
    EXPECT_TRUE(log.Entries().empty());
}

TEST(Race, ValueInputsIntoAValueLessRaceDropTheValue) {
    auto a = Promise<int>::Create();
    IPromisePtr<> race = Promise<>::Race<int>({a, Promise<int>::Create()});
    bool progressed = false;
    race->Progress([&](float) { progressed = true; });
    a->ReportProgress(0.5f);
    a->Resolve(4);
    EXPECT_EQ(race->CurrentState(), PromiseState::Resolved);
    EXPECT_FALSE(progressed);  // input progress is not passed on
}

}  // namespace
}  // namespace Brevanto::Promises

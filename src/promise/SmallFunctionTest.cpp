#include "promise/SmallFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace Brevanto::Promises {
namespace {

// Counts live copies, so a leak or a double destruction shows.
struct Tracked {
    static inline int live = 0;
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    Tracked() { ++live; }
    Tracked(const Tracked& o) : calls(o.calls) { ++live; }
    Tracked(Tracked&& o) noexcept : calls(o.calls) { ++live; }
    ~Tracked() { --live; }
    void operator()() const { ++*calls; }
};

template <std::size_t N>
struct Padded {
    std::array<char, N> bytes{};
    int operator()(int x) const { return x + static_cast<int>(bytes.size()); }
};

TEST(SmallFunction, SmallCallablesStayInsideLargeOnesGoToTheHeap) {
    SmallFunction<int(int), 40> small = Padded<32>{};
    SmallFunction<int(int), 40> large = Padded<64>{};
    EXPECT_TRUE(small.IsInline());
    EXPECT_FALSE(large.IsInline());
    EXPECT_EQ(small(1), 33);
    EXPECT_EQ(large(1), 65);
}

TEST(SmallFunction, CopiesMovesAndResetsKeepTheCallableAliveExactlyOnce) {
    Tracked::live = 0;
    {
        Tracked t;
        auto calls = t.calls;
        SmallFunction<void(), 40> a = t;
        SmallFunction<void(), 40> b = a;  // copy
        SmallFunction<void(), 40> c = std::move(a);
        EXPECT_FALSE(a);
        b();
        c();
        EXPECT_EQ(*calls, 2);
        b = c;
        c = nullptr;
        b();
        EXPECT_EQ(*calls, 3);
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(SmallFunction, ConvertsBetweenRoomsWithoutLosingTheCallable) {
    Tracked::live = 0;
    {
        Tracked t;
        SmallFunction<void(), 40> narrow = t;
        SmallFunction<void(), 56> wide = std::move(narrow);  // fits: taken over as it is
        EXPECT_TRUE(wide.IsInline());
        wide();
        SmallFunction<int(int), 56> big = Padded<48>{};
        SmallFunction<int(int), 40> back = big;  // does not fit: kept whole behind a pointer
        EXPECT_EQ(back(2), 50);
        EXPECT_EQ(big(2), 50);
        EXPECT_EQ(*t.calls, 1);
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(SmallFunction, EmptyFunctionPointersAndStdFunctionsStayEmpty) {
    void (*none)() = nullptr;
    std::function<void()> empty;
    EXPECT_FALSE((SmallFunction<void()>(none)));
    EXPECT_FALSE((SmallFunction<void()>(empty)));
    EXPECT_THROW(SmallFunction<void()>{}(), std::bad_function_call);
}

}  // namespace
}  // namespace Brevanto::Promises

#pragma once
// The framework's small generic helpers: paths, number mapping, shuffling, picking, dependency
// ordering, deep copies. The shared random generator is not guarded: main thread only.

#include <cstdint>
#include <iterator>
#include <random>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/BigInteger.h"
#include "platform/engine/Color.h"

namespace Brevanto::Core {

class ExtentionMethods {
public:
    // The path without the extension of its file name: Configs/BootConfig.res -> Configs/BootConfig.
    static std::string RemoveExtention(std::string_view path);
    // Neither NaN nor infinite.
    static bool IsValid(float num);
    // Maps value from [from1, to1] onto [from2, to2], not clamped.
    static float Remap(float value, float from1, float to1, float from2, float to2);
    static float Remap(int value, float from1, float to1, float from2, float to2);
    // a / b with three decimal places kept (for precision 1000); 0 when b is 0.
    static float DivideFloat(std::int64_t a, std::int64_t b, std::int64_t precision = 1000);
    // baseValue x coefficient^exponent in fixed point. Negative exponents throw std::out_of_range,
    // a zero precision std::domain_error.
    static BigInteger BigPow(float coefficient, const BigInteger& baseValue, int exponent,
                             int precision = 1000000);

    // Puts the text on the system clipboard.
    static void CopyToClipboard(std::string_view text);
    // The colour with its alpha replaced.
    static Engine::Color SetAlpha(Engine::Color color, float alpha);

    // The one generator behind Shuffle and Random, seeded from the millisecond tick on first use.
    static std::mt19937& RandomGenerator();
    static void SeedRandom(std::uint32_t seed);

    // Fisher-Yates from the end: while n > 1, draw k in [0, n-1], decrease n, swap k and n.
    template <class Container>
    static void Shuffle(Container& list) {
        using std::swap;
        auto n = static_cast<std::int64_t>(std::size(list));
        auto& generator = RandomGenerator();
        while (n > 1) {
            std::uniform_int_distribution<std::int64_t> draw(0, n - 1);
            const auto k = draw(generator);
            --n;
            swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }

    // One element at a uniformly drawn position; std::out_of_range for an empty sequence.
    template <std::ranges::input_range R>
    static std::ranges::range_value_t<R> Random(R&& sequence) {
        const auto count = std::ranges::distance(sequence);
        if (count <= 0) throw std::out_of_range("Sequence contains no elements");
        std::uniform_int_distribution<std::int64_t> draw(0, static_cast<std::int64_t>(count) - 1);
        auto position = draw(RandomGenerator());
        auto it = std::ranges::begin(sequence);
        while (position-- > 0) ++it;
        return *it;
    }

    // Every item of source and of its dependencies, each dependency before the items that need
    // it. A cycle is cut where it closes, unless throwOnCycle asks for std::runtime_error
    // "Cyclic dependency found". Null entries among the dependencies are skipped.
    template <class T, std::ranges::input_range R, class Dependencies>
    static std::vector<T> TopologicalSort(const R& source, Dependencies dependencies,
                                          bool throwOnCycle = false) {
        std::vector<T> sorted;
        std::unordered_set<T> visited;
        std::unordered_set<T> placed;
        for (const auto& item : source) Visit<T>(item, dependencies, throwOnCycle, sorted, visited, placed);
        return sorted;
    }

    // A new list of each element's DeepCopy(), in order.
    template <class T>
    static std::vector<T> DeepCopy(const std::vector<T>& list) {
        std::vector<T> copy;
        copy.reserve(list.size());
        for (const auto& element : list) {
            if constexpr (requires { element->DeepCopy(); }) {
                copy.push_back(element->DeepCopy());
            } else {
                copy.push_back(element.DeepCopy());
            }
        }
        return copy;
    }

    // A lazy sequence of each link's Value(), in order.
    template <std::ranges::viewable_range R>
    static auto GetValues(R&& links) {
        return std::forward<R>(links) | std::views::transform([](const auto& link) { return link.Value(); });
    }

private:
    template <class T, class Dependencies>
    static void Visit(const T& item, Dependencies& dependencies, bool throwOnCycle, std::vector<T>& sorted,
                      std::unordered_set<T>& visited, std::unordered_set<T>& placed) {
        if (visited.count(item)) {
            if (throwOnCycle && !placed.count(item)) throw std::runtime_error("Cyclic dependency found");
            return;
        }
        visited.insert(item);
        for (const auto& dependency : dependencies(item)) {
            if constexpr (requires { dependency == nullptr; }) {
                if (dependency == nullptr) continue;
            }
            Visit<T>(dependency, dependencies, throwOnCycle, sorted, visited, placed);
        }
        placed.insert(item);
        sorted.push_back(item);
    }
};

}  // namespace Brevanto::Core

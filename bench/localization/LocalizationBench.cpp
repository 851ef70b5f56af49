// The localization sheet at full size: parsing a 5,000-row sheet of all 43 languages, and
// 100,000 key lookups next to the same lookups in a plain std::unordered_map.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/device/SystemLanguage.h"
#include "services/localization/LocalizationSheet.h"
#include "services/localization/WhiteSpace.h"

namespace {

using Brevanto::Localization::LocalizationSheet;
using Brevanto::Localization::RowBreaks;
using Engine::Device::SystemLanguage;

constexpr int ROWS = 5000;
constexpr int LANGUAGES = Engine::Device::SYSTEM_LANGUAGE_COUNT;
constexpr int LOOKUPS = 100000;

std::string KeyName(int row) {
    return "key_" + std::to_string(row) + "_label";
}

std::string CellText(int row, int language) {
    return "Text of row " + std::to_string(row) + " in language " + std::to_string(language);
}

const std::string& SheetText() {
    static const std::string text = [] {
        std::string out = "Key";
        for (int language = 0; language < LANGUAGES; ++language) {
            out += '\t';
            out += Engine::Device::SystemLanguageName(static_cast<SystemLanguage>(language));
        }
        out += '\n';
        for (int row = 0; row < ROWS; ++row) {
            out += KeyName(row);
            for (int language = 0; language < LANGUAGES; ++language) {
                out += '\t';
                out += CellText(row, language);
            }
            out += '\n';
        }
        return out;
    }();
    return text;
}

// The same keys in the same (seeded) order for both lookups.
const std::vector<std::string>& LookupKeys() {
    static const std::vector<std::string> keys = [] {
        std::mt19937 random(1234);
        std::uniform_int_distribution<int> row(0, ROWS - 1);
        std::vector<std::string> out;
        out.reserve(LOOKUPS);
        for (int i = 0; i < LOOKUPS; ++i) out.push_back(KeyName(row(random)));
        return out;
    }();
    return keys;
}

void BM_ParseSheet(benchmark::State& state) {
    const std::string& text = SheetText();
    for (auto _ : state) {
        LocalizationSheet sheet;
        sheet.Parse(text, RowBreaks::AnyLineEnd, '\t');
        benchmark::DoNotOptimize(sheet.KeyCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseSheet)->Unit(benchmark::kMillisecond);

// What GetText does per key: trim, then find in the current language.
void BM_SheetLookup(benchmark::State& state) {
    LocalizationSheet sheet;
    sheet.Parse(SheetText(), RowBreaks::AnyLineEnd, '\t');
    const auto& keys = LookupKeys();
    for (auto _ : state) {
        std::size_t total = 0;
        for (const std::string& key : keys) {
            std::string_view text;
            sheet.Find(SystemLanguage::Russian, Brevanto::Localization::TrimWhiteSpace(key), &text);
            total += text.size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * LOOKUPS);
}
BENCHMARK(BM_SheetLookup)->Unit(benchmark::kMillisecond);

void BM_PlainMapLookup(benchmark::State& state) {
    std::unordered_map<std::string, std::string> map;
    const int russian = static_cast<int>(SystemLanguage::Russian);
    for (int row = 0; row < ROWS; ++row) map.emplace(KeyName(row), CellText(row, russian));
    const auto& keys = LookupKeys();
    for (auto _ : state) {
        std::size_t total = 0;
        for (const std::string& key : keys) {
            const auto it = map.find(key);
            total += it->second.size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * LOOKUPS);
}
BENCHMARK(BM_PlainMapLookup)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

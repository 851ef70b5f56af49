// Text layout of 1,000 interface labels (Latin, Cyrillic, Arabic and Japanese, wrapped at 300
// pixels): shaping, fallback, line breaking and the glyph quads with their atlas places, as
// the label measurer and the canvas renderer ask for them.
//   Warm      every cache filled, as in the frames after the first (kept layouts hit);
//   Relayout  the layouts made afresh on warm shaping, font and glyph caches (what a label
//             whose width changed costs);
//   Cold      the kept layouts, glyph atlas, shaped runs and per-character font answers
//             emptied before each pass (the font files stay open), as in the first frame.
// Goal: warm at least 20 times faster than cold.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/render/text/TextSystem.h"

namespace {

using namespace Engine::Render::Text;

std::vector<std::string> Labels() {
    static const char* const arabic[] = {"\u0645\u0631\u062D\u0628\u0627",
                                         "\u0627\u0644\u0639\u0627\u0644\u0645", "\u0646\u0642\u0627\u0637",
                                         "\u062C\u0627\u0626\u0632\u0629"};
    static const char* const japanese[] = {"ステージ", "報酬", "日本語のテキスト", "クエスト完了"};
    std::vector<std::string> labels;
    for (int i = 0; i < 1000; ++i) {
        std::string s = "Level " + std::to_string(i + 1) + ": score " + std::to_string(i * 37 % 9973);
        switch (i % 4) {
            case 0:
                s += " \u2014 Привет, игрок " + std::to_string(i % 97);
                break;
            case 1:
                s += std::string(" ") + arabic[(i / 4) % 4] + " " + std::to_string(i % 50);
                break;
            case 2:
                s += std::string(" ") + japanese[(i / 4) % 4] + " x" + std::to_string(i % 9);
                break;
            default:
                s += " coins and gems for the daily quest";
                break;
        }
        labels.push_back(std::move(s));
    }
    return labels;
}

LayoutSettings Settings() {
    LayoutSettings settings;
    settings.fontSize = 24.0f;
    settings.maxWidth = 300.0f;
    return settings;
}

void LayOut(TextSystem& text, const std::vector<std::string>& labels) {
    const LayoutSettings settings = Settings();
    for (const std::string& label : labels) {
        const auto laid = text.Lay(label, settings);
        benchmark::DoNotOptimize(text.Quads(*laid, 1.0f).data());
    }
}

void Relayout(TextSystem& text, const std::vector<std::string>& labels, TextLayoutResult& layout,
              std::vector<GlyphQuad>& quads) {
    const LayoutSettings settings = Settings();
    for (const std::string& label : labels) {
        text.Layout(label, settings, layout);
        text.BuildQuads(layout, 1.0f, quads);
        benchmark::DoNotOptimize(quads.data());
    }
}

void BM_LayoutThousandLabels_Warm(benchmark::State& state) {
    TextSystem& text = TextSystem::Shared();
    if (!text.Fonts().Available()) {
        state.SkipWithError("no fonts");
        return;
    }
    const auto labels = Labels();
    LayOut(text, labels);  // fill every cache
    for (auto _ : state) LayOut(text, labels);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(labels.size()));
    state.counters["glyphs"] = static_cast<double>(text.Atlas().GlyphCount());
}

void BM_LayoutThousandLabels_Relayout(benchmark::State& state) {
    TextSystem& text = TextSystem::Shared();
    if (!text.Fonts().Available()) {
        state.SkipWithError("no fonts");
        return;
    }
    const auto labels = Labels();
    TextLayoutResult layout;
    std::vector<GlyphQuad> quads;
    Relayout(text, labels, layout, quads);
    for (auto _ : state) Relayout(text, labels, layout, quads);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(labels.size()));
}

void BM_LayoutThousandLabels_Cold(benchmark::State& state) {
    TextSystem& text = TextSystem::Shared();
    if (!text.Fonts().Available()) {
        state.SkipWithError("no fonts");
        return;
    }
    const auto labels = Labels();
    LayOut(text, labels);  // the fonts are opened once, outside the timing
    for (auto _ : state) {
        state.PauseTiming();
        text.ClearCaches();
        state.ResumeTiming();
        LayOut(text, labels);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(labels.size()));
}

BENCHMARK(BM_LayoutThousandLabels_Warm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutThousandLabels_Relayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutThousandLabels_Cold)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

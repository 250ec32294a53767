// Loading the interface font: reading the file and drawing its distance-field glyph atlas.
#include <benchmark/benchmark.h>

#include "platform/text/Font.h"

using namespace Platform;

namespace {
void BM_FontLoad(benchmark::State& state) {
    for (auto _ : state) {
        const FontLoadResult loaded = Font::Load(Font::kSystemPath);
        if (!loaded) {
            state.SkipWithError(loaded.error.c_str());
            break;
        }
        state.counters["glyphs"] = double(loaded.font->glyphs().size());
        state.counters["atlas px"] = double(loaded.font->atlas().width * loaded.font->atlas().height);
    }
}
BENCHMARK(BM_FontLoad)->Unit(benchmark::kMillisecond);
} // namespace

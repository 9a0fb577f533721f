// What a picture file costs that claims far more pixels than it holds: the time to refuse
// it, and how far the process's peak memory grew while doing so (0 when the refusal
// allocated nothing beyond what earlier work had already reached).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "platform/pixmap.h"
#include "support/pictures.h"

namespace {

long PeakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void RefusePictureClaimingHugeSize(benchmark::State& state) {
    const auto picture = korvelle_test::PicturesClaimingHugeSizes().at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(picture.file);
    const long before = PeakMemoryKb();
    for (auto _ : state) {
        auto pixmap = platform::TPixmap::LoadFromMemory(picture.bytes.data(), picture.bytes.size());
        if (pixmap) state.SkipWithError("the picture was decoded, not refused");
        benchmark::DoNotOptimize(pixmap);
    }
    state.counters["file_bytes"] = static_cast<double>(picture.bytes.size());
    state.counters["peak_growth_kb"] = static_cast<double>(PeakMemoryKb() - before);
}

BENCHMARK(RefusePictureClaimingHugeSize)
    ->DenseRange(0, static_cast<int>(korvelle_test::PicturesClaimingHugeSizes().size()) - 1);

}  // namespace

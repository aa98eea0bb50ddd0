// The camera phantom: one whole 16-phase study in image mode (4 x 4 x 4 sub-samples) and in
// projection mode (60 views, attenuation, noise, filtered back-projection), with its truth; and
// the truth alone of a tilted ventricle (the slices integrated across the tilt).
#include "CameraPhantom.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CameraPhantomImage(benchmark::State &state)
{
    CameraPhantomOptions options;
    options.hot = 2.0;
    for (auto _ : state) {
        CameraPhantomTruth truth;
        benchmark::DoNotOptimize(MakeCameraPhantomPixels(options, &truth));
    }
}
BENCHMARK(BM_CameraPhantomImage)->Unit(benchmark::kMillisecond);

void BM_CameraPhantomProjection(benchmark::State &state)
{
    CameraPhantomOptions options;
    options.mode = CameraPhantomOptions::Mode::Projection;
    options.hot = 2.0;
    for (auto _ : state) {
        CameraPhantomTruth truth;
        benchmark::DoNotOptimize(MakeCameraPhantomPixels(options, &truth));
    }
}
BENCHMARK(BM_CameraPhantomProjection)->Unit(benchmark::kMillisecond);

void BM_CameraPhantomTiltedTruth(benchmark::State &state)
{
    CameraPhantomOptions options;
    options.tiltDeg = 15.0;
    options.tiltDirDeg = 60.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(CameraPhantomTruthOf(options));
}
BENCHMARK(BM_CameraPhantomTiltedTruth)->Unit(benchmark::kMillisecond);

} // namespace

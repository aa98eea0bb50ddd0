// The measured volumes and ejection fraction against the phantom's true ones: ventricles of
// several sizes and ejection fractions, off the ROI centre, with a perfusion defect, with a
// hot spot beside the heart, all with Poisson noise. None of these phantoms was used to set
// the rule's two shares (those were set on other sizes, seeds and offsets).
#include "CavityVolume.h"
#include "Phantom.h"
#include "SourceDoubling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

using namespace function;

struct Case {
    const char *name;
    double rest, systole; // endocardial radii at ED and ES, source pixels
    int dx, dy;           // the ventricle's centre from the ROI centre, source pixels
    bool defect;
    double defectStart, defectWidth;
    bool hotSpot;
    int apex, base;
    uint64_t seed;
    int roiRadius = 40; // volume pixels
    bool late = false;  // the lateral wall of slices 5..12 runs an eighth of the cycle late
};

const Case Cases[] = {
    {"r 5.0/3.2", 5.0, 3.2, 0, 0, false, 45, 90, false, 3, 13, 101},
    {"r 6.0/3.9, off 2,-1", 0.0, 0.0, 2, -1, false, 45, 90, false, 3, 13, 102},
    {"r 7.0/5.8, off -2,2", 7.0, 5.8, -2, 2, false, 45, 90, false, 3, 13, 103},
    {"r 8.0/4.5, defect 200+90", 8.0, 4.5, 0, 0, true, 200, 90, false, 3, 13, 104},
    {"r 9.0/6.5, off 3,0", 9.0, 6.5, 3, 0, false, 45, 90, false, 3, 13, 105},
    {"r 6.0/5.3", 6.0, 5.3, 0, 0, false, 45, 90, false, 3, 13, 106},
    {"r 6.5/3.5, defect 45+90", 6.5, 3.5, 0, 0, true, 45, 90, false, 3, 13, 107},
    // The hot spot lies about 21 pixels from the heart: a ROI of 16 pixels keeps it out, as a
    // user would set it.
    {"r 7.5/4.0, off 1,1, hot spot, ROI 32, 4..12", 7.5, 4.0, 1, 1, false, 45, 90, true, 4, 12, 108, 32},
    // Dyssynchrony: the largest and smallest volumes are no longer those of a synchronous cycle.
    {"r 7.0/4.2, off -1,1, late sector 300+120", 7.0, 4.2, -1, 1, false, 45, 90, false, 3, 13, 109, 40, true},
};

struct Measured {
    double ef, trueEf, edv, trueEdv, esv, trueEsv;
};

// The phantom of a case, with Poisson noise of its seed.
PhantomOptions OptionsOf(const Case &c)
{
    PhantomOptions options;
    options.noise = true;
    options.seed = c.seed;
    options.cavityRest = c.rest;
    options.cavitySystole = c.systole;
    options.centreDx = c.dx;
    options.centreDy = c.dy;
    options.defect = c.defect;
    options.defectStart = c.defectStart;
    options.defectWidth = c.defectWidth;
    options.hotSpot = c.hotSpot;
    if (c.late)
        options.delayed = {true, 300.0, 120.0, 5, 12, 0.125};
    return options;
}

Measured Measure(const Case &c)
{
    const PhantomOptions options = OptionsOf(c);
    EXPECT_EQ(CheckPhantomOptions(options), "");

    auto volume = std::make_unique<GatedVolume>();
    const std::vector<int16_t> pixels = MakePhantomPixels(options);
    FillVolumeFromSource(pixels.data(), *volume);
    FunctionInputs inputs;
    inputs.apex = c.apex;
    inputs.base = c.base; // ROI centre (64, 64), as the window starts
    inputs.analysis.radius = c.roiRadius;
    auto curve = std::make_unique<VolumeCurve>();
    ComputeVolumeCurve(*volume, inputs, 0.0, *curve);
    EXPECT_EQ(curve->status, VolumeStatus::Ok);

    double truth[16];
    EXPECT_TRUE(PhantomTrueVolumes(options, c.apex, c.base, truth));
    const double ed = *std::max_element(truth, truth + 16), es = *std::min_element(truth, truth + 16);
    return {curve->efPercent.value, (ed - es) / ed * 100.0, curve->edv.value, ed, curve->esv.value, es};
}

TEST(CavityPhantom, VolumesAndEjectionFractionMatchTheTruth)
{
    double sumError = 0.0;
    std::printf("| phantom | EF measured | EF true | EDV measured | EDV true | ESV measured | ESV true |\n"
                "|---|---|---|---|---|---|---|\n");
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.name);
        const Measured m = Measure(c);
        std::printf("| %s | %.1f | %.1f | %.0f | %.0f (%+.1f %%) | %.0f | %.0f (%+.1f %%) |\n", c.name, m.ef,
                    m.trueEf, m.edv, m.trueEdv, (m.edv / m.trueEdv - 1) * 100, m.esv, m.trueEsv,
                    (m.esv / m.trueEsv - 1) * 100);
        EXPECT_NEAR(m.ef, m.trueEf, 3.0);
        EXPECT_NEAR(m.edv, m.trueEdv, 0.10 * m.trueEdv);
        EXPECT_NEAR(m.esv, m.trueEsv, 0.10 * m.trueEsv);
        sumError += std::fabs(m.ef - m.trueEf);
    }
    const double meanError = sumError / std::size(Cases);
    std::printf("mean absolute EF error %.2f points\n", meanError);
    EXPECT_LE(meanError, 1.5);
}

// The true EFs of the table span what the measurement must cover, about 20 % to 70 %.
TEST(CavityPhantom, TheTableSpansTheEjectionFractions)
{
    double lowest = 100, highest = 0;
    for (const Case &c : Cases) {
        const PhantomOptions options = OptionsOf(c); // the truth does not depend on the noise
        double truth[16];
        ASSERT_TRUE(PhantomTrueVolumes(options, c.apex, c.base, truth));
        const double ed = *std::max_element(truth, truth + 16), es = *std::min_element(truth, truth + 16);
        lowest = std::min(lowest, (ed - es) / ed * 100);
        highest = std::max(highest, (ed - es) / ed * 100);
    }
    EXPECT_LT(lowest, 30.0);
    EXPECT_GT(highest, 65.0);
}

} // namespace

// The reading of a stress/rest pair without widgets: the rows of slices (each scaled to its own
// maximum, the chosen column framed), the phases each row shows, the reversible samples marked,
// and a study read and paired with itself.
#include "StressRestReading.h"

#include "PerfusionPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace perfusion {
namespace {

constexpr double Pi = 3.14159265358979323846;

// A study read by hand: extent 3..12, every slice centred on source pixel (32, 32), ED 1, ES 7.
std::unique_ptr<ReadingStudy> HandRead()
{
    auto study = std::make_unique<ReadingStudy>();
    study->measured = true;
    study->geometry.apex = 3;
    study->geometry.base = 12;
    for (int s = 0; s < Slices; ++s) {
        study->geometry.centreX[s] = 64;
        study->geometry.centreY[s] = 64;
    }
    for (int k = 0; k < PairSliceColumns; ++k)
        study->slices[k] = PairSlice(3, 12, k);
    study->measurement.numbers.edPhase = 1;
    study->measurement.numbers.esPhase = 7;
    return study;
}

// Counts that tell slice, phase and place apart: 100 (slice + 1) + 10 phase + (column % 5).
int16_t Count(int slice, int phase, int column)
{
    return int16_t(100 * (slice + 1) + 10 * phase + column % 5);
}

std::unique_ptr<GatedVolume> CountingVolume(int factor)
{
    auto volume = std::make_unique<GatedVolume>();
    for (int x = 0; x < GatedVolume::Width; ++x)
        for (int y = 0; y < GatedVolume::Height; ++y)
            for (int s = 0; s < Slices; ++s)
                for (int p = 0; p < 16; ++p)
                    volume->at(x, y, s, p) = int16_t(factor * Count(s, p, x / 2));
    return volume;
}

TEST(StressRestReading, EachRowIsScaledToItsOwnMaximumAndFramesTheChosenColumn)
{
    // Columns 0..7 of extent 3..12 show slices 3, 4, 6, 7, 8, 9, 11, 12 (the shares k/7 rounded).
    const int expected[PairSliceColumns] = {3, 4, 6, 7, 8, 9, 11, 12};
    for (int k = 0; k < PairSliceColumns; ++k)
        EXPECT_EQ(PairSlice(3, 12, k), expected[k]) << k;

    auto study = HandRead();
    // The row's largest count: slice 12 (index 11), phase 16 (index 15), a column with % 5 == 4.
    const ReadingView view{2, PhaseChoice::Phase, 5};
    for (const int factor : {1, 2}) {
        auto volume = CountingVolume(factor);
        study->rowMaximum = float(factor * Count(11, 15, 4));
        Bitmap row(RowWidth, RowHeight);
        DrawSliceRow(row, *volume, *study, view);
        // Column 5 (slice 9) at tile pixel (40, 50): source column 32 - 12 + 40 / 4 = 30,
        // phase 5 (index 4).
        const double percent = 100.0 * Count(8, 4, 30) / Count(11, 15, 4);
        EXPECT_EQ(row.scanLine(50)[5 * (TileSize + TileGap) + 40], UptakeColour(percent)) << "factor " << factor;
        // The chosen column is framed in white, the others are not.
        EXPECT_EQ(row.scanLine(0)[2 * (TileSize + TileGap) + 10], Rgb(255, 255, 255));
        EXPECT_EQ(row.scanLine(TileSize - 1)[2 * (TileSize + TileGap) + 10], Rgb(255, 255, 255));
        EXPECT_NE(row.scanLine(0)[3 * (TileSize + TileGap) + 10], Rgb(255, 255, 255));
    }
    // The cine tile: the chosen column's slice (6, index 5) CineZoom times larger.
    auto volume = CountingVolume(1);
    study->rowMaximum = float(Count(11, 15, 4));
    Bitmap cine(CineSize, CineSize);
    DrawCineTile(cine, *volume, *study, view);
    const int column = 32 - TileSource / 2 + 100 / CineZoom;
    EXPECT_EQ(cine.scanLine(60)[100], UptakeColour(100.0 * Count(5, 4, column) / Count(11, 15, 4)));
}

TEST(StressRestReading, EachRowShowsItsOwnStudysPhases)
{
    auto stress = HandRead(), rest = HandRead();
    rest->measurement.numbers.edPhase = 2;
    rest->measurement.numbers.esPhase = 9;
    struct Case {
        ReadingView view;
        int stressPhase, restPhase;
    };
    const Case cases[] = {
        {{0, PhaseChoice::Summed, 4}, 0, 0},
        {{0, PhaseChoice::Phase, 4}, 4, 4},
        {{0, PhaseChoice::Phase, 40}, 16, 16},
        {{0, PhaseChoice::EndDiastole, 4}, 1, 2},
        {{0, PhaseChoice::EndSystole, 4}, 7, 9},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ShownPhase(*stress, c.view), c.stressPhase) << int(c.view.choice);
        EXPECT_EQ(ShownPhase(*rest, c.view), c.restPhase) << int(c.view.choice);
    }
    // An ungated study has no end-systole: its summed image stands in.
    rest->measurement.numbers.esPhase = 0;
    EXPECT_EQ(ShownPhase(*rest, {0, PhaseChoice::EndSystole, 4}), 0);
    rest->measured = false;
    EXPECT_EQ(ShownPhase(*rest, {0, PhaseChoice::EndDiastole, 4}), 0);
}

TEST(StressRestReading, OnlyTheReversibleSamplesAreMarked)
{
    auto stress = std::make_unique<PerfusionNumbers>();
    stress->apex = 3;
    stress->base = 12;
    stress->abnormal[5][40] = true; // abnormal at stress, and at rest: not reversible
    auto pair = std::make_unique<StressRestNumbers>();
    pair->reversible[2][17] = true; // an extent of 10 slices maps one to one: ring 2 is slice 5
    auto marked = std::make_unique<PerfusionNumbers>();
    MarkReversible(*stress, *pair, *marked);
    int count = 0;
    for (int s = 0; s < Slices; ++s)
        for (int i = 0; i < Rays; ++i)
            count += marked->abnormal[s][i];
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(marked->abnormal[4][17]);
}

// A beating ring of wall in slices 3..12 (radius 7 pixels at end-diastole, 5 at end-systole)
// over a background of 20.
std::unique_ptr<GatedVolume> BeatingRing(double level)
{
    auto volume = std::make_unique<GatedVolume>();
    for (int p = 0; p < 16; ++p)
        for (int s = 0; s < Slices; ++s)
            for (int c = 0; c < 64; ++c)
                for (int r = 0; r < 64; ++r) {
                    double count = 20;
                    if (s >= 2 && s <= 11) {
                        const double radius = 6 + std::cos(2 * Pi * p / 16);
                        const double d = std::hypot(c - 32.0, 32.0 - r);
                        count += level * std::exp(-(d - radius) * (d - radius) / 4.5);
                    }
                    for (int dx = 0; dx < 2; ++dx)
                        for (int dy = 0; dy < 2; ++dy)
                            volume->at(2 * c + dx, 2 * r + dy, s, p) = int16_t(count);
                }
    return volume;
}

TEST(StressRestReading, AStudyReadAgainstItselfShowsNoDifference)
{
    auto volume = BeatingRing(500);
    auto limits = std::make_unique<NormalLimits>();
    for (int k = 0; k < GridRings; ++k)
        for (int j = 0; j < GridSectors; ++j) {
            limits->mean[k][j] = 100;
            limits->sd[k][j] = 5;
        }
    auto scratch = std::make_unique<ProfileResults>();
    auto study = std::make_unique<ReadingStudy>();
    ReadStudy(*volume, function::MeasureOptions{}, limits.get(), *scratch, *study);
    ASSERT_TRUE(study->measured) << study->error;
    // The ventricle found lies in the ring's slices, and the row shows its extent's ends.
    EXPECT_GE(study->geometry.apex, 3);
    EXPECT_LE(study->geometry.base, 12);
    EXPECT_EQ(study->slices[0], study->geometry.apex);
    EXPECT_EQ(study->slices[PairSliceColumns - 1], study->geometry.base);
    // The row's maximum is the ring's crest, 20 + 500 (where the crest falls on a pixel).
    EXPECT_NEAR(study->rowMaximum, 520, 1);
    auto pair = std::make_unique<StressRestNumbers>();
    ComparePair(*study, limits.get(), *study, limits.get(), *pair);
    ASSERT_TRUE(pair->tid.valid) << pair->reason;
    EXPECT_EQ(pair->tid.value, 1.0);
    EXPECT_EQ(pair->tidEd.value, 1.0);
    ASSERT_TRUE(pair->sds.valid) << pair->reason;
    EXPECT_EQ(pair->sds.value, 0);
    EXPECT_EQ(pair->ischaemicExtentPercent.value, 0);

    // A study that cannot be read leaves the pair's numbers missing and says why.
    auto empty = std::make_unique<GatedVolume>();
    auto none = std::make_unique<ReadingStudy>();
    ReadStudy(*empty, function::MeasureOptions{}, limits.get(), *scratch, *none);
    EXPECT_FALSE(none->measured);
    ComparePair(*study, limits.get(), *none, limits.get(), *pair);
    EXPECT_FALSE(pair->tid.valid);
    EXPECT_FALSE(pair->sds.valid);
    EXPECT_EQ(pair->reason.rfind("the rest study: ", 0), 0u) << pair->reason;
    // Its limits are there: the reason is why it was not read, never "no normal limits".
    EXPECT_EQ(pair->reason, "the rest study: the study holds no counts; the rest study's cavity cannot be "
                            "measured, so there is no TID");
    ComparePair(*none, limits.get(), *study, limits.get(), *pair);
    EXPECT_EQ(pair->reason, "the stress study: the study holds no counts; the stress study's cavity cannot be "
                            "measured, so there is no TID");
    ComparePair(*study, limits.get(), *none, nullptr, *pair);
    EXPECT_NE(pair->reason.find("no normal limits for the rest study"), std::string::npos) << pair->reason;
}

// Two acquisitions of one ring, at rest with half the counts: the pair's cavities are measured
// with one blur, so the ratio does not follow the blur each study's counts let it estimate.
TEST(StressRestReading, APairIsMeasuredWithOneBlur)
{
    auto stressVolume = BeatingRing(600), restVolume = BeatingRing(300);
    auto scratch = std::make_unique<ProfileResults>();
    auto stress = std::make_unique<ReadingStudy>(), rest = std::make_unique<ReadingStudy>();
    ReadStudy(*stressVolume, function::MeasureOptions{}, nullptr, *scratch, *stress);
    ReadStudy(*restVolume, function::MeasureOptions{}, nullptr, *scratch, *rest);
    ASSERT_TRUE(stress->measured && rest->measured) << stress->error << rest->error;
    // The fault this guards against: the two studies' own estimates differ.
    ASSERT_NE(stress->ownSigma, rest->ownSigma);
    const double ownTid = MeanCavity(stress->measurement.volumes) / MeanCavity(rest->measurement.volumes);
    auto pair = std::make_unique<StressRestNumbers>();
    ComparePair(*stress, nullptr, *rest, nullptr, *pair);
    ASSERT_TRUE(pair->tid.valid) << pair->reason;
    EXPECT_EQ(stress->measurement.volumes.sigma, rest->measurement.volumes.sigma);
    EXPECT_NEAR(pair->tid.value, 1.0, 0.05) << "each with its own blur: " << ownTid; // 0.88 each with its own
    EXPECT_NEAR(pair->tidEd.value, 1.0, 0.05);
    // Compared again (a moved ROI, other limits): the same numbers, nothing measured again.
    const double tid = pair->tid.value, tidEd = pair->tidEd.value;
    ComparePair(*stress, nullptr, *rest, nullptr, *pair);
    EXPECT_EQ(pair->tid.value, tid);
    EXPECT_EQ(pair->tidEd.value, tidEd);
    // Each study's own blur stands for the next partner it meets.
    EXPECT_NE(stress->ownSigma, stress->measurement.volumes.sigma);
}

// The two cavities are measured at once on two threads: each curve is the one a measurement on
// its own gives (nothing shared between the two measurements).
TEST(StressRestReading, BothCavitiesAtOnceAreThoseOneAfterTheOther)
{
    auto stressVolume = BeatingRing(600), restVolume = BeatingRing(300);
    auto scratch = std::make_unique<ProfileResults>();
    auto stress = std::make_unique<function::Measurement>(), rest = std::make_unique<function::Measurement>();
    function::MeasureStudy(*stressVolume, function::MeasureOptions{}, *scratch, *stress);
    function::MeasureStudy(*restVolume, function::MeasureOptions{}, *scratch, *rest);
    ASSERT_TRUE(stress->measured && rest->measured);
    const double sigma = 1.4;
    auto alone = std::make_unique<function::VolumeCurve[]>(2), together = std::make_unique<function::VolumeCurve[]>(2);
    MeasureCavityWith(*stressVolume, *stress, sigma, alone[0]);
    MeasureCavityWith(*restVolume, *rest, sigma, alone[1]);
    MeasureCavitiesWith({stressVolume.get(), stress.get(), &together[0]}, {restVolume.get(), rest.get(), &together[1]},
                        sigma);
    for (int k = 0; k < 2; ++k) {
        ASSERT_EQ(together[k].status, function::VolumeStatus::Ok);
        EXPECT_EQ(together[k].sigma, sigma);
        for (int p = 0; p < 16; ++p)
            EXPECT_EQ(together[k].voxels[p], alone[k].voxels[p]) << "study " << k << " phase " << p + 1;
        EXPECT_EQ(together[k].edv.value, alone[k].edv.value);
    }
    EXPECT_NE(together[0].voxels[0], together[1].voxels[0]) << "two studies, two cavities";
}

// The two studies read at once on two threads: each is the study read on its own, its cavity,
// its ED and ES and its map to the last bit (nothing shared between the two readings).
TEST(StressRestReading, BothStudiesReadAtOnceAreThoseReadOneAfterTheOther)
{
    auto stressVolume = BeatingRing(600), restVolume = BeatingRing(300);
    auto scratch = std::make_unique<ProfileResults>(), otherScratch = std::make_unique<ProfileResults>();
    auto alone = std::make_unique<ReadingStudy[]>(2), together = std::make_unique<ReadingStudy[]>(2);
    function::MeasureOptions options;
    options.pixelMm = 6.4;
    ReadStudy(*stressVolume, options, nullptr, *scratch, alone[0]);
    ReadStudy(*restVolume, options, nullptr, *scratch, alone[1]);
    ReadStudies({stressVolume.get(), options, nullptr, scratch.get(), &together[0]},
                {restVolume.get(), options, nullptr, otherScratch.get(), &together[1]});
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "stress" : "rest");
        ASSERT_TRUE(together[k].measured) << together[k].error;
        EXPECT_EQ(together[k].volume, k == 0 ? stressVolume.get() : restVolume.get());
        EXPECT_EQ(together[k].ownSigma, alone[k].ownSigma);
        const function::Measurement &a = alone[k].measurement, &t = together[k].measurement;
        for (int p = 0; p < 16; ++p)
            EXPECT_EQ(t.volumes.voxels[p], a.volumes.voxels[p]) << "phase " << p + 1;
        EXPECT_EQ(t.numbers.edPhase, a.numbers.edPhase);
        EXPECT_EQ(t.numbers.esPhase, a.numbers.esPhase);
        EXPECT_EQ(together[k].geometry.apex, alone[k].geometry.apex);
        for (int s = 0; s < Slices; ++s)
            for (int i = 0; i < Rays; ++i) {
                ASSERT_EQ(together[k].perfusion.map.wall[s][i], alone[k].perfusion.map.wall[s][i])
                    << "slice " << s + 1 << " ray " << i;
                ASSERT_EQ(together[k].perfusion.numbers.uptake[s][i], alone[k].perfusion.numbers.uptake[s][i])
                    << "slice " << s + 1 << " ray " << i;
            }
        EXPECT_EQ(together[k].rowMaximum, alone[k].rowMaximum);
        EXPECT_EQ(together[k].summedMaximum, alone[k].summedMaximum);
    }
    EXPECT_NE(together[0].rowMaximum, together[1].rowMaximum) << "two studies, two rows";
}

// A study measured again with the pair's blur takes the rays its own measurement sampled (only
// the blur differs): the curve is the one measured from freshly sampled rays, to the last bit;
// rays sampled for another extent are never taken.
TEST(StressRestReading, AStudyMeasuredAgainUsesItsOwnRaysOnlyWhereTheyFit)
{
    auto volume = BeatingRing(600);
    auto scratch = std::make_unique<ProfileResults>();
    auto own = std::make_unique<function::Measurement>();
    function::MeasureStudy(*volume, function::MeasureOptions{}, *scratch, *own);
    ASSERT_TRUE(own->measured && own->volumes.rays);
    const double sigma = 1.4;
    const auto sameCurve = [](const function::VolumeCurve &a, const function::VolumeCurve &b, const char *what) {
        ASSERT_EQ(a.status, function::VolumeStatus::Ok) << what;
        ASSERT_EQ(b.status, function::VolumeStatus::Ok) << what;
        for (int p = 0; p < 16; ++p) {
            EXPECT_EQ(a.voxels[p], b.voxels[p]) << what << ", phase " << p + 1;
            for (int s = 0; s < Slices; ++s)
                for (std::size_t i = 0; i < std::size(a.slices[s][p].radius); ++i)
                    ASSERT_EQ(a.slices[s][p].radius[i], b.slices[s][p].radius[i])
                        << what << ", slice " << s + 1 << " phase " << p + 1 << " ray " << i;
        }
    };
    auto again = std::make_unique<function::VolumeCurve[]>(4);
    MeasureCavityWith(*volume, *own, sigma, again[0]);
    EXPECT_EQ(again[0].rays, own->volumes.rays) << "the study's rays, not sampled again";
    auto bare = std::make_unique<function::Measurement>(*own);
    bare->volumes.rays.reset();
    MeasureCavityWith(*volume, *bare, sigma, again[1]);
    EXPECT_NE(again[1].rays, own->volumes.rays);
    sameCurve(again[0], again[1], "the kept rays");

    // The extent one slice shorter at the apex: the rays of the study's own extent do not fit it.
    auto shorter = std::make_unique<function::Measurement>(*own);
    shorter->used.apex += 1;
    MeasureCavityWith(*volume, *shorter, sigma, again[2]);
    EXPECT_NE(again[2].rays, own->volumes.rays);
    shorter->volumes.rays.reset();
    MeasureCavityWith(*volume, *shorter, sigma, again[3]);
    sameCurve(again[2], again[3], "another extent");
    EXPECT_NE(again[2].voxels[0], again[0].voxels[0]) << "another extent, another cavity";
}

} // namespace
} // namespace perfusion

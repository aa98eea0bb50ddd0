// The blur is the study's: estimated once on the ventricle as found by itself, whatever extent
// and radius a measurement is given, and taken as it is by a measurement that is given it; the
// slices an earlier measurement sampled are taken again only where they were sampled alike.
// And the two threads the measurement shares its work with.
#include "Measurement.h"
#include "Phantom.h"
#include "SourceDoubling.h"
#include "TwoThreads.h"

#include <chrono>
#include <new>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace function;

namespace {

std::unique_ptr<GatedVolume> PhantomVolume(const PhantomOptions &o)
{
    const std::vector<int16_t> pixels = MakePhantomPixels(o);
    auto volume = std::make_unique<GatedVolume>();
    FillVolumeFromSource(pixels.data(), *volume);
    return volume;
}

std::unique_ptr<GatedVolume> NoisyPhantom()
{
    PhantomOptions o;
    o.noise = true;
    o.seed = 11;
    o.hotSpot = true;
    o.centreDx = 3;
    return PhantomVolume(o);
}

// Runs work(release) on this thread while the second thread is held by another part of the
// same call, until work sets `release` or returns: the shares of work it hands out meanwhile
// run here.
template <typename Work>
void WhileSecondThreadIsHeld(const Work &work)
{
    std::atomic<bool> holding{false}, release{false};
    OnTwoThreads([&](int part) {
        if (part == 1) {
            holding = true;
            while (!release)
                std::this_thread::yield();
            return;
        }
        while (!holding)
            std::this_thread::yield();
        work(release);
        release = true;
    });
}

void ExpectSameCurve(const VolumeCurve &a, const VolumeCurve &b)
{
    ASSERT_EQ(a.status, b.status);
    EXPECT_EQ(a.sigma, b.sigma);
    for (int p = 0; p < Phases; ++p) {
        EXPECT_EQ(a.voxels[p], b.voxels[p]) << "phase " << p + 1;
        for (int s = 0; s < Slices; ++s)
            for (int i = 0; i < Rays; ++i)
                ASSERT_EQ(a.slices[s][p].radius[i], b.slices[s][p].radius[i])
                    << "slice " << s + 1 << " phase " << p + 1 << " ray " << i;
    }
}

// Measured with the ventricle found by itself, then with extents and radii of the user's: every
// measurement reports the study's one blur (sigma and the mid-ventricle's wall counts), and a
// measurement given that blur and the last measurement's rays (as the function window keeps
// them) measures exactly what a fresh one measures.
TEST(StudyBlur, IsTheStudysWhateverExtentAndRadiusAreGiven)
{
    const auto volume = NoisyPhantom();
    auto scratch = std::make_unique<ProfileResults>();
    MeasureOptions found;
    found.pixelMm = 6.4;
    auto own = std::make_unique<Measurement>();
    MeasureStudy(*volume, found, *scratch, *own);
    ASSERT_TRUE(own->measured) << own->error;
    const StudyBlur blur = own->volumes.blur;
    ASSERT_TRUE(blur.estimated);
    EXPECT_EQ(blur.sigma, own->volumes.sigma);
    EXPECT_GT(blur.wall, 0.0);
    const int apex = own->used.apex, base = own->used.base, radius = own->used.analysis.radius;
    ASSERT_GE(base - apex, 6) << "the fixture must leave room to move the extent";

    // Each changes the slices the mid-ventricle is taken from or the rays' reach.
    const struct {
        const char *what;
        int apex, base, radius;
    } cases[] = {
        {"apex two slices on", apex + 2, base, radius},
        {"base two slices down", apex, base - 2, radius},
        {"a shorter radius", apex, base, radius - 12},
        {"both ends and a longer radius", apex + 1, base - 1, radius + 8},
    };
    auto fresh = std::make_unique<Measurement>(), kept = std::make_unique<Measurement>();
    std::shared_ptr<const CavityRays> rays = own->volumes.rays;
    std::shared_ptr<const CavityFits> fits = own->volumes.fits;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MeasureOptions given = found;
        given.inputs.apex = c.apex;
        given.inputs.base = c.base;
        given.inputs.analysis.radius = c.radius;
        given.radiusGiven = true;
        MeasureStudy(*volume, given, *scratch, *fresh);
        ASSERT_TRUE(fresh->measured) << fresh->error;
        ASSERT_EQ(fresh->used.apex, c.apex);
        EXPECT_TRUE(fresh->volumes.blur.estimated);
        EXPECT_EQ(fresh->volumes.blur.sigma, blur.sigma);
        EXPECT_EQ(fresh->volumes.blur.wall, blur.wall);

        MeasureStudy(*volume, given, *scratch, *kept, nullptr, nullptr, &blur, rays, fits);
        ExpectSameCurve(kept->volumes, fresh->volumes);
        EXPECT_EQ(kept->volumes.efPercent.value, fresh->volumes.efPercent.value);
        rays = kept->volumes.rays; // the next case starts from this one's slices
        fits = kept->volumes.fits; // and their fits
    }

    // The same slices, sampled alike, with another blur: no slice's fits may be taken from the
    // measurement before (its rings were fitted with the other sigma or wall counts).
    MeasureOptions same = found;
    same.inputs.apex = apex;
    same.inputs.base = base;
    MeasureStudy(*volume, same, *scratch, *kept, nullptr, nullptr, &blur, rays, fits);
    ASSERT_TRUE(kept->measured) << kept->error;
    rays = kept->volumes.rays;
    fits = kept->volumes.fits;
    const StudyBlur others[] = {
        {true, blur.sigma + 0.15, blur.wall},
        {true, blur.sigma, 0.8 * blur.wall},
    };
    for (const StudyBlur &other : others) {
        SCOPED_TRACE(other.sigma == blur.sigma ? "other wall counts" : "another sigma");
        MeasureStudy(*volume, same, *scratch, *fresh, nullptr, nullptr, &other);
        MeasureStudy(*volume, same, *scratch, *kept, nullptr, nullptr, &other, rays, fits);
        ASSERT_EQ(kept->volumes.sigma, other.sigma);
        ExpectSameCurve(kept->volumes, fresh->volumes);
        EXPECT_EQ(kept->volumes.efPercent.value, fresh->volumes.efPercent.value);
    }

    // The same blur, samples and slices from an axis a pixel aside: each slice sampled again,
    // so fitted again (its profiles are others).
    Ventricle aside = own->ventricle;
    for (int s = 0; s < Slices; ++s)
        aside.centreX[s] += 1.0;
    auto freshCurve = std::make_unique<VolumeCurve>(), keptCurve = std::make_unique<VolumeCurve>();
    MeasureVolumeCurve(*volume, own->used, aside, 6.4, *freshCurve, 0.0, nullptr, &blur);
    MeasureVolumeCurve(*volume, own->used, aside, 6.4, *keptCurve, 0.0, own->volumes.rays, &blur, own->volumes.fits);
    ExpectSameCurve(*keptCurve, *freshCurve);
}

// A pair measures each study's cavity again at the pair's one blur, its own fits passed along:
// at a blur a few hundredths from the study's own, each slice's search for the cavity's counts
// starts from them, and the cavity over the cycle (a TID's mean) comes out as a search from
// scratch finds it within a percent (a TID's noise is two); farther away they are not used at
// all, and the curve is the fresh one to the last bit.
TEST(StudyBlur, APairsBlurStartsFromTheStudysOwnFitsOnlyNearby)
{
    const auto volume = NoisyPhantom();
    MeasureOptions found;
    found.pixelMm = 6.4;
    auto scratch = std::make_unique<ProfileResults>();
    auto own = std::make_unique<Measurement>();
    MeasureStudy(*volume, found, *scratch, *own);
    ASSERT_TRUE(own->measured) << own->error;
    ASSERT_TRUE(own->volumes.fits);
    struct Case {
        double offset;
        bool same;
    };
    for (const Case c : {Case{0.03, false}, Case{-0.04, false}, Case{0.15, true}}) {
        SCOPED_TRACE(c.offset);
        const double sigma = own->volumes.sigma + c.offset;
        auto fresh = std::make_unique<VolumeCurve>(), started = std::make_unique<VolumeCurve>();
        MeasureVolumeCurve(*volume, own->used, own->ventricle, 6.4, *fresh, sigma, own->volumes.rays);
        MeasureVolumeCurve(*volume, own->used, own->ventricle, 6.4, *started, sigma, own->volumes.rays, nullptr,
                           own->volumes.fits);
        ASSERT_EQ(started->status, VolumeStatus::Ok);
        ASSERT_EQ(started->sigma, sigma);
        if (c.same) {
            ExpectSameCurve(*started, *fresh);
            continue;
        }
        double startedSum = 0.0, freshSum = 0.0;
        for (int p = 0; p < Phases; ++p) {
            startedSum += started->voxels[p];
            freshSum += fresh->voxels[p];
        }
        EXPECT_NEAR(startedSum, freshSum, 0.01 * freshSum);
        EXPECT_NEAR(started->efPercent.value, fresh->efPercent.value, 1.0);
    }
}

// The measurement shares its fits out between two threads (the blur's trials, each trial's
// fits of the mid-ventricle's phases, each slice's rings): whichever thread fits what, the
// study measures the same to the last bit as on one thread alone (the second thread held by
// another caller's part the whole time). Noisy phantoms, so that fits fail and searches stop
// early somewhere: a small heart whose wall leans through the slices and a large one with a
// defect.
TEST(TwoThreads, AStudyMeasuresTheSameOnOneThread)
{
    for (const double size : {0.7, 1.1}) {
        SCOPED_TRACE(size);
        PhantomOptions o;
        o.noise = true;
        o.seed = 23;
        o.size = size;
        o.peak = 300;
        o.defect = size > 1.0;
        const std::unique_ptr<GatedVolume> volume = PhantomVolume(o);
        auto scratch = std::make_unique<ProfileResults>();
        MeasureOptions options;
        options.pixelMm = 6.4;
        auto shared = std::make_unique<Measurement>(), alone = std::make_unique<Measurement>();
        MeasureStudy(*volume, options, *scratch, *shared);
        ASSERT_TRUE(shared->measured) << shared->error;

        WhileSecondThreadIsHeld([&](std::atomic<bool> &) { MeasureStudy(*volume, options, *scratch, *alone); });
        ASSERT_TRUE(alone->measured) << alone->error;
        EXPECT_EQ(alone->volumes.blur.wall, shared->volumes.blur.wall);
        ExpectSameCurve(alone->volumes, shared->volumes);
        EXPECT_EQ(alone->volumes.efPercent.value, shared->volumes.efPercent.value);
    }
}

// The fitters a measurement keeps for the next are only kept work: dropped (as before the
// process's first measurement) after another study (a small heart, another blur found) has been
// measured with them, the study measures again exactly as it measured with them.
TEST(StudyBlur, AStudyMeasuresTheSameWithItsFittersMadeAgain)
{
    const std::unique_ptr<GatedVolume> volume = NoisyPhantom();
    PhantomOptions o;
    o.noise = true;
    o.seed = 23;
    o.size = 0.7;
    const std::unique_ptr<GatedVolume> other = PhantomVolume(o);
    auto scratch = std::make_unique<ProfileResults>();
    MeasureOptions options;
    options.pixelMm = 6.4;
    auto kept = std::make_unique<Measurement>(), made = std::make_unique<Measurement>(),
         between = std::make_unique<Measurement>();
    MeasureStudy(*volume, options, *scratch, *kept);
    ASSERT_TRUE(kept->measured) << kept->error;
    MeasureStudy(*other, options, *scratch, *between);
    ASSERT_TRUE(between->measured) << between->error;
    ASSERT_NE(between->volumes.sigma, kept->volumes.sigma);

    ForgetKeptFitters();
    MeasureStudy(*volume, options, *scratch, *made);
    ASSERT_TRUE(made->measured) << made->error;
    EXPECT_EQ(made->volumes.blur.wall, kept->volumes.blur.wall);
    ExpectSameCurve(made->volumes, kept->volumes);
    EXPECT_EQ(made->volumes.efPercent.value, kept->volumes.efPercent.value);
}

// Part 1 runs on another thread than part 0 once the second thread has claimed it, each part
// once; a part that asks for two threads while the second is busy runs both of its own parts
// itself; two callers at once each get all their parts, once each.
TEST(TwoThreads, EachPartRunsOnceAndTheSecondElsewhere)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id ran[2];
    std::atomic<int> count[2] = {0, 0}, nested{0};
    std::atomic<bool> started{false}, nestedDone{false};
    OnTwoThreads([&](int part) {
        ran[part] = std::this_thread::get_id();
        ++count[part];
        if (part == 0) {
            while (!started) // the second thread has claimed part 1
                std::this_thread::yield();
            OnTwoThreads([&](int) { ++nested; }); // the second thread is busy with part 1
            nestedDone = true;
        } else {
            started = true;
            while (!nestedDone) // holds the second thread until the nested call is done
                std::this_thread::yield();
        }
    });
    EXPECT_EQ(count[0], 1);
    EXPECT_EQ(count[1], 1);
    EXPECT_EQ(nested, 2);
    EXPECT_EQ(ran[0], caller);
    EXPECT_NE(ran[1], caller);

    std::atomic<int> parts{0};
    const auto work = [&] {
        for (int i = 0; i < 5000; ++i)
            OnTwoThreads([&](int part) { parts += part + 1; });
    };
    std::thread other(work);
    work();
    other.join();
    EXPECT_EQ(parts, 2 * 5000 * 3);
}

// Memory running out in a part ended the whole program when the part ran on the second thread
// (an exception leaving a thread terminates). What either part throws reaches the caller, and
// only once the other part, which may read the caller's data, is done.
TEST(TwoThreads, WhatAPartThrowsReachesTheCallerOnceTheOtherIsDone)
{
    for (const int failing : {0, 1}) {
        for (int attempt = 0; attempt < 200; ++attempt) {
            std::atomic<bool> otherStarted{false}, otherDone{false};
            bool caught = false;
            try {
                OnTwoThreads([&](int part) {
                    if (part == failing)
                        throw std::bad_alloc();
                    otherStarted = true;
                    std::this_thread::sleep_for(std::chrono::microseconds(attempt % 7 * 50));
                    otherDone = true;
                });
            } catch (const std::bad_alloc &) {
                caught = true;
            }
            EXPECT_TRUE(caught) << "part " << failing << ", attempt " << attempt;
            // Part 1 is dropped when part 0 failed before the second thread claimed it; once
            // started, it is done before the call returns.
            if (failing == 1 || otherStarted) {
                EXPECT_TRUE(otherDone) << "part " << failing << ", attempt " << attempt;
            }
        }
    }
    // The thread still serves callers afterwards.
    std::atomic<int> parts{0};
    OnTwoThreads([&](int part) { parts += part + 1; });
    EXPECT_EQ(parts, 3);
}

// Every item runs exactly once whoever takes it, the second thread taking some once it is free;
// with the second thread busy the caller runs them all; none for a count of 0.
TEST(TwoThreads, ShareOutRunsEveryItemOnce)
{
    const std::thread::id caller = std::this_thread::get_id();
    for (const int count : {0, 1, 2, 7, 64}) {
        std::vector<std::atomic<int>> runs(std::size_t(count) + 1);
        ShareOut(count, [&](int item) {
            ++runs[std::size_t(item)];
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        });
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(runs[std::size_t(i)], 1) << count << " items, item " << i;
        EXPECT_EQ(runs[std::size_t(count)], 0) << count << " items";
    }
    // The second thread held by another caller's part: this caller's items all run here.
    std::atomic<int> mine{0}, notHere{0};
    WhileSecondThreadIsHeld([&](std::atomic<bool> &) {
        ShareOut(9, [&](int) {
            ++mine;
            notHere += std::this_thread::get_id() != caller;
        });
    });
    EXPECT_EQ(mine, 9);
    EXPECT_EQ(notHere, 0);
}

// Work offered while the second thread runs another part of the same caller (the gating test
// beside the cavity's sampling) waits for it: once free, the second thread takes its share
// rather than leave every item to the caller.
TEST(TwoThreads, WorkOfferedWhileTheSecondIsBusyIsTakenOnceItIsFree)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> runs{0}, notHere{0};
    constexpr int Items = 16;
    WhileSecondThreadIsHeld([&](std::atomic<bool> &release) {
        bool waited = false;
        ShareOut(Items, [&](int item) {
            ++runs;
            if (std::this_thread::get_id() != caller) {
                ++notHere;
                return;
            }
            if (item == 0)
                release = true; // the second thread's part ends after this offer was made
            else if (!waited) {
                // Leave the second thread time to come (a busy machine may keep it from a core).
                waited = true;
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                while (notHere == 0 && std::chrono::steady_clock::now() < until)
                    std::this_thread::yield();
            }
        });
    });
    EXPECT_EQ(runs, Items);
    EXPECT_GT(notHere, 0);
}

} // namespace

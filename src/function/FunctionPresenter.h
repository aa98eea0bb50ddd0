// What the function window shows, made from the session's settings of one study: the
// measurement (MeasureStudy, as corvista-function and the report make it), every number and
// text cell of its tables, its message line and the detail view of the cavity. Plain C++
// without Qt, so that it can be tested without widgets; the window only lays these out.
//
// Texts are written in the program's own language and pass through a translation function the
// window gives (Qt's, for the English rendering); without one they are shown as written.
#pragma once

#include "Bitmap.h"
#include "CountToColour.h"
#include "Measurement.h"

#include <memory>
#include <string>

// Marks a text for the translation tools without needing Qt here (lupdate reads the name).
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace function {

// Why there are no volumes, in Japanese, the window's source text of its translation; "" for Ok.
const char *VolumeStatusMessage(VolumeStatus status);

// The settings the numbers depend on, as the session keeps them for the study.
struct FunctionState {
    AnalysisInputs analysis; // the ROI centre, radius and thresholds; its slice is not used
    int apex = 0, base = 0;  // the extent; 0 and 0 until one is chosen or proposed
    int edPhase = 1;         // 1 is the R wave, the rule's own phase
    int esPhase = 0;         // 0: the smallest volume (the largest counts without volumes)
    double pixelMm = 0.0;    // the source pixel size; 0 while unknown (volumes in voxels)
    double rrMs = 0.0;       // the R-R interval; 0 while unknown (no filling rates)
};

class FunctionPresenter {
public:
    // Translates a text of `context`: "FunctionPresenter" for the presenter's own, "Segments" for
    // the segments' names; null shows texts as written.
    using Translate = std::string (*)(const char *context, const char *text);
    explicit FunctionPresenter(Translate translate = nullptr);
    ~FunctionPresenter();
    FunctionPresenter(const FunctionPresenter &) = delete;
    FunctionPresenter &operator=(const FunctionPresenter &) = delete;

    // Another study is in the slot: everything found or measured on the earlier one is forgotten.
    void studyChanged();
    // Brings the numbers up to date with `state`. Only what a change needs is done again: the
    // ventricle, the gating test and the blur depend on the study alone and are made once per
    // study; a new ROI radius or extent measures the cavity again (the slices it shares with the
    // last measurement sampled once); another ROI centre or threshold makes
    // the regional numbers again on the same cavity; another ED, ES, pixel size or R-R reuses
    // the measurement.
    void update(const GatedVolume &volume, const FunctionState &state);

    // The ventricle found in the study (once per study), for "Find ventricle" and the extent
    // proposed for a newly opened study.
    const Ventricle &findVentricle(const GatedVolume &volume);
    // The extent to propose: the ventricle's, or the whole study when none is found.
    void proposedExtent(const GatedVolume &volume, int &apex, int &base);

    // --- The numbers --------------------------------------------------------------------------
    const Measurement &measurement() const { return *m_; }
    // The regional numbers on screen: the measurement's, or, when the study cannot be measured
    // (no ventricle, an ROI beside it, refused inputs), those of the ROI and extent as given.
    const RegionalFunction &numbers() const { return m_->measured ? m_->numbers : *fallback_; }
    const VolumeCurve &volumes() const { return m_->volumes; }
    const Filling &filling() const { return m_->filling; }
    const Gating &gating() const { return m_->gating; }
    const Ventricle &ventricle() const { return m_->ventricle; }
    // The study's blur, once a measurement of this study estimated it (not estimated before).
    const StudyBlur &studyBlur() const { return blur_; }
    bool volumesShown() const { return m_->measured && m_->volumes.status == VolumeStatus::Ok; }
    // A ventricle found whose phases do not differ beyond noise.
    bool notGated() const { return m_->ventricle.found && !m_->gating.gated; }
    // The ED and ES phases of the volumes for the detail view's buttons; 0 when there are none.
    int edPhase() const { return volumesShown() ? m_->volumes.edPhase : 0; }
    int esPhase() const { return volumesShown() && !notGated() ? m_->volumes.esPhase : 0; }
    // Whether the ES phase was found (the smallest volume, or the largest counts), not chosen.
    bool esFound() const
    {
        return m_->measured ? !m_->esChosen && !notGated() : numbers().esAutomatic;
    }
    // The ES phase used, to show in the ES control (0 when there is none).
    int esPhaseUsed() const { return numbers().error == InputError::None ? numbers().esPhase : 0; }

    // --- The texts ----------------------------------------------------------------------------
    enum GlobalRow { RowProfiles, RowPhases, RowEdCounts, RowEsCounts, RowWt, RowMeanPhase, RowPsd, RowBandwidth,
                     RowEntropy, GlobalRows };
    enum VolumeRow { RowEf, RowEdv, RowEsv, RowPfr, RowTtpf, RowMfr, VolumeRows };
    static constexpr int SegmentColumns = 7; // #, name, profiles, ED, ES, %WT, phase

    std::string globalName(int row) const;
    std::string globalValue(int row) const;
    std::string globalHint(int row) const;
    std::string segmentCell(int segment, int column) const; // segment 0..16
    std::string volumeName(int row) const;
    std::string volumeValue(int row) const;
    std::string volumeHint(int row) const;
    // Why the volume table has no numbers ("" when it has).
    std::string volumeNote() const;
    // The line under the pixel size: asks for it while the volumes are in voxels.
    std::string pixelSizeHint() const;
    // The message line, and whether it warns (drawn in red).
    std::string message() const;
    bool messageWarns() const;

    // --- The detail view ----------------------------------------------------------------------
    // The slice and phase (1-based) with the boundary the volumes were measured from, the cross
    // at the ROI centre the numbers were made with.
    void drawCavity(Bitmap &bitmap, const GatedVolume &volume, const CountToColour &colours, int slice,
                    int phase) const;

    // A text as the window shows it.
    std::string translated(const char *text) const { return translated("FunctionPresenter", text); }
    std::string translated(const char *context, const char *text) const
    {
        return translate_ ? translate_(context, text) : std::string(text);
    }
    // A reason of the finder or the gating test in the window's language; one it does not know
    // as it is.
    std::string reason(const std::string &english) const;

private:
    void measure(const GatedVolume &volume, const FunctionState &state);
    const Gating &gatingOf(const GatedVolume &volume);
    void rephase(const FunctionState &state);
    bool recentre(const GatedVolume &volume, const FunctionState &state);

    Translate translate_;
    std::unique_ptr<Measurement> m_;
    std::unique_ptr<RegionalFunction> fallback_;
    std::unique_ptr<ExtentProfiles> fallbackExtent_;
    std::unique_ptr<ProfileResults> scratch_;
    std::unique_ptr<Ventricle> found_; // FindVentricle of the study, once
    bool foundValid_ = false;
    std::unique_ptr<Gating> gating_;   // CheckGating of the study and its ventricle, once
    bool gatingValid_ = false;
    StudyBlur blur_;                   // the study's blur, from its first measurement
    std::shared_ptr<const CavityRays> rays_; // the study's rays as its last measurement sampled them
    std::shared_ptr<const CavityFits> fits_; // and its slices' fits
    FunctionState measured_;           // the state m_ was measured with
    bool measuredValid_ = false;
};

} // namespace function

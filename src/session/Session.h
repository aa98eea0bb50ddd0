// The session: the studies open in the program and, for each, the settings every view of it
// shares (the ROI, the thresholds, the extent, the end-diastolic and end-systolic phases, the
// pixel size and the R-R interval). Plain C++ without Qt. Windows change it through its
// setters and learn of every change through a small observer interface, so that a window
// follows the ROI without knowing which window moved it.
//
// Study 0 is the one the main window shows (the stress study of a pair); a rest study read
// beside it takes a further slot, its own settings with it (setRestStudy).
#pragma once

#include "ProfileAnalysis.h"
#include "Study.h"

#include <memory>
#include <string>
#include <vector>

namespace session {

// How the main window's centre bars (positions 0..79) stand for the ROI centre in volume pixels
// (RoiCentreLowest..RoiCentreHighest): the one place the offset between them is written.
using ::RoiCentreHighest;
using ::RoiCentreLowest;
using ::RoiRadiusLargest;
using ::RoiRadiusSmallest;
constexpr int RoiCentreFromBar(int position)
{
    return position + RoiCentreLowest;
}
constexpr int BarFromRoiCentre(int centre)
{
    return centre - RoiCentreLowest;
}
struct Roi {
    int centreX = 64; // volume pixels, RoiCentreLowest..RoiCentreHighest
    int centreY = 64;
    int radius = 40; // volume pixels, RoiRadiusSmallest..RoiRadiusLargest
    friend bool operator==(const Roi &, const Roi &) = default;
};

// Percent of each profile's peak at which the wall's edges are taken, 0..100.
struct Thresholds {
    int area = 40;
    int width = 20;
    friend bool operator==(const Thresholds &, const Thresholds &) = default;
};

// The slices of the ventricle taken in, 1..16 apex to base; 0 and 0 until one is chosen or
// proposed for the study.
struct Extent {
    int apex = 0;
    int base = 0;
    bool chosen() const { return apex > 0 && base > 0; }
    friend bool operator==(const Extent &, const Extent &) = default;
};

// End-diastole and end-systole, 1..16; an ES of 0 is found from the counts.
struct CyclePhases {
    int ed = 1;
    int es = 0;
    friend bool operator==(const CyclePhases &, const CyclePhases &) = default;
};

struct StudySettings {
    Roi roi;
    Thresholds thresholds;
    Extent extent;
    CyclePhases phases;
    double pixelMm = 0.0; // the size of a source (64 x 64) pixel; 0 while unknown
    double rrMs = 0.0;    // the R-R interval of the gating; 0 while unknown
};

// What changed, or-ed together in one notification.
enum Change : unsigned {
    StudyOpened = 1u << 0, // another study was read into the slot (its settings may have changed too)
    RoiChanged = 1u << 1,
    ThresholdsChanged = 1u << 2,
    ExtentChanged = 1u << 3,
    PhasesChanged = 1u << 4,
    PixelSizeChanged = 1u << 5,
    RrChanged = 1u << 6,
    StudyAdded = 1u << 7,
    StudyRemoved = 1u << 8,
};

class Observer {
public:
    virtual ~Observer() = default;
    // `study` is the index of the study that changed; `changes` the Change bits.
    virtual void sessionChanged(int study, unsigned changes) = 0;
};

class Session {
public:
    // One empty study, with the program's start settings.
    Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    int studyCount() const { return int(studies_.size()); }
    Study &study(int index) { return *studies_.at(std::size_t(index)).study; }
    const Study &study(int index) const { return *studies_.at(std::size_t(index)).study; }
    const StudySettings &settings(int index) const { return studies_.at(std::size_t(index)).settings; }
    // The path the study was opened from, as the user gave it; "" before the first.
    const std::string &path(int index) const { return studies_.at(std::size_t(index)).path; }
    // Whether a study has been read into the slot.
    bool isOpen(int index) const { return studies_.at(std::size_t(index)).open; }

    // The analysis inputs of `slice` (0..15) of a study with its ROI and thresholds.
    AnalysisInputs analysisInputs(int index, int slice) const;

    // --- Changes: each notifies the observers once, and only when a value really changes ---
    // Values outside their ranges are brought to the nearer end.
    void setRoi(int index, const Roi &roi);
    void setRoiCentre(int index, int centreX, int centreY);
    void setRoiRadius(int index, int radius);
    void setThresholds(int index, const Thresholds &thresholds);
    void setExtent(int index, const Extent &extent);
    void setPhases(int index, const CyclePhases &phases);
    // A pixel size typed by the user for a study whose origin does not state it; kept for
    // every study opened later without one, until the program ends. A study that brings its
    // own (a DICOM import's Pixel Spacing) keeps it: the call changes nothing.
    void setPixelMm(int index, double mm);
    void setRrMs(int index, double ms);
    // The pixel size typed last in this session (0 before any), which studies without their own take.
    double typedPixelMm() const { return typedPixelMm_; }

    // After a study has been read into study(index) from `path`: its pixel size is its own or
    // the one typed earlier in the session, its extent is to be chosen again, its R-R is
    // unknown (the one typed was the earlier patient's heart rate), and the observers hear
    // StudyOpened with whatever else changed. The ROI, thresholds and phases stay.
    void studyOpened(int index, const std::string &path);

    // A further study (the rest study beside a stress study), empty, with the start settings;
    // returns its index. Only added studies can be removed; indices after it move down by one.
    int addStudy();
    void removeStudy(int index);

    // The rest study read beside study 0: `study` (read whole by the caller, so that one that
    // cannot be read changes nothing) takes the rest slot, added at the first call (observers
    // hear StudyAdded), and the observers hear StudyOpened as studyOpened() tells them. The
    // rest study's ROI and thresholds are its own and stay from one rest study to the next.
    // Returns the slot's index.
    int setRestStudy(std::unique_ptr<Study> study, const std::string &path);
    // The rest study's index; -1 while none has been read.
    int restStudy() const { return restIndex_; }

    // Observers are not owned; one that goes away must be removed first. An observer may
    // remove itself, or add or remove another, while it is being notified.
    void addObserver(Observer *observer);
    void removeObserver(Observer *observer);

private:
    struct Entry {
        std::unique_ptr<Study> study;
        StudySettings settings;
        std::string path;
        bool open = false;
    };
    Entry &entry(int index) { return studies_.at(std::size_t(index)); }
    void notify(int index, unsigned changes);
    // Sets one setting of a study and tells the observers, when it changes.
    template <class T> void change(int index, T StudySettings::*member, const T &value, Change bit);

    std::vector<Entry> studies_;
    std::vector<Observer *> observers_;
    double typedPixelMm_ = 0.0; // the pixel size typed last, for studies without their own
    int notifying_ = 0;         // depth of notifications under way
    int restIndex_ = -1;        // the rest study's slot, -1 when none
};

} // namespace session

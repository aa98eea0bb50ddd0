#include "Session.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace session {

namespace {
int clampTo(int value, int lowest, int highest)
{
    return std::clamp(value, lowest, highest);
}

// A size or interval that is not a positive finite number is unknown.
double known(double value)
{
    return std::isfinite(value) && value > 0.0 ? value : 0.0;
}
} // namespace

Session::Session()
{
    addStudy();
}

AnalysisInputs Session::analysisInputs(int index, int slice) const
{
    const StudySettings &s = settings(index);
    AnalysisInputs inputs;
    inputs.slice = slice;
    inputs.centreX = s.roi.centreX;
    inputs.centreY = s.roi.centreY;
    inputs.radius = s.roi.radius;
    inputs.areaThreshold = s.thresholds.area;
    inputs.widthThreshold = s.thresholds.width;
    return inputs;
}

template <class T> void Session::change(int index, T StudySettings::*member, const T &value, Change bit)
{
    T &current = entry(index).settings.*member;
    if (current == value)
        return;
    current = value;
    notify(index, bit);
}

void Session::setRoi(int index, const Roi &roi)
{
    const Roi clamped{clampTo(roi.centreX, RoiCentreLowest, RoiCentreHighest),
                      clampTo(roi.centreY, RoiCentreLowest, RoiCentreHighest),
                      clampTo(roi.radius, RoiRadiusSmallest, RoiRadiusLargest)};
    change(index, &StudySettings::roi, clamped, RoiChanged);
}

void Session::setRoiCentre(int index, int centreX, int centreY)
{
    Roi roi = settings(index).roi;
    roi.centreX = centreX;
    roi.centreY = centreY;
    setRoi(index, roi);
}

void Session::setRoiRadius(int index, int radius)
{
    Roi roi = settings(index).roi;
    roi.radius = radius;
    setRoi(index, roi);
}

void Session::setThresholds(int index, const Thresholds &thresholds)
{
    const Thresholds clamped{clampTo(thresholds.area, 0, 100), clampTo(thresholds.width, 0, 100)};
    change(index, &StudySettings::thresholds, clamped, ThresholdsChanged);
}

void Session::setExtent(int index, const Extent &extent)
{
    // Either both slices or neither.
    Extent clamped{clampTo(extent.apex, 0, 16), clampTo(extent.base, 0, 16)};
    if (!clamped.chosen())
        clamped = Extent{};
    change(index, &StudySettings::extent, clamped, ExtentChanged);
}

void Session::setPhases(int index, const CyclePhases &phases)
{
    const CyclePhases clamped{clampTo(phases.ed, 1, 16), clampTo(phases.es, 0, 16)};
    change(index, &StudySettings::phases, clamped, PhasesChanged);
}

void Session::setPixelMm(int index, double mm)
{
    Entry &e = entry(index);
    if (known(e.study->pixelMm) > 0.0)
        return;
    mm = known(mm);
    typedPixelMm_ = mm;
    if (e.settings.pixelMm == mm)
        return;
    e.settings.pixelMm = mm;
    notify(index, PixelSizeChanged);
}

void Session::setRrMs(int index, double ms)
{
    ms = known(ms);
    Entry &e = entry(index);
    if (e.settings.rrMs == ms)
        return;
    e.settings.rrMs = ms;
    notify(index, RrChanged);
}

void Session::studyOpened(int index, const std::string &path)
{
    Entry &e = entry(index);
    unsigned changes = StudyOpened;
    e.path = path;
    e.open = true;
    const double own = known(e.study->pixelMm);
    const double mm = own > 0.0 ? own : typedPixelMm_;
    if (e.settings.pixelMm != mm) {
        e.settings.pixelMm = mm;
        changes |= PixelSizeChanged;
    }
    if (e.settings.extent.chosen()) {
        e.settings.extent = Extent{};
        changes |= ExtentChanged;
    }
    // The R-R typed is the heart rate of the patient it was typed for: kept, it gave this
    // study filling rates made with someone else's.
    if (e.settings.rrMs != 0.0) {
        e.settings.rrMs = 0.0;
        changes |= RrChanged;
    }
    notify(index, changes);
}

int Session::addStudy()
{
    Entry e;
    e.study = std::make_unique<Study>();
    studies_.push_back(std::move(e));
    const int index = studyCount() - 1;
    if (index > 0)
        notify(index, StudyAdded);
    return index;
}

void Session::removeStudy(int index)
{
    if (index <= 0 || index >= studyCount())
        return;
    // The study goes only after the observers have heard of it, so that one that still
    // shows it can let it go.
    notify(index, StudyRemoved);
    studies_.erase(studies_.begin() + index);
    if (restIndex_ == index)
        restIndex_ = -1;
    else if (restIndex_ > index)
        --restIndex_;
}

int Session::setRestStudy(std::unique_ptr<Study> study, const std::string &path)
{
    if (!study)
        return restIndex_;
    if (restIndex_ < 0)
        restIndex_ = addStudy();
    // The slot's Study object stays (a view may hold a reference to it); its contents change.
    std::swap(*entry(restIndex_).study, *study);
    studyOpened(restIndex_, path);
    return restIndex_;
}

void Session::addObserver(Observer *observer)
{
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void Session::removeObserver(Observer *observer)
{
    std::replace(observers_.begin(), observers_.end(), observer, static_cast<Observer *>(nullptr));
    if (notifying_ == 0)
        observers_.erase(std::remove(observers_.begin(), observers_.end(), nullptr), observers_.end());
}

void Session::notify(int index, unsigned changes)
{
    // Removal leaves a hole while notifications run (an observer may change the session in
    // turn), so the list is walked by index and an observer removed meanwhile is skipped; one
    // added meanwhile hears the next change. The holes are closed once the outermost
    // notification is over.
    ++notifying_;
    const std::size_t count = observers_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Observer *observer = observers_[i])
            observer->sessionChanged(index, changes);
    if (--notifying_ == 0)
        observers_.erase(std::remove(observers_.begin(), observers_.end(), nullptr), observers_.end());
}

} // namespace session

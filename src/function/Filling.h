// Diastolic filling from the volume curve: the peak filling rate, the time to peak filling and
// the mean filling rate of the first third of diastole, on a Fourier fit of the 16 volumes.
// Plain C++ without Qt.
#pragma once

#include "RegionalFunction.h"

namespace function {

// Harmonics kept in the fit of the volume curve (see Filling.cpp).
constexpr int FillingHarmonics = 6;

struct Filling {
    OptionalNumber pfrEdvPerS;  // the largest rise of the fitted curve after its minimum / EDV, per s
    OptionalNumber ttpfMs;      // from the fitted curve's minimum to that peak, ms
    OptionalNumber mfr13EdvPerS; // the mean rise over the first third from the minimum to the cycle's end / EDV, per s
};

// volumes[k] is phase k + 1's cavity volume, phase k taken at time k * rrMs / 16; edv the
// end-diastolic volume in the same unit. Nothing valid without rrMs > 0 and edv > 0.
Filling ComputeFilling(const double volumes[Phases], double edv, double rrMs);

} // namespace function

#include "FunctionPresenter.h"

#include "VolumePictures.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace function {

namespace {

constexpr const char *Context = "FunctionPresenter";

// `text` with %1..%9 replaced by the arguments, in one pass (an argument holding "%2" stays).
std::string Fill(const std::string &text, std::initializer_list<std::string> args)
{
    std::string out;
    out.reserve(text.size() + 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t k = std::size_t(text[i + 1] - '1');
            if (k < args.size()) {
                out += *(args.begin() + k);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// `value` with `decimals` decimals, a tie rounded away from zero as the program's other texts
// round (printf would round 256.5 to 256).
std::string Fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return "–";
    char exact[512];
    std::snprintf(exact, sizeof exact, "%.80f", std::fabs(value)); // every digit of the double
    std::string digits = exact;
    const std::size_t point = digits.find('.');
    const bool up = digits[point + 1 + std::size_t(decimals)] >= '5';
    digits.resize(decimals > 0 ? point + 1 + std::size_t(decimals) : point);
    if (up) {
        int i = int(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[std::size_t(i)] == '.')
                continue;
            if (digits[std::size_t(i)] == '9') {
                digits[std::size_t(i)] = '0';
                continue;
            }
            ++digits[std::size_t(i)];
            break;
        }
        if (i < 0)
            digits = "1" + digits;
    }
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    return (value < 0 && !zero ? "-" : "") + digits;
}

const char *const Dash = "–";

std::string Number(const OptionalNumber &n, int decimals, const std::string &unit = {})
{
    return n.valid ? Fixed(n.value, decimals) + unit : std::string(Dash);
}

struct RowText {
    const char *name;
    const char *hint;
};

const RowText GlobalRowTexts[] = {
    {QT_TRANSLATE_NOOP("FunctionPresenter", "Included profiles"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "Profiles whose largest peak reaches 30 % of the largest peak of the extent; "
                                            "the others (valve plane, outside the heart) are left out and drawn grey")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "Profiles with a phase"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "Included profiles whose count curve has a first harmonic")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "ED counts"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "Mean peak counts of the included profiles at end-diastole")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "ES counts"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "Mean peak counts of the included profiles at end-systole")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "%WT"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "Count-based wall thickening: (ES - ED) / ED x 100 of the mean peak counts")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "Mean phase"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "Circular mean of the profiles' phases: where in the cycle the walls thicken most")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "Phase SD (PSD)"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "Standard deviation of the phases around their mean: the spread of contraction timing")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "Histogram bandwidth"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "The shortest arc of the cycle that holds 95 % of the phases")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "Phase entropy"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "Entropy of the 1-degree phase histogram, 0 % for one phase, 100 % for all phases equally")},
};
static_assert(std::size(GlobalRowTexts) == FunctionPresenter::GlobalRows);

const RowText VolumeRowTexts[] = {
    {QT_TRANSLATE_NOOP("FunctionPresenter", "Ejection fraction"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "(EDV - ESV) / EDV x 100 of the whole cavity, from the apex to each phase's valve plane")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "EDV"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "End-diastolic volume: the cavity at the ED phase, the thickening's ED too")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "ESV"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "End-systolic volume: the cavity at the ES phase, the smallest unless chosen")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "PFR"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "Peak filling rate: the steepest rise of the fitted volume curve after its minimum, in EDV/s")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "TTPF"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "Time to peak filling: from the fitted curve's minimum to its steepest rise, in ms")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "MFR 1/3"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "Mean filling rate over the first third of the time from the minimum to the cycle's end, in EDV/s")},
};
static_assert(std::size(VolumeRowTexts) == FunctionPresenter::VolumeRows);

// Whether two states need the same measurement: the same ROI, thresholds and extent.
bool SameMeasurement(const FunctionState &x, const FunctionState &y)
{
    const AnalysisInputs &a = x.analysis, &b = y.analysis;
    return x.apex == y.apex && x.base == y.base && a.centreX == b.centreX && a.centreY == b.centreY &&
           a.radius == b.radius && a.areaThreshold == b.areaThreshold && a.widthThreshold == b.widthThreshold;
}

MeasureOptions OptionsOf(const FunctionState &state)
{
    MeasureOptions options;
    options.inputs.analysis = state.analysis;
    options.inputs.apex = state.apex;
    options.inputs.base = state.base;
    options.inputs.edPhase = state.edPhase;
    options.inputs.esPhase = state.esPhase;
    options.centreGiven = true; // the ROI of the session, as the main window shows it
    options.radiusGiven = true;
    options.edRule = EdRule::RWave;
    options.pixelMm = state.pixelMm;
    options.rrMs = state.rrMs;
    return options;
}

} // namespace

FunctionPresenter::FunctionPresenter(Translate translate)
    : translate_(translate), m_(std::make_unique<Measurement>()), fallback_(std::make_unique<RegionalFunction>()),
      fallbackExtent_(std::make_unique<ExtentProfiles>()), scratch_(std::make_unique<ProfileResults>()),
      found_(std::make_unique<Ventricle>())
{
    m_->error = "no study";
    fallback_->error = InputError::ExtentOutOfRange;
}

FunctionPresenter::~FunctionPresenter() = default;

void FunctionPresenter::studyChanged()
{
    foundValid_ = false;
    measuredValid_ = false;
}

const Ventricle &FunctionPresenter::findVentricle(const GatedVolume &volume)
{
    if (!foundValid_) {
        *found_ = FindVentricle(volume);
        foundValid_ = true;
    }
    return *found_;
}

void FunctionPresenter::proposedExtent(const GatedVolume &volume, int &apex, int &base)
{
    const Ventricle &v = findVentricle(volume);
    apex = v.found ? v.apex : 1; // never an earlier study's extent
    base = v.found ? v.base : Slices;
}

void FunctionPresenter::update(const GatedVolume &volume, const FunctionState &state)
{
    if (measuredValid_ && SameMeasurement(state, measured_) && m_->measured) {
        if (state.edPhase != measured_.edPhase || state.esPhase != measured_.esPhase ||
            state.pixelMm != measured_.pixelMm || state.rrMs != measured_.rrMs)
            rephase(state);
        measured_ = state;
        return;
    }
    measure(volume, state);
}

void FunctionPresenter::measure(const GatedVolume &volume, const FunctionState &state)
{
    MeasureStudy(volume, OptionsOf(state), *scratch_, *m_);
    measured_ = state;
    measuredValid_ = true;
    if (m_->measured)
        return;
    // Nothing of an earlier study's volumes may show through.
    VolumeCurve &v = m_->volumes;
    v.status = VolumeStatus::NoWall;
    v.apex = state.apex;
    v.base = state.base;
    v.pixelMm = state.pixelMm > 0.0 ? state.pixelMm : 0.0;
    v.millilitres = v.pixelMm > 0.0;
    v.edPhase = v.esPhase = 0;
    v.edv = v.esv = v.efPercent = OptionalNumber{};
    for (auto &slice : v.slices)
        for (SliceCavity &cavity : slice)
            cavity.present = false;
    // Without a measurement the regional numbers of the ROI and extent as given, found from the
    // counts, so that the user still sees what the profiles show (or why the inputs are refused).
    FunctionInputs in;
    in.analysis = state.analysis;
    in.apex = state.apex;
    in.base = state.base;
    in.edPhase = state.edPhase;
    in.esPhase = state.esPhase;
    AnalyseRegionalFunction(volume, in, *scratch_, *fallbackExtent_, *fallback_);
    if (notGated() && fallback_->error == InputError::None)
        ForgetMotion(*fallback_);
}

// Another ED or ES phase, pixel size or R-R on the same measurement: what MeasureStudy does
// after the volumes are measured, done again on them.
void FunctionPresenter::rephase(const FunctionState &state)
{
    Measurement &m = *m_;
    FunctionInputs &in = m.used;
    const bool gated = m.gating.gated;
    m.edChosen = state.edPhase != 0 && state.edPhase != 1;
    m.esChosen = state.esPhase != 0;
    in.edPhase = state.edPhase != 0 ? state.edPhase : 1;
    in.esPhase = 0;
    m.filling = Filling{};
    SumVolumeCurve(m.volumes, in.apex, in.base, state.pixelMm);
    const bool volumes = m.volumes.status == VolumeStatus::Ok;
    if (state.esPhase != 0)
        in.esPhase = state.esPhase;
    else if (volumes) {
        int es = 0;
        for (int p = 1; p <= Phases; ++p)
            if (p != in.edPhase && (es == 0 || m.volumes.voxels[p - 1] < m.volumes.voxels[es - 1]))
                es = p;
        in.esPhase = es;
    }
    if (in.esPhase == in.edPhase) {
        // As MeasureStudy refuses it; measured again once the phases differ.
        m.measured = false;
        m.error = "phase " + std::to_string(in.edPhase) + ": " + InputErrorText(InputError::EdEqualsEs);
        m.numbers.error = InputError::EdEqualsEs;
        *fallback_ = RegionalFunction{};
        fallback_->error = InputError::EdEqualsEs;
        measuredValid_ = false;
        return;
    }
    if (volumes)
        UsePhases(m.volumes, in.edPhase, in.esPhase == 0 ? 1 : in.esPhase, gated);
    ComputeRegionalFunction(m.extent, in, m.numbers);
    if (!gated)
        ForgetMotion(m.numbers);
    if (gated && volumes && m.volumes.edv.valid)
        m.filling = ComputeFilling(m.volumes.volume, m.volumes.edv.value, state.rrMs);
}

// --- Texts ---------------------------------------------------------------------------------------

std::string FunctionPresenter::globalName(int row) const
{
    const RegionalFunction &n = numbers();
    const bool ok = n.error == InputError::None;
    if (row == RowEdCounts && ok)
        return Fill(tr(QT_TRANSLATE_NOOP("FunctionPresenter", "ED counts (phase %1)")), {std::to_string(n.edPhase)});
    if (row == RowEsCounts && ok && n.esPhase > 0)
        return Fill(tr(esFound() ? QT_TRANSLATE_NOOP("FunctionPresenter", "ES counts (phase %1, found)")
                                     : QT_TRANSLATE_NOOP("FunctionPresenter", "ES counts (phase %1)")),
                    {std::to_string(n.esPhase)});
    return tr(GlobalRowTexts[row].name);
}

std::string FunctionPresenter::globalHint(int row) const
{
    return tr(GlobalRowTexts[row].hint);
}

std::string FunctionPresenter::globalValue(int row) const
{
    const RegionalFunction &n = numbers();
    const bool ok = n.error == InputError::None;
    const OptionalNumber none;
    const GlobalNumbers &g = n.global;
    const std::string deg = "°";
    switch (row) {
    case RowProfiles:
        return ok ? std::to_string(g.profiles) : Dash;
    case RowPhases:
        return ok ? std::to_string(g.phasedProfiles) : Dash;
    case RowEdCounts:
        return Number(ok ? g.edCounts : none, 1);
    case RowEsCounts:
        return Number(ok ? g.esCounts : none, 1);
    case RowWt:
        return Number(ok ? g.wtPercent : none, 1, " %");
    case RowMeanPhase:
        return Number(ok ? g.meanPhaseDeg : none, 1, deg);
    case RowPsd:
        return Number(ok ? g.phaseSdDeg : none, 1, deg);
    case RowBandwidth:
        return Number(ok ? g.bandwidthDeg : none, 1, deg);
    case RowEntropy:
        return Number(ok ? g.entropyPercent : none, 1, " %");
    default:
        return {};
    }
}

std::string FunctionPresenter::segmentCell(int s, int column) const
{
    const RegionalFunction &n = numbers();
    const bool ok = n.error == InputError::None;
    const OptionalNumber none;
    const SegmentNumbers &seg = n.segments[s];
    switch (column) {
    case 0:
        return std::to_string(s + 1);
    case 1:
        return tr(SegmentName(s + 1));
    case 2:
        return ok ? std::to_string(seg.profiles) : Dash;
    case 3:
        return Number(ok ? seg.edCounts : none, 1);
    case 4:
        return Number(ok ? seg.esCounts : none, 1);
    case 5:
        return Number(ok ? seg.wtPercent : none, 1);
    case 6:
        return Number(ok ? seg.phaseDeg : none, 1, "°");
    default:
        return {};
    }
}

std::string FunctionPresenter::volumeName(int row) const
{
    const VolumeCurve &v = m_->volumes;
    const bool ok = volumesShown();
    if (row == RowEdv && ok)
        return Fill(tr(QT_TRANSLATE_NOOP("FunctionPresenter", "EDV (phase %1)")), {std::to_string(v.edPhase)});
    if (row == RowEsv && ok && !notGated())
        return Fill(tr(QT_TRANSLATE_NOOP("FunctionPresenter", "ESV (phase %1)")), {std::to_string(v.esPhase)});
    return tr(VolumeRowTexts[row].name);
}

std::string FunctionPresenter::volumeHint(int row) const
{
    return tr(VolumeRowTexts[row].hint);
}

std::string FunctionPresenter::volumeValue(int row) const
{
    const VolumeCurve &v = m_->volumes;
    const bool ok = volumesShown();
    const bool beats = !notGated();
    const std::string notGatedText = tr(QT_TRANSLATE_NOOP("FunctionPresenter", "not gated"));
    const std::string unit = v.millilitres ? tr(QT_TRANSLATE_NOOP("FunctionPresenter", " mL"))
                                           : tr(QT_TRANSLATE_NOOP("FunctionPresenter", " voxels"));
    const OptionalNumber none;
    const Filling &f = m_->filling;
    const std::string noRate = !beats                         ? notGatedText
                               : measured_.rrMs > 0.0 || !ok ? std::string(Dash)
                                                              : tr(QT_TRANSLATE_NOOP("FunctionPresenter", "no R–R"));
    switch (row) {
    case RowEf:
        return beats ? Number(ok ? v.efPercent : none, 1, " %") : notGatedText;
    case RowEdv:
        return Number(ok ? v.edv : none, 1, unit);
    case RowEsv:
        return beats ? Number(ok ? v.esv : none, 1, unit) : notGatedText;
    case RowPfr:
        return f.pfrEdvPerS.valid ? Number(f.pfrEdvPerS, 2, " EDV/s") : noRate;
    case RowTtpf:
        return f.ttpfMs.valid ? Number(f.ttpfMs, 0, " ms") : noRate;
    case RowMfr:
        return f.mfr13EdvPerS.valid ? Number(f.mfr13EdvPerS, 2, " EDV/s") : noRate;
    default:
        return {};
    }
}

std::string FunctionPresenter::volumeNote() const
{
    if (volumesShown())
        return {};
    if (!m_->measured)
        return m_->error;
    return tr(VolumeStatusText(m_->volumes.status));
}

std::string FunctionPresenter::pixelSizeHint() const
{
    return measured_.pixelMm > 0.0 ? std::string()
                                    : tr(QT_TRANSLATE_NOOP("FunctionPresenter",
                                                           "Volumes in voxels: type the pixel size for mL."));
}

bool FunctionPresenter::messageWarns() const
{
    const RegionalFunction &n = numbers();
    return !m_->measured || n.error != InputError::None || n.global.profiles == 0 || notGated();
}

std::string FunctionPresenter::message() const
{
    const RegionalFunction &n = numbers();
    std::string text;
    if (n.error != InputError::None) {
        text = tr(InputErrorText(n.error));
    } else if (n.global.profiles == 0) {
        text = Fill(tr(QT_TRANSLATE_NOOP("FunctionPresenter",
                                         "No profile of slices %1 to %2 has counts (largest peak %3): there are no numbers.")),
                    {std::to_string(n.apex), std::to_string(n.base), std::to_string(n.global.maxPeak)});
    } else {
        int apical = 0, mid = 0, basal = 0;
        for (int s = n.apex + 1; s <= n.base; ++s) {
            const int segment = SegmentOf(n.apex, n.base, s, 0);
            apical += segment >= 13 && segment <= 16;
            mid += segment >= 7 && segment <= 12;
            basal += segment >= 1 && segment <= 6;
        }
        const std::string ed =
            Fill(tr(n.edPhase == 1 ? QT_TRANSLATE_NOOP("FunctionPresenter", "ED phase %1 (the R wave)")
                                   : QT_TRANSLATE_NOOP("FunctionPresenter", "ED phase %1 (chosen)")),
                 {std::to_string(n.edPhase)});
        std::string es;
        if (notGated())
            es = tr(QT_TRANSLATE_NOOP("FunctionPresenter", "no ES"));
        else if (!esFound())
            es = Fill(tr(QT_TRANSLATE_NOOP("FunctionPresenter", "ES phase %1 (chosen)")), {std::to_string(n.esPhase)});
        else if (volumesShown())
            es = Fill(tr(QT_TRANSLATE_NOOP("FunctionPresenter", "ES phase %1 (the smallest volume)")),
                      {std::to_string(n.esPhase)});
        else
            es = Fill(tr(QT_TRANSLATE_NOOP("FunctionPresenter", "ES phase %1 (found from the counts)")),
                      {std::to_string(n.esPhase)});
        text = Fill(tr(QT_TRANSLATE_NOOP("FunctionPresenter",
                                         "Slices %1 to %2: apex %1, then %3 apical, %4 mid and %5 basal slices. %6, %7, for "
                                         "the volumes and the thickening alike. Largest peak %8 counts.")),
                    {std::to_string(n.apex), std::to_string(n.base), std::to_string(apical), std::to_string(mid),
                     std::to_string(basal), ed, es, std::to_string(n.global.maxPeak)});
    }
    if (!m_->ventricle.found && !m_->ventricle.reason.empty())
        return Fill(tr(QT_TRANSLATE_NOOP("FunctionPresenter", "No ventricle found: %1. ")), {m_->ventricle.reason}) + text;
    if (notGated() && n.error == InputError::None)
        return Fill(tr(QT_TRANSLATE_NOOP("FunctionPresenter", "Not gated: %1; no ES, EF, thickening or phase. ")),
                    {m_->gating.reason}) +
               text;
    if (!m_->measured && n.error == InputError::None)
        return Fill(tr(QT_TRANSLATE_NOOP("FunctionPresenter", "No volumes: %1. ")), {m_->error}) + text;
    return text;
}

// --- The detail view -----------------------------------------------------------------------------

void FunctionPresenter::drawCavity(Bitmap &bitmap, const GatedVolume &volume, const CountToColour &colours, int slice,
                                   int phase) const
{
    AnalysisInputs analysis = measured_.analysis;
    if (m_->measured)
        analysis = m_->used.analysis;
    DrawCavityDetail(bitmap, volume, colours, m_->volumes, analysis, slice, phase);
}

} // namespace function

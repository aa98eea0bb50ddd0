#include "FunctionPresenter.h"

#include "ReasonText.h"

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
    {QT_TRANSLATE_NOOP("FunctionPresenter", "採用したプロファイル"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "最大ピークが範囲全体の最大ピークの 30 % に達するプロファイル。達しないもの（弁輪面、心臓の外）は除き、灰色で示す")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "位相のあるプロファイル"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "カウント曲線に第1高調波のある採用プロファイル")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "拡張末期カウント"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "採用プロファイルの拡張末期のピークカウント平均")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "収縮末期カウント"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "採用プロファイルの収縮末期のピークカウント平均")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "%WT"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "カウントによる壁厚変化率: ピークカウント平均の (ES - ED) / ED x 100")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "平均位相"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "プロファイルの位相の円周平均: 周期の中で壁が最も厚くなる時点")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "位相標準偏差 (PSD)"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "平均のまわりの位相の標準偏差: 収縮のタイミングのばらつき")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "ヒストグラム帯域幅"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "位相の 95 % を含む周期上の最短の弧")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "位相エントロピー"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "1度刻みの位相ヒストグラムのエントロピー。一つの位相なら 0 %、全位相が等しければ 100 %")},
};
static_assert(std::size(GlobalRowTexts) == FunctionPresenter::GlobalRows);

const RowText VolumeRowTexts[] = {
    {QT_TRANSLATE_NOOP("FunctionPresenter", "駆出率"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "心尖から各位相の弁輪面までの内腔全体の (EDV - ESV) / EDV x 100")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "EDV"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "拡張末期容積: ED 位相の内腔（壁厚変化の ED も同じ）")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "ESV"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "収縮末期容積: ES 位相の内腔（指定しなければ最小の容積）")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "PFR"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "最大充満速度: 当てはめた容積曲線の最小点以後の最も急な立ち上がり (EDV/s)")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "TTPF"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "最大充満までの時間: 当てはめた曲線の最小点から最も急な立ち上がりまで (ms)")},
    {QT_TRANSLATE_NOOP("FunctionPresenter", "MFR 1/3"),
     QT_TRANSLATE_NOOP("FunctionPresenter", "最小点から周期の終わりまでの時間の最初の 3 分の 1 の平均充満速度 (EDV/s)")},
};
static_assert(std::size(VolumeRowTexts) == FunctionPresenter::VolumeRows);

// The segments' names (the AHA names in English) and the reasons the library gives in English,
// written in the program's own language for the translation.

const char *InputErrorMessage(InputError error)
{
    switch (error) {
    case InputError::None:
        return "";
    case InputError::ExtentOutOfRange:
        return QT_TRANSLATE_NOOP("FunctionPresenter", "心尖と基部のスライスは 1..16 の範囲にすること。");
    case InputError::ExtentTooShort:
        return QT_TRANSLATE_NOOP("FunctionPresenter", "基部は心尖から 3 スライス以上離すこと（4 スライス以上）。");
    case InputError::PhaseOutOfRange:
        return QT_TRANSLATE_NOOP("FunctionPresenter", "拡張末期と収縮末期の位相は 1..16 の範囲にすること。");
    case InputError::EdEqualsEs:
        return QT_TRANSLATE_NOOP("FunctionPresenter", "拡張末期と収縮末期は異なる位相にすること。");
    }
    return "";
}


// Whether two states need the same measurement: the same ROI, thresholds and extent.
bool SameMeasurement(const FunctionState &x, const FunctionState &y)
{
    const AnalysisInputs &a = x.analysis, &b = y.analysis;
    return x.apex == y.apex && x.base == y.base && a.centreX == b.centreX && a.centreY == b.centreY &&
           a.radius == b.radius && a.areaThreshold == b.areaThreshold && a.widthThreshold == b.widthThreshold;
}

// Whether two states measure the same cavity: the same ROI radius and extent (the cavity is
// measured about the ventricle's own axis; the centre and thresholds do not enter it).
bool SameCavity(const FunctionState &x, const FunctionState &y)
{
    return x.apex == y.apex && x.base == y.base && x.analysis.radius == y.analysis.radius;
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

const char *VolumeStatusMessage(VolumeStatus status)
{
    switch (status) {
    case VolumeStatus::Ok:
        return "";
    case VolumeStatus::BadExtent:
        return QT_TRANSLATE_NOOP("FunctionPresenter",
                                 "心尖と基部のスライスは 1..16 の範囲で、心尖を基部より前に、両端を含め 4 スライス以上離すこと。");
    case VolumeStatus::NoWall:
        return QT_TRANSLATE_NOOP("FunctionPresenter", "範囲内に壁が見つからない: 測る内腔がなく、容積も駆出率もない。");
    }
    return "";
}

FunctionPresenter::FunctionPresenter(Translate translate)
    : translate_(translate), m_(std::make_unique<Measurement>()), fallback_(std::make_unique<RegionalFunction>()),
      fallbackExtent_(std::make_unique<ExtentProfiles>()), scratch_(std::make_unique<ProfileResults>()),
      found_(std::make_unique<Ventricle>()), gating_(std::make_unique<Gating>())
{
    m_->error = "no study";
    fallback_->error = InputError::ExtentOutOfRange;
}

FunctionPresenter::~FunctionPresenter() = default;

std::string FunctionPresenter::reason(const std::string &english) const
{
    return ReasonIn(english, [this](const char *japanese) { return translated("Reasons", japanese); });
}

void FunctionPresenter::studyChanged()
{
    foundValid_ = false;
    gatingValid_ = false;
    blur_ = StudyBlur{};
    rays_.reset();
    fits_.reset();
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

const Gating &FunctionPresenter::gatingOf(const GatedVolume &volume)
{
    if (!gatingValid_) {
        const Ventricle &v = findVentricle(volume);
        *gating_ = v.found ? CheckGating(volume, v) : Gating{};
        gatingValid_ = true;
    }
    return *gating_;
}

void FunctionPresenter::proposedExtent(const GatedVolume &volume, int &apex, int &base)
{
    const Ventricle &v = findVentricle(volume);
    apex = v.found ? v.apex : 1; // never an earlier study's extent
    base = v.found ? v.base : Slices;
}

void FunctionPresenter::update(const GatedVolume &volume, const FunctionState &state)
{
    // Another ROI centre or threshold: the cavity stands (it is measured about the ventricle's
    // own axis, with the ROI's radius); the regional numbers are made again.
    if (measuredValid_ && m_->measured && SameCavity(state, measured_) && !SameMeasurement(state, measured_)) {
        if (!recentre(volume, state))
            return;
    }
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
    // An ES chosen at the ED phase is refused once the cavity is measured, as another ES on the
    // same measurement is, so that the curve shows the volumes and not "no wall".
    if (state.esPhase != 0 && state.esPhase == (state.edPhase != 0 ? state.edPhase : 1)) {
        FunctionState automatic = state;
        automatic.esPhase = 0;
        measure(volume, automatic);
        if (m_->measured)
            rephase(state);
        measured_ = state;
        return;
    }
    // The ventricle, the gating test and the blur as MeasureStudy makes them, kept for the study,
    // and the slices sampled before.
    const Ventricle &found = findVentricle(volume);
    MeasureStudy(volume, OptionsOf(state), *scratch_, *m_, &found, &gatingOf(volume),
                 blur_.estimated ? &blur_ : nullptr, rays_, fits_);
    if (!blur_.estimated && m_->volumes.blur.estimated)
        blur_ = m_->volumes.blur;
    if (m_->volumes.rays)
        rays_ = m_->volumes.rays;
    if (m_->volumes.fits)
        fits_ = m_->volumes.fits;
    measured_ = state;
    measuredValid_ = true;
    if (m_->measured)
        return;
    // The gating test reads the study and its ventricle alone: a refused extent or ROI leaves
    // a gated study gated (it read "not gated" in place of its EF and ESV).
    if (m_->ventricle.found)
        m_->gating = gatingOf(volume);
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
    // An extent refused is said as such under the volumes, not as a study without a wall.
    if (fallback_->error == InputError::ExtentOutOfRange || fallback_->error == InputError::ExtentTooShort)
        v.status = VolumeStatus::BadExtent;
    // A phase of no counts is no beat either: its lack of counts would read as thickening and phase.
    if ((notGated() || APhaseIsEmpty(volume)) && fallback_->error == InputError::None)
        ForgetMotion(*fallback_);
}

// What MeasureStudy does with a given ROI centre and thresholds, on the measurement of the same
// ventricle, radius and extent: the centre checked against the ventricle, the regional numbers
// made again at the phases used. False when the centre lies outside (then nothing is measured).
bool FunctionPresenter::recentre(const GatedVolume &volume, const FunctionState &state)
{
    Measurement &m = *m_;
    const Ventricle &v = m.ventricle;
    const AnalysisInputs &a = state.analysis;
    if (std::hypot(a.centreX - v.centre128X, a.centreY - v.centre128Y) > 0.5 * v.radius128) {
        measure(volume, state); // refused as MeasureStudy refuses it, with its reason
        return false;
    }
    m.used.analysis = a;
    AnalyseRegionalFunction(volume, m.used, *scratch_, m.extent, m.numbers);
    if (!m.gating.gated)
        ForgetMotion(m.numbers);
    measured_.analysis = a;
    return true;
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
        // As MeasureStudy refuses it; measured again once the phases differ. The curve keeps
        // the volumes and the ED chosen, without an ES or EF: it showed those of the largest
        // and smallest volumes, an EF the window refuses to give.
        if (volumes)
            UsePhases(m.volumes, in.edPhase, 1, false);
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
        return Fill(translated(QT_TRANSLATE_NOOP("FunctionPresenter", "拡張末期カウント (位相 %1)")), {std::to_string(n.edPhase)});
    if (row == RowEsCounts && ok && n.esPhase > 0)
        return Fill(translated(esFound() ? QT_TRANSLATE_NOOP("FunctionPresenter", "収縮末期カウント (位相 %1、自動)")
                                     : QT_TRANSLATE_NOOP("FunctionPresenter", "収縮末期カウント (位相 %1)")),
                    {std::to_string(n.esPhase)});
    return translated(GlobalRowTexts[row].name);
}

std::string FunctionPresenter::globalHint(int row) const
{
    return translated(GlobalRowTexts[row].hint);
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
        return s >= 0 && s < SegmentCount ? translated("Segments", SegmentNameJapanese(s + 1)) : std::string();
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
        return Fill(translated(QT_TRANSLATE_NOOP("FunctionPresenter", "EDV (位相 %1)")), {std::to_string(v.edPhase)});
    if (row == RowEsv && ok && !notGated())
        return Fill(translated(QT_TRANSLATE_NOOP("FunctionPresenter", "ESV (位相 %1)")), {std::to_string(v.esPhase)});
    return translated(VolumeRowTexts[row].name);
}

std::string FunctionPresenter::volumeHint(int row) const
{
    return translated(VolumeRowTexts[row].hint);
}

std::string FunctionPresenter::volumeValue(int row) const
{
    const VolumeCurve &v = m_->volumes;
    const bool ok = volumesShown();
    const bool beats = !notGated();
    const std::string notGatedText = translated(QT_TRANSLATE_NOOP("FunctionPresenter", "心電図同期なし"));
    const std::string unit = v.millilitres ? translated(QT_TRANSLATE_NOOP("FunctionPresenter", " mL"))
                                           : translated(QT_TRANSLATE_NOOP("FunctionPresenter", " ボクセル"));
    const OptionalNumber none;
    const Filling &f = m_->filling;
    const std::string noRate = !beats                         ? notGatedText
                               : measured_.rrMs > 0.0 || !ok ? std::string(Dash)
                                                              : translated(QT_TRANSLATE_NOOP("FunctionPresenter", "R–R なし"));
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
        return reason(m_->error); // a known reason in the window's language
    return translated(VolumeStatusMessage(m_->volumes.status));
}

std::string FunctionPresenter::pixelSizeHint() const
{
    return measured_.pixelMm > 0.0 ? std::string()
                                    : translated(QT_TRANSLATE_NOOP("FunctionPresenter",
                                                           "容積はボクセル単位: mL で見るにはピクセルサイズを入力。"));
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
        text = translated(InputErrorMessage(n.error));
    } else if (n.global.profiles == 0) {
        text = Fill(translated(QT_TRANSLATE_NOOP("FunctionPresenter",
                                         "スライス %1 から %2 のどのプロファイルにもカウントがない（最大ピーク %3）: 数値はない。")),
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
            Fill(translated(n.edPhase == 1 ? QT_TRANSLATE_NOOP("FunctionPresenter", "ED 位相 %1 (R 波)")
                                   : QT_TRANSLATE_NOOP("FunctionPresenter", "ED 位相 %1 (指定)")),
                 {std::to_string(n.edPhase)});
        std::string es;
        if (notGated() || n.esPhase == 0) // no beat, or no end-systole in the ROI's numbers as given
            es = translated(QT_TRANSLATE_NOOP("FunctionPresenter", "ES なし"));
        else if (!esFound())
            es = Fill(translated(QT_TRANSLATE_NOOP("FunctionPresenter", "ES 位相 %1 (指定)")), {std::to_string(n.esPhase)});
        else if (volumesShown())
            es = Fill(translated(QT_TRANSLATE_NOOP("FunctionPresenter", "ES 位相 %1 (最小容積)")),
                      {std::to_string(n.esPhase)});
        else
            es = Fill(translated(QT_TRANSLATE_NOOP("FunctionPresenter", "ES 位相 %1 (カウントから検出)")),
                      {std::to_string(n.esPhase)});
        text = Fill(translated(QT_TRANSLATE_NOOP("FunctionPresenter",
                                         "スライス %1 から %2: 心尖 %1、心尖部 %3、中部 %4、基部 %5 スライス。%6、%7（容積と壁厚変化に共通）。最大ピーク %8 カウント。")),
                    {std::to_string(n.apex), std::to_string(n.base), std::to_string(apical), std::to_string(mid),
                     std::to_string(basal), ed, es, std::to_string(n.global.maxPeak)});
    }
    if (!m_->ventricle.found && !m_->ventricle.reason.empty())
        return Fill(translated(QT_TRANSLATE_NOOP("FunctionPresenter", "心室が見つからない: %1。")), {reason(m_->ventricle.reason)}) + text;
    if (notGated() && n.error == InputError::None)
        return Fill(translated(QT_TRANSLATE_NOOP("FunctionPresenter", "心電図同期なし: %1。ES、EF、壁厚変化、位相はない。")),
                    {reason(m_->gating.reason)}) +
               text;
    if (!m_->measured && n.error == InputError::None)
        return Fill(translated(QT_TRANSLATE_NOOP("FunctionPresenter", "容積なし: %1。")), {reason(m_->error)}) + text;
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

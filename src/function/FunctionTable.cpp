/*
 * Writes regional function results as comma-separated text. The header names 30 columns, and each
 * study adds 17 segment rows and one global row, each with those 30 columns. A column that does
 * not apply to a row is left empty so the columns stay aligned. The five perfusion columns are
 * taken from the caller's prepared text.
 */
#include "FunctionTable.h"

#include <charconv>
#include <cmath>

namespace function {

namespace {

void AppendCell(std::string &out, const std::string &text)
{
    // A cell is quoted only when it holds a comma, quote or line break, and inner quotes are
    // doubled, so a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void AppendInt(std::string &out, int value)
{
    out += std::to_string(value);
}

} // namespace

const char *FunctionTableHeader()
{
    return "study,segment,name,profiles,ed_counts,es_counts,wt_percent,phase_deg,psd_deg,bandwidth_deg,"
           "entropy_percent,ed_phase,es_phase,ef_percent,edv_ml,esv_ml,gated,centre_x,centre_y,radius,apex,base,"
           "pfr_edv_per_s,ttpf_ms,mfr13_edv_per_s,uptake_percent,score,extent_percent,tpd_percent,sss\n";
}

void AppendTableNumber(std::string &out, const OptionalNumber &number)
{
    // An invalid or non-finite number leaves the cell empty rather than writing nan or inf.
    if (!number.valid || !std::isfinite(number.value))
        return;
    // to_chars does not look at the locale; a zero of either sign is written as 0.
    const double value = number.value == 0 ? 0.0 : number.value;
    char buffer[64];
    // Fixed notation with six decimals, so 12.5 becomes 12.500000; if the conversion fails, the
    // cell stays empty.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (ec == std::errc())
        out.append(buffer, end);
}

void AppendFunctionTableRows(std::string &out, const std::string &study, const RegionalFunction &numbers,
                             const VolumeCurve *volumes, const TableMeasurement *measurement,
                             const PerfusionCells *perfusion)
{
    // Five empty perfusion columns, each opened by its comma, the same shape the caller's
    // perfusion text must have.
    constexpr const char *noPerfusion = ",,,,,";
    // Refused inputs add no rows at all, not even the global row.
    if (numbers.error != InputError::None)
        return;
    for (int g = 0; g < SegmentCount; ++g) {
        const SegmentNumbers &s = numbers.segments[g];
        AppendCell(out, study);
        out += ',';
        AppendInt(out, g + 1);
        out += ',';
        out += SegmentName(g + 1);
        out += ',';
        AppendInt(out, s.profiles);
        for (const OptionalNumber *n : {&s.edCounts, &s.esCounts, &s.wtPercent, &s.phaseDeg}) {
            out += ',';
            AppendTableNumber(out, *n);
        }
        // Seventeen empty cells skip the global-only columns psd_deg through mfr13_edv_per_s.
        out += ",,,,,,,,,,,,,,,,,";
        out += perfusion != nullptr ? perfusion->segment[g] : noPerfusion;
        out += '\n';
    }
    const GlobalNumbers &g = numbers.global;
    AppendCell(out, study);
    out += ",global,left ventricle,";
    AppendInt(out, g.profiles);
    for (const OptionalNumber *n :
         {&g.edCounts, &g.esCounts, &g.wtPercent, &g.meanPhaseDeg, &g.phaseSdDeg, &g.bandwidthDeg, &g.entropyPercent}) {
        out += ',';
        AppendTableNumber(out, *n);
    }
    out += ',';
    AppendInt(out, numbers.edPhase);
    out += ',';
    // Without a measurement the ES phase is always written; a measurement that is not gated leaves
    // it empty.
    if (measurement == nullptr || measurement->gated)
        AppendInt(out, numbers.esPhase);
    const bool measured = volumes != nullptr && volumes->status == VolumeStatus::Ok;
    // EF is written for any measured volumes, but EDV and ESV only when in millilitres, so volumes
    // in voxels leave those two cells empty.
    const bool millilitres = measured && volumes->millilitres;
    for (const OptionalNumber &n : {measured ? volumes->efPercent : OptionalNumber{},
                                    millilitres ? volumes->edv : OptionalNumber{},
                                    millilitres ? volumes->esv : OptionalNumber{}}) {
        out += ',';
        AppendTableNumber(out, n);
    }
    if (measurement == nullptr) {
        // Nine empty cells stand for gated, the five ROI and extent integers and the three filling
        // rates.
        out += ",,,,,,,,,";
    } else {
        const TableMeasurement &m = *measurement;
        out += m.gated ? ",yes" : ",no";
        for (const int value : {m.centreX, m.centreY, m.radius, m.apex, m.base}) {
            out += ',';
            AppendInt(out, value);
        }
        for (const OptionalNumber *n : {&m.pfrEdvPerS, &m.ttpfMs, &m.mfr13EdvPerS}) {
            out += ',';
            AppendTableNumber(out, *n);
        }
    }
    out += perfusion != nullptr ? perfusion->global : noPerfusion;
    out += '\n';
}

} // namespace function

// corvista-render: writes the picture the window shows in Image1 (a montage or a map panel),
// in Image3 (the detail view) or in the function window (its polar maps, phase histogram,
// volume curve and the slice with its endocardial boundary) as a PNG file, drawn by the windows' own renderers, for reports and batch work. Exit status
// 0 when written, 1 when the study cannot be read or the picture cannot be written, 2 for bad
// arguments.
#include "ColourTable.h"
#include "AnalysisOptions.h"
#include "CommandLine.h"
#include "StudyOpen.h"
#include "CountWindow.h"
#include "DetailView.h"
#include "HeadlessApplication.h"
#include "CavityVolume.h"
#include "FunctionPresenter.h"
#include "RenderFunctionPictures.h"
#include "RenderMapPanel.h"
#include "RenderPerfusionPictures.h"
#include "PerfusionStudy.h"
#include "Rules.h"
#include "RenderVolumePictures.h"
#include "Montage.h"
#include "SafeFiles.h"
#include "StudyReader.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPalette>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Draws one picture of a gated study with the same renderers the program's windows use and writes
// it as a PNG file or to standard output. parseArguments turns the options into an Arguments
// value, storing each view as one int whose range picks the renderer. Run checks that the output
// is not one of the files read, opens the study, and asks render for a Bitmap. render sends
// perfusion views, function views, the two volume pictures, the detail view, the montages and the
// map panels each to their own path. The PNG is encoded in memory and written only after encoding
// succeeds.
constexpr const char *Usage =
    "Usage: corvista-render [options] STUDY.d01 OUT.png\n"
    "STUDY may also be a DICOM object, imported in memory as corvista-import reads it.\n"
    "Draws one view of a gated study (STUDY.d01 .. STUDY.d16) as the program's window shows it\n"
    "right after File > Open, with the settings below, and writes it as a PNG picture.\n"
    "\n"
    "Options (defaults are the program's start values):\n"
    "  --view V        slice or phase (the montages, 542 x 542), detail (the magnified slice\n"
    "                  with its ROI, 256 x 256), or a map kind: G1 GA C1 CA B1 A1 AA W1 WA D1 DA\n"
    "                  BI BA (542 x 542), or a picture of the function window (300 x 340):\n"
    "                  segment-wt (%WT of the 17 segments), profile-wt (%WT of every profile),\n"
    "                  profile-phase (phase of every profile), phase-histogram, volume-curve\n"
    "                  (the cavity volume of each phase, 300 x 200) or cavity (the slice in the\n"
    "                  phase given with its endocardial boundary, 256 x 256) (default slice)\n"
    "  --slice N       the selected slice, 1..16 (default 8)\n"
    "  --phase N       the selected phase, 1..16 (default 8)\n"
    "  --centre X,Y    the ROI centre in volume pixels, each 24..103 (default 64,64)\n"
    "  --radius N      the ROI radius in volume pixels, 10..64 (default 40)\n"
    "  --area N        the area threshold in percent of the peak, 0..100 (default 40)\n"
    "  --width N       the width threshold in percent of the peak, 0..100 (default 20)\n"
    "  --angle N       the ray of the profile graphs and of the angle marker, 0..63 (default 0)\n"
    "  --scale N       the graph-scale bar's position, 0..99; the graphs are scaled by\n"
    "                  (100 - N) / 100 (default 50)\n"
    "  --limits R,B    the bull's-eye colour limits in percent, each 1..100: a change of +R %\n"
    "                  is full red, one of -B % full blue (default 50,50)\n"
    "The function window's pictures, as the window shows them once opened on the study:\n"
    "  --apex N        the apical slice, 1..16 (default: the extent proposed for the study)\n"
    "  --base N        the basal slice, 1..16 (default: the extent proposed for the study)\n"
    "  --ed N          the end-diastolic phase, 1..16 (default 1)\n"
    "  --es N          the end-systolic phase, 1..16, or auto: found from the counts (default auto)\n"
    "  --pixel-mm P    the size of a pixel of the 64 x 64 frames in mm: the volume curve in mL\n"
    "                  (default: in voxels); a DICOM object with its own (Pixel Spacing)\n"
    "                  uses that, as the window does\n"
    "The perfusion window's pictures (300 x 340), over the same extent: --view perfusion-uptake\n"
    "(the uptake polar map), perfusion-defect (the samples below the normal limits) or\n"
    "perfusion-segments (the 17 segments with their scores)\n"
    "  --normals LIMITS.csv  the normal limits (corvista-normals); without them only the\n"
    "                  uptake map is drawn in full\n"
    "  --lang L        the words inside the function and perfusion pictures: en (default) or ja,\n"
    "                  as the window draws them in that language\n"
    "  --help          this text\n"
    "Options taking a value also accept --option=VALUE. OUT may be - for standard output.\n";

// The views by name: -1 and -2 are the slice and phase montages, -3 the detail view, and
// the map kinds their own numbers.
constexpr int SliceMontage = -1, PhaseMontage = -2, Detail = -3;
// The function window's pictures: -100 - FunctionPicture; its two pictures of the volumes.
constexpr int FunctionView = -100;
// The two volume pictures use the function presenter but draw with the count colours, so they need
// their own numbers, separate from the FunctionView range.
constexpr int VolumeCurveView = -10, CavityView = -11;
// The perfusion window's pictures: -200 - PerfusionPicture.
constexpr int PerfusionView = -200;
// Pairs a --view word with its view number; parseArguments searches Views in order and takes the
// first name that matches exactly, case included.
struct ViewName {
    const char *name;
    int view;
};
// clang-format off
constexpr ViewName Views[] = {
    {"slice", SliceMontage}, {"phase", PhaseMontage}, {"detail", Detail}, {"G1", MapG1}, {"GA", MapGA},
    {"C1", MapC1},           {"CA", MapCA},           {"B1", MapB1},      {"A1", MapA1}, {"AA", MapAA},
    {"W1", MapW1},           {"WA", MapWA},           {"D1", MapD1},      {"DA", MapDA}, {"BI", MapBI},
    {"BA", MapBA},
    {"segment-wt",      FunctionView - int(function::FunctionPicture::SegmentWt)},
    {"profile-wt",      FunctionView - int(function::FunctionPicture::ProfileWt)},
    {"profile-phase",   FunctionView - int(function::FunctionPicture::ProfilePhase)},
    {"phase-histogram", FunctionView - int(function::FunctionPicture::PhaseHistogram)},
    {"volume-curve", VolumeCurveView}, {"cavity", CavityView},
    {"perfusion-uptake",   PerfusionView - int(perfusion::PerfusionPicture::Uptake)},
    {"perfusion-defect",   PerfusionView - int(perfusion::PerfusionPicture::Defect)},
    {"perfusion-segments", PerfusionView - int(perfusion::PerfusionPicture::Segments)},
};
// clang-format on

struct Arguments {
    // A view number: negative values name the special views above; map kinds keep their own
    // constants.
    int view = SliceMontage;
    // Slice and phase are kept 0-based, so 7 is the 8th, which matches the usage text's default of
    // 8; --slice and --phase subtract 1 from the number given.
    int slice = 7, phase = 7;
    AnalysisInputs analysis;
    // redLimit and blueLimit are percentages; render turns them into the map panel's bar
    // positions.
    int angle = 0, scale = 50, redLimit = 50, blueLimit = 50;
    // apex and base stay 1-based because their options subtract nothing.
    int apex = 0, base = 0; // 0: the proposed extent's
    int ed = 1, es = 0;     // es 0: found from the counts
    double pixelMm = 0.0;   // 0: volumes in voxels
    // Shared so that Arguments can be copied out of the parsing lambda while still pointing to one
    // loaded set of limits; the path is kept only for the check that OUT is not this file.
    std::shared_ptr<const perfusion::NormalLimits> normals; // --normals
    std::string normalsPath;
    PictureLanguage language = PictureLanguage::English; // --lang
    std::string study, out;
    bool help = false;
};

Arguments parseArguments(int argc, char **argv)
{
    Arguments args;
    AnalysisInputs &analysis = args.analysis;
    // Makes a handler that checks a value is a whole number in low..high and stores it minus
    // offset; for example --slice 8 stores 7. target is captured by reference so the handler
    // writes into args.
    const auto number = [](std::string_view name, int low, int high, int &target, int offset) {
        return [=, &target](std::string_view v) { target = WholeNumber(name, v, low, high) - offset; };
    };
    std::vector<Option> options = {
        {"--help", Option::Flag, [&](std::string_view) { args.help = true; }},
        {"--view", Option::Value,
         [&](std::string_view v) {
             // A name not in Views makes this loop finish without returning, and the throw below
             // reports the value as bad.
             for (const ViewName &view : Views)
                 if (v == view.name) {
                     args.view = view.view;
                     return;
                 }
             throw BadValue("--view", v, "a view: slice, phase, detail, a map kind or a function picture");
         }},
        {"--slice", Option::Value, number("--slice", 1, 16, args.slice, 1)},
        {"--phase", Option::Value, number("--phase", 1, 16, args.phase, 1)},
        {"--angle", Option::Value, number("--angle", 0, 63, args.angle, 0)},
        {"--scale", Option::Value, number("--scale", 0, 99, args.scale, 0)},
        {"--apex", Option::Value, number("--apex", 1, 16, args.apex, 0)},
        {"--base", Option::Value, number("--base", 1, 16, args.base, 0)},
        {"--pixel-mm", Option::Value, [&](std::string_view v) { args.pixelMm = PixelSizeMm("--pixel-mm", v); }},
        {"--lang", Option::Value,
         [&](std::string_view v) {
             // On failure the language keeps its English default until the throw below stops
             // parsing.
             if (!PictureLanguageFromName(std::string(v).c_str(), args.language))
                 throw BadValue("--lang", v, "en or ja");
         }},
        {"--ed", Option::Value, number("--ed", 1, 16, args.ed, 0)},
        {"--es", Option::Value, [&](std::string_view v) { args.es = v == "auto" ? 0 : WholeNumber("--es", v, 1, 16); }},
        {"--normals", Option::Value,
         [&](std::string_view v) {
             // The limits file is read while the options are parsed, so a file that cannot be read
             // is reported as a bad argument before the study is opened.
             auto limits = std::make_shared<perfusion::NormalLimits>();
             std::string error;
             if (!perfusion::ReadLimitsFile(std::string(v), *limits, error))
                 throw BadArgument{"--normals " + error};
             args.normals = limits;
             args.normalsPath = v;
         }},
        {"--limits", Option::Value,
         [&](std::string_view v) {
             // NumberPair fills both limits from one "R,B" value; for example "80,30" gives red 80
             // and blue 30.
             NumberPair("--limits", v, 1, 100, args.redLimit, args.blueLimit, "R,B with whole numbers 1..100");
         }},
    };
    // The ROI centre, radius and thresholds are parsed into analysis by the shared analysis
    // options.
    AddAnalysisOptions(options, analysis);
    const std::vector<std::string> files = ReadArguments(argc, argv, options);
    // files holds the positional arguments in order: the study first, then OUT.
    if (files.size() > 2)
        throw BadArgument{"one STUDY and one OUT only; '" + files[2] + "' is one too many"};
    // With --help, missing files are allowed, because the help text ends the run before they are
    // used.
    if (!args.help && files.size() < 2)
        throw BadArgument{files.empty() ? "the STUDY and OUT files are missing" : "the OUT file is missing"};
    if (files.size() == 2) {
        args.study = files[0];
        args.out = files[1];
        CheckStudyName(args.study);
    }
    // The extent is checked here only when both ends are given; when one or both come from the
    // proposed extent, nothing checks the length at this point.
    if (args.apex != 0 && args.base != 0 && !function::ExtentLongEnough(args.apex, args.base))
        throw BadArgument{"--apex " + std::to_string(args.apex) + " --base " + std::to_string(args.base) + ": " +
                          function::ExtentTooShortText};
    // Set after all options are read, so the analysis always uses the slice chosen with --slice.
    args.analysis.slice = args.slice;
    return args;
}

// The function window's numbers for the settings given: its extent proposed as the window
// does when a study opens (the ventricle's, 1..16 when none is found), then the slices and
// phases given. The window's own presenter makes them, so the pictures are the window's.
void presentFunction(const Arguments &args, const Study &study, function::FunctionPresenter &presenter)
{
    // The state starts from the parsed analysis inputs; proposedExtent then writes apex and base,
    // and explicit --apex or --base values replace them one at a time.
    function::FunctionState state;
    state.analysis = args.analysis;
    presenter.proposedExtent(study.volume, state.apex, state.base);
    if (args.apex)
        state.apex = args.apex;
    if (args.base)
        state.base = args.base;
    state.edPhase = args.ed;
    // 0 here means auto, and the presenter finds the end-systolic phase from the counts.
    state.esPhase = args.es;
    // A DICOM object's own pixel size, used exactly as the function window and the table use it.
    state.pixelMm = study.pixelMm > 0.0 ? study.pixelMm : args.pixelMm;
    // update must run after every field is set; numbers(), volumes() and drawCavity all read what
    // it computed.
    presenter.update(study.volume, state);
}

Bitmap renderFunctionPicture(const Arguments &args, const Study &study)
{
    auto presenter = std::make_unique<function::FunctionPresenter>();
    presentFunction(args, study, *presenter);
    Bitmap bitmap(function::PictureWidth, function::PictureHeight);
    // Subtracting the view from FunctionView gives back the picture's enum value; for example a
    // view of -102 gives picture 2.
    RenderFunctionPicture(bitmap, presenter->numbers(), function::FunctionPicture(FunctionView - args.view),
                          args.language);
    return bitmap;
}

// As the perfusion window shows it, over the extent the function window proposes. A study
// whose perfusion cannot be measured (no ventricle found, an extent too short) would give an
// empty map: `failure` says why, and nothing is written.
Bitmap renderPerfusionPicture(const Arguments &args, const Study &study, std::string &failure)
{
    auto scratch = std::make_unique<ProfileResults>();
    auto work = std::make_unique<perfusion::PerfusionWork>();
    std::string reason;
    // apex and base are passed as given, including 0 for an end left unset; reason is left empty
    // when the perfusion can be measured.
    perfusion::StudyPerfusion(study.volume, args.analysis, args.apex, args.base, args.normals.get(), *scratch, *work,
                              reason);
    // The picture is still drawn when measurement fails, but Run discards it because failure is
    // not empty.
    failure = reason;
    Bitmap bitmap(perfusion::PictureWidth, perfusion::PictureHeight);
    RenderPerfusionPicture(bitmap, work->numbers, perfusion::PerfusionPicture(PerfusionView - args.view),
                           args.language);
    return bitmap;
}

Bitmap render(const Arguments &args, const Study &study, std::string &failure)
{
    // Perfusion views lie at or below -200 and are therefore also at or below FunctionView, so
    // this test must come before the function test.
    if (args.view <= PerfusionView)
        return renderPerfusionPicture(args, study, failure);
    if (args.view <= FunctionView)
        return renderFunctionPicture(args, study);
    // The remaining views draw counts in colour, so one table and one count window are built for
    // all of them.
    ColourTable table;
    BuildColourTable(table);
    // The count-window bars as File > Open leaves them.
    const CountBarsAfterLoad bars = CountBarsForStudy(study.CountRange);
    const CountToColour colours(table, ComputeCountWindow(study.CountRange, bars.maxPosition, bars.minPosition));
    // Both volume pictures run the full function presenter, so they use the same extent and phases
    // as the function pictures.
    if (args.view == VolumeCurveView || args.view == CavityView) {
        auto presenter = std::make_unique<function::FunctionPresenter>();
        presentFunction(args, study, *presenter);
        if (args.view == VolumeCurveView) {
            Bitmap bitmap(function::VolumeCurveWidth, function::VolumeCurveHeight);
            RenderVolumeCurve(bitmap, presenter->volumes(), args.language);
            return bitmap;
        }
        Bitmap bitmap(function::CavityDetailSize, function::CavityDetailSize);
        // The presenter takes 1-based slice and phase, so the 0-based values are raised by one.
        presenter->drawCavity(bitmap, study.volume, colours, args.slice + 1, args.phase + 1);
        return bitmap;
    }
    if (args.view == Detail) {
        // The detail view uses the ROI from the analysis options together with --angle as its
        // marked ray.
        Bitmap bitmap(256, 256);
        DetailViewInputs inputs;
        inputs.slice = args.slice;
        inputs.phase = args.phase;
        inputs.centreX = args.analysis.centreX;
        inputs.centreY = args.analysis.centreY;
        inputs.radius = args.analysis.radius;
        inputs.ray = args.angle;
        DrawDetailImage(bitmap, study.volume, colours, inputs);
        return bitmap;
    }
    Bitmap bitmap(542, 542);
    if (args.view == SliceMontage || args.view == PhaseMontage) {
        // The window's montage background: the platform's menu colour.
        const uint32_t menu = QGuiApplication::palette().color(QPalette::Window).rgb();
        // The first field picks the montage: 0 for slices, 1 for phases.
        DrawMontage(bitmap, study.volume, colours, {args.view == SliceMontage ? 0 : 1, args.slice, args.phase}, menu);
        return bitmap;
    }
    // The map panels need profile results, which are computed here from the current ROI and
    // thresholds.
    auto results = std::make_unique<ProfileResults>();
    AnalyseProfiles(study.volume, args.analysis, *results);
    MapPanelInputs inputs;
    inputs.mapKind = args.view;
    // The phase shown and the phase mapped are both the selected phase.
    inputs.curPhase = args.phase;
    inputs.mapPhase = args.phase;
    inputs.ray = args.angle;
    inputs.scalePosition = args.scale;
    // The red bar's position is measured from the top; for example red 80 gives position 20 and
    // blue 30 gives 30.
    inputs.maxPosition = 100 - args.redLimit;
    inputs.minPosition = args.blueLimit;
    inputs.analysis = args.analysis;
    RenderMapPanel(bitmap, inputs, study.volume, table, *results);
    return bitmap;
}

int Run(int argc, char **argv)
{
    Arguments args;
    // ReadCommandLine returns an exit status when the run should end here, for help or a bad
    // argument; otherwise args holds the parsed options.
    if (const auto end = ReadCommandLine("corvista-render", Usage, [&] { return parseArguments(argc, argv); }, args))
        return *end;
    // Text needs a GUI application, never a screen.
    const auto app = MakeHeadlessApplication(argc, argv);

    // Writing over a study file that is being read is refused with status 2, like any other bad
    // argument; standard output cannot be one of those files.
    if (!IsStandardOutput(args.out) &&
        OutputIsAnInput("corvista-render", args.out, StudyPathIdentities(args.study),
                        IsFrameFilePath(args.study) ? "a frame file of the study read" : "the DICOM object read"))
        return 2;
    if (!args.normalsPath.empty() && !IsStandardOutput(args.out) &&
        OutputIsAnInput("corvista-render", args.out, {IdentityOf(args.normalsPath)}, "the normal limits file read"))
        return 2;
    // The study is allocated on the heap and read by the same open path the other tools use; that
    // path reports its own errors, so only the status is returned here.
    auto study = std::make_unique<Study>();
    if (!OpenStudyForTool("corvista-render", args.study, *study))
        return 1;
    // failure is filled only by the perfusion path.
    std::string failure;
    const Bitmap bitmap = render(args, *study, failure);
    if (!failure.empty()) {
        std::fprintf(stderr, "corvista-render: %s: %s; nothing written\n", args.study.c_str(), failure.c_str());
        return 1;
    }
    // The QImage uses the bitmap's pixels without copying them, so bitmap must stay alive until
    // encoding ends, which it does inside this function.
    const QImage picture(reinterpret_cast<const uchar *>(bitmap.constBits()), bitmap.width(), bitmap.height(),
                         bitmap.bytesPerLine(), QImage::Format_RGB32);
    // The whole PNG is made in memory first, so that nothing is written unless it is complete.
    QByteArray png;
    {
        // The buffer and writer are scoped so that they are closed before png is read below.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "PNG");
        if (!writer.write(picture)) {
            std::fprintf(stderr, "corvista-render: the picture cannot be encoded: %s\n",
                         writer.errorString().toLocal8Bit().constData());
            return 1;
        }
    }
    // For standard output, a short write or a failed flush counts as an error, so a broken pipe
    // gives status 1.
    if (IsStandardOutput(args.out)) {
        if (std::fwrite(png.constData(), 1, std::size_t(png.size()), stdout) != std::size_t(png.size()) ||
            std::fflush(stdout) != 0) {
            std::perror("corvista-render: standard output");
            return 1;
        }
        return 0;
    }
    std::string error;
    // SaveFileReplacing takes the finished bytes and replaces OUT, reporting any error through
    // error.
    if (!SaveFileReplacing(args.out, std::string(png.constData(), std::size_t(png.size())), error)) {
        std::fprintf(stderr, "corvista-render: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // RunTool runs Run under the tool's name and passes its status back as the exit code.
    return RunTool("corvista-render", [&] { return Run(argc, argv); });
}

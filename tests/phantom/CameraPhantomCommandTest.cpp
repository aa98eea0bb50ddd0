// corvista-phantom --camera: the study and its truth file, and options out of range refused with
// the reason (exit status 2).
#include "CameraPhantom.h"
#include "CommandRun.h"
#include "StudyReader.h"
#include "TestStudy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs the command built as CORVISTA_PHANTOM_COMMAND in the temporary directory's path, so the
// files it writes are found through dir.file().
CommandOutcome RunPhantom(const TempDir &dir, const std::vector<std::string> &arguments)
{
    return RunCommandIn(dir.path(), CORVISTA_PHANTOM_COMMAND, arguments);
}

TEST(CameraPhantomCommand, WritesTheStudyAndItsTruth)
{
    TempDir dir;
    // The last argument, S, names the study: its phase files start from S.d00 and its truth goes
    // to S.truth.json.
    const CommandOutcome run =
        RunPhantom(dir, {"--camera", "--edv", "150", "--ef", "40", "--offset", "-3.5,2", "--oversample", "1",
                         "--perfusion-defect", "0.6,230,80,5,12", "--rr-ms", "800", "--id", "CAM-1", "S"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Each of the 16 files that StudyFilePath numbers from S.d00 must have the same byte size,
    // whatever the heart's phase.
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(std::filesystem::file_size(StudyFilePath(dir.file("S.d00"), n)), 141056u);
    const std::string json = ReadWholeFile(dir.file("S.truth.json"));
    // The trailing comma pins the value to exactly 150, so 1500 would not match; only the first
    // 400 characters are shown on failure.
    EXPECT_NE(json.find("\"edv_ml\": 150,"), std::string::npos) << json.substr(0, 400);
    EXPECT_NE(json.find("\"ef_percent\": 40"), std::string::npos);
    EXPECT_NE(json.find("\"centre_128\": [57, 68]"), std::string::npos);
    EXPECT_NE(json.find("\"rr_ms\": 800"), std::string::npos);
    // These keys are checked only for being present; their values are not checked here.
    for (const char *key : {"\"phase_volume_ml\"", "\"slice_volume_vox\"", "\"truth_extent\"", "\"pfr_edv_per_s\"",
                            "\"ttpf_ms\"", "\"mfr13_edv_per_s\"", "\"tpd_percent\"", "\"apex_slice\""})
        EXPECT_NE(json.find(key), std::string::npos) << key;
    // Standard output reports the ejection fraction with three decimals, so the asked-for 40 comes
    // back as 40.000.
    EXPECT_NE(run.out.find("EF 40.000 %"), std::string::npos) << run.out;
}

TEST(CameraPhantomCommand, RefusesWhatCannotBeMadeWithTheReason)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    // Each reason only needs to appear somewhere in standard error, so a case may give just the
    // start of a longer message, as the --family case does.
    const std::vector<Case> cases = {
        {{"--camera", "--ef", "95"}, "the ejection fraction (%) must be 5..85"},
        {{"--camera", "--wall", "6"}, "the wall thickness (pixels) must be 0.8..4"},
        {{"--camera", "--offset", "20,0"}, "the centre's offset from the middle (pixels) must be -16..16"},
        {{"--camera", "--sigma", "0.5,3.5"}, "the blur sigma (pixels) must be 0..3"},
        {{"--camera", "--perfusion-defect", "0.5,0,90,9,3"}, "a defect's slices must be FIRST..LAST within 1..16"},
        {{"--camera", "--apex-z", "0", "--tilt", "30,0"}, "does not fit in the 16 slices"},
        {{"--camera", "--atrial", "0.5,0.2"}, "the atrial kick must start after rapid filling ends"},
        {{"--camera", "--counts", "lots"}, "--counts: 'lots' is not a number"},
        // Each option takes as many numbers as it has fields, and at least those it needs.
        {{"--camera", "--offset", "1"}, "--offset: '1' is not DX,DY in pixels"},
        {{"--camera", "--hot", "1,2,3,4"}, "--hot: '1,2,3,4' is not A[,GAP[,SIZE]]"},
        {{"--camera", "--body", "20"}, "--body: '20' is not RX,RY[,SX,SY] in pixels"},
        {{"--camera", "--falloff", "0.1,0.1"}, "--falloff: '0.1,0.1' is not INFERIOR,ANTERIOR,APICAL shares"},
        {{"--camera", "--edv", "1,2"}, "--edv: '1,2' is not a number"},
        {{"--camera", "--ef", "inf"}, "--ef: 'inf' is not a number"},
        {{"--edv", "100"}, "--edv belongs to the camera mode: give --camera too"},
        {{"--camera", "--defect"}, "describe the older phantom: not with --camera"},
        {{"--family", "blur9"}, "--family: 'blur9' is not one of"},
    };
    for (const Case &c : cases) {
        // A fresh directory for each case keeps an earlier case's files from being counted in the
        // checks below.
        TempDir dir;
        std::vector<std::string> arguments = c.arguments;
        // The study name X is appended so each command line is complete apart from the option
        // being refused.
        arguments.push_back("X");
        const CommandOutcome run = RunPhantom(dir, arguments);
        EXPECT_EQ(run.status, 2) << c.reason;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        // A refused run writes neither a study file nor a truth file.
        EXPECT_FALSE(std::filesystem::exists(dir.file("X.d01"))) << c.reason;
        EXPECT_FALSE(std::filesystem::exists(dir.file("X.truth.json"))) << c.reason;
    }
}

} // namespace

// The pixel size a DICOM object states: Pixel Spacing of square pixels gives the size of a
// pixel of the 64 x 64 grid (twice it for a 128 x 128 matrix), carried into the Study for
// the volumes in mL; anything else leaves it unknown (0).
#include "DicomImport.h"
#include "NmObject.h"
#include "TestStudy.h"

#include <gtest/gtest.h>

namespace {

struct SpacingCase {
    const char *spacing;
    int matrix;
    double pixelMm;
    bool outOfRange = false; // a size is stated, outside 0.5 to 20 mm: the summary says it is unknown
};

TEST(PixelSpacing, SquarePixelsGiveTheGridsPixelSize)
{
    const SpacingCase cases[] = {
        {"6.4\\6.4", 64, 6.4},    {"3.3\\3.3", 128, 6.6},  {"6.40\\6.42", 64, 6.41}, // within 1 %
        {"6.4\\7.0", 64, 0.0},    {"", 64, 0.0},          {"0\\0", 64, 0.0},
        {"-6.4\\-6.4", 64, 0.0},  {"6.4", 64, 0.0}, // one value: not a pixel spacing
        // Sizes outside 0.5 to 20 mm are no sizes; the study is still taken.
        {"1e100\\1e100", 64, 0.0, true},   {"1e308\\1e308", 64, 0.0, true}, {"1e-300\\1e-300", 64, 0.0, true},
        {"2.5e-107\\2.5e-107", 64, 0.0, true}, {"0.49\\0.49", 64, 0.0, true}, {"20.01\\20.01", 64, 0.0, true},
        {"10.01\\10.01", 128, 0.0, true}, {"0.5\\0.5", 64, 0.5},      {"20\\20", 64, 20.0},
        {"10\\10", 128, 20.0},
    };
    for (const SpacingCase &c : cases) {
        SCOPED_TRACE(c.spacing);
        TempDir dir;
        NmObject object;
        object.rows = object.columns = c.matrix;
        object.pixelSpacing = c.spacing;
        object.pixel = [](int, int gate, int, int column, int row) { return 10 + gate + column + row; };
        const std::string path = dir.file("study.dcm");
        WriteNmObject(path, object);
        const DicomImportResult result = ImportDicom(path);
        ASSERT_TRUE(result.ok()) << result.message;
        EXPECT_NEAR(result.study.pixelMm, c.pixelMm, 1e-9);

        Study study;
        study.pixelMm = 99.0;
        FillStudy(result.study, study);
        EXPECT_NEAR(study.pixelMm, c.pixelMm, 1e-9);
        // The reason a stated size is not used is in the summary.
        EXPECT_EQ(result.study.summary.find("pixel size unknown") != std::string::npos, c.outOfRange)
            << result.study.summary;
    }
}


// The R-R interval the filling rates need: Nominal Interval in ms, or else 60000 / Heart Rate;
// nothing outside 200..3000 ms (20 to 300 beats a minute), and nothing for frame files.
TEST(RrInterval, NominalIntervalOrHeartRate)
{
    struct Case {
        const char *interval, *rate;
        double rrMs;
    };
    const Case cases[] = {
        {"857", "", 857.0}, {"", "75", 800.0},  {"1000", "60", 1000.0}, // the interval first
        {"", "", 0.0},      {"100", "", 0.0},   {"5000", "", 0.0},      // out of range
        {"0", "50", 1200.0}, {"", "10", 0.0},                            // a rate of 10 is 6000 ms
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.interval) + " / " + c.rate);
        TempDir dir;
        NmObject object;
        object.nominalInterval = c.interval;
        object.heartRate = c.rate;
        object.pixel = [](int, int gate, int, int column, int row) { return 10 + gate + column + row; };
        const std::string path = dir.file("study.dcm");
        WriteNmObject(path, object);
        const DicomImportResult result = ImportDicom(path);
        ASSERT_TRUE(result.ok()) << result.message;
        EXPECT_NEAR(result.study.rrMs, c.rrMs, 1e-9);
        Study study;
        FillStudy(result.study, study);
        EXPECT_NEAR(study.rrMs, c.rrMs, 1e-9);
    }
}

} // namespace

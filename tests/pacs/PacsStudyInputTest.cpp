// The tools take a DICOM object wherever they take STUDY.d01, and corvista-function files its
// report as a DICOM Encapsulated PDF; the report sent to a real Orthanc lands in the source
// study with the very bytes of --pdf.
#include "CommandRun.h"
#include "NmObject.h"
#include "PacsTestSupport.h"
#include "Phantom.h"
#include "TestStudy.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcistrmb.h>
#include <dcmtk/dcmdata/dcmetinf.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string Function = CORVISTA_FUNCTION_COMMAND, Export = CORVISTA_EXPORT_COMMAND,
                  Render = CORVISTA_RENDER_COMMAND, Import = CORVISTA_IMPORT_COMMAND, Pacs = CORVISTA_PACS_COMMAND,
                  Normals = CORVISTA_NORMALS_COMMAND;

std::string text(DcmItem &item, const DcmTagKey &tag)
{
    OFString value;
    item.findAndGetOFStringArray(tag, value);
    return value.c_str();
}

// A Part 10 file's data set, loaded whole.
std::unique_ptr<DcmFileFormat> load(const std::string &bytes)
{
    auto file = std::make_unique<DcmFileFormat>();
    DcmInputBufferStream stream;
    stream.setBuffer(bytes.data(), offile_off_t(bytes.size()));
    stream.setEos();
    file->transferInit();
    EXPECT_TRUE(file->read(stream).good());
    file->transferEnd();
    file->loadAllDataIntoMemory();
    return file;
}

// The document an Encapsulated PDF holds, cut to Encapsulated Document Length, and the stored value.
void document(DcmDataset &d, std::string &stored, std::string &cut)
{
    const Uint8 *data = nullptr;
    unsigned long count = 0;
    ASSERT_TRUE(d.findAndGetUint8Array(DCM_EncapsulatedDocument, data, &count).good());
    stored.assign(reinterpret_cast<const char *>(data), count);
    Uint32 length = 0;
    ASSERT_TRUE(d.findAndGetUint32(DCM_EncapsulatedDocumentLength, length).good());
    ASSERT_LE(length, count);
    cut = stored.substr(0, length);
}

// The study-path column (the first) left out of every line, so that two runs on two spellings
// of one study can be compared.
std::string withoutPaths(const std::string &csv)
{
    std::string out;
    std::size_t start = 0;
    while (start < csv.size()) {
        std::size_t end = csv.find('\n', start);
        if (end == std::string::npos)
            end = csv.size();
        const std::string line = csv.substr(start, end - start);
        const std::size_t comma = line.find(',');
        out += (comma == std::string::npos ? line : line.substr(comma)) + "\n";
        start = end + 1;
    }
    return out;
}

std::vector<std::string> Lines(const std::string &csv)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < csv.size()) {
        std::size_t end = csv.find('\n', start);
        if (end == std::string::npos)
            end = csv.size();
        out.push_back(csv.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The cells of line `row` under the header's `names`, each followed by ';' ("?" when the
// header has no such column).
std::string Cells(const std::string &csv, std::size_t row, std::initializer_list<const char *> names)
{
    const auto split = [](const std::string &line) {
        std::vector<std::string> out(1);
        for (const char c : line) {
            if (c == ',')
                out.emplace_back();
            else if (c != '\r')
                out.back().push_back(c);
        }
        return out;
    };
    const std::vector<std::string> lines = Lines(csv);
    const std::vector<std::string> header = split(lines.at(0)), cells = split(lines.at(row));
    std::string out;
    for (const char *name : names) {
        const auto at = std::find(header.begin(), header.end(), name);
        out += (at == header.end() ? std::string("?") : cells.at(std::size_t(at - header.begin()))) + ";";
    }
    return out;
}

class DicomStudy : public testing::Test {
protected:
    void SetUp() override
    {
        object = MakeGatedNm(ids);
        ASSERT_FALSE(object.empty());
        std::ofstream(dir.file("study.dcm"), std::ios::binary) << object;
        // The same counts as frame files, through corvista-import.
        const CommandOutcome imported = RunCommandIn(dir.path(), Import, {"study.dcm", "S"});
        ASSERT_EQ(imported.status, 0) << imported.err;
    }
    CommandOutcome run(const std::string &tool, const std::vector<std::string> &arguments)
    {
        return RunCommandIn(dir.path(), tool, arguments);
    }
    NmStudyIds ids;
    std::string object;
    TempDir dir;
};

TEST_F(DicomStudy, EveryToolTakesTheObjectAsItTakesTheFrameFiles)
{
    // The object brings its pixel size (Pixel Spacing 6.4 mm); the frame files are given it.
    const CommandOutcome fromDicom = run(Function, {"--csv", "-", "study.dcm"});
    const CommandOutcome fromFrames = run(Function, {"--pixel-mm", "6.4", "--csv", "-", "S.d01"});
    ASSERT_EQ(fromDicom.status, 0) << fromDicom.err;
    ASSERT_EQ(fromFrames.status, 0) << fromFrames.err;
    EXPECT_EQ(withoutPaths(fromDicom.out), withoutPaths(fromFrames.out));
    EXPECT_NE(fromDicom.out.find("study.dcm"), std::string::npos) << "the rows name the object given";

    ASSERT_EQ(run(Export, {"study.dcm", "dicom.csv"}).status, 0);
    ASSERT_EQ(run(Export, {"S.d05", "frames.csv"}).status, 0);
    EXPECT_EQ(ReadWholeFile(dir.file("dicom.csv")), ReadWholeFile(dir.file("frames.csv")));
    EXPECT_GT(ReadWholeFile(dir.file("dicom.csv")).size(), 1000u);

    ASSERT_EQ(run(Render, {"--view", "BI", "study.dcm", "dicom.png"}).status, 0);
    ASSERT_EQ(run(Render, {"--view", "BI", "S.d01", "frames.png"}).status, 0);
    EXPECT_EQ(ReadWholeFile(dir.file("dicom.png")), ReadWholeFile(dir.file("frames.png")));

    // An output onto the object read is refused as one onto a frame file is, and named for what it is.
    const std::string object = ReadWholeFile(dir.file("study.dcm"));
    for (const std::string &tool : {Export, Render}) {
        const CommandOutcome over = run(tool, tool == Export ? std::vector<std::string>{"study.dcm", "study.dcm"}
                                                             : std::vector<std::string>{"--view", "BI", "study.dcm", "study.dcm"});
        EXPECT_EQ(over.status, 2) << tool;
        EXPECT_NE(over.err.find("study.dcm: is the DICOM object read; writing it would destroy it, nothing written"),
                  std::string::npos)
            << tool << ": " << over.err;
        EXPECT_EQ(ReadWholeFile(dir.file("study.dcm")), object) << tool;
    }

    // What is not a gated reconstruction is refused with the import's own reason.
    std::ofstream(dir.file("note.dcm")) << "no DICOM here";
    for (const std::string &tool : {Function, Export, Render}) {
        const CommandOutcome refused =
            run(tool, tool == Function ? std::vector<std::string>{"--csv", "-", "note.dcm"}
                                       : std::vector<std::string>{"note.dcm", "out.file"});
        EXPECT_EQ(refused.status, 1) << tool;
        EXPECT_NE(refused.err.find("note.dcm: not a DICOM file"), std::string::npos) << tool << ": " << refused.err;
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.file")));
    }
}

// corvista-normals takes DICOM objects as the other tools do: it once read "n0.dcm" as the frame
// files n0.d01 .. n0.d16 and left every study out. Ten hearts whose uptake ripples differently.
TEST_F(DicomStudy, NormalLimitsFromObjectsAreThoseOfTheirFrameFiles)
{
    std::vector<std::string> objects = {"--out", "dicom.csv"}, frames = {"--out", "frames.csv"};
    for (int n = 0; n < 10; ++n) {
        NmObject o;
        o.pixelSpacing = "6.4\\6.4";
        o.pixel = [n](int, int gate, int slice, int column, int row) -> int32_t {
            if (slice < 2 || slice > 11)
                return 20;
            const double radius = 6 + std::cos(2 * 3.14159265358979 * gate / 16);
            const double d = std::hypot(column - 32.0, 32.0 - row);
            const double uptake = (400 + 50 * n) * (1 + 0.04 * std::sin(3 * std::atan2(32.0 - row, column - 32.0) + n));
            return int32_t(20 + uptake * std::exp(-(d - radius) * (d - radius) / 4.5));
        };
        const std::string name = "n" + std::to_string(n);
        WriteNmObject(dir.file(name + ".dcm"), o);
        ASSERT_EQ(RunCommandIn(dir.path(), Import, {name + ".dcm", name}).status, 0);
        objects.push_back(name + ".dcm");
        frames.push_back(name + ".d01");
    }
    const CommandOutcome fromDicom = run(Normals, objects);
    const CommandOutcome fromFrames = run(Normals, frames);
    ASSERT_EQ(fromDicom.status, 0) << fromDicom.err;
    ASSERT_EQ(fromFrames.status, 0) << fromFrames.err;
    EXPECT_EQ(ReadWholeFile(dir.file("dicom.csv")), ReadWholeFile(dir.file("frames.csv")));
    EXPECT_GT(ReadWholeFile(dir.file("dicom.csv")).size(), 1000u);

    // One object under two names is one study, and the limits never go over an object.
    std::vector<std::string> twice = objects;
    twice.back() = "./n0.dcm";
    const CommandOutcome duplicate = run(Normals, twice);
    EXPECT_EQ(duplicate.status, 2);
    EXPECT_NE(duplicate.err.find("./n0.dcm and n0.dcm are one study"), std::string::npos) << duplicate.err;
    std::vector<std::string> over = objects;
    over[1] = "n3.dcm";
    const std::string before = ReadWholeFile(dir.file("n3.dcm"));
    const CommandOutcome replaced = run(Normals, over);
    EXPECT_EQ(replaced.status, 2);
    EXPECT_NE(replaced.err.find("--out n3.dcm is one of the files of a study"), std::string::npos) << replaced.err;
    EXPECT_EQ(ReadWholeFile(dir.file("n3.dcm")), before);
}

// The filling rates of an object that records its R-R (Nominal Interval) use it, as the function
// window does: the table once left them empty without --rr-ms. --rr-ms stays for frame files.
TEST_F(DicomStudy, TheFillingRatesUseTheObjectsOwnRrInterval)
{
    std::unique_ptr<DcmFileFormat> file = load(object);
    ASSERT_TRUE(file->getDataset()->putAndInsertString(DCM_NominalInterval, "857").good());
    ASSERT_TRUE(file->saveFile(dir.file("rr.dcm").c_str(), EXS_LittleEndianExplicit).good());
    const CommandOutcome own = run(Function, {"--csv", "-", "rr.dcm"});
    const CommandOutcome given = run(Function, {"--rr-ms", "857", "--csv", "-", "S.d01"});
    const CommandOutcome none = run(Function, {"--csv", "-", "S.d01"});
    ASSERT_EQ(own.status, 0) << own.err;
    ASSERT_EQ(given.status, 0) << given.err;
    ASSERT_EQ(none.status, 0) << none.err;
    // The ventricle's row (the last) with its three filling cells, by the header's names.
    const auto filling = [](const std::string &csv) {
        const auto cells = [](const std::string &line) {
            std::vector<std::string> out(1);
            for (const char c : line) {
                if (c == ',')
                    out.emplace_back();
                else
                    out.back().push_back(c);
            }
            return out;
        };
        const std::vector<std::string> header = cells(csv.substr(0, csv.find('\n')));
        const std::string last = csv.substr(csv.rfind('\n', csv.size() - 2) + 1);
        const std::vector<std::string> row = cells(last.substr(0, last.size() - 1));
        std::string out;
        for (const char *name : {"pfr_edv_per_s", "ttpf_ms", "mfr13_edv_per_s"}) {
            const auto at = std::find(header.begin(), header.end(), name);
            out += (at == header.end() ? std::string("?") : row.at(std::size_t(at - header.begin()))) + ";";
        }
        return out;
    };
    EXPECT_EQ(filling(none.out), ";;;") << "frame files without --rr-ms";
    EXPECT_NE(filling(own.out), ";;;") << own.out;
    EXPECT_EQ(filling(own.out), filling(given.out));
}

// The volumes of an object that records its pixel size (Pixel Spacing 6.4 mm, 64 x 64) are in
// mL from it, as in the function window: the table once gave them only with --pixel-mm, and then
// from that. A --pixel-mm that differs is said and not used; one of the rest study too.
TEST_F(DicomStudy, TheVolumesUseTheObjectsOwnPixelSize)
{
    const CommandOutcome own = run(Function, {"--csv", "-", "study.dcm"});
    const CommandOutcome given = run(Function, {"--pixel-mm", "6.4", "--csv", "-", "S.d01"});
    const CommandOutcome none = run(Function, {"--csv", "-", "S.d01"});
    const CommandOutcome typed = run(Function, {"--pixel-mm", "5", "--csv", "-", "study.dcm"});
    for (const CommandOutcome *outcome : {&own, &given, &none, &typed})
        ASSERT_EQ(outcome->status, 0) << outcome->err;
    const auto volumes = [](const std::string &csv) { return Cells(csv, Lines(csv).size() - 1, {"edv_ml", "esv_ml"}); };
    EXPECT_EQ(volumes(none.out), ";;") << "frame files without --pixel-mm";
    EXPECT_NE(volumes(own.out), ";;") << own.out;
    EXPECT_EQ(volumes(own.out), volumes(given.out));
    EXPECT_EQ(typed.out, own.out);
    EXPECT_NE(typed.err.find("study.dcm: --pixel-mm 5 is not used: the object's own pixel size is 6.4 mm"),
              std::string::npos)
        << typed.err;
    EXPECT_EQ(own.err.find("--pixel-mm"), std::string::npos) << own.err;

    // The object as the rest study of its own frame files: the same cavities, TID 1 whatever
    // --rest-pixel-mm says (5 mm would make it (6.4 / 5)^3 = 2.1).
    const CommandOutcome pair = run(Function, {"--pixel-mm", "6.4", "--rest-pixel-mm", "5", "--rest", "study.dcm",
                                               "--csv", "-", "S.d01"});
    ASSERT_EQ(pair.status, 0) << pair.err;
    const std::string tid = Cells(pair.out, Lines(pair.out).size() - 1, {"tid", "tid_ed"});
    ASSERT_EQ(std::count(tid.begin(), tid.end(), ';'), 2) << tid;
    EXPECT_NEAR(std::stod(tid.substr(0, tid.find(';'))), 1.0, 1e-9) << tid;
    EXPECT_NEAR(std::stod(tid.substr(tid.find(';') + 1)), 1.0, 1e-9) << tid;

    // corvista-render's volume curve alike: in mL from the object, as from the frame files given it.
    ASSERT_EQ(run(Render, {"--view", "volume-curve", "study.dcm", "own.png"}).status, 0);
    ASSERT_EQ(run(Render, {"--view", "volume-curve", "--pixel-mm", "6.4", "S.d01", "given.png"}).status, 0);
    ASSERT_EQ(run(Render, {"--view", "volume-curve", "S.d01", "voxels.png"}).status, 0);
    EXPECT_EQ(ReadWholeFile(dir.file("own.png")), ReadWholeFile(dir.file("given.png")));
    EXPECT_NE(ReadWholeFile(dir.file("own.png")), ReadWholeFile(dir.file("voxels.png"))) << "mL, not voxels";
}

TEST_F(DicomStudy, EightGatesAreSentToTheImportThatMakesSixteenPhasesOfThem)
{
    NmObject eight;
    eight.gates = 8;
    eight.pixel = [](int, int gate, int slice, int column, int row) { return 100 + gate + slice + column + row; };
    WriteNmObject(dir.file("eight.dcm"), eight);
    const CommandOutcome refused = run(Function, {"--csv", "-", "eight.dcm"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("eight.dcm: 8 gates; make 16 phases of them first with corvista-import --interpolate-gates"),
              std::string::npos)
        << refused.err;
}

TEST_F(DicomStudy, TheReportIsFiledIntoTheSourceStudyWithThePdfsOwnBytes)
{
    const CommandOutcome made =
        run(Function, {"--pdf", "report.pdf", "--pdf-dicom", "report.dcm", "study.dcm"});
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string pdf = ReadWholeFile(dir.file("report.pdf"));
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    std::unique_ptr<DcmFileFormat> file = load(ReadWholeFile(dir.file("report.dcm")));
    DcmDataset &d = *file->getDataset();
    EXPECT_EQ(text(d, DCM_SOPClassUID), "1.2.840.10008.5.1.4.1.1.104.1");
    EXPECT_EQ(text(*file->getMetaInfo(), DCM_MediaStorageSOPClassUID), "1.2.840.10008.5.1.4.1.1.104.1");
    EXPECT_EQ(text(d, DCM_PatientID), ids.patientId);
    EXPECT_EQ(text(d, DCM_PatientName), ids.patientName);
    EXPECT_EQ(text(d, DCM_PatientBirthDate), ids.birthDate);
    EXPECT_EQ(text(d, DCM_StudyInstanceUID), ids.studyUid);
    EXPECT_EQ(text(d, DCM_AccessionNumber), ids.accession);
    EXPECT_EQ(text(d, DCM_StudyDate), ids.studyDate);
    EXPECT_FALSE(text(d, DCM_SeriesInstanceUID).empty());
    EXPECT_NE(text(d, DCM_SeriesInstanceUID), ids.seriesUid) << "a series of its own";
    EXPECT_FALSE(text(d, DCM_SOPInstanceUID).empty());
    EXPECT_EQ(text(d, DCM_MIMETypeOfEncapsulatedDocument), "application/pdf");
    EXPECT_EQ(text(d, DCM_DocumentTitle), "Corvista regional function report");
    EXPECT_EQ(text(d, DCM_Manufacturer), "Corvista");
    EXPECT_EQ(text(d, DCM_Modality), "DOC");
    std::string stored, cut;
    document(d, stored, cut);
    EXPECT_TRUE(cut == pdf) << "the document is --pdf's bytes";
    EXPECT_EQ(stored.size(), pdf.size() + pdf.size() % 2);
    if (pdf.size() % 2 == 1) {
        EXPECT_EQ(stored.back(), '\0');
    }
}

TEST_F(DicomStudy, AReportOfFrameFilesGetsTheHeadersPatientAndANewStudy)
{
    // A beating heart: a still one gives no numbers and no report.
    PhantomOptions heart;
    heart.patientId = "FRAME-7";
    heart.patientName = "KOYAMA^TARO";
    std::string error;
    ASSERT_TRUE(WritePhantomStudy(dir.file("F"), heart, error)) << error;
    ASSERT_EQ(run(Function, {"--apex", "2", "--base", "14", "--pdf-dicom", "one.dcm", "F.d01"}).status, 0);
    ASSERT_EQ(run(Function, {"--apex", "2", "--base", "14", "--pdf-dicom", "two.dcm", "F.d01"}).status, 0);
    std::unique_ptr<DcmFileFormat> one = load(ReadWholeFile(dir.file("one.dcm")));
    std::unique_ptr<DcmFileFormat> two = load(ReadWholeFile(dir.file("two.dcm")));
    EXPECT_EQ(text(*one->getDataset(), DCM_PatientID), "FRAME-7");
    EXPECT_EQ(text(*one->getDataset(), DCM_PatientName), "KOYAMA^TARO");
    const std::string study = text(*one->getDataset(), DCM_StudyInstanceUID);
    EXPECT_FALSE(study.empty());
    EXPECT_NE(study, text(*two->getDataset(), DCM_StudyInstanceUID)) << "each report of frame files is a new study";
    std::string stored, cut;
    document(*one->getDataset(), stored, cut);
    EXPECT_EQ(cut.rfind("%PDF-", 0), 0u);
}

TEST_F(DicomStudy, TheEncapsulatedReportIsWrittenWholeAndNeverOverAnInput)
{
    std::ofstream(dir.file("old.dcm")) << "kept";
    const struct {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{"--pdf-dicom", "study.dcm", "study.dcm"}, 2},          // over the object read
        {{"--pdf-dicom", "S.d03", "S.d01"}, 2},                  // over a frame file of the set read
        {{"--pdf-dicom", "old.dcm", "study.dcm", "S.d01"}, 2},   // one study only
        {{"--pdf", "x.pdf", "--pdf-dicom", "x.pdf", "study.dcm"}, 2},
        {{"--pdf-dir", ".", "--pdf-dicom", "old.dcm", "study.dcm"}, 2},
        {{"--pdf-dicom", "missing/r.dcm", "study.dcm"}, 1},      // a folder that is not there
    };
    const std::string before = ReadWholeFile(dir.file("study.dcm"));
    for (const auto &c : cases) {
        const CommandOutcome outcome = run(Function, c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments[1] << ": " << outcome.err;
    }
    EXPECT_EQ(ReadWholeFile(dir.file("study.dcm")), before);
    EXPECT_EQ(ReadWholeFile(dir.file("old.dcm")), "kept");
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.pdf")));
    // Nothing but what the test wrote: no temporary file left behind.
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {"old.dcm", "study.dcm"};
    for (int n = 1; n <= 16; ++n)
        expected.push_back(std::string("S.d") + (n < 10 ? "0" : "") + std::to_string(n));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

TEST(ReportIntoTheArchive, TheRetrievedStudysReportArrivesInItsStudy)
{
    SKIP_WITHOUT_OWN_NETWORK();
    TempDir dir;
    Orthanc orthanc(dir.path());
    ASSERT_TRUE(orthanc.running()) << orthanc.failure();
    NmStudyIds ids;
    ids.patientId = "RECORD-1";
    ASSERT_FALSE(orthanc.upload(MakeGatedNm(ids)).empty());

    // From the archive, through the tools, back into the archive.
    TempDir work;
    ::mkdir(work.file("in").c_str(), 0755);
    const auto run = [&](const std::string &tool, const std::vector<std::string> &arguments) {
        const CommandOutcome outcome = RunCommandIn(work.path(), tool, arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        return outcome;
    };
    run(Pacs, {"get", "--node", orthanc.node(), "--series", ids.seriesUid, "in"});
    std::string retrieved;
    for (const auto &entry : std::filesystem::directory_iterator(work.file("in")))
        retrieved = "in/" + entry.path().filename().string();
    ASSERT_FALSE(retrieved.empty());
    run(Function, {"--pdf", "report.pdf", "--pdf-dicom", "report.dcm", retrieved});
    run(Pacs, {"send", "--node", orthanc.node(), "report.dcm"});

    // Orthanc's own listing: the source study now holds the report's series.
    const HttpAnswer study = HttpRequest(orthanc.httpPort(), "POST", "/tools/find",
                                         "{\"Level\":\"Study\",\"Query\":{\"StudyInstanceUID\":\"" + ids.studyUid + "\"}}");
    const QJsonArray studies = QJsonDocument::fromJson(QByteArray::fromStdString(study.body)).array();
    ASSERT_EQ(studies.size(), 1) << study.body;
    const HttpAnswer instances =
        orthanc.get("/studies/" + studies[0].toString().toStdString() + "/instances?expand");
    const QJsonArray list = QJsonDocument::fromJson(QByteArray::fromStdString(instances.body)).array();
    ASSERT_EQ(list.size(), 2) << instances.body;
    std::string pdfInstance;
    for (const QJsonValue &instance : list) {
        const std::string id = instance.toObject()["ID"].toString().toStdString();
        const HttpAnswer tags = orthanc.get("/instances/" + id + "/simplified-tags");
        if (tags.body.find("1.2.840.10008.5.1.4.1.1.104.1") != std::string::npos)
            pdfInstance = id;
    }
    ASSERT_FALSE(pdfInstance.empty()) << "an Encapsulated PDF instance in the source study";
    const HttpAnswer stored = orthanc.get("/instances/" + pdfInstance + "/file");
    ASSERT_EQ(stored.status, 200);
    std::unique_ptr<DcmFileFormat> file = load(stored.body);
    std::string value, cut;
    document(*file->getDataset(), value, cut);
    EXPECT_TRUE(cut == ReadWholeFile(work.file("report.pdf"))) << "the archive holds --pdf's bytes";
    EXPECT_EQ(text(*file->getDataset(), DCM_PatientID), "RECORD-1");
}

} // namespace

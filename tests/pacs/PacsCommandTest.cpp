// corvista-pacs against a real Orthanc (and DCMTK's dcmqrscp and deliberately broken servers
// for the failures Orthanc cannot show), in a network of the test's own.
#include "CommandRun.h"
#include "PacsTestSupport.h"
#include "TestStudy.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// The tool every test in this file runs, its command given at build time.
const std::string Pacs = CORVISTA_PACS_COMMAND;

// One Orthanc for the tests of a process (CTest runs each test in a process of its own).
class Archive : public testing::Test {
protected:
    // Runs once before the suite. Without a network of the test's own nothing is started, and
    // SetUp then skips each test; otherwise one Orthanc keeps its data in a temporary folder.
    static void SetUpTestSuite()
    {
        if (!InOwnNetwork())
            return;
        folder_ = std::make_unique<TempDir>();
        orthanc_ = std::make_unique<Orthanc>(folder_->path());
    }
    static void TearDownTestSuite()
    {
        orthanc_.reset(); // stopped whatever happened in the tests
        // The folder is released after the server that used it.
        folder_.reset();
    }
    void SetUp() override
    {
        SKIP_WITHOUT_OWN_NETWORK();
        // Fails the test with Orthanc's own reason when it did not start.
        ASSERT_TRUE(orthanc_ && orthanc_->running()) << (orthanc_ ? orthanc_->failure() : "");
    }
    Orthanc &orthanc() { return *orthanc_; }
    // Runs the tool with the fixture's dir as its working folder.
    CommandOutcome pacs(const std::vector<std::string> &arguments) { return RunCommandIn(dir.path(), Pacs, arguments); }
    // Stores a gated NM object of `ids` through REST; its bytes.
    std::string store(NmStudyIds &ids)
    {
        const std::string bytes = MakeGatedNm(ids);
        // An empty upload answer is recorded as a failure, but the bytes are still returned so the
        // test carries on.
        EXPECT_FALSE(orthanc().upload(bytes).empty()) << "Orthanc took no object";
        return bytes;
    }

    // gtest makes a new fixture object for each test, so each test gets a fresh dir.
    TempDir dir;

private:
    // Inline statics, so the suite's one server and folder need no definition outside the class.
    static inline std::unique_ptr<TempDir> folder_;
    static inline std::unique_ptr<Orthanc> orthanc_;
};

// Splits on '\n'. "a\nb\n" gives {a, b}; empty lines in between are kept; a last line with no
// newline is kept; empty text gives no lines.
std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        out.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return out;
}

std::vector<std::string> filesIn(const std::string &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted, so that two folders' listings can be compared directly.
    std::sort(names.begin(), names.end());
    return names;
}

// The Pixel Data and the SOP Instance UID of a Part 10 file.
void readObject(const std::string &path, std::string &pixels, std::string &sopInstance)
{
    DcmFileFormat file;
    // An ASSERT in a void function returns at once, leaving pixels and sopInstance unchanged.
    ASSERT_TRUE(file.loadFile(path.c_str()).good()) << path;
    const Uint8 *data = nullptr;
    unsigned long count = 0;
    ASSERT_TRUE(file.getDataset()->findAndGetUint8Array(DCM_PixelData, data, &count).good());
    pixels.assign(reinterpret_cast<const char *>(data), count);
    OFString uid;
    file.getDataset()->findAndGetOFString(DCM_SOPInstanceUID, uid);
    sopInstance = uid.c_str();
}

TEST_F(Archive, EchoAnswersAndNamesWhatIsWrongOtherwise)
{
    const CommandOutcome ok = pacs({"echo", "--node", orthanc().node()});
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(ok.out, orthanc().node() + " answers\n");

    // A called AE title the archive does not have: rejected, with the reason DCMTK gives.
    const CommandOutcome wrongAet = pacs({"echo", "--node", "NOTHERE@127.0.0.1:" + std::to_string(orthanc().dicomPort())});
    EXPECT_EQ(wrongAet.status, 1);
    EXPECT_NE(wrongAet.err.find("association rejected"), std::string::npos) << wrongAet.err;
    EXPECT_NE(wrongAet.err.find("Called AE Title Not Recognized"), std::string::npos) << wrongAet.err;

    // Nothing listens: refused at once.
    const CommandOutcome down = pacs({"echo", "--node", "ORTHANC@127.0.0.1:" + std::to_string(FreePort())});
    EXPECT_EQ(down.status, 1);
    EXPECT_NE(down.err.find("cannot connect to ORTHANC@127.0.0.1:"), std::string::npos) << down.err;
    EXPECT_NE(down.err.find("Connection refused"), std::string::npos) << down.err;
}

TEST_F(Archive, BadArgumentsExitWithTwo)
{
    const std::string node = orthanc().node();
    // Each list is invalid in a different way. Every one must end with status 2 and the usage
    // text, not the status 1 used for other failures.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"fetch", "--node", node},
        {"echo"},
        {"echo", "--node", "ORTHANC@127.0.0.1"},
        {"echo", "--node", node, "extra"},
        {"echo", "--node", node, "--connect-timeout", "0"},
        {"echo", "--node", node, "--calling-aet", "MUCH_TOO_LONG_AE_TITLE"},
        {"find", "--node", node, "--date", "20240230"},
        {"find", "--node", node, "--series", "1.2.3"},
        {"find", "--node", node, "--modality", "nm"},
        {"get", "--node", node, dir.path()},
        {"get", "--node", node, "--series", "1.2.x", dir.path()},
        {"get", "--node", node, "--series", "1.2.3"},
        {"get", "--node", node, "--patient-id", "X", "--series", "1.2.3", dir.path()},
        {"send", "--node", node},
    };
    for (const auto &arguments : cases) {
        const CommandOutcome outcome = pacs(arguments);
        // The arguments are joined only to label a failing case.
        std::string shown;
        for (const std::string &a : arguments)
            shown += a + " ";
        EXPECT_EQ(outcome.status, 2) << shown << "\n" << outcome.err;
        EXPECT_NE(outcome.err.find("Usage: corvista-pacs"), std::string::npos) << shown;
    }
}

TEST_F(Archive, FindListsOneLinePerSeriesOfTheMatchingStudies)
{
    NmStudyIds first;
    first.patientId = "FIND-1";
    first.patientName = "SMITH^ANNA";
    first.studyDate = "20240110";
    first.accession = "A-17";
    first.seriesDescription = "SA, GATED \"STRESS\"";
    store(first);
    // The copy keeps the patient and the study. The later use of second.seriesUid relies on store
    // filling in the cleared series UID.
    NmStudyIds second = first; // a second series of the same study
    second.seriesUid.clear();
    second.seriesDescription = "SA REST";
    store(second);
    NmStudyIds other;
    other.patientId = "FIND-2";
    other.patientName = "SMITH^BOB";
    other.studyDate = "20240220";
    store(other);

    const CommandOutcome byId = pacs({"find", "--node", orthanc().node(), "--patient-id", "FIND-1"});
    ASSERT_EQ(byId.status, 0) << byId.err;
    const std::vector<std::string> rows = lines(byId.out);
    // A header plus one row for each of FIND-1's two series.
    ASSERT_EQ(rows.size(), 3u) << byId.out;
    EXPECT_EQ(rows[0], "patient_id,patient_name,birth_date,study_date,study_uid,accession,series_uid,modality,"
                       "series_description,instances");
    // Sorted by study date, patient, study and series; a description with a comma is quoted.
    const bool firstIsStress = first.seriesUid < second.seriesUid;
    // Because the description holds a comma and quotes, it is quoted, and each inner quote is
    // doubled.
    const std::string stress = "FIND-1,SMITH^ANNA,19600101,20240110," + first.studyUid + ",A-17," + first.seriesUid +
                               ",NM,\"SA, GATED \"\"STRESS\"\"\",1";
    const std::string rest = "FIND-1,SMITH^ANNA,19600101,20240110," + first.studyUid + ",A-17," + second.seriesUid +
                             ",NM,SA REST,1";
    EXPECT_EQ(rows[1], firstIsStress ? stress : rest);
    EXPECT_EQ(rows[2], firstIsStress ? rest : stress);

    // A name pattern finds both patients, the date range only the second.
    const CommandOutcome byName = pacs({"find", "--node", orthanc().node(), "--patient-name", "SMITH^*"});
    ASSERT_EQ(byName.status, 0) << byName.err;
    // A header plus three series from both patients.
    EXPECT_EQ(lines(byName.out).size(), 4u) << byName.out;
    const CommandOutcome byDate =
        pacs({"find", "--node", orthanc().node(), "--patient-name", "SMITH^*", "--date", "20240201-20240229"});
    ASSERT_EQ(byDate.status, 0) << byDate.err;
    ASSERT_EQ(lines(byDate.out).size(), 2u) << byDate.out;
    // rfind at position 0 checks that the row begins with this prefix.
    EXPECT_EQ(lines(byDate.out)[1].rfind("FIND-2,SMITH^BOB,", 0), 0u) << byDate.out;
    // Only the series of the modality asked for.
    const CommandOutcome byModality = pacs({"find", "--node", orthanc().node(), "--patient-id", "FIND-1", "--modality", "CT"});
    ASSERT_EQ(byModality.status, 0) << byModality.err;
    // Only the header remains, since every stored series is NM.
    EXPECT_EQ(lines(byModality.out).size(), 1u) << byModality.out;
}

TEST_F(Archive, GetWritesEverySeriesObjectWholeUnderItsUid)
{
    NmStudyIds ids;
    ids.patientId = "GET-1";
    const std::string sent = store(ids);
    TempDir out;
    const CommandOutcome got = pacs({"get", "--node", orthanc().node(), "--series", ids.seriesUid, out.path()});
    ASSERT_EQ(got.status, 0) << got.err;
    const std::vector<std::string> files = filesIn(out.path());
    ASSERT_EQ(files.size(), 1u);
    std::string pixels, uid;
    readObject(out.file(files[0]), pixels, uid);
    EXPECT_EQ(files[0], uid + ".dcm");
    // The uploaded bytes are written to a file so that readObject can parse them too.
    std::ofstream(dir.file("sent.dcm"), std::ios::binary) << sent;
    std::string sentPixels, sentUid;
    readObject(dir.file("sent.dcm"), sentPixels, sentUid);
    EXPECT_EQ(uid, sentUid);
    // 16 × 16 × 64 × 64 × 2 = 2,097,152 bytes, the 2 MB object.
    EXPECT_EQ(pixels.size(), 16u * 16 * 64 * 64 * 2);
    EXPECT_TRUE(pixels == sentPixels) << "the counts arrive unchanged";

    // With the study named, no lookup is needed and the result is the same.
    TempDir again;
    const CommandOutcome named =
        pacs({"get", "--node", orthanc().node(), "--study", ids.studyUid, "--series", ids.seriesUid, again.path()});
    ASSERT_EQ(named.status, 0) << named.err;
    // The same sorted listing as the first retrieval.
    EXPECT_EQ(filesIn(again.path()), files);
}

TEST_F(Archive, GetThatFailsWritesNothing)
{
    NmStudyIds ids;
    ids.patientId = "GET-2";
    store(ids);
    TempDir out;
    // A series the archive does not hold.
    const CommandOutcome unknown = pacs({"get", "--node", orthanc().node(), "--series", "1.2.3.4.5", out.path()});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("1.2.3.4.5"), std::string::npos) << unknown.err;
    // A folder that is not there.
    const CommandOutcome noFolder =
        pacs({"get", "--node", orthanc().node(), "--series", ids.seriesUid, out.file("missing")});
    EXPECT_EQ(noFolder.status, 1);
    EXPECT_NE(noFolder.err.find("not an existing folder"), std::string::npos) << noFolder.err;
    // The archive's connection cut in the middle of the 2 MB object.
    FaultyServer cut(orthanc().dicomPort(), 600 * 1024);
    const CommandOutcome broken = pacs({"get", "--node", "ORTHANC@127.0.0.1:" + std::to_string(cut.port()),
                                        "--study", ids.studyUid, "--series", ids.seriesUid, out.path()});
    EXPECT_EQ(broken.status, 1) << broken.err;
    EXPECT_NE(broken.err.find("nothing written"), std::string::npos) << broken.err;
    // A cut retrieval leaves no partial file behind.
    EXPECT_TRUE(filesIn(out.path()).empty());
}

TEST_F(Archive, SendStoresTheObjectsAndRefusesWhatIsNoObject)
{
    NmStudyIds ids;
    ids.patientId = "SEND-1";
    std::ofstream(dir.file("a.dcm"), std::ios::binary) << MakeGatedNm(ids);
    const CommandOutcome sent = pacs({"send", "--node", orthanc().node(), "a.dcm"});
    ASSERT_EQ(sent.status, 0) << sent.err;
    const HttpAnswer found = HttpRequest(orthanc().httpPort(), "POST", "/tools/find",
                                         "{\"Level\":\"Series\",\"Query\":{\"SeriesInstanceUID\":\"" + ids.seriesUid + "\"}}");
    EXPECT_EQ(found.status, 200);
    // A JSON answer with any quote in it holds at least one series ID.
    EXPECT_NE(found.body.find('"'), std::string::npos) << "the series is in the archive: " << found.body;

    std::ofstream(dir.file("note.txt")) << "not DICOM";
    // One unreadable file among good ones stops the whole send.
    const CommandOutcome notDicom = pacs({"send", "--node", orthanc().node(), "a.dcm", "note.txt"});
    EXPECT_EQ(notDicom.status, 1);
    EXPECT_NE(notDicom.err.find("note.txt: "), std::string::npos) << notDicom.err;
    EXPECT_NE(notDicom.err.find("nothing sent"), std::string::npos) << notDicom.err;
}

TEST(BrokenNode, GarbageAndSilenceEndInAnErrorWithinTheTimeout)
{
    SKIP_WITHOUT_OWN_NETWORK();
    TempDir dir;
    // Answers a connection with 64 bytes that are not an association answer.
    FaultyServer garbage(std::string(64, '\x07'));
    const CommandOutcome g =
        RunCommandIn(dir.path(), Pacs, {"echo", "--node", "X@127.0.0.1:" + std::to_string(garbage.port())});
    EXPECT_EQ(g.status, 1);
    EXPECT_NE(g.err.find("cannot connect to X@127.0.0.1:"), std::string::npos) << g.err;

    // A node that takes the connection and never answers: given up after the connection time-out.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(silent, 4), 0);
    ::getsockname(silent, reinterpret_cast<sockaddr *>(&address), &length);
    const auto start = std::chrono::steady_clock::now();
    const CommandOutcome s = RunCommandIn(
        dir.path(), Pacs, {"echo", "--node", "X@127.0.0.1:" + std::to_string(ntohs(address.sin_port)), "--connect-timeout", "1"});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(silent);
    EXPECT_EQ(s.status, 1) << s.err;
    // The 8-second limit leaves room for process start-up over the 1-second timeout.
    EXPECT_LT(seconds, 8.0) << "a silent node is given up after the connection time-out";
}

TEST(BrokenNode, AnUnknownCallerIsRejectedWithTheArchivesReason)
{
    SKIP_WITHOUT_OWN_NETWORK();
    TempDir dir;
    QrScp scp(dir.path(), "QRSCP", "CORVISTA");
    ASSERT_TRUE(scp.running());
    // This call uses the tool's default calling AE title, and only STRANGER is refused.
    const CommandOutcome known = RunCommandIn(dir.path(), Pacs, {"echo", "--node", scp.node()});
    EXPECT_EQ(known.status, 0) << known.err;
    const CommandOutcome stranger = RunCommandIn(dir.path(), Pacs, {"echo", "--node", scp.node(), "--calling-aet", "STRANGER"});
    EXPECT_EQ(stranger.status, 1);
    // dcmqrscp refuses a caller it does not know for the called AE title, and says so in its terms.
    EXPECT_NE(stranger.err.find(scp.node() + ": association rejected (Result: Rejected Permanent, Source: Service User, "
                                             "Reason: Called AE Title Not Recognized)"),
              std::string::npos)
        << stranger.err;
}

} // namespace

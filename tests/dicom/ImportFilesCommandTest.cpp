// corvista-import and its files: a DICOM input that is a named pipe or a device is refused at
// once; an output that would replace the object read is refused; a prefix without a file name
// is refused; the longest last names a set can have are written (their temporary names stay
// short); a file size limit leaves an existing set whole and no temporary file behind.
#include "DicomImport.h"
#include "FifoWatchdog.h"
#include "NmObject.h"
#include "StudyReader.h"
#include "CommandRun.h"
#include "TestStudy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::set<std::string> FilesIn(const std::string &folder)
{
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class ImportFilesCommandTest : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override
    {
        NmObject object;
        object.pixel = [](int, int gate, int slice, int column, int row) { return gate * 10 + slice + (column ^ row); };
        WriteNmObject(dir.file("good.dcm"), object);
    }
    // Killed after 60 s, so that a command waiting on a named pipe fails the test instead of
    // hanging it.
    CommandOutcome RunImport(const std::vector<std::string> &arguments)
    {
        std::vector<std::string> bounded = {"-s", "KILL", "60", CORVISTA_IMPORT_COMMAND};
        bounded.insert(bounded.end(), arguments.begin(), arguments.end());
        return RunCommandIn(dir.path(), "timeout", bounded);
    }
};

TEST_F(ImportFilesCommandTest, AnInputThatIsNotAFileIsRefusedAtOnce)
{
    MakeFifo(dir.file("pipe.dcm"));
    fs::create_symlink("/dev/zero", dir.file("zero.dcm"));
    const std::set<std::string> before = FilesIn(dir.path());
    for (const char *input : {"pipe.dcm", "zero.dcm"}) {
        const CommandOutcome run = RunImport({input, "P"});
        EXPECT_EQ(run.status, 1) << input << " (137: killed while waiting)";
        EXPECT_EQ(run.err, std::string("corvista-import: ") + input + ": not a regular file\n");
        EXPECT_EQ(FilesIn(dir.path()), before);
    }
    // The library the window's command uses, too.
    const FifoWatchdog watchdog({dir.file("pipe.dcm")});
    const DicomImportResult result = ImportDicom(dir.file("pipe.dcm"));
    EXPECT_FALSE(watchdog.fired()) << "the import waited on the named pipe";
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.message, "not a regular file");
}

TEST_F(ImportFilesCommandTest, AnOutputThatWouldReplaceTheObjectIsRefused)
{
    fs::rename(dir.file("good.dcm"), dir.file("X.d05"));
    fs::create_directory(dir.file("sub"));
    fs::create_symlink(dir.file("X.d05"), dir.file("sub/L.d12"));
    const std::string object = ReadWholeFile(dir.file("X.d05"));
    const std::set<std::string> before = FilesIn(dir.path());
    struct Case {
        const char *input, *prefix, *named;
    } cases[] = {
        {"X.d05", "X", "X.d05"},
        {"X.d05", "sub/../X", "sub/../X.d05"},
        {"sub/L.d12", "./X", "./X.d05"},
        {"X.d05", "sub/L", "sub/L.d12"},
    };
    for (const Case &c : cases) {
        const CommandOutcome run = RunImport({c.input, c.prefix});
        EXPECT_EQ(run.status, 2) << c.prefix << ": " << run.err;
        EXPECT_EQ(run.err, std::string("corvista-import: ") + c.named +
                               ": is the DICOM object read; writing it would destroy it, nothing written\n");
        EXPECT_EQ(ReadWholeFile(dir.file("X.d05")), object);
        EXPECT_EQ(FilesIn(dir.path()), before);
        EXPECT_EQ(FilesIn(dir.file("sub")), std::set<std::string>{"L.d12"});
    }
}

TEST_F(ImportFilesCommandTest, APrefixWithoutAFileNameIsRefused)
{
    fs::create_directory(dir.file("sub"));
    for (const char *prefix : {"sub/", "sub//", "/"}) {
        const CommandOutcome run = RunImport({"good.dcm", prefix});
        EXPECT_EQ(run.status, 2) << prefix;
        EXPECT_EQ(run.err.rfind(std::string("corvista-import: the OUT_PREFIX '") + prefix +
                                    "' has no file name after its last '/'\n",
                                0),
                  0u)
            << run.err;
        EXPECT_TRUE(fs::is_empty(dir.file("sub")));
    }
}

// A name has at most 255 bytes; "NAME.d01" with a NAME of 251 bytes is the longest a set can
// have, and its temporary names must not grow past that.
TEST_F(ImportFilesCommandTest, TheLongestLastNamesAreWritten)
{
    for (std::size_t length : {244u, 251u}) {
        const std::string prefix(length, 'L');
        const CommandOutcome run = RunImport({"good.dcm", prefix});
        ASSERT_EQ(run.status, 0) << length << ": " << run.err;
        Study study;
        EXPECT_TRUE(LoadStudySet(dir.file(prefix + ".d16"), study).ok) << length;
        std::set<std::string> expected = {"good.dcm"};
        for (int n = 1; n <= 16; ++n)
            expected.insert(StudyFilePath(prefix + ".d00", n));
        EXPECT_EQ(FilesIn(dir.path()), expected) << length;
        for (const std::string &name : expected)
            if (name != "good.dcm")
                fs::remove(dir.file(name));
    }
    // One more byte and the names do not fit: refused, nothing left behind.
    const CommandOutcome tooLong = RunImport({"good.dcm", std::string(252, 'L')});
    EXPECT_EQ(tooLong.status, 1);
    EXPECT_NE(tooLong.err.find("File name too long"), std::string::npos) << tooLong.err;
    EXPECT_EQ(FilesIn(dir.path()), std::set<std::string>{"good.dcm"});
}

TEST_F(ImportFilesCommandTest, ASizeLimitLeavesAnExistingSetAndNoTemporaryFile)
{
    WriteTestStudy(dir.file("P"), [](int phase, int slice, int column, int row) {
        return int16_t(phase * 100 + slice * 3 + column - row);
    });
    std::string before;
    for (int n = 1; n <= 16; ++n)
        before += ReadWholeFile(StudyFilePath(dir.file("P.d00"), n));
    const std::set<std::string> files = FilesIn(dir.path());
    const CommandOutcome run = RunCommandIn(
        dir.path(), "/bin/sh", {"-c", "ulimit -f 2 && exec \"$0\" \"$@\"", CORVISTA_IMPORT_COMMAND, "good.dcm", "P"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err.rfind("corvista-import: nothing written: ", 0), 0u) << run.err;
    std::string after;
    for (int n = 1; n <= 16; ++n)
        after += ReadWholeFile(StudyFilePath(dir.file("P.d00"), n));
    EXPECT_TRUE(after == before);
    EXPECT_EQ(FilesIn(dir.path()), files);
}

} // namespace

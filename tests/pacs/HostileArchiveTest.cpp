// corvista-pacs against an archive that sends what no archive should: answers and objects whose
// sequences nest 20,000 deep, an answer larger than any answer, one SOP Instance UID twice, more
// objects than a retrieval holds, more answers to a search than it lists. The archive is a small DCMTK acceptor made here, on a thread
// of its own, in the test's own network.
#include "CommandRun.h"
#include "PacsTestSupport.h"
#include "TestStudy.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmnet/dul.h>
#include <dcmtk/dcmdata/dcuid.h>
#include <dcmtk/dcmnet/assoc.h>
#include <dcmtk/dcmnet/dimse.h>
#include <dcmtk/oflog/oflog.h>

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The tool every test in this file runs, its command given at build time as CORVISTA_PACS_COMMAND.
const std::string Pacs = CORVISTA_PACS_COMMAND;

// Writes the low 16 bits of v low byte first (little endian), so 0x0801 becomes the bytes 01 08;
// any higher bits are dropped.
void put16(std::string &s, unsigned v)
{
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
// Writes v as four little-endian bytes, low half first through put16, so 0x12345678 becomes 78 56
// 34 12.
void put32(std::string &s, unsigned v)
{
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}
// One element in implicit VR little endian, its value padded to an even length.
void putElement(std::string &s, unsigned group, unsigned element, std::string value)
{
    if (value.size() % 2)
        value += '\0';
    put16(s, group);
    put16(s, element);
    // The length written is the padded one, in 4 bytes straight after the tag, since implicit VR
    // has no VR field: a 5-byte UID goes out as 8 bytes of header and 6 of value.
    put32(s, unsigned(value.size()));
    s += value;
}

// A data set's bytes (implicit VR little endian) of the given UIDs, then `depth` sequences each
// in an item of the one before (32 bytes a level with the delimiters, all of undefined length). Sent as bytes: DCMTK
// would take minutes to encode 20,000 levels.
std::string makeBytes(const std::string &sopInstance, int depth, const std::string &level = "",
                      const std::string &extra = "")
{
    std::string bytes;
    // A non-empty level makes a C-FIND answer with Query/Retrieve Level and both study and series
    // UIDs; an empty level makes a stored object with a Secondary Capture SOP Class and no Study
    // Instance UID.
    if (!level.empty()) {
        putElement(bytes, 0x0008, 0x0018, sopInstance);
        putElement(bytes, 0x0008, 0x0052, level);
        putElement(bytes, 0x0010, 0x0020, "HOSTILE-1");
        putElement(bytes, 0x0020, 0x000D, "1.2.826.0.1.3680043.2.1125.77.1");
        putElement(bytes, 0x0020, 0x000E, "1.2.826.0.1.3680043.2.1125.77.2");
    } else {
        putElement(bytes, 0x0008, 0x0016, UID_SecondaryCaptureImageStorage);
        putElement(bytes, 0x0008, 0x0018, sopInstance);
        putElement(bytes, 0x0010, 0x0020, "HOSTILE-1");
        putElement(bytes, 0x0020, 0x000E, "1.2.826.0.1.3680043.2.1125.77.2");
    }
    // The extra bytes go after the fixed elements and before the nesting, so the Content Sequences
    // always come last.
    bytes += extra;
    // Each level opens a Content Sequence of undefined length and then one item in it, 16 bytes,
    // so a depth of 3 adds 48 bytes of openers.
    for (int i = 0; i < depth; ++i) {
        put16(bytes, 0x0040);
        put16(bytes, 0xA730); // Content Sequence
        put32(bytes, 0xFFFFFFFF);
        put16(bytes, 0xFFFE);
        put16(bytes, 0xE000);
        put32(bytes, 0xFFFFFFFF);
    }
    // The closers are written after all the openers: an Item Delimitation and then a Sequence
    // Delimitation, 16 bytes a level. Depth d adds 32·d bytes in all, so 20,000 levels come to
    // 640,000 bytes and 8,000 to 256,000.
    for (int i = 0; i < depth; ++i) {
        put16(bytes, 0xFFFE);
        put16(bytes, 0xE00D);
        put32(bytes, 0);
        put16(bytes, 0xFFFE);
        put16(bytes, 0xE0DD);
        put32(bytes, 0);
    }
    return bytes;
}

// A command that announces a data set: its UIDs and numbers, after the group's length.
std::string command(const std::string &sopClass, unsigned field, unsigned messageIdTag, unsigned messageId,
                    unsigned status, const std::string &sopInstance = "")
{
    // The body is built first so that its size can go into Command Group Length (0000,0000), which
    // is written in front of it.
    std::string body;
    std::string us;
    // Affected SOP Class UID (0000,0002), then Command Field (0000,0100). The calls here pass
    // 0x0001 for C-STORE-RQ and 0x8020 for C-FIND-RSP.
    putElement(body, 0x0000, 0x0002, sopClass);
    put16(us, field);
    putElement(body, 0x0000, 0x0100, us);
    us.clear();
    put16(us, messageId);
    // messageIdTag chooses the element: 0x0110 is Message ID for a request, 0x0120 is Message ID
    // Being Responded To for a response.
    putElement(body, 0x0000, messageIdTag, us);
    us.clear();
    put16(us, 0x0000); // a data set follows
    putElement(body, 0x0000, 0x0800, us);
    // Only a C-STORE request carries Priority and Affected SOP Instance UID; any other field gets
    // Status (0000,0900) instead.
    if (field == 0x0001) {
        us.clear();
        put16(us, 0); // medium priority
        putElement(body, 0x0000, 0x0700, us);
        putElement(body, 0x0000, 0x1000, sopInstance);
    } else {
        us.clear();
        put16(us, status);
        putElement(body, 0x0000, 0x0900, us);
    }
    std::string length;
    // The group length counts only the bytes after its own element, so a 90-byte body gives the
    // value 90 and a command of 12 + 90 bytes.
    put32(length, unsigned(body.size()));
    std::string all;
    putElement(all, 0x0000, 0x0000, length);
    return all + body;
}

// Writes one PDV straight through DUL, with no DIMSE encoding, so the peer receives exactly these
// bytes. lastPDV marks the final fragment of a command or a data set. The PDV points into the
// caller's buffer.
OFCondition sendPdv(T_ASC_Association *assoc, T_ASC_PresentationContextID pc, DUL_DATAPDV type, const char *data,
                    std::size_t size, bool last)
{
    DUL_PDV pdv{};
    pdv.fragmentLength = static_cast<unsigned long>(size);
    pdv.presentationContextID = pc;
    pdv.pdvType = type;
    pdv.lastPDV = last ? OFTrue : OFFalse;
    pdv.data = const_cast<char *>(data);
    DUL_PDVLIST list{};
    list.count = 1;
    list.pdv = &pdv;
    return DUL_WritePDVs(&assoc->DULassociation, &list);
}

// A command's bytes, then `bytes` as its data set in PDVs of 16 kB.
OFCondition sendRaw(T_ASC_Association *assoc, T_ASC_PresentationContextID pc, const std::string &commandBytes,
                    std::string bytes)
{
    // The command goes as a single PDV marked last. The data set then follows in 16384-byte
    // pieces, and only the piece where at + piece reaches the end is flagged last. A 40,000-byte
    // set goes as 16384, 16384 and 7232.
    OFCondition status = sendPdv(assoc, pc, DUL_COMMANDPDV, commandBytes.data(), commandBytes.size(), true);
    const std::size_t piece = 16384;
    // Stops at the first failed write and returns its condition. An empty data set sends no data
    // PDV at all.
    for (std::size_t at = 0; status.good() && at < bytes.size(); at += piece) {
        status = sendPdv(assoc, pc, DUL_DATASETPDV, bytes.data() + at, std::min(piece, bytes.size() - at),
                         at + piece >= bytes.size());
    }
    return status;
}

// An acceptor that takes every presentation context offered (in implicit VR little endian) and
// answers C-FIND and C-GET as told.
class FakeArchive {
public:
    // The hostile behaviour this instance plays. find reads it for nesting depth, size and extra
    // answers; get reads it for object count, UIDs and nesting.
    enum class Sends { NestedAnswer, DeepAnswer, LargeAnswer, NestedObject, OneUidTwice, ManyObjects, ManyAnswers,
                       AnswersAtTheBound };

    // Opens a listening network on a free port, then starts serve on a thread of its own. If
    // either step fails, running() is false and the destructor releases only what was made.
    explicit FakeArchive(Sends sends) : sends_(sends), port_(FreePort())
    {
        // DCMTK logging is switched off so that the malformed traffic produces no log output.
        OFLog::configure(OFLogger::OFF_LOG_LEVEL);
        // The 5 is the acceptor timeout handed to ASC_initializeNetwork.
        if (ASC_initializeNetwork(NET_ACCEPTOR, port_, 5, &net_).bad())
            return;
        pthread_attr_t attributes;
        ::pthread_attr_init(&attributes);
        ::pthread_attr_setstacksize(&attributes, 8u * 1024 * 1024);
        started_ = ::pthread_create(
                       &thread_, &attributes,
                       [](void *self) -> void * {
                           static_cast<FakeArchive *>(self)->serve();
                           return nullptr;
                       },
                       this) == 0;
        ::pthread_attr_destroy(&attributes);
    }
    // stop_ is set first so that serve's polling loop ends. The thread is joined before net_ is
    // dropped because serve uses net_ until it returns.
    ~FakeArchive()
    {
        stop_ = true;
        if (started_)
            ::pthread_join(thread_, nullptr);
        if (net_)
            ASC_dropNetwork(&net_);
    }
    // Not copyable: the thread holds this object's address.
    FakeArchive(const FakeArchive &) = delete;
    FakeArchive &operator=(const FakeArchive &) = delete;
    bool running() const { return started_; }
    // The AE@host:port form the tool's --node option takes, on loopback.
    std::string node() const { return "FAKE@127.0.0.1:" + std::to_string(port_); }

private:
    // Polls for associations without blocking, with a 1-second timeout, so stop_ is checked about
    // once a second. Each association is served to its end before the next one is taken.
    void serve()
    {
        while (!stop_) {
            T_ASC_Association *assoc = nullptr;
            const OFCondition status =
                ASC_receiveAssociation(net_, &assoc, ASC_DEFAULTMAXPDU, nullptr, nullptr, OFFalse, DUL_NOBLOCK, 1);
            if (status.good()) {
                T_ASC_Parameters *params = assoc->params;
                for (int i = 0; i < ASC_countPresentationContexts(params); ++i) {
                    T_ASC_PresentationContext pc;
                    ASC_getPresentationContext(params, i, &pc);
                    // Every proposed context is accepted, in implicit VR little endian only and
                    // with the proposed role. So a C-GET caller that offers a storage context can
                    // receive the objects sent back.
                    ASC_acceptPresentationContext(params, pc.presentationContextID,
                                                  UID_LittleEndianImplicitTransferSyntax, pc.proposedRole);
                }
                if (ASC_acknowledgeAssociation(assoc).good())
                    answer(assoc);
                ASC_dropSCPAssociation(assoc);
            }
            // Destroyed whenever one was made, including when a receive failed but still returned
            // an association.
            if (assoc)
                ASC_destroyAssociation(&assoc);
        }
    }

    // Serves one association's requests in order. It ends on release, on abort, or on any command
    // other than C-FIND or C-GET.
    void answer(T_ASC_Association *assoc)
    {
        for (;;) {
            T_DIMSE_Message request;
            T_ASC_PresentationContextID pc = 0;
            const OFCondition status = DIMSE_receiveCommand(assoc, DIMSE_BLOCKING, 0, &pc, &request, nullptr);
            // A release request arrives as this condition; it is acknowledged, and the bad() check
            // below then ends the loop.
            if (status == DUL_PEERREQUESTEDRELEASE)
                ASC_acknowledgeRelease(assoc);
            if (status.bad())
                return; // released or aborted
            DcmDataset *keys = nullptr;
            // Only C-FIND and C-GET carry an identifier. The unique_ptr takes keys so that it is
            // freed on every path.
            if (request.CommandField == DIMSE_C_FIND_RQ || request.CommandField == DIMSE_C_GET_RQ)
                DIMSE_receiveDataSetInMemory(assoc, DIMSE_BLOCKING, 0, &pc, &keys, nullptr, nullptr);
            std::unique_ptr<DcmDataset> keysOwned(keys);
            if (request.CommandField == DIMSE_C_FIND_RQ)
                find(assoc, pc, request.msg.CFindRQ, keys);
            else if (request.CommandField == DIMSE_C_GET_RQ)
                get(assoc, pc, request.msg.CGetRQ);
            else
                return;
        }
    }

    // Sends one pending answer as raw bytes, then any extra study answers, then a final success
    // message encoded by DIMSE.
    void find(T_ASC_Association *assoc, T_ASC_PresentationContextID pc, const T_DIMSE_C_FindRQ &request,
              DcmDataset *keys)
    {
        T_DIMSE_Message response;
        // Zeroed so that every option and string not set below is empty.
        std::memset(&response, 0, sizeof response);
        response.CommandField = DIMSE_C_FIND_RSP;
        T_DIMSE_C_FindRSP &find = response.msg.CFindRSP;
        find.MessageIDBeingRespondedTo = request.MessageID;
        std::strcpy(find.AffectedSOPClassUID, request.AffectedSOPClassUID);
        find.opts = O_FIND_AFFECTEDSOPCLASSUID;
        find.DimseStatus = STATUS_Pending;
        find.DataSetType = DIMSE_DATASET_PRESENT;
        std::string comments; // flat, but longer than any answer: 300,000 bytes of comments
        if (sends_ == Sends::LargeAnswer)
            putElement(comments, 0x0010, 0x4000, std::string(300000, 'x'));
        // 20,000 levels make 640,000 bytes, beyond the tool's bound of 262,144; 8,000 make
        // 256,000, just under it.
        const int depth = sends_ == Sends::NestedAnswer ? 20000 : sends_ == Sends::DeepAnswer ? 8000 : 0;
        // The same command bytes announce every pending answer, each with the request's Message
        // ID.
        const std::string pending =
            command(request.AffectedSOPClassUID, 0x8020, 0x0120, request.MessageID, STATUS_Pending);
        // The first answer has an empty SOP Instance UID and level STUDY. LargeAnswer adds Patient
        // Comments of 300,000 bytes plus an 8-byte header.
        if (sendRaw(assoc, pc, pending, makeBytes("", depth, "STUDY", comments)).bad())
            return;
        // Studies past the first, each without a Study Instance UID (so that none is asked for its
        // series): 1001 answers in all, or exactly the 1000 a search lists.
        OFString level;
        if (keys)
            keys->findAndGetOFString(DCM_QueryRetrieveLevel, level);
        // The level is read from the request's keys, so a query that is not at STUDY level gets
        // only the first answer.
        const int more = level != "STUDY"                        ? 0
                         : sends_ == Sends::ManyAnswers         ? 1000
                         : sends_ == Sends::AnswersAtTheBound   ? 999
                                                                : 0;
        for (int i = 0; i < more; ++i) {
            std::string study;
            putElement(study, 0x0008, 0x0052, "STUDY");
            // The patient IDs MORE-1 to MORE-n keep the extra answers apart.
            putElement(study, 0x0010, 0x0020, "MORE-" + std::to_string(i + 1));
            if (sendRaw(assoc, pc, pending, study).bad())
                return; // the client has gone
        }
        // The final message reuses the zeroed response: success status and no data set.
        find.DimseStatus = STATUS_Success;
        find.DataSetType = DIMSE_DATASET_NULL;
        DIMSE_sendMessageUsingMemoryData(assoc, pc, &response, nullptr, nullptr, nullptr, nullptr);
    }

    // Sends the objects back as C-STORE sub-operations on the same association and waits for each
    // store answer. It then closes with a C-GET response that counts them.
    void get(T_ASC_Association *assoc, T_ASC_PresentationContextID pc, const T_DIMSE_C_GetRQ &request)
    {
        const T_ASC_PresentationContextID storage =
            ASC_findAcceptedPresentationContextID(assoc, UID_SecondaryCaptureImageStorage);
        // ManyObjects sends 2001 objects, one more than the 2000 a retrieval takes; OneUidTwice
        // sends two under one UID.
        const int count = sends_ == Sends::ManyObjects ? 2001 : sends_ == Sends::OneUidTwice ? 2 : 1;
        int completed = 0;
        for (int i = 0; i < count && storage != 0; ++i) {
            // In the other cases each object gets the shared root plus a dot and its 1-based
            // index.
            const std::string uid = sends_ == Sends::OneUidTwice
                                        ? "1.2.826.0.1.3680043.2.1125.77.3"
                                        : "1.2.826.0.1.3680043.2.1125.77.3." + std::to_string(i + 1);
            // The second of one UID differs, so that which one was kept can be told.
            std::string description;
            putElement(description, 0x0008, 0x103E, i == 0 ? "FIRST" : "LATER");
            const std::string object = makeBytes(uid, sends_ == Sends::NestedObject ? 20000 : 0, "", description);
            // Message IDs count up from 100, one for each sub-operation.
            const std::string store =
                command(UID_SecondaryCaptureImageStorage, 0x0001, 0x0110, unsigned(100 + i), 0, uid);
            if (sendRaw(assoc, storage, store, object).bad())
                return;
            T_DIMSE_Message answer;
            T_ASC_PresentationContextID answered = 0;
            if (DIMSE_receiveCommand(assoc, DIMSE_BLOCKING, 0, &answered, &answer, nullptr).bad())
                return;
            // Any answer other than a successful C-STORE-RSP stops further sends, and that object
            // is not counted as completed.
            if (answer.CommandField != DIMSE_C_STORE_RSP || answer.msg.CStoreRSP.DimseStatus != STATUS_Success)
                break;
            ++completed;
        }
        T_DIMSE_Message response;
        std::memset(&response, 0, sizeof response);
        response.CommandField = DIMSE_C_GET_RSP;
        T_DIMSE_C_GetRSP &done = response.msg.CGetRSP;
        done.MessageIDBeingRespondedTo = request.MessageID;
        std::strcpy(done.AffectedSOPClassUID, request.AffectedSOPClassUID);
        // Success only when every store succeeded. If the third of 2001 is refused, completed is
        // 2, failed is 1999, and the status is the warning.
        done.DimseStatus =
            completed == count ? STATUS_Success : STATUS_GET_Warning_SubOperationsCompleteOneOrMoreFailures;
        done.NumberOfCompletedSubOperations = DIC_US(completed);
        done.NumberOfFailedSubOperations = DIC_US(count - completed);
        done.DataSetType = DIMSE_DATASET_NULL;
        // The warning and remaining counts are flagged as present but stay 0 from the memset.
        done.opts = O_GET_AFFECTEDSOPCLASSUID | O_GET_NUMBEROFCOMPLETEDSUBOPERATIONS |
                    O_GET_NUMBEROFFAILEDSUBOPERATIONS | O_GET_NUMBEROFWARNINGSUBOPERATIONS |
                    O_GET_NUMBEROFREMAININGSUBOPERATIONS;
        DIMSE_sendMessageUsingMemoryData(assoc, pc, &response, nullptr, nullptr, nullptr, nullptr);
    }

    Sends sends_;
    int port_;
    T_ASC_Network *net_ = nullptr;
    pthread_t thread_{};
    bool started_ = false;
    std::atomic<bool> stop_{false};
};

// Names of the folder's entries, unsorted; here they are only checked for emptiness or for a
// single name.
std::vector<std::string> filesIn(const std::string &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Each refusal ends the tool with status 1 and the reason, never with a crash, and writes nothing.
TEST(HostileArchive, WhatCannotBeReadSafelyIsRefusedWithTheReason)
{
    SKIP_WITHOUT_OWN_NETWORK();
    const struct {
        FakeArchive::Sends sends;
        const char *command;
        std::string reason;
    } cases[] = {
        {FakeArchive::Sends::NestedAnswer, "find",
         ": the archive sent a message of more than 262144 bytes (256 KiB), the most an answer may have"},
        {FakeArchive::Sends::LargeAnswer, "find",
         ": the archive sent a message of more than 262144 bytes (256 KiB), the most an answer may have"},
        {FakeArchive::Sends::NestedObject, "get",
         ": the archive sent not a readable DICOM object (sequences nested more than 100 deep)"},
        {FakeArchive::Sends::ManyObjects, "get",
         ": the archive sent more than 2000 objects, the most one retrieval takes"},
        {FakeArchive::Sends::ManyAnswers, "find",
         ": the search matches more than 1000 series, the most one search lists; narrow it (patient ID, name or "
         "date)"},
    };
    // Each case gets its own archive on a fresh port and its own empty folder, so the no-file
    // check sees only that run.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason);
        FakeArchive archive(c.sends);
        ASSERT_TRUE(archive.running());
        TempDir dir;
        std::vector<std::string> arguments = {c.command, "--node", archive.node()};
        // get needs a study, a series and a target folder; "." is dir, the run's working folder.
        if (std::string(c.command) == "get")
            arguments.insert(arguments.end(), {"--study", "1.2.826.0.1.3680043.2.1125.77.1", "--series",
                                               "1.2.826.0.1.3680043.2.1125.77.2", "."});
        const CommandOutcome outcome = RunCommandIn(dir.path(), Pacs, arguments);
        EXPECT_EQ(outcome.status, 1) << outcome.err;
        EXPECT_NE(outcome.err.find(archive.node() + c.reason), std::string::npos) << outcome.err;
        EXPECT_TRUE(filesIn(dir.path()).empty());
    }
}

// 8,000 levels (256,000 bytes) are within what an answer may have: DCMTK parses them, on a stack that
// holds its recursion (the main thread's 8 MiB did not), and the study is listed.
TEST(HostileArchive, ADeeplyNestedAnswerWithinTheBoundIsRead)
{
    SKIP_WITHOUT_OWN_NETWORK();
    FakeArchive archive(FakeArchive::Sends::DeepAnswer);
    ASSERT_TRUE(archive.running());
    TempDir dir;
    const CommandOutcome found = RunCommandIn(dir.path(), Pacs, {"find", "--node", archive.node()});
    ASSERT_EQ(found.status, 0) << found.err;
    // Each CSV row begins with the patient ID, so a line starting HOSTILE-1, comes from the deeply
    // nested first answer.
    EXPECT_NE(found.out.find("\nHOSTILE-1,"), std::string::npos) << found.out;
}

// 1000 answers are what a search may have: the one study among them with a UID is listed.
TEST(HostileArchive, ASearchWithAsManyAnswersAsItListsIsRead)
{
    SKIP_WITHOUT_OWN_NETWORK();
    FakeArchive archive(FakeArchive::Sends::AnswersAtTheBound);
    ASSERT_TRUE(archive.running());
    TempDir dir;
    const CommandOutcome found = RunCommandIn(dir.path(), Pacs, {"find", "--node", archive.node()});
    ASSERT_EQ(found.status, 0) << found.err;
    // Of the 1000 answers only the first has a Study Instance UID, so HOSTILE-1 is the only study
    // that can give a row.
    EXPECT_NE(found.out.find("\nHOSTILE-1,"), std::string::npos) << found.out;
}

// The archive sends two objects under one SOP Instance UID, the first described FIRST and the
// second LATER.
TEST(HostileArchive, AnObjectSentTwiceUnderOneUidIsWrittenOnceAndSaidSo)
{
    SKIP_WITHOUT_OWN_NETWORK();
    FakeArchive archive(FakeArchive::Sends::OneUidTwice);
    ASSERT_TRUE(archive.running());
    TempDir dir;
    const CommandOutcome got =
        RunCommandIn(dir.path(), Pacs,
                     {"get", "--node", archive.node(), "--study", "1.2.826.0.1.3680043.2.1125.77.1", "--series",
                      "1.2.826.0.1.3680043.2.1125.77.2", "."});
    ASSERT_EQ(got.status, 0) << got.err;
    // One replacement is reported, and the written count is 1, not 2.
    EXPECT_NE(got.err.find("corvista-pacs: 1 object(s) came again under a SOP Instance UID already received; each "
                           "replaced the earlier one\n"),
              std::string::npos)
        << got.err;
    EXPECT_NE(got.err.find("corvista-pacs: 1 object(s) of series 1.2.826.0.1.3680043.2.1125.77.2 into .\n"),
              std::string::npos)
        << got.err;
    // A single file, named by the SOP Instance UID plus .dcm.
    ASSERT_EQ(filesIn(dir.path()), std::vector<std::string>{"1.2.826.0.1.3680043.2.1125.77.3.dcm"});
    DcmFileFormat file;
    ASSERT_TRUE(file.loadFile(dir.file("1.2.826.0.1.3680043.2.1125.77.3.dcm").c_str()).good());
    OFString description;
    file.getDataset()->findAndGetOFString(DCM_SeriesDescription, description);
    EXPECT_EQ(std::string(description.c_str()), "LATER") << "the later object is the one kept";
}

} // namespace

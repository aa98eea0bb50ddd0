#include "PacsClient.h"

#include "DicomBytes.h"
#include "SafeFiles.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcuid.h>
#include <dcmtk/dcmnet/dcmlayer.h>
#include <dcmtk/dcmnet/dcmtrans.h>
#include <dcmtk/dcmnet/diutil.h>
#include <dcmtk/dcmnet/scu.h>
#include <dcmtk/oflog/oflog.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <set>
#include <tuple>

namespace {

// What the archive may send us, told while it is read from the socket, before DCMTK parses a
// byte of it. DCMTK parses a message's data set by recursion into its sequences, so a hostile
// answer of 20,000 nested sequences overflowed the stack. An object of a retrieval goes to a
// file unparsed and is walked before it is parsed (Part10ToFile); everything else DCMTK parses
// itself (an association's answer, a command, a query's answer), and each of those may have at
// most MessageBytes: they nest at most MessageBytes / 16 deep (a sequence and its item take 16
// bytes), which the operation's thread has stack for (LargeStack).
constexpr long long MessageBytes = 256LL * 1024;
// The most an object of a retrieval may have: the most the import takes of one object.
constexpr long long MaxObjectBytes = 256LL * 1024 * 1024;
// The most a retrieval holds: a gated series is one object or a few dozen; a report a few.
constexpr int MaxSeriesObjects = 2000;
constexpr long long MaxSeriesBytes = 512LL * 1024 * 1024;
// DCMTK takes about 2 kB of stack per level of nesting; 16,384 levels need about 32 MiB.
constexpr std::size_t LargeStack = 256u * 1024 * 1024;

struct ReadBudget {
    long long left = MessageBytes;
    bool exceeded = false;
};

// Runs `work` on a thread of its own whose stack holds DCMTK's recursion through the deepest
// message the read budget lets through; the caller waits for it.
PacsOutcome onLargeStack(const std::function<PacsOutcome()> &work)
{
    struct Job {
        const std::function<PacsOutcome()> *work;
        PacsOutcome outcome;
    } job {&work, {}};
    pthread_attr_t attributes;
    ::pthread_attr_init(&attributes);
    ::pthread_attr_setstacksize(&attributes, LargeStack);
    pthread_t thread;
    const int error = ::pthread_create(
        &thread, &attributes,
        [](void *data) -> void * {
            Job &j = *static_cast<Job *>(data);
            try {
                j.outcome = (*j.work)();
            } catch (const std::exception &e) {
                j.outcome = {PacsStatus::Failed, std::string("out of resources: ") + e.what()};
            }
            return nullptr;
        },
        &job);
    ::pthread_attr_destroy(&attributes);
    if (error != 0)
        return {PacsStatus::Failed, std::string("cannot start the network's thread: ") + std::strerror(error)};
    ::pthread_join(thread, nullptr);
    return job.outcome;
}

// DCMTK's chain of conditions as one line of reasons, outermost first, without their codes:
// "Failed to establish association: ...: TCP Initialization Error: Connection refused".
std::string conditionText(const OFCondition &condition)
{
    OFString dumped;
    DimseCondition::dump(dumped, condition);
    std::string text, line;
    const std::string all = dumped.c_str();
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string::npos)
            end = all.size();
        line = all.substr(start, end - start);
        start = end + 1;
        // "0006:031b Failed to ..." loses its code.
        if (line.size() > 10 && line[4] == ':' && line[9] == ' ')
            line = line.substr(10);
        if (line.empty())
            continue;
        text += (text.empty() ? "" : ": ") + line;
    }
    return text.empty() ? condition.text() : text;
}

PacsOutcome failed(std::string message)
{
    return {PacsStatus::Failed, std::move(message)};
}

PacsOutcome cancelled()
{
    return {PacsStatus::Cancelled, "cancelled"};
}

bool isCancelled(const std::atomic<bool> *cancel)
{
    return cancel && cancel->load();
}

std::string stringOf(DcmItem &item, const DcmTagKey &tag)
{
    OFString value;
    if (item.findAndGetOFStringArray(tag, value).bad())
        return {};
    return value.c_str();
}

void quietDcmtk()
{
    // Every failure comes back as our reason; DCMTK's own lines on stderr would repeat it.
    static const bool quiet = [] {
        OFLog::configure(OFLogger::OFF_LOG_LEVEL);
        return true;
    }();
    (void)quiet;
}

const OFList<OFString> &uncompressed()
{
    static const OFList<OFString> list = [] {
        OFList<OFString> l;
        l.push_back(UID_LittleEndianExplicitTransferSyntax);
        l.push_back(UID_LittleEndianImplicitTransferSyntax);
        return l;
    }();
    return list;
}

// Why an association request was rejected, as the archive gave it ("Rejected Permanent,
// Service User, Calling AE Title Not Recognized"): DcmSCU keeps its parameters to itself, so a
// bare request of the same titles asks again.
std::string rejectionReason(const PacsNode &node)
{
    T_ASC_Network *net = nullptr;
    if (ASC_initializeNetwork(NET_REQUESTOR, 0, node.connectTimeoutS, &net).bad())
        return "association rejected";
    T_ASC_Parameters *params = nullptr;
    T_ASC_Association *assoc = nullptr;
    std::string reason = "association rejected";
    if (ASC_createAssociationParameters(&params, ASC_DEFAULTMAXPDU).good()) {
        ASC_setAPTitles(params, node.callingAet.c_str(), node.calledAet.c_str(), nullptr);
        const std::string peer = node.host + ":" + std::to_string(node.port);
        ASC_setPresentationAddresses(params, "localhost", peer.c_str());
        const char *syntaxes[] = {UID_LittleEndianExplicitTransferSyntax, UID_LittleEndianImplicitTransferSyntax};
        ASC_addPresentationContext(params, 1, UID_VerificationSOPClass, syntaxes, 2);
        const OFCondition status = ASC_requestAssociation(net, params, &assoc);
        if (status == DUL_ASSOCIATIONREJECTED) {
            T_ASC_RejectParameters rejection;
            ASC_getRejectParameters(params, &rejection);
            OFString printed;
            ASC_printRejectParameters(printed, &rejection);
            std::string text = printed.c_str();
            std::replace(text.begin(), text.end(), '\n', ',');
            std::string spaced;
            for (std::size_t i = 0; i < text.size(); ++i) {
                spaced += text[i];
                if (text[i] == ',' && i + 1 < text.size() && text[i + 1] != ' ')
                    spaced += ' ';
            }
            while (!spaced.empty() && (spaced.back() == ',' || spaced.back() == ' '))
                spaced.pop_back();
            reason = "association rejected (" + spaced + ")";
        } else if (status.good()) {
            ASC_releaseAssociation(assoc);
        }
        if (assoc)
            ASC_destroyAssociation(&assoc);
        else
            ASC_destroyAssociationParameters(&params);
    }
    ASC_dropNetwork(&net);
    return reason;
}

// A plain TCP connection that answers at once and gives up as soon as the cancel flag is set.
// - A query and its answer are each a command and a data set written one after the other; with
//   Nagle's algorithm on one side and delayed acknowledgements on the other every exchange
//   waits about 40 ms, so a find over 200 studies took 18 s. Small segments go out at once and
//   every read acknowledges at once.
// - Even in the middle of an object a cancel is seen: the wait for data looks at the flag every
//   100 ms, and reads then fail as a closed connection does, so that DCMTK ends the operation.
// - Reads past the budget fail the same way (the budget's owner tells why).
class CancellableConnection : public DcmTCPConnection {
public:
    CancellableConnection(DcmNativeSocketType socket, const std::atomic<bool> *cancel, ReadBudget *budget)
        : DcmTCPConnection(socket), cancel_(cancel), budget_(budget)
    {
        const int on = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    ssize_t read(void *buffer, size_t bytes) override
    {
        if (isCancelled(cancel_)) {
            errno = ECONNABORTED;
            return -1;
        }
        // Linux turns quick acknowledgement off again by itself, so it is asked for each time.
        if (budget_->left <= 0) {
            budget_->exceeded = true;
            errno = EMSGSIZE;
            return -1;
        }
        bytes = std::size_t(std::min<long long>(static_cast<long long>(bytes), budget_->left));
        const int on = 1;
        ::setsockopt(getSocket(), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
        const ssize_t got = DcmTCPConnection::read(buffer, bytes);
        if (got > 0)
            budget_->left -= got;
        return got;
    }
    OFBool networkDataAvailable(int timeout) override
    {
        if (!cancel_)
            return DcmTCPConnection::networkDataAvailable(timeout);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(std::max(timeout, 0));
        for (;;) {
            if (isCancelled(cancel_))
                return OFTrue; // the read that follows fails
            pollfd p {getSocket(), POLLIN, 0};
            const int ready = ::poll(&p, 1, 100);
            if (ready > 0)
                return OFTrue;
            if (ready < 0 && errno != EINTR)
                return OFFalse;
            if (std::chrono::steady_clock::now() >= until)
                return OFFalse;
        }
    }

private:
    const std::atomic<bool> *cancel_;
    ReadBudget *budget_;
};

// Hands DCMTK our cancellable connections. DCMTK takes a transport layer only for secure
// connections, so the association asks for one; the connection itself is plain TCP.
class CancellableLayer : public DcmTransportLayer {
public:
    CancellableLayer(const std::atomic<bool> *cancel, ReadBudget *budget) : cancel_(cancel), budget_(budget) {}
    DcmTransportConnection *createConnection(DcmNativeSocketType socket, OFBool) override
    {
        return new CancellableConnection(socket, cancel_, budget_);
    }

private:
    const std::atomic<bool> *cancel_;
    ReadBudget *budget_;
};

// A folder of our own for the object being received, removed with what is in it.
class SpoolFolder {
public:
    SpoolFolder()
    {
        const char *tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/corvista-get-XXXXXX";
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~SpoolFolder()
    {
        if (path_.empty())
            return;
        ::unlink(file().c_str());
        ::rmdir(path_.c_str());
    }
    SpoolFolder(const SpoolFolder &) = delete;
    SpoolFolder &operator=(const SpoolFolder &) = delete;
    bool ok() const { return !path_.empty(); }
    // The one file an object is received into; its name is ours, never the archive's UID.
    std::string file() const { return path_ + "/object.dcm"; }

private:
    std::string path_;
};

// DcmSCU with our progress, cancel flag and object sink.
class Scu : public DcmSCU {
public:
    Scu(const PacsNode &node, const PacsProgressFn *progress, const std::atomic<bool> *cancel)
        : node_(node), progress_(progress), cancel_(cancel)
    {
        setAETitle(node.callingAet.c_str());
        setPeerAETitle(node.calledAet.c_str());
        setPeerHostName(node.host.c_str());
        setPeerPort(Uint16(node.port));
        setConnectionTimeout(node.connectTimeoutS);
        setACSETimeout(Uint32(node.connectTimeoutS));
        setDIMSEBlockingMode(DIMSE_NONBLOCKING);
        setDIMSETimeout(Uint32(node.answerTimeoutS));
        setMaxReceivePDULength(ASC_MAXIMUMPDUSIZE / 2);
    }
    ~Scu() override
    {
        if (isConnected())
            abortAssociation();
    }

    // initNetwork and negotiateAssociation, with the reason in the node's terms.
    PacsOutcome connect()
    {
        OFCondition status = initNetwork();
        if (status.good()) {
            layer_ = std::make_unique<CancellableLayer>(cancel_, &budget_);
            status = useSecureConnection(layer_.get());
        }
        if (status.bad())
            return failed("cannot prepare the network: " + conditionText(status));
        status = negotiateAssociation();
        if (budget_.exceeded)
            return failed(oversized());
        if (status == DUL_ASSOCIATIONREJECTED)
            return failed(PacsNodeText(node_) + ": " + rejectionReason(node_));
        if (status == NET_EC_NoAcceptablePresentationContexts)
            return failed(PacsNodeText(node_) + ": the archive accepts none of the services asked for");
        if (status.bad())
            return failed("cannot connect to " + PacsNodeText(node_) + ": " + conditionText(status));
        return {};
    }

    // The sink for the objects of a C-GET, and the folder each is received into.
    const PacsObjectSink *sink = nullptr;
    const SpoolFolder *spool = nullptr;
    std::string sinkFailure;
    int received = 0, total = 0;
    long long receivedBytes = 0;
    bool stoppedByCancel = false;
    // The pending answers of the query running, and whether there were too many.
    int findAnswers = 0;
    bool tooManyAnswers = false;

    // A new message may come: the budget starts again.
    void expectMessage() { budget_ = ReadBudget {}; }
    bool overBudget() const { return budget_.exceeded; }
    const PacsNode &node() const { return node_; }
    // Why the reads stopped when the budget ran out.
    std::string oversized(bool object = false) const
    {
        return PacsNodeText(node_) + (object ? ": the archive sent an object of more than " +
                                                             std::to_string(MaxObjectBytes) +
                                                             " bytes (256 MiB), the most one object may have"
                                                       : ": the archive sent a message of more than " +
                                                             std::to_string(MessageBytes) +
                                                             " bytes (256 KiB), the most an answer may have");
    }

protected:
    // Each object arrives as it was sent into a file of ours (the storage mode is bit
    // preserving), is told to have a shape DCMTK can parse, and only then parsed.
    OFCondition handleSTORERequestFile(T_ASC_PresentationContextID *presID, const OFString &,
                                       T_DIMSE_C_StoreRQ *request) override
    {
        refusal_ = 0;
        if (!spool || !spool->ok()) {
            sinkFailure = "cannot make a temporary folder for the objects received";
            return refuse(STATUS_STORE_Refused_OutOfResources);
        }
        const std::string path = spool->file();
        budget_ = ReadBudget {MaxObjectBytes + MessageBytes, false};
        const OFCondition status = DcmSCU::handleSTORERequestFile(presID, path.c_str(), request);
        const bool overObject = budget_.exceeded;
        expectMessage();
        if (status.bad()) {
            ::unlink(path.c_str());
            if (overObject && sinkFailure.empty())
                sinkFailure = oversized(true);
            return status;
        }
        std::string bytes, reason;
        const bool read = ReadRegularFile(path, bytes, reason);
        ::unlink(path.c_str());
        if (!read) {
            sinkFailure = "the object received cannot be read back: " + reason;
            return refuse(STATUS_STORE_Refused_OutOfResources);
        }
        if (static_cast<long long>(bytes.size()) > MaxObjectBytes + 1024) {
            sinkFailure = oversized(true);
            return refuse(STATUS_STORE_Refused_OutOfResources);
        }
        DcmFileFormat file;
        if (!Part10ToFile(bytes, file, reason)) {
            sinkFailure = PacsNodeText(node_) + ": the archive sent " + reason;
            return refuse(STATUS_STORE_Error_CannotUnderstand);
        }
        bytes = std::string();
        return take(*file.getDataset());
    }

    OFCondition sendSTOREResponse(T_ASC_PresentationContextID presID, Uint16 status,
                                  const T_DIMSE_C_StoreRQ &request) override
    {
        return DcmSCU::sendSTOREResponse(presID, refusal_ ? refusal_ : status, request);
    }

    OFCondition handleFINDResponse(const T_ASC_PresentationContextID presID, QRResponse *response,
                                   OFBool &waitForNextResponse) override
    {
        expectMessage();
        const OFCondition status = DcmSCU::handleFINDResponse(presID, response, waitForNextResponse);
        // A mistaken or hostile archive may answer without end: past the most one search lists
        // nothing more is read or kept, and the association is aborted.
        if (status.good() && response && waitForNextResponse && ++findAnswers > MaxFoundSeries) {
            tooManyAnswers = true;
            waitForNextResponse = OFFalse;
        }
        return status;
    }

    OFCondition handleCGETResponse(const T_ASC_PresentationContextID presID, RetrieveResponse *response,
                                   OFBool &continueCGETSession) override
    {
        expectMessage();
        if (response && response->m_status == STATUS_Pending)
            total = std::max(total, int(response->m_numberOfCompletedSubops) + int(response->m_numberOfFailedSubops) +
                                        int(response->m_numberOfWarningSubops) +
                                        int(response->m_numberOfRemainingSubops));
        return DcmSCU::handleCGETResponse(presID, response, continueCGETSession);
    }

    void notifyRECEIVEProgress(const unsigned long byteCount) override { report(byteCount); }
    void notifySENDProgress(const unsigned long byteCount) override { report(byteCount); }

public:
    void report(unsigned long bytes)
    {
        if (progress_ && *progress_)
            (*progress_)(PacsProgress{received, total, bytes});
    }

private:
    // The answer to the object just received is `status`, and the retrieval ends.
    OFCondition refuse(Uint16 status)
    {
        refusal_ = status;
        return EC_IllegalCall;
    }

    // Hands one parsed object to the sink.
    OFCondition take(DcmDataset &object)
    {
        if (isCancelled(cancel_)) {
            stoppedByCancel = true;
            return refuse(STATUS_STORE_Refused_OutOfResources);
        }
        PacsObject arrived;
        arrived.sopInstanceUid = stringOf(object, DCM_SOPInstanceUID);
        arrived.sopClassUid = stringOf(object, DCM_SOPClassUID);
        std::string reason;
        if (!sink || !sinkFailure.empty() ||
            !DatasetToPart10(object, EXS_LittleEndianExplicit, arrived.bytes, reason)) {
            if (sinkFailure.empty())
                sinkFailure = reason;
            return refuse(STATUS_STORE_Refused_OutOfResources);
        }
        // Everything is held until the whole series has come, so the series is bounded too.
        if (received >= MaxSeriesObjects ||
            receivedBytes + static_cast<long long>(arrived.bytes.size()) > MaxSeriesBytes) {
            sinkFailure = PacsNodeText(node_) + ": the archive sent more than " +
                          (received >= MaxSeriesObjects
                               ? std::to_string(MaxSeriesObjects) + " objects"
                               : std::to_string(MaxSeriesBytes) + " bytes (512 MiB)") +
                          ", the most one retrieval takes";
            return refuse(STATUS_STORE_Refused_OutOfResources);
        }
        receivedBytes += static_cast<long long>(arrived.bytes.size());
        if (!(*sink)(std::move(arrived), reason)) {
            if (sinkFailure.empty())
                sinkFailure = reason;
            return refuse(STATUS_STORE_Refused_OutOfResources);
        }
        ++received;
        report(0);
        return EC_Normal;
    }

    PacsNode node_;
    const PacsProgressFn *progress_;
    const std::atomic<bool> *cancel_;
    ReadBudget budget_;
    Uint16 refusal_ = 0;
    std::unique_ptr<CancellableLayer> layer_; // outlives the association: the destructor aborts it first
};

std::string tooManyFound(const PacsNode &node)
{
    return PacsNodeText(node) + ": the search matches more than " + std::to_string(MaxFoundSeries) +
           " series, the most one search lists; narrow it (patient ID, name or date)";
}

std::string statusText(Uint16 status)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", unsigned(status));
    return text;
}

// One C-FIND; the data sets of its pending answers go to `answers`.
PacsOutcome runFind(Scu &scu, DcmDataset &query, std::vector<std::unique_ptr<DcmDataset>> &answers)
{
    const T_ASC_PresentationContextID pc = scu.findAnyPresentationContextID(UID_FINDStudyRootQueryRetrieveInformationModel, "");
    if (pc == 0)
        return failed("the archive does not take study-root queries (C-FIND)");
    OFList<QRResponse *> responses;
    scu.expectMessage();
    scu.findAnswers = 0;
    const OFCondition status = scu.sendFINDRequest(pc, &query, &responses);
    PacsOutcome outcome;
    for (QRResponse *response : responses) {
        if (response->m_status == STATUS_Pending || response->m_status == STATUS_FIND_Pending_WarningUnsupportedOptionalKeys) {
            if (response->m_dataset)
                answers.emplace_back(new DcmDataset(*response->m_dataset));
        } else if (response->m_status != STATUS_Success && outcome.ok()) {
            outcome = failed("the archive answered the query with status " + statusText(response->m_status));
        }
        delete response;
    }
    if (scu.overBudget())
        return failed(scu.oversized());
    if (scu.tooManyAnswers)
        return {PacsStatus::TooManyFound, tooManyFound(scu.node())};
    if (status.bad())
        return failed("the query failed: " + conditionText(status));
    return outcome;
}

class DcmtkPacsClient : public PacsClient {
public:
    PacsOutcome echo(const PacsNode &node) override
    {
        return onLargeStack([&] { return echoHere(node); });
    }
    PacsOutcome find(const PacsNode &node, const PacsQuery &query, std::vector<PacsSeries> &series,
                     const std::atomic<bool> *cancel) override
    {
        return onLargeStack([&] { return findHere(node, query, series, cancel); });
    }
    PacsOutcome getSeries(const PacsNode &node, const std::string &studyUid, const std::string &seriesUid,
                          const PacsObjectSink &sink, const PacsProgressFn &progress,
                          const std::atomic<bool> *cancel) override
    {
        return onLargeStack([&] { return getSeriesHere(node, studyUid, seriesUid, sink, progress, cancel); });
    }
    PacsOutcome store(const PacsNode &node, const std::vector<PacsObject> &objects, const PacsProgressFn &progress,
                      const std::atomic<bool> *cancel) override
    {
        return onLargeStack([&] { return storeHere(node, objects, progress, cancel); });
    }

private:
    // Each operation runs on a thread of its own (onLargeStack): progress and the sink are
    // called from there while the caller waits.
    PacsOutcome echoHere(const PacsNode &node)
    {
        quietDcmtk();
        Scu scu(node, nullptr, nullptr);
        scu.addPresentationContext(UID_VerificationSOPClass, uncompressed());
        if (PacsOutcome o = scu.connect(); !o.ok())
            return o;
        const OFCondition status = scu.sendECHORequest(0);
        if (scu.overBudget())
            return failed(scu.oversized());
        if (status.bad())
            return failed(PacsNodeText(node) + ": no answer to the echo: " + conditionText(status));
        scu.releaseAssociation();
        return {};
    }

    PacsOutcome findHere(const PacsNode &node, const PacsQuery &query, std::vector<PacsSeries> &series,
                         const std::atomic<bool> *cancel)
    {
        quietDcmtk();
        series.clear();
        Scu scu(node, nullptr, cancel);
        scu.addPresentationContext(UID_FINDStudyRootQueryRetrieveInformationModel, uncompressed());
        if (PacsOutcome o = scu.connect(); !o.ok())
            return o;

        DcmDataset studyQuery;
        studyQuery.putAndInsertString(DCM_QueryRetrieveLevel, "STUDY");
        studyQuery.putAndInsertString(DCM_SpecificCharacterSet, "ISO_IR 192");
        studyQuery.putAndInsertString(DCM_PatientID, query.patientId.c_str());
        studyQuery.putAndInsertString(DCM_PatientName, query.patientName.c_str());
        studyQuery.putAndInsertString(DCM_PatientBirthDate, "");
        studyQuery.putAndInsertString(DCM_StudyDate, query.date.c_str());
        studyQuery.putAndInsertString(DCM_StudyInstanceUID, "");
        studyQuery.putAndInsertString(DCM_AccessionNumber, "");
        std::vector<std::unique_ptr<DcmDataset>> studies;
        if (PacsOutcome o = runFind(scu, studyQuery, studies); !o.ok())
            return o;

        for (const std::unique_ptr<DcmDataset> &study : studies) {
            if (isCancelled(cancel))
                return cancelled();
            study->convertToUTF8(); // names in any character set; left as they are when it cannot
            PacsSeries base;
            base.patientId = stringOf(*study, DCM_PatientID);
            base.patientName = stringOf(*study, DCM_PatientName);
            base.birthDate = stringOf(*study, DCM_PatientBirthDate);
            base.studyDate = stringOf(*study, DCM_StudyDate);
            base.studyUid = stringOf(*study, DCM_StudyInstanceUID);
            base.accession = stringOf(*study, DCM_AccessionNumber);
            if (base.studyUid.empty())
                continue;
            DcmDataset seriesQuery;
            seriesQuery.putAndInsertString(DCM_QueryRetrieveLevel, "SERIES");
            seriesQuery.putAndInsertString(DCM_SpecificCharacterSet, "ISO_IR 192");
            seriesQuery.putAndInsertString(DCM_StudyInstanceUID, base.studyUid.c_str());
            seriesQuery.putAndInsertString(DCM_SeriesInstanceUID, "");
            seriesQuery.putAndInsertString(DCM_Modality, query.modality.c_str());
            seriesQuery.putAndInsertString(DCM_SeriesDescription, "");
            seriesQuery.putAndInsertString(DCM_NumberOfSeriesRelatedInstances, "");
            std::vector<std::unique_ptr<DcmDataset>> found;
            if (PacsOutcome o = runFind(scu, seriesQuery, found); !o.ok())
                return o;
            for (const std::unique_ptr<DcmDataset> &one : found) {
                one->convertToUTF8();
                PacsSeries row = base;
                row.seriesUid = stringOf(*one, DCM_SeriesInstanceUID);
                row.modality = stringOf(*one, DCM_Modality);
                row.seriesDescription = stringOf(*one, DCM_SeriesDescription);
                Sint32 count = -1;
                if (one->findAndGetSint32(DCM_NumberOfSeriesRelatedInstances, count).bad())
                    count = -1;
                row.instances = count;
                // An archive that ignores the modality key still lists only what was asked for.
                if (!query.modality.empty() && row.modality != query.modality)
                    continue;
                series.push_back(std::move(row));
            }
            if (series.size() > std::size_t(MaxFoundSeries)) {
                series.clear();
                return {PacsStatus::TooManyFound, tooManyFound(node)};
            }
        }
        scu.releaseAssociation();
        std::stable_sort(series.begin(), series.end(), [](const PacsSeries &a, const PacsSeries &b) {
            return std::tie(a.studyDate, a.patientId, a.studyUid, a.seriesUid) <
                   std::tie(b.studyDate, b.patientId, b.studyUid, b.seriesUid);
        });
        return {};
    }

    PacsOutcome getSeriesHere(const PacsNode &node, const std::string &studyUid, const std::string &seriesUid,
                              const PacsObjectSink &sink, const PacsProgressFn &progress,
                              const std::atomic<bool> *cancel)
    {
        quietDcmtk();
        Scu scu(node, &progress, cancel);
        scu.setStorageMode(DCMSCU_STORAGE_BIT_PRESERVING);
        const SpoolFolder spool;
        scu.spool = &spool;
        scu.addPresentationContext(UID_FINDStudyRootQueryRetrieveInformationModel, uncompressed());
        scu.addPresentationContext(UID_GETStudyRootQueryRetrieveInformationModel, uncompressed());
        // The archive sends each object back on this association, so we take the storage role
        // for every kind of object it may hold.
        std::set<std::string> storage = {UID_NuclearMedicineImageStorage, UID_EncapsulatedPDFStorage,
                                         UID_SecondaryCaptureImageStorage};
        for (int i = 0; i < numberOfDcmShortSCUStorageSOPClassUIDs; ++i)
            storage.insert(dcmShortSCUStorageSOPClassUIDs[i]);
        for (const std::string &sopClass : storage)
            scu.addPresentationContext(sopClass.c_str(), uncompressed(), ASC_SC_ROLE_SCP);
        if (PacsOutcome o = scu.connect(); !o.ok())
            return o;

        std::string study = studyUid;
        if (study.empty()) {
            DcmDataset lookup;
            lookup.putAndInsertString(DCM_QueryRetrieveLevel, "SERIES");
            lookup.putAndInsertString(DCM_SeriesInstanceUID, seriesUid.c_str());
            lookup.putAndInsertString(DCM_StudyInstanceUID, "");
            std::vector<std::unique_ptr<DcmDataset>> found;
            if (PacsOutcome o = runFind(scu, lookup, found); !o.ok())
                return o;
            if (found.empty())
                return failed(PacsNodeText(node) + ": no series " + seriesUid);
            study = stringOf(*found.front(), DCM_StudyInstanceUID);
        }
        if (isCancelled(cancel))
            return cancelled();

        const T_ASC_PresentationContextID pc = scu.findAnyPresentationContextID(UID_GETStudyRootQueryRetrieveInformationModel, "");
        if (pc == 0)
            return failed(PacsNodeText(node) + ": the archive does not take retrievals by C-GET");
        DcmDataset keys;
        keys.putAndInsertString(DCM_QueryRetrieveLevel, "SERIES");
        keys.putAndInsertString(DCM_StudyInstanceUID, study.c_str());
        keys.putAndInsertString(DCM_SeriesInstanceUID, seriesUid.c_str());
        scu.sink = &sink;
        OFList<RetrieveResponse *> responses;
        const OFCondition status = scu.sendCGETRequest(pc, &keys, &responses);
        Uint16 finalStatus = STATUS_Success;
        int failedSubops = 0;
        for (RetrieveResponse *response : responses) {
            if (response->m_status != STATUS_Pending) {
                finalStatus = response->m_status;
                failedSubops = response->m_numberOfFailedSubops;
            }
            delete response;
        }
        if (scu.stoppedByCancel || isCancelled(cancel))
            return cancelled(); // the Scu aborts the association as it goes
        if (!scu.sinkFailure.empty())
            return failed(scu.sinkFailure);
        if (scu.overBudget())
            return failed(scu.oversized());
        if (status.bad())
            return failed(PacsNodeText(node) + ": the retrieval broke off: " + conditionText(status));
        if (finalStatus != STATUS_Success && finalStatus != STATUS_GET_Warning_SubOperationsCompleteOneOrMoreFailures)
            return failed(PacsNodeText(node) + ": the archive ended the retrieval with status " + statusText(finalStatus));
        if (failedSubops > 0 || finalStatus == STATUS_GET_Warning_SubOperationsCompleteOneOrMoreFailures)
            return failed(PacsNodeText(node) + ": " + std::to_string(failedSubops) + " object(s) of the series could not be sent");
        if (scu.received == 0)
            return failed(PacsNodeText(node) + ": no object of series " + seriesUid);
        scu.releaseAssociation();
        return {};
    }

    PacsOutcome storeHere(const PacsNode &node, const std::vector<PacsObject> &objects,
                          const PacsProgressFn &progress, const std::atomic<bool> *cancel)
    {
        quietDcmtk();
        Scu scu(node, &progress, cancel);
        std::set<std::string> classes;
        for (const PacsObject &object : objects)
            classes.insert(object.sopClassUid);
        for (const std::string &sopClass : classes)
            scu.addPresentationContext(sopClass.c_str(), uncompressed());
        if (PacsOutcome o = scu.connect(); !o.ok())
            return o;
        scu.total = int(objects.size());
        for (const PacsObject &object : objects) {
            if (isCancelled(cancel))
                return cancelled();
            DcmFileFormat file;
            std::string reason;
            if (!Part10ToFile(object.bytes, file, reason))
                return failed(object.sopInstanceUid + ": " + reason);
            const T_ASC_PresentationContextID pc = scu.findAnyPresentationContextID(object.sopClassUid.c_str(), "");
            if (pc == 0)
                return failed(PacsNodeText(node) + ": the archive does not take objects of SOP class " + object.sopClassUid);
            Uint16 answer = 0;
            scu.expectMessage();
            const OFCondition status = scu.sendSTORERequest(pc, "", file.getDataset(), answer);
            if (scu.overBudget())
                return failed(scu.oversized());
            if (status.bad())
                return failed(PacsNodeText(node) + ": sending " + object.sopInstanceUid + " failed: " + conditionText(status));
            if (answer != STATUS_Success && (answer & 0xF000) != 0xB000)
                return failed(PacsNodeText(node) + ": the archive refused " + object.sopInstanceUid + " (status " +
                              statusText(answer) + ")");
            ++scu.received;
            scu.report(0);
        }
        scu.releaseAssociation();
        return {};
    }
};

} // namespace

std::unique_ptr<PacsClient> MakePacsClient()
{
    return std::make_unique<DcmtkPacsClient>();
}

void PacsObjectSet::add(PacsObject &&object)
{
    if (const auto known = byUid_.find(object.sopInstanceUid); known != byUid_.end()) {
        objects_[known->second] = std::move(object);
        ++replaced_;
        return;
    }
    byUid_.emplace(object.sopInstanceUid, objects_.size());
    objects_.push_back(std::move(object));
}

bool IsValidDateRange(const std::string &text)
{
    const auto validDate = [](const std::string &d) {
        if (d.size() != 8 || !std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        const int year = std::stoi(d.substr(0, 4)), month = std::stoi(d.substr(4, 2)), day = std::stoi(d.substr(6, 2));
        static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        if (month < 1 || month > 12 || day < 1 || day > days[month - 1])
            return false;
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return !(month == 2 && day == 29 && !leap);
    };
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos)
        return validDate(text);
    const std::string from = text.substr(0, dash), to = text.substr(dash + 1);
    return validDate(from) && validDate(to) && from <= to;
}

bool ReadPacsObject(const std::string &path, PacsObject &object, std::string &reason)
{
    // The size is told before the file is read: a 2 GB file was read whole and parsed for many
    // minutes (as millions of empty elements) before being refused. What we send, a report or a
    // gated short-axis object, is far smaller than the most the import takes.
    constexpr long long MaxBytes = 256LL * 1024 * 1024;
    const int fd = OpenRegularFile(path, reason);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool statted = ::fstat(fd, &info) == 0;
    const int error = errno;
    ::close(fd);
    if (!statted) {
        reason = std::string("read error: ") + std::strerror(error);
        return false;
    }
    if (info.st_size > MaxBytes) {
        reason = std::to_string(info.st_size) + " bytes; an object sent has at most " + std::to_string(MaxBytes) +
                 " (256 MiB)";
        return false;
    }
    std::string bytes;
    if (!ReadRegularFile(path, bytes, reason))
        return false;
    DcmFileFormat file;
    if (!Part10ToFile(bytes, file, reason))
        return false;
    DcmDataset &data = *file.getDataset();
    object.sopClassUid = stringOf(data, DCM_SOPClassUID);
    object.sopInstanceUid = stringOf(data, DCM_SOPInstanceUID);
    if (object.sopClassUid.empty() || object.sopInstanceUid.empty()) {
        reason = "no SOP Class UID or SOP Instance UID";
        return false;
    }
    object.bytes = std::move(bytes);
    return true;
}

// The PACS client: C-ECHO, C-FIND (study root, study then series level), C-GET of a series
// and C-STORE, behind an interface that takes a progress callback and a cancel flag, so that
// the window runs it on a worker thread and corvista-pacs on its main one. Only this library
// links DCMTK; nothing here knows of Qt.
#pragma once

#include "PacsNode.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct PacsQuery {
    std::string patientId;   // "" for any; DICOM wildcards * and ? allowed
    std::string patientName; // likewise
    std::string date;        // YYYYMMDD or YYYYMMDD-YYYYMMDD, "" for any
    std::string modality;    // of the series, "" for any
};

// A date criterion as the find takes it: YYYYMMDD or YYYYMMDD-YYYYMMDD, each a real date.
bool IsValidDateRange(const std::string &text);

// One series found, as the find lists it.
struct PacsSeries {
    std::string patientId, patientName, birthDate, studyDate, studyUid, accession;
    std::string seriesUid, modality, seriesDescription;
    int instances = -1; // Number of Series Related Instances; -1 when the archive did not say
};

// One object as a Part 10 file's bytes.
struct PacsObject {
    std::string sopInstanceUid;
    std::string sopClassUid;
    std::string bytes;
};

// How far an operation is: objects done of those expected (total 0 while unknown), and the
// bytes of the object being received or sent.
struct PacsProgress {
    int done = 0;
    int total = 0;
    unsigned long bytes = 0;
};
using PacsProgressFn = std::function<void(const PacsProgress &)>;

// TooManyFound: a search matched more series than it lists (MaxFoundSeries); nothing is listed.
enum class PacsStatus { Ok, Failed, Cancelled, TooManyFound };

struct PacsOutcome {
    PacsStatus status = PacsStatus::Ok;
    std::string message; // the reason when not Ok
    bool ok() const { return status == PacsStatus::Ok; }
};

// Receives each object of a retrieval as it arrives; false (with a reason) ends the retrieval
// as failed.
using PacsObjectSink = std::function<bool(PacsObject &&object, std::string &reason)>;

// The objects of one retrieval, one per SOP Instance UID: an object the archive sends again
// under a UID already received replaces the earlier one in its place and is counted once, so
// that corvista-pacs writes and the window opens the same object.
class PacsObjectSet {
public:
    void add(PacsObject &&object);
    std::vector<PacsObject> &objects() { return objects_; }
    // How many objects came again under a UID already received.
    int replaced() const { return replaced_; }

private:
    std::vector<PacsObject> objects_;
    std::map<std::string, std::size_t> byUid_;
    int replaced_ = 0;
};

// The most series one search lists, and the most answers the archive may give to one query of
// it: a search that matches more is refused, with the reason, rather than held without end.
constexpr int MaxFoundSeries = 1000;

class PacsClient {
public:
    virtual ~PacsClient() = default;
    virtual PacsOutcome echo(const PacsNode &node) = 0;
    virtual PacsOutcome find(const PacsNode &node, const PacsQuery &query, std::vector<PacsSeries> &series,
                             const std::atomic<bool> *cancel = nullptr) = 0;
    // Every object of the series `seriesUid` (of the study `studyUid`; "" to look the study up
    // first) handed to `sink`, with progress after each object and while one is received.
    virtual PacsOutcome getSeries(const PacsNode &node, const std::string &studyUid, const std::string &seriesUid,
                                  const PacsObjectSink &sink, const PacsProgressFn &progress = {},
                                  const std::atomic<bool> *cancel = nullptr) = 0;
    // Sends every object; stops at the first the archive refuses.
    virtual PacsOutcome store(const PacsNode &node, const std::vector<PacsObject> &objects,
                              const PacsProgressFn &progress = {}, const std::atomic<bool> *cancel = nullptr) = 0;
};

// The client on DCMTK's DcmSCU.
std::unique_ptr<PacsClient> MakePacsClient();

// Reads a Part 10 file (or a bare data set) into a PacsObject, its UIDs filled in. False with
// the reason when it is not a DICOM object with a SOP Class and SOP Instance UID.
bool ReadPacsObject(const std::string &path, PacsObject &object, std::string &reason);

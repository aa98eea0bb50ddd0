// The archive: a find over 200 studies and the retrieval of one 16-gate series (16 gates x 16
// slices of 64 x 64, 2 MB) from an Orthanc on loopback, through the client the window and
// corvista-pacs use; and the window's opening of a retrieved object, which must cost no more
// than File > DICOM once the transfer is done. The archive benchmarks need a running Orthanc
// named by CORVISTA_BENCH_PACS_NODE (AET@HOST:PORT); bench/pacs-archive.sh starts one in a
// network of its own and runs them. They fill the archive on first use.
#include "BenchApplication.h"
#include "BenchSupport.h"
#include "DicomBytes.h"
#include "PacsClient.h"
#include "Phantom.h"
#include "SDIMain.h"

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcuid.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

constexpr int Studies = 200;

// A gated NM object: `size` x `size` frames of the phantom's counts (sampled), 16 gates x 16 slices.
std::string gatedObject(int index, int size, std::string &studyUid, std::string &seriesUid)
{
    char uid[100];
    studyUid = dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT);
    seriesUid = dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT);
    static const std::vector<int16_t> pixels = MakePhantomPixels(PhantomOptions{});
    DcmDataset d;
    const std::string patient = "BENCH-" + std::to_string(1000 + index);
    d.putAndInsertString(DCM_SOPClassUID, UID_NuclearMedicineImageStorage);
    d.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT));
    d.putAndInsertString(DCM_StudyInstanceUID, studyUid.c_str());
    d.putAndInsertString(DCM_SeriesInstanceUID, seriesUid.c_str());
    d.putAndInsertString(DCM_PatientID, patient.c_str());
    d.putAndInsertString(DCM_PatientName, ("BENCH^" + std::to_string(index)).c_str());
    d.putAndInsertString(DCM_StudyDate, "20240315");
    d.putAndInsertString(DCM_Modality, "NM");
    d.putAndInsertString(DCM_SeriesDescription, "GATED SA");
    d.putAndInsertString(DCM_ImageType, "ORIGINAL\\PRIMARY\\RECON GATED TOMO\\EMISSION");
    std::vector<Uint16> slot, slice, rr;
    for (int g = 1; g <= 16; ++g)
        for (int s = 1; s <= 16; ++s) {
            rr.push_back(1);
            slot.push_back(Uint16(g));
            slice.push_back(Uint16(s));
        }
    d.putAndInsertString(DCM_NumberOfFrames, "256");
    d.putAndInsertTagKey(DCM_FrameIncrementPointer, DCM_RRIntervalVector);
    DcmElement *pointer = nullptr;
    if (d.findAndGetElement(DCM_FrameIncrementPointer, pointer).good()) {
        pointer->putTagVal(DCM_TimeSlotVector, 1);
        pointer->putTagVal(DCM_SliceVector, 2);
    }
    d.putAndInsertUint16Array(DCM_RRIntervalVector, rr.data(), rr.size());
    d.putAndInsertUint16Array(DCM_TimeSlotVector, slot.data(), slot.size());
    d.putAndInsertUint16Array(DCM_SliceVector, slice.data(), slice.size());
    d.putAndInsertUint16(DCM_NumberOfTimeSlots, 16);
    d.putAndInsertUint16(DCM_NumberOfSlices, 16);
    d.putAndInsertUint16(DCM_SamplesPerPixel, 1);
    d.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
    d.putAndInsertUint16(DCM_Rows, Uint16(size));
    d.putAndInsertUint16(DCM_Columns, Uint16(size));
    d.putAndInsertUint16(DCM_BitsAllocated, 16);
    d.putAndInsertUint16(DCM_BitsStored, 16);
    d.putAndInsertUint16(DCM_HighBit, 15);
    d.putAndInsertUint16(DCM_PixelRepresentation, 1);
    const int step = 64 / size;
    std::vector<Uint16> words;
    for (int f = 0; f < 256; ++f)
        for (int r = 0; r < size; ++r)
            for (int c = 0; c < size; ++c)
                words.push_back(Uint16(pixels[std::size_t(f) * 4096 + std::size_t(r * step) * 64 + std::size_t(c * step)]));
    d.putAndInsertUint16Array(DCM_PixelData, words.data(), words.size());
    std::string bytes, reason;
    DatasetToPart10(d, EXS_LittleEndianExplicit, bytes, reason);
    return bytes;
}

struct Archive {
    PacsNode node;
    std::string studyUid, seriesUid; // the 2 MB series
    std::string failure;
};

// The archive named by CORVISTA_BENCH_PACS_NODE, filled once: 199 small studies and one with
// the 2 MB gated series.
const Archive &archive()
{
    static const Archive a = [] {
        Archive made;
        const char *text = std::getenv("CORVISTA_BENCH_PACS_NODE");
        if (!text || !ParsePacsNode(text, made.node, made.failure)) {
            made.failure = "set CORVISTA_BENCH_PACS_NODE=AET@HOST:PORT (bench/pacs-archive.sh does)";
            return made;
        }
        const std::unique_ptr<PacsClient> client = MakePacsClient();
        std::vector<PacsSeries> found;
        if (PacsOutcome o = client->find(made.node, {}, found); !o.ok()) {
            made.failure = o.message;
            return made;
        }
        std::vector<PacsObject> objects;
        std::string study, series;
        for (int i = int(found.size()); i < Studies; ++i) {
            PacsObject object;
            object.sopClassUid = UID_NuclearMedicineImageStorage;
            object.bytes = gatedObject(i, i == Studies - 1 ? 64 : 4, study, series);
            objects.push_back(std::move(object));
        }
        if (PacsOutcome o = client->store(made.node, objects); !o.ok())
            made.failure = o.message;
        // The one series of 2 MB, whether stored now or by an earlier run.
        if (client->find(made.node, {}, found).ok())
            for (const PacsSeries &s : found)
                if (s.patientId == "BENCH-" + std::to_string(1000 + Studies - 1)) {
                    made.studyUid = s.studyUid;
                    made.seriesUid = s.seriesUid;
                }
        return made;
    }();
    return a;
}

void BM_PacsFind(benchmark::State &state)
{
    const Archive &a = archive();
    if (!a.failure.empty()) {
        state.SkipWithError(a.failure.c_str());
        return;
    }
    const std::unique_ptr<PacsClient> client = MakePacsClient();
    std::vector<PacsSeries> found;
    for (auto _ : state) {
        if (!client->find(a.node, {}, found).ok() || found.size() < std::size_t(Studies))
            state.SkipWithError("the find failed or found too few series");
    }
    state.counters["series"] = double(found.size());
}
BENCHMARK(BM_PacsFind)->Unit(benchmark::kMillisecond);

void BM_PacsGetSeries(benchmark::State &state)
{
    const Archive &a = archive();
    if (!a.failure.empty() || a.seriesUid.empty()) {
        state.SkipWithError(a.failure.empty() ? "the 2 MB series is not in the archive" : a.failure.c_str());
        return;
    }
    const std::unique_ptr<PacsClient> client = MakePacsClient();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        const PacsObjectSink sink = [&](PacsObject &&object, std::string &) {
            bytes += object.bytes.size();
            return true;
        };
        if (!client->getSeries(a.node, a.studyUid, a.seriesUid, sink).ok())
            state.SkipWithError("the retrieval failed");
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_PacsGetSeries)->Unit(benchmark::kMillisecond);

// Opening a retrieved object in the window (offscreen), from memory: what follows the transfer.
// BM_OpenDicom opens the same object from its file.
void BM_OpenDicomObject(benchmark::State &state)
{
    BenchApplication();
    ProgramWindows windows;
    windows.main->show();
    QApplication::processEvents();
    std::ifstream in(BenchDicomObjectPath(), std::ios::binary);
    const std::string object{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (auto _ : state) {
        if (!windows.main->OpenDicomObject(object, QStringLiteral("ORTHANC: BENCH")))
            state.SkipWithError("the DICOM object did not open");
    }
}
BENCHMARK(BM_OpenDicomObject)->Unit(benchmark::kMillisecond);

} // namespace

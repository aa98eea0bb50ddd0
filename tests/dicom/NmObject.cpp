/*
 * Builds a DICOM NM file from an NmObject with DCMTK and saves it, stopping the current test at
 * any DCMTK step that must succeed and does not. Header strings go in first, and optional ones
 * only when non-empty. Next, each frame gets 1-based R-R interval, time slot and slice indices,
 * which feed both the frame-locating vectors and the pixel callback. Pixels are then filled frame
 * by frame, compressed when the transfer syntax is encapsulated, and the file is saved.
 */
#include "NmObject.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcrleerg.h>
#include <dcmtk/dcmdata/dcuid.h>
#include <dcmtk/dcmdata/dcxfer.h>
#include <dcmtk/dcmjpeg/djencode.h>
#include <dcmtk/dcmjpls/djencode.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The encoders the tests compress with, registered once for the test program.
struct EncoderRegistration {
    // Registers the RLE, JPEG and JPEG-LS encoders so that chooseRepresentation can compress to
    // those transfer syntaxes.
    EncoderRegistration()
    {
        DcmRLEEncoderRegistration::registerCodecs();
        DJEncoderRegistration::registerCodecs();
        DJLSEncoderRegistration::registerCodecs();
    }
    ~EncoderRegistration()
    {
        DJLSEncoderRegistration::cleanup();
        DJEncoderRegistration::cleanup();
        DcmRLEEncoderRegistration::cleanup();
    }
};

} // namespace

void WriteNmObject(const std::string &path, const NmObject &o)
{
    // Being a function-local static, the encoders are registered on the first write and cleaned up
    // at program exit.
    static EncoderRegistration encoders;
    DcmFileFormat file;
    DcmDataset &d = *file.getDataset();
    char uid[100];
    // ASSERT_TRUE returns from this void function on failure, so no later element is written.
    ASSERT_TRUE(d.putAndInsertString(DCM_SOPClassUID, o.sopClass.c_str()).good());
    ASSERT_TRUE(d.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid)).good());
    d.putAndInsertString(DCM_Modality, o.modality.c_str());
    d.putAndInsertString(DCM_ImageType, o.imageType.c_str());
    d.putAndInsertString(DCM_PatientID, o.patientId.c_str());
    d.putAndInsertString(DCM_PatientName, o.patientName.c_str());
    if (!o.characterSet.empty())
        d.putAndInsertString(DCM_SpecificCharacterSet, o.characterSet.c_str());
    if (!o.pixelSpacing.empty())
        d.putAndInsertString(DCM_PixelSpacing, o.pixelSpacing.c_str());
    if (!o.nominalInterval.empty())
        d.putAndInsertString(DCM_NominalInterval, o.nominalInterval.c_str());
    if (!o.heartRate.empty())
        d.putAndInsertString(DCM_HeartRate, o.heartRate.c_str());
    if (!o.sliceDirection.empty())
        d.putAndInsertString(DCM_SliceProgressionDirection, o.sliceDirection.c_str());

    const int frames = o.rrIntervals * o.gates * o.slices;
    std::vector<Uint16> rr, slot, slice;
    // Example with one R-R interval, 2 gates and 3 slices, gate by gate: (slot, slice) runs (1,1),
    // (1,2), (1,3), (2,1), and so on; with slicesSlowest it runs (1,1), (2,1), (1,2), and so on.
    for (int r = 1; r <= o.rrIntervals; ++r)
        for (int outer = 1; outer <= (o.slicesSlowest ? o.slices : o.gates); ++outer)
            for (int inner = 1; inner <= (o.slicesSlowest ? o.gates : o.slices); ++inner) {
                rr.push_back(Uint16(r));
                slot.push_back(Uint16(o.slicesSlowest ? inner : outer));
                slice.push_back(Uint16(o.slicesSlowest ? outer : inner));
            }
    // The claimed count may differ from the frames the pixel data actually holds.
    d.putAndInsertString(DCM_NumberOfFrames, std::to_string(o.numberOfFrames.value_or(frames)).c_str());
    // Only the file's Slice Vector gets the edit; the pixel callback below still receives the
    // unedited slice indices.
    std::vector<Uint16> sliceVector = slice;
    if (o.editSliceVector)
        o.editSliceVector(sliceVector);
    if (!o.withFrameIncrementPointer) {
        // frames in stored order, nothing to locate them by
    } else if (o.ungatedVectors) {
        d.putAndInsertTagKey(DCM_FrameIncrementPointer, DCM_SliceVector);
        d.putAndInsertUint16Array(DCM_SliceVector, sliceVector.data(), sliceVector.size());
    } else {
        d.putAndInsertTagKey(DCM_FrameIncrementPointer, DCM_RRIntervalVector);
        DcmElement *pointer = nullptr;
        ASSERT_TRUE(d.findAndGetElement(DCM_FrameIncrementPointer, pointer).good());
        // This extends the pointer to three tags in order: R-R interval, time slot and slice. The
        // time slot tag is named even when its vector is left out.
        pointer->putTagVal(DCM_TimeSlotVector, 1);
        pointer->putTagVal(DCM_SliceVector, 2);
        d.putAndInsertUint16Array(DCM_RRIntervalVector, rr.data(), rr.size());
        d.putAndInsertUint16(DCM_NumberOfRRIntervals, Uint16(o.rrIntervals));
        if (o.withTimeSlotVector)
            d.putAndInsertUint16Array(DCM_TimeSlotVector, slot.data(), slot.size());
        d.putAndInsertUint16(DCM_NumberOfTimeSlots, Uint16(o.gates));
        d.putAndInsertUint16Array(DCM_SliceVector, sliceVector.data(), sliceVector.size());
    }
    d.putAndInsertUint16(DCM_NumberOfSlices, Uint16(o.numberOfSlices.value_or(o.slices)));

    d.putAndInsertUint16(DCM_SamplesPerPixel, 1);
    d.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
    d.putAndInsertUint16(DCM_Rows, Uint16(o.rows));
    d.putAndInsertUint16(DCM_Columns, Uint16(o.columns));
    d.putAndInsertUint16(DCM_BitsAllocated, Uint16(o.bitsAllocated));
    // Bits Stored equals Bits Allocated, so every bit of the word is pixel value.
    d.putAndInsertUint16(DCM_BitsStored, Uint16(o.bitsAllocated));
    d.putAndInsertUint16(DCM_HighBit, Uint16(o.bitsAllocated - 1));
    d.putAndInsertUint16(DCM_PixelRepresentation, o.isSigned ? 1 : 0);

    const std::size_t planeValues = std::size_t(o.rows) * std::size_t(o.columns);
    // Frames are laid out one after another, each stored row by row.
    std::vector<Uint16> words(std::size_t(frames) * planeValues);
    for (int f = 0; f < frames; ++f)
        for (int row = 0; row < o.rows; ++row)
            for (int column = 0; column < o.columns; ++column)
                words[std::size_t(f) * planeValues + std::size_t(row) * std::size_t(o.columns) + std::size_t(column)] =
                    Uint16(o.pixel(rr[std::size_t(f)], slot[std::size_t(f)], slice[std::size_t(f)], column, row));
    if (o.bitsAllocated == 8) {
        // Each value keeps only its low 8 bits, so a callback result of 300 is stored as 44.
        std::vector<Uint8> bytes(words.begin(), words.end());
        ASSERT_TRUE(d.putAndInsertUint8Array(DCM_PixelData, bytes.data(), bytes.size()).good());
    } else {
        ASSERT_TRUE(d.putAndInsertUint16Array(DCM_PixelData, words.data(), words.size()).good());
    }

    const E_TransferSyntax xfer = DcmXfer(o.transferSyntax.c_str()).getXfer();
    ASSERT_NE(xfer, EXS_Unknown) << o.transferSyntax;
    // Native syntaxes are saved as they are; encapsulated ones must first be compressed by a
    // registered encoder.
    if (DcmXfer(xfer).isEncapsulated()) {
        const OFCondition encoded = d.chooseRepresentation(xfer, nullptr);
        ASSERT_TRUE(encoded.good() && d.canWriteXfer(xfer)) << "cannot encode " << o.transferSyntax;
    }
    const OFCondition saved = file.saveFile(path.c_str(), xfer);
    ASSERT_TRUE(saved.good()) << path << ": " << saved.text();
}

/*
 * Builds a DICOM Encapsulated PDF object around a report's bytes and turns it into Part 10 bytes
 * or a file. MakeEncapsulatedPdf fills a DCMTK data set. When the study came from DICOM, the
 * patient and study are copied from the source's DicomOrigin. Otherwise they come from the
 * header's ASCII-filtered ID and name, with a new study. Every call makes new series and instance
 * UIDs. SaveEncapsulatedPdf writes the result to a path, and ReportDocument gathers the inputs
 * from a study and its source.
 */
#include "EncapsulatedPdf.h"

#include "DicomBytes.h"
#include "SafeFiles.h"

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcuid.h>

#include <cstring>
#include <vector>

namespace {

// Stops at the first NUL, turns each byte outside 0x20..0x7E into "?", and drops trailing spaces:
// "AB\x81 " gives "AB?".
std::string asciiOnly(const std::string &value)
{
    std::string text;
    for (char c : value) {
        if (c == '\0')
            break;
        text += (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) ? '?' : c;
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string newUid(const char *root)
{
    // A UID has at most 64 characters, so 100 bytes hold it with its NUL. The returned pointer is
    // this buffer, and it is copied into the string before the buffer goes out of scope.
    char uid[100];
    return dcmGenerateUniqueIdentifier(uid, root);
}

} // namespace

bool MakeEncapsulatedPdf(const EncapsulatedPdfInputs &inputs, std::string &bytes, std::string &reason,
                         std::string *sopInstanceUid)
{
    if (inputs.pdf.empty()) {
        reason = "no PDF to encapsulate";
        return false;
    }
    // Room for YYYYMMDD and HHMMSS with their NULs, taken from the creation time in UTC.
    char date[9] = "", time[7] = "";
    std::tm utc {};
    gmtime_r(&inputs.made, &utc);
    std::strftime(date, sizeof date, "%Y%m%d", &utc);
    std::strftime(time, sizeof time, "%H%M%S", &utc);

    DcmDataset d;
    bool ok = true;
    // Once a put fails, ok stays false and the && skips every later insertion; the failure is
    // reported once, after all of them.
    const auto put = [&](const DcmTagKey &tag, const std::string &value) {
        ok = ok && d.putAndInsertString(tag, value.c_str()).good();
    };
    if (inputs.fromDicom) {
        // Left out when empty, so the default repertoire applies; otherwise the names keep the
        // character set they were stored in.
        if (!inputs.origin.characterSet.empty())
            put(DCM_SpecificCharacterSet, inputs.origin.characterSet);
        put(DCM_PatientID, inputs.origin.patientId);
        put(DCM_PatientName, inputs.origin.patientName);
        put(DCM_PatientBirthDate, inputs.origin.birthDate);
        // A source object without a Study Instance UID still gets a study of its own.
        put(DCM_StudyInstanceUID, inputs.origin.studyUid.empty() ? newUid(SITE_STUDY_UID_ROOT) : inputs.origin.studyUid);
        put(DCM_AccessionNumber, inputs.origin.accession);
        put(DCM_StudyDate, inputs.origin.studyDate);
    } else {
        // Frame files get a new study each time, dated with the content date, with the birth date
        // and accession number left empty.
        put(DCM_PatientID, asciiOnly(inputs.headerPatientId));
        put(DCM_PatientName, asciiOnly(inputs.headerPatientName));
        put(DCM_PatientBirthDate, "");
        put(DCM_StudyInstanceUID, newUid(SITE_STUDY_UID_ROOT));
        put(DCM_AccessionNumber, "");
        put(DCM_StudyDate, date);
    }
    put(DCM_SOPClassUID, UID_EncapsulatedPDFStorage);
    // Generated once, so the caller's copy and the stored value are the same UID.
    const std::string instance = newUid(SITE_INSTANCE_UID_ROOT);
    if (sopInstanceUid)
        *sopInstanceUid = instance;
    put(DCM_SOPInstanceUID, instance);
    // Empty values for attributes that must be present but are not known here.
    put(DCM_PatientSex, "");
    put(DCM_StudyTime, "");
    put(DCM_ReferringPhysicianName, "");
    put(DCM_StudyID, "");
    put(DCM_Modality, "DOC");
    put(DCM_SeriesInstanceUID, newUid(SITE_SERIES_UID_ROOT));
    put(DCM_SeriesNumber, "9001");
    put(DCM_SeriesDescription, inputs.documentTitle);
    put(DCM_ConversionType, "WSD");
    put(DCM_Manufacturer, "Corvista");
    put(DCM_ManufacturerModelName, "Corvista");
    put(DCM_SoftwareVersions, inputs.softwareVersion);
    put(DCM_InstanceNumber, "1");
    put(DCM_ContentDate, date);
    put(DCM_ContentTime, time);
    put(DCM_AcquisitionDateTime, std::string(date) + time);
    put(DCM_BurnedInAnnotation, "YES");
    put(DCM_DocumentTitle, inputs.documentTitle);
    put(DCM_MIMETypeOfEncapsulatedDocument, "application/pdf");
    // Present but empty.
    ok = ok && d.insertEmptyElement(DCM_ConceptNameCodeSequence).good();
    // OB values have an even length: an odd PDF gets one zero byte, and the length element
    // keeps the true one.
    std::vector<Uint8> document(inputs.pdf.begin(), inputs.pdf.end());
    if (document.size() % 2 != 0)
        document.push_back(0);
    ok = ok && d.putAndInsertUint8Array(DCM_EncapsulatedDocument, document.data(), document.size()).good();
    // Example: a 1001-byte PDF is stored as 1002 bytes, with a length of 1001 here.
    ok = ok && d.putAndInsertUint32(DCM_EncapsulatedDocumentLength, Uint32(inputs.pdf.size())).good();
    if (!ok) {
        reason = "cannot put the report's values into the DICOM object";
        return false;
    }
    // Written as explicit VR little endian; on failure, DatasetToPart10 sets the reason.
    return DatasetToPart10(d, EXS_LittleEndianExplicit, bytes, reason);
}

bool SaveEncapsulatedPdf(const std::string &path, const EncapsulatedPdfInputs &inputs, std::string &error)
{
    std::string bytes, reason;
    if (!MakeEncapsulatedPdf(inputs, bytes, reason)) {
        // The reason is prefixed with the path; no file is touched when the object cannot be made.
        error = path + ": " + reason;
        return false;
    }
    return SaveFileReplacing(path, bytes, error);
}

EncapsulatedPdfInputs ReportDocument(const std::string &pdf, const StudySource &source, const Study &study,
                                     std::time_t made, const std::string &softwareVersion)
{
    EncapsulatedPdfInputs inputs;
    inputs.pdf = pdf;
    // origin is copied whatever the source, but MakeEncapsulatedPdf reads it only when fromDicom
    // is set.
    inputs.fromDicom = source.dicom;
    inputs.origin = source.origin;
    // strnlen is bounded by the array: a field that fills its array with no NUL is taken whole,
    // otherwise it is taken up to its first NUL. asciiOnly filters it later.
    inputs.headerPatientId.assign(study.PatientId, strnlen(study.PatientId, sizeof study.PatientId));
    inputs.headerPatientName.assign(study.PatientName, strnlen(study.PatientName, sizeof study.PatientName));
    inputs.documentTitle = ReportDocumentTitle;
    inputs.softwareVersion = softwareVersion;
    inputs.made = made;
    return inputs;
}

// The report as a DICOM Encapsulated PDF (SOP class 1.2.840.10008.5.1.4.1.1.104.1), to be
// filed into the patient's study in the archive: the source study's patient and study when the
// study came from DICOM, a new series of its own, the document title and the program as its
// creator. Plain C++ on DCMTK.
#pragma once

#include "DicomImport.h"
#include "StudyInput.h"

#include <ctime>
#include <string>

struct EncapsulatedPdfInputs {
    std::string pdf;   // the PDF file's bytes
    bool fromDicom = false;
    DicomOrigin origin; // fromDicom: the source object's patient and study, copied as stored
    // Frame files: the header's patient ID and name (the window's bytes; anything outside
    // printable ASCII becomes "?") and a new study.
    std::string headerPatientId, headerPatientName;
    std::string documentTitle;
    std::string softwareVersion;
    std::time_t made = 0; // the content date and time, in UTC
};

// The object as a Part 10 file's bytes. False with the reason when it cannot be made.
// `sopInstanceUid`, when given, receives the new object's SOP Instance UID.
bool MakeEncapsulatedPdf(const EncapsulatedPdfInputs &inputs, std::string &bytes, std::string &reason,
                         std::string *sopInstanceUid = nullptr);

// MakeEncapsulatedPdf written to `path` whole or not at all (a temporary file beside it,
// renamed over it). False with "PATH: reason" otherwise; an existing file is then untouched.
bool SaveEncapsulatedPdf(const std::string &path, const EncapsulatedPdfInputs &inputs, std::string &error);

// The title every report filed into the archive carries, in English whatever the report's
// language (the archive's lists show it beside other programs' documents): the single study's
// and the stress and rest pair's.
constexpr const char *ReportDocumentTitle = "Corvista regional function report";
constexpr const char *PairReportDocumentTitle = "Corvista stress and rest perfusion report";

// The inputs for the report of `study` opened from `source`: its DICOM patient and study, or
// the header's patient ID and name and a new study for frame files.
EncapsulatedPdfInputs ReportDocument(const std::string &pdf, const StudySource &source, const Study &study,
                                     std::time_t made, const std::string &softwareVersion);

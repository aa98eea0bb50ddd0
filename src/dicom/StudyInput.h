// The one way the tools open a study: a frame file NAME.d01 .. NAME.d16 through the study
// reader, anything else as a camera's DICOM object through the import (in memory, as the
// window's File > DICOM does), so that corvista-pacs get's output feeds every tool directly.
#pragma once

#include "DicomImport.h"
#include "StudyReader.h"

#include <string>
#include <vector>

// Where an opened study came from.
struct StudySource {
    bool dicom = false;
    std::string summary; // the import's line for a DICOM object; "" for frame files
    DicomOrigin origin;  // a DICOM object's patient and study; empty for frame files
};

// Whether `path` names a frame file NAME.d01 .. NAME.d16 (either case of the d).
bool IsFrameFilePath(const std::string &path);

// Opens the study `path` names into `study`. On failure the study is as it was and the
// message is "PATH: reason". An 8-gate DICOM export is refused here: the tools take the
// import's automatic choices only.
LoadResult OpenStudyPath(const std::string &path, Study &study, StudySource *source = nullptr);

// The files of the study `path` names that exist now (the set's frame files, or the one DICOM
// object), so that a tool can refuse to write over its own input.
std::vector<FileIdentity> StudyPathIdentities(const std::string &path);

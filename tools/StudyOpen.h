// The tools that analyse a study take a frame file (STUDY.d01) or a DICOM object alike,
// through the DICOM library's one opener.
#pragma once

#include "StudyInput.h"

#include <cstdio>
#include <string>

// Opens the study `path` names; false, with the reason on standard error, when it cannot.
inline bool OpenStudyForTool(const char *tool, const std::string &path, Study &study, StudySource *source = nullptr)
{
    const LoadResult load = OpenStudyPath(path, study, source);
    if (!load.ok)
        std::fprintf(stderr, "%s: %s\n", tool, load.message.c_str());
    return load.ok;
}

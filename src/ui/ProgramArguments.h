// The program's command line: nothing, or the study to open (a frame file NAME.d01 or a DICOM
// object), as the desktop entry passes it, and after it, optionally, its rest study.
#pragma once

#include "Language.h"

#include <QString>
#include <QStringList>

struct ProgramArguments {
    enum class Action { Start, Help, Wrong } action = Action::Start;
    QString path;  // the study to open at start; empty: start as always, with no study
    int pathIndex = -1; // the path's place in the arguments read, so that its bytes can be taken
    QString restPath;   // the rest study beside it; empty: none
    int restPathIndex = -1;
    QString error; // for Wrong
    Language language = Language::Japanese; // --lang ja|en
};

// `arguments` without the program's name and without the options Qt has taken.
ProgramArguments ReadProgramArguments(const QStringList &arguments);

extern const char *const ProgramUsage;

// The texts of the window's message boxes, each written once, in the language in force: the
// same refusal reads the same whichever command gave it.
#pragma once

#include <QString>

namespace messages {

// The title of every message box of the program.
QString Title();
// A study (a set of frame files or a DICOM object) that could not be opened; `detail` names
// the file and the reason.
QString StudyNotRead(const QString &detail);
// A results file or a report that could not be written; `detail` as the writer gives it.
QString ResultsNotSaved(const QString &detail);
QString ReportNotSaved(const QString &detail);
// A DICOM export of 8 gates: interpolate a phase between each two?
QString InterpolateEightGates();

} // namespace messages

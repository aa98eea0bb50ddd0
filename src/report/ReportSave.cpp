// Saving a report as the results file is saved: the whole PDF is made in memory first, then
// written beside the target and renamed over it, so a failure never leaves half a file.
#include "Report.h"

#include "SafeFiles.h"

#include <cctype>

namespace report {

bool SaveReport(const std::string &path, const ReportInputs &inputs, ProfileResults &scratch, std::string &error)
{
    error.clear();
    if (path.empty()) {
        error = "the report has no name";
        return false;
    }
    QByteArray pdf;
    if (!WriteReport(inputs, scratch, pdf, error)) {
        error = path + ": " + error;
        return false;
    }
    return SaveFileReplacing(path, pdf.toStdString(), error);
}

std::string ReportFileName(const std::string &studyPath)
{
    const auto slash = studyPath.find_last_of('/');
    std::string name = slash == std::string::npos ? studyPath : studyPath.substr(slash + 1);
    // NAME.d01 .. NAME.d16 are one study: the report is NAME.pdf whichever file was given.
    const std::size_t n = name.size();
    if (n >= 4 && name[n - 4] == '.' && name[n - 3] == 'd' && std::isdigit((unsigned char)name[n - 2]) &&
        std::isdigit((unsigned char)name[n - 1]))
        name.resize(n - 4);
    else if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.resize(dot);
    if (name.empty())
        name = "study";
    return name + ".pdf";
}

} // namespace report

// Saving the results file without ever leaving half a file: the text is formatted in memory
// and handed to the one careful writer of the program's files.
#include "ResultsFile.h"
#include "SafeFiles.h"

#include <string>

bool SaveResultsFile(const std::string &path, const GatedVolume &volume, const ResultsFileSettings &settings,
                     ProfileResults &results, std::string &error)
{
    error.clear();
    if (path.empty()) {
        error = "the results file has no name";
        return false;
    }
    if (const std::string bad = CheckResultsFileSettings(settings); !bad.empty()) {
        error = path + ": " + bad;
        return false;
    }
    std::string text;
    FormatResultsFile(text, volume, settings, results);
    return SaveFileReplacing(path, text, error);
}

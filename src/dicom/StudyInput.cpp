/*
 * Opens a study by the ending of its path: a frame-file suffix goes to the study-set reader, and
 * any other path goes to the DICOM import, whose study is copied in by FillStudy and whose summary
 * and origin fill the optional StudySource. StudyPathIdentities splits paths by the same
 * IsFrameFilePath test, so opening and identifying agree on which files a path stands for.
 */
#include "StudyInput.h"

#include "SafeFiles.h"

#include <memory>

bool IsFrameFilePath(const std::string &path)
{
    if (path.size() < 4)
        return false;
    const std::string tail = path.substr(path.size() - 4);
    // Only ".d00" to ".d19" pass this check; for example ".D07" gives 7 and is accepted, while
    // ".d17" gives 17 and is refused by the range test.
    if (tail[0] != '.' || (tail[1] != 'd' && tail[1] != 'D') || tail[2] < '0' || tail[2] > '1' || tail[3] < '0' ||
        tail[3] > '9')
        return false;
    const int number = (tail[2] - '0') * 10 + (tail[3] - '0');
    return number >= 1 && number <= 16;
}

LoadResult OpenStudyPath(const std::string &path, Study &study, StudySource *source)
{
    if (IsFrameFilePath(path)) {
        LoadResult load = LoadStudySet(path, study);
        if (load.ok && source)
            *source = StudySource{};
        return load;
    }
    const DicomImportResult imported = ImportDicom(path);
    if (imported.failure == ImportFailure::EightGates)
        return {false, path + ": 8 gates; make 16 phases of them first with corvista-import --interpolate-gates"};
    if (!imported.ok())
        return {false, path + ": " + imported.message};
    FillStudy(imported.study, study);
    if (source) {
        source->dicom = true;
        source->summary = imported.study.summary;
        source->origin = imported.study.origin;
    }
    return {true, {}};
}

std::vector<FileIdentity> StudyPathIdentities(const std::string &path)
{
    if (IsFrameFilePath(path))
        return StudySetIdentities(path);
    std::vector<FileIdentity> files;
    const FileIdentity one = IdentityOf(path);
    if (one.exists)
        files.push_back(one);
    return files;
}

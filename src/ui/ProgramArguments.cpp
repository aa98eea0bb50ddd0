/*
 * Reads the command line in one pass: options set the language or the action, and the other
 * arguments collect as paths along with their positions. After the loop, a Help request returns at
 * once; otherwise a dangling --lang, more than two paths, or an empty path makes the result Wrong.
 * Unknown options and languages return Wrong as soon as they are met.
 */
#include "ProgramArguments.h"

const char *const ProgramUsage = "Usage: corvista [--lang ja|en] [STUDY.d01 | EXPORT.dcm [REST.d01 | REST.dcm]]\n"
                                 "Opens the window; with a path, opens that study: a frame file of a study set\n"
                                 "(NAME.d01 .. NAME.d16) as File > Open does, any other file as a DICOM export\n"
                                 "as File > DICOM does. A second path is the rest study of the first (the stress\n"
                                 "study), opened beside it as File > Open rest study does, with the stress/rest\n"
                                 "reading window. Use -- before a path that begins with '-'.\n"
                                 "--lang en shows the window in English, --lang ja (the default) in Japanese,\n"
                                 "whatever LANG and LC_* say; Help > Language switches for the run.\n";

ProgramArguments ReadProgramArguments(const QStringList &arguments)
{
    ProgramArguments result;
    bool onlyPaths = false;
    bool languageNext = false;
    QStringList paths;
    // Returns false after marking the result Wrong, so that the caller returns at once.
    const auto takeLanguage = [&result](const QString &name) {
        const std::optional<Language> language = LanguageFromName(name);
        if (!language) {
            result.action = ProgramArguments::Action::Wrong;
            result.error = QStringLiteral("unknown language '%1' for --lang: ja or en").arg(name);
            return false;
        }
        result.language = *language;
        return true;
    };
    // Counts every argument, options included, so the stored indices give each path's place in
    // `arguments`.
    int index = -1;
    for (const QString &argument : arguments) {
        ++index;
        // The argument after --lang is always the language, even when it begins with '-' or comes
        // after "--".
        if (languageNext) {
            languageNext = false;
            if (!takeLanguage(argument))
                return result;
        } else if (!onlyPaths && argument == QLatin1String("--lang")) {
            languageNext = true;
        } else if (!onlyPaths && argument.startsWith(QLatin1String("--lang="))) {
            if (!takeLanguage(argument.mid(7)))
                return result;
        } else if (!onlyPaths && argument == QLatin1String("--")) {
            // From here on, every argument is a path.
            onlyPaths = true;
        } else if (!onlyPaths && (argument == QLatin1String("--help") || argument == QLatin1String("-h"))) {
            // The loop goes on after help, so a later unknown option still returns Wrong, but
            // extra or empty paths do not.
            result.action = ProgramArguments::Action::Help;
        } else if (!onlyPaths && argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-")) {
            result.action = ProgramArguments::Action::Wrong;
            result.error = QStringLiteral("unknown option '%1'").arg(argument);
            return result;
        } else {
            paths.append(argument);
            (paths.size() == 1 ? result.pathIndex : result.restPathIndex) = index;
        }
    }
    if (result.action == ProgramArguments::Action::Help)
        return result;
    // --lang was the last argument, with no language after it.
    if (languageNext) {
        result.action = ProgramArguments::Action::Wrong;
        result.error = QStringLiteral("--lang needs a language: ja or en");
        return result;
    }
    if (paths.size() > 2) {
        result.action = ProgramArguments::Action::Wrong;
        result.error = QStringLiteral("a study, or a stress study and its rest study: %1 paths given").arg(paths.size());
        return result;
    }
    // An empty argument, such as "", is refused rather than ignored.
    for (const QString &path : paths)
        if (path.isEmpty()) {
            result.action = ProgramArguments::Action::Wrong;
            result.error = QStringLiteral("the path is empty");
            return result;
        }
    if (!paths.isEmpty())
        result.path = paths.constFirst();
    if (paths.size() == 2)
        result.restPath = paths.constLast();
    return result;
}

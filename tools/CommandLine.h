// What the command-line tools share beyond their argument reader: the report of a bad
// argument, of an unreadable study, and the start every tool makes.
#pragma once

#include "Arguments.h"
#include "SafeFiles.h"
#include "StudyReader.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A write past the user's file size limit (ulimit -f) then fails with EFBIG like any other
// failed write, which the tools report and clean up after, instead of ending the tool half-way
// with its temporary files left behind. SIGINT, SIGTERM and SIGHUP remove the temporary files
// of the outputs being written (files already complete stay) and end the tool with 130, 143
// and 129.
inline void StartTool()
{
    std::signal(SIGXFSZ, SIG_IGN);
    RemoveTemporaryFilesOnSignals();
}

// Runs a tool's work: StartTool, then `body`, whose status it returns. Memory running out
// anywhere in it ends the tool with 1 and "out of memory", after removing the temporary
// files of the outputs being written (outputs already complete stay, none is half-written).
template <typename Body> int RunTool(const char *tool, Body &&body)
{
    try {
        StartTool();
        return body();
    } catch (const std::bad_alloc &) {
        RemoveTemporaryFiles();
        std::fputs(tool, stderr);
        std::fputs(": out of memory\n", stderr);
        return 1;
    }
}

// A STUDY names one of its frame files, NAME.d01 .. NAME.d16, whose last two characters are
// the frame's number; a name of fewer than two characters names none (exit status 2). A study
// given with an option (--rest) is named with it, as every option's error is.
inline void CheckStudyName(const std::string &study, const std::string &option = {})
{
    if (study.size() < 2)
        throw BadArgument{(option.empty() ? "" : option + " ") + "'" + study +
                          "': a study file name needs at least two characters"};
}

// Two outputs of one run that are one file (by name, by link, existing or not) would leave
// only the one written last. Each output is {what, path}, as "--csv" and the file given;
// throws BadArgument naming both when two are one file.
inline void CheckOutputsDiffer(const std::vector<std::pair<std::string, std::string>> &outputs)
{
    std::vector<std::pair<OutputPlace, std::size_t>> places;
    places.reserve(outputs.size());
    for (std::size_t i = 0; i < outputs.size(); ++i)
        if (OutputPlace place = PlaceOf(outputs[i].second); place.file.exists)
            places.emplace_back(std::move(place), i);
    std::sort(places.begin(), places.end());
    for (std::size_t i = 1; i < places.size(); ++i)
        if (places[i].first == places[i - 1].first) {
            const auto &a = outputs[places[i - 1].second], &b = outputs[places[i].second];
            throw BadArgument{a.first + " " + a.second + " and " + b.first + " " + b.second +
                              " are one file; the one written last would replace the other"};
        }
}

// Exit status 2 with the message and the usage on standard error.
inline int ReportBadArgument(const char *tool, const BadArgument &bad, const char *usage)
{
    std::fprintf(stderr, "%s: %s\n%s", tool, bad.message.c_str(), usage);
    return 2;
}

// Reads the command line with `parse` (a function returning the tool's arguments, which have a
// `help` flag) into `args`. The status to exit with at once: 2 after a bad argument (reported
// with the usage), 0 after --help (the usage on standard output); nothing when the tool goes on.
template <typename Args, typename Parse>
std::optional<int> ReadCommandLine(const char *tool, const char *usage, Parse parse, Args &args)
{
    try {
        args = parse();
    } catch (const BadArgument &bad) {
        return ReportBadArgument(tool, bad, usage);
    }
    if (args.help) {
        std::fputs(usage, stdout);
        return 0;
    }
    return std::nullopt;
}

// An output that is one of the files the tool reads would destroy its own input. True, with
// the output named on standard error (the tool then exits with 2, writing nothing), when
// `out` is one of `inputs`; compared by device and inode, so a link or another spelling of
// the same file is caught as well.
inline bool OutputIsAnInput(const char *tool, const std::string &out, const std::vector<FileIdentity> &inputs,
                            const char *what)
{
    if (!IsOneOf(out, inputs))
        return false;
    std::fprintf(stderr, "%s: %s: is %s; writing it would destroy it, nothing written\n", tool, out.c_str(), what);
    return true;
}

// Reads the study set that `path` belongs to; false, with the reader's message on standard
// error, when it cannot be read.
inline bool LoadStudyForTool(const char *tool, const std::string &path, Study &study)
{
    const LoadResult load = LoadStudySet(path, study);
    if (!load.ok)
        std::fprintf(stderr, "%s: %s\n", tool, load.message.c_str());
    return load.ok;
}

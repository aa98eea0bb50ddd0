// What the command-line tools share beyond their argument reader: the report of a bad
// argument, of an unreadable study, and the start every tool makes.
#pragma once

#include "Arguments.h"
#include "StudyReader.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

// A write past the user's file size limit (ulimit -f) then fails with EFBIG like any other
// failed write, which the tools report and clean up after, instead of ending the tool half-way
// with its temporary files left behind.
inline void StartTool()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

// Exit status 2 with the message and the usage on standard error.
inline int ReportBadArgument(const char *tool, const BadArgument &bad, const char *usage)
{
    std::fprintf(stderr, "%s: %s\n%s", tool, bad.message.c_str(), usage);
    return 2;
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

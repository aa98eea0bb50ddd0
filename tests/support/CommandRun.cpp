/*
 * Runs a program from a test through the shell and gathers what it did. Each word is single-quoted
 * so the shell passes it unchanged, and standard output and errors are redirected to files beside
 * the working folder. After std::system returns, those files are read into a CommandOutcome and
 * deleted. The other helpers read whole files and cut text at a separator for the checks that
 * follow.
 */
#include "CommandRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

std::string ShellQuote(const std::string &text)
{
    std::string quoted = "'";
    // A quote ends the quoted run, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadWholeFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> SplitAt(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find(separator, at)) != std::string::npos; at = end + 1)
        parts.push_back(text.substr(at, end - at));
    // The text after the last separator is always pushed, so "" gives one empty part and "a,"
    // gives "a" and "".
    parts.push_back(text.substr(at));
    return parts;
}

CommandOutcome RunCommandIn(const std::string &folder, const std::string &program,
                            const std::vector<std::string> &arguments, const std::string &stdoutTarget)
{
    const std::string out = stdoutTarget.empty() ? folder + ".out" : stdoutTarget, err = folder + ".err";
    std::string command = "cd " + ShellQuote(folder) + " && " + ShellQuote(program);
    for (const std::string &a : arguments) {
        command += ' ';
        command += ShellQuote(a);
    }
    command += " >" + ShellQuote(out) + " 2>" + ShellQuote(err);
    const int raw = std::system(command.c_str());
    CommandOutcome outcome;
    // A command ended by a signal has no exit status, so it is reported as -1.
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (stdoutTarget.empty()) {
        outcome.out = ReadWholeFile(out);
        std::filesystem::remove(out);
    }
    outcome.err = ReadWholeFile(err);
    std::filesystem::remove(err);
    return outcome;
}

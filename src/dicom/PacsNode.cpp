/*
 * Turns a node text "AET@HOST:PORT" or a pacs.ini text into PacsNode values and finds where the
 * nodes file lives. ParsePacsIni walks the text line by line, starting a PacsNode at each [NAME]
 * and filling it from its key lines, with ParsePacsNode handling the node key. ReadPacsIni reads
 * the file and passes its text to ParsePacsIni. Every parser reports failure through a reason
 * string and leaves its output untouched until the whole input has passed.
 */
#include "PacsNode.h"

#include "SafeFiles.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace {

// Drops the carriage return too, so a file saved with CRLF line ends parses like one with LF.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Takes only plain digits, with no sign. Nine digits is the most that always fits in an int, so
// the loop cannot overflow. `value` is written only on success: "65536" against high 65535 is
// refused and leaves it as it was.
bool wholeNumber(std::string_view text, int low, int high, int &value)
{
    if (text.empty() || text.size() > 9)
        return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (v < low || v > high)
        return false;
    value = v;
    return true;
}

// Together with ':', five port digits and a terminating byte this fills the 64 bytes named below.
constexpr std::size_t MaxHostLength = 57;

// Checks the characters only, not the shape of a name, so a colon and therefore an IPv6 address
// are refused.
bool validHost(std::string_view host)
{
    if (host.empty() || host.size() > 253)
        return false;
    for (char c : host)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'))
            return false;
    return true;
}

} // namespace

// An all-space title such as "   " is refused, but one with spaces around a character, such as " A
// ", passes.
bool IsValidAeTitle(std::string_view aet)
{
    if (aet.empty() || aet.size() > 16)
        return false;
    bool allSpaces = true;
    for (char c : aet) {
        if (c < 0x20 || c > 0x7E || c == '\\')
            return false;
        allSpaces = allSpaces && c == ' ';
    }
    return !allSpaces;
}

bool ParsePacsNode(std::string_view text, PacsNode &node, std::string &error)
{
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "'" + std::string(...).
    std::string shown(1, '\'');
    shown.append(text);
    shown.push_back('\'');
    // The last '@' and the last ':' split the text, so "a:b@c" is refused because its colon comes
    // before its '@'.
    const std::size_t at = text.rfind('@');
    const std::size_t colon = text.rfind(':');
    if (at == std::string_view::npos || colon == std::string_view::npos || colon < at) {
        error = shown + " is not AET@HOST:PORT";
        return false;
    }
    // For "ORTHANC@pacs:4242" this gives the AE title "ORTHANC", the host "pacs" and the port
    // "4242".
    const std::string_view aet = text.substr(0, at), host = text.substr(at + 1, colon - at - 1),
                           port = text.substr(colon + 1);
    if (!IsValidAeTitle(aet)) {
        error = shown + ": the AE title must be 1..16 printable characters without a backslash";
        return false;
    }
    if (!validHost(host)) {
        error = shown + ": the host must be a name or an address";
        return false;
    }
    // The network library keeps "HOST:PORT" in 64 bytes: a longer name failed at connecting
    // with "Illegal call, perhaps wrong parameters".
    if (host.size() > MaxHostLength) {
        error = shown + ": the host may have at most " + std::to_string(MaxHostLength) + " characters";
        return false;
    }
    int number = 0;
    if (!wholeNumber(port, 1, 65535, number)) {
        error = shown + ": the port must be a whole number 1..65535";
        return false;
    }
    // The node is written only after every check, and its name, calling AE title and time-outs are
    // kept.
    node.calledAet = std::string(aet);
    node.host = std::string(host);
    node.port = number;
    return true;
}

std::string PacsNodeText(const PacsNode &node)
{
    return node.calledAet + "@" + node.host + ":" + std::to_string(node.port);
}

std::string PacsIniPath()
{
    // CORVISTA_PACS counts when it is non-empty. XDG_CONFIG_HOME counts only when it is an
    // absolute path. With HOME unset the path falls back to "/.config/corvista/pacs.ini".
    if (const char *named = std::getenv("CORVISTA_PACS"); named && *named)
        return named;
    if (const char *config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return std::string(config) + "/corvista/pacs.ini";
    const char *home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config/corvista/pacs.ini";
}

bool ParsePacsIni(const std::string &text, std::vector<PacsNode> &nodes, std::string &error)
{
    // Nodes are collected here and moved into `nodes` only when the whole text has passed.
    std::vector<PacsNode> read;
    bool haveNode = false;
    int lineNumber = 0;
    const auto fail = [&](const std::string &reason) {
        error = "line " + std::to_string(lineNumber) + ": " + reason;
        return false;
    };
    // Runs at each new section and at the end of the text, to refuse a section that never gave a
    // node line.
    const auto closeSection = [&]() {
        if (!read.empty() && !haveNode) {
            error = "[" + read.back().name + "] has no node = AET@HOST:PORT line";
            return false;
        }
        return true;
    };
    std::size_t start = 0;
    // The `<=` lets the last line be read even without a final newline. An empty text is one blank
    // line and gives no nodes and no error.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        ++lineNumber;
        const std::string_view line = trimmed(std::string_view(text).substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        if (line.front() == '[') {
            // Both "[]" and "[  ]" are refused, as is "[x" without its closing bracket.
            if (line.back() != ']' || trimmed(line.substr(1, line.size() - 2)).empty())
                return fail("a section is [NAME]");
            if (!closeSection())
                return false;
            PacsNode node;
            node.name = std::string(trimmed(line.substr(1, line.size() - 2)));
            // Names are compared exactly, so "Archive" and "archive" are two different nodes.
            for (const PacsNode &other : read)
                if (other.name == node.name)
                    return fail("[" + node.name + "] is given twice");
            read.push_back(node);
            haveNode = false;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return fail("expected KEY = VALUE or [NAME]");
        if (read.empty())
            return fail("a setting before the first [NAME]");
        const std::string_view key = trimmed(line.substr(0, equals)), value = trimmed(line.substr(equals + 1));
        // A key given again in the same section overwrites its earlier value, a second node line
        // included.
        PacsNode &node = read.back();
        if (key == "node") {
            std::string reason;
            if (!ParsePacsNode(value, node, reason))
                return fail(reason);
            haveNode = true;
        } else if (key == "calling-aet") {
            if (!IsValidAeTitle(value))
                return fail("calling-aet must be 1..16 printable characters without a backslash");
            node.callingAet = std::string(value);
        } else if (key == "connect-timeout") {
            if (!wholeNumber(value, 1, 600, node.connectTimeoutS))
                return fail("connect-timeout must be a whole number of seconds 1..600");
        } else if (key == "answer-timeout") {
            if (!wholeNumber(value, 1, 3600, node.answerTimeoutS))
                return fail("answer-timeout must be a whole number of seconds 1..3600");
        } else {
            return fail("unknown key '" + std::string(key) + "'");
        }
    }
    if (!closeSection())
        return false;
    nodes = std::move(read);
    return true;
}

bool ReadPacsIni(const std::string &path, std::vector<PacsNode> &nodes, std::string &error)
{
    struct stat info {};
    // Only a path that does not exist counts as no file. Any other stat error goes on to
    // ReadRegularFile, which reports it.
    if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) {
        nodes.clear();
        return true;
    }
    std::string text, reason;
    if (!ReadRegularFile(path, text, reason)) {
        error = path + ": " + reason;
        return false;
    }
    if (!ParsePacsIni(text, nodes, reason)) {
        error = path + ": " + reason;
        return false;
    }
    return true;
}

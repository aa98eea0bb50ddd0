// corvista-pacs: the hospital's archive (PACS) from the command line, on the same client as
// the window's "Open from PACS...": echo a node, find series, get one series into a folder,
// send objects. Exit status 0 on success, 1 on any network, node or file failure (with the
// reason on standard error), 2 for bad arguments.
#include "Arguments.h"
#include "CommandLine.h"
#include "PacsClient.h"
#include "SafeFiles.h"

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Prefixed to the messages that failure, ProgressLine and runGet write on standard error, and
// passed to ReadCommandLine with the usage text.
constexpr const char *Tool = "corvista-pacs";

constexpr const char *Usage =
    "Usage: corvista-pacs echo --node AET@HOST:PORT [options]\n"
    "       corvista-pacs find --node AET@HOST:PORT [--patient-id ID] [--patient-name PATTERN]\n"
    "                          [--date YYYYMMDD[-YYYYMMDD]] [--modality NM] [options]\n"
    "       corvista-pacs get --node AET@HOST:PORT --series UID [--study UID] OUTDIR [options]\n"
    "       corvista-pacs send --node AET@HOST:PORT FILE.dcm [FILE.dcm ...] [options]\n"
    "Talks to a PACS node (the archive's AE title, host and port):\n"
    "  echo   checks that the node answers (C-ECHO)\n"
    "  find   lists the series of the studies that match (C-FIND, study root), one CSV line per\n"
    "         series on standard output: patient_id,patient_name,birth_date,study_date,\n"
    "         study_uid,accession,series_uid,modality,series_description,instances;\n"
    "         ID and PATTERN may hold the wildcards * and ?\n"
    "  get    retrieves every object of the series (C-GET: nothing of ours listens on the\n"
    "         network) into the existing folder OUTDIR as SOP_INSTANCE_UID.dcm, each written\n"
    "         whole; none is written unless the whole series arrived. --study names the\n"
    "         series' study (looked up on the node otherwise)\n"
    "  send   stores the objects on the node (C-STORE)\n"
    "\n"
    "Options:\n"
    "  --calling-aet AET      our own AE title (default CORVISTA)\n"
    "  --connect-timeout S    seconds to connect and associate, 1..600 (default 10)\n"
    "  --answer-timeout S     seconds to wait for any one answer, 1..3600 (default 30)\n"
    "  --help                 this text\n"
    "Options taking a value also accept --option=VALUE.\n"
    "Exit status: 0 success, 1 a network, node or file failure, 2 bad arguments.\n";

// Everything the command line asked for. parseArguments fills it and returns it by value; main and
// the run functions only read it.
struct Arguments {
    std::string command;
    PacsNode node;
    // node cannot show by itself whether --node was seen, because --calling-aet and both timeouts
    // write into the same struct; this flag is checked once all arguments are read.
    bool haveNode = false;
    PacsQuery query;
    // series is required for get; study may stay empty and is then passed empty to getSeries.
    std::string series, study;
    // The words that are not options: one OUTDIR for get, the files for send, none for echo and
    // find.
    std::vector<std::string> operands;
    bool help = false;
};

// Accepts 1..64 characters drawn only from digits and dots, so "1.2.840.10008" passes and "1.2.a"
// or an empty value throws BadValue naming the option.
std::string uidValue(std::string_view name, std::string_view v)
{
    if (v.empty() || v.size() > 64 || v.find_first_not_of("0123456789.") != std::string_view::npos)
        throw BadValue(name, v, "a UID (digits and dots, at most 64)");
    return std::string(v);
}

// The command must be argv[1], and options are read only after it, so "corvista-pacs --node X
// echo" is refused as the unknown command '--node'. Errors are thrown as BadArgument or BadValue
// for ReadCommandLine to report.
Arguments parseArguments(int argc, char **argv)
{
    Arguments args;
    if (argc < 2)
        throw BadArgument{"no command given: echo, find, get or send"};
    args.command = argv[1];
    // --help or -h given as the command returns at once, before the check for --node.
    if (args.command == "--help" || args.command == "-h") {
        args.help = true;
        return args;
    }
    if (args.command != "echo" && args.command != "find" && args.command != "get" && args.command != "send")
        throw BadArgument{"unknown command '" + args.command + "': echo, find, get or send"};
    // These two flags decide which of the command-specific options registered by `only` below are
    // accepted.
    const bool find = args.command == "find", get = args.command == "get";
    // The options that every command takes. The lambdas capture args by reference, so they fill
    // the returned struct while ReadArguments walks argv.
    std::vector<Option> options = {
        {"--help", Option::Flag, [&](std::string_view) { args.help = true; }},
        {"--node", Option::Value,
         [&](std::string_view v) {
             std::string error;
             // ParsePacsNode puts its reason into error, which becomes a BadArgument starting with
             // the option's name.
             if (!ParsePacsNode(v, args.node, error))
                 throw BadArgument{"--node " + error};
             args.haveNode = true;
         }},
        {"--calling-aet", Option::Value,
         [&](std::string_view v) {
             if (!IsValidAeTitle(v))
                 throw BadValue("--calling-aet", v, "an AE title of 1..16 printable characters without a backslash");
             // Kept inside node so that every request to the archive carries it.
             args.node.callingAet = std::string(v);
         }},
        {"--connect-timeout", Option::Value,
         [&](std::string_view v) { args.node.connectTimeoutS = WholeNumber("--connect-timeout", v, 1, 600); }},
        {"--answer-timeout", Option::Value,
         [&](std::string_view v) { args.node.answerTimeoutS = WholeNumber("--answer-timeout", v, 1, 3600); }},
    };
    // Each query and retrieval option belongs to its command only.
    const auto only = [&](bool allowed, std::string_view name, std::function<void(std::string_view)> take) {
        // Every command registers every such option, so an option of another command gets this
        // specific message rather than an unknown-option error. The check runs only when the
        // option is actually given. name and take are copied into the wrapper because it outlives
        // this call of `only`.
        options.push_back({name, Option::Value, [allowed, name, take](std::string_view v) {
                               if (!allowed)
                                   throw BadArgument{std::string(name) + " is not an option of this command"};
                               take(v);
                           }});
    };
    // At most 64 characters and no backslash, the DICOM separator between the values of a
    // multi-valued element.
    const auto queryValue = [](std::string_view name, std::string_view v) {
        if (v.size() > 64 || v.find('\\') != std::string_view::npos)
            throw BadValue(name, v, "at most 64 characters without a backslash");
        return std::string(v);
    };
    // The wildcards * and ? pass through unchanged into the query.
    only(find, "--patient-id", [&](std::string_view v) { args.query.patientId = queryValue("--patient-id", v); });
    only(find, "--patient-name", [&](std::string_view v) { args.query.patientName = queryValue("--patient-name", v); });
    only(find, "--date", [&](std::string_view v) {
        // IsValidDateRange takes a std::string, hence the copy of the view.
        if (!IsValidDateRange(std::string(v)))
            throw BadValue("--date", v, "a date YYYYMMDD or a range YYYYMMDD-YYYYMMDD");
        args.query.date = std::string(v);
    });
    only(find, "--modality", [&](std::string_view v) {
        // Only uppercase letters, digits and underscore, 1..16 characters, so "nm" in lowercase is
        // refused.
        if (v.empty() || v.size() > 16 || v.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") != std::string_view::npos)
            throw BadValue("--modality", v, "a modality such as NM");
        args.query.modality = std::string(v);
    });
    only(get, "--series", [&](std::string_view v) { args.series = uidValue("--series", v); });
    only(get, "--study", [&](std::string_view v) { args.study = uidValue("--study", v); });

    // The arguments are passed from the command word on, so the command stands in the first
    // position of the slice handed to ReadArguments.
    args.operands = ReadArguments(argc - 1, argv + 1, options);
    // --help anywhere after the command takes precedence over a missing node or wrong operands.
    if (args.help)
        return args;
    if (!args.haveNode)
        throw BadArgument{"no --node AET@HOST:PORT given"};
    // Operand rules per command: echo and find take none, get takes exactly one OUTDIR, and send
    // takes at least one file.
    if (args.command == "echo" || args.command == "find") {
        if (!args.operands.empty())
            throw BadArgument{"unexpected operand '" + args.operands.front() + "'"};
    } else if (get) {
        if (args.series.empty())
            throw BadArgument{"no --series UID given"};
        if (args.operands.size() != 1)
            throw BadArgument{"give one OUTDIR"};
    } else if (args.operands.empty()) {
        throw BadArgument{"no FILE.dcm to send"};
    }
    return args;
}

// Returns 1, the status for network, node or file failures, so callers can return its result
// directly.
int failure(const std::string &message)
{
    std::fprintf(stderr, "%s: %s\n", Tool, message.c_str());
    return 1;
}

// A CSV field: quoted when it holds a comma, a quote or a line break, its quotes doubled.
std::string csvField(const std::string &value)
{
    // Without a comma, a quote or a line break the value is written as it is. Otherwise, for
    // example, a"b becomes "a""b" with the outer quotes added.
    if (value.find_first_of(",\"\r\n") == std::string::npos)
        return value;
    std::string quoted = "\"";
    for (char c : value) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

int runFind(PacsClient &client, const Arguments &args)
{
    std::vector<PacsSeries> found;
    // When find fails nothing goes to standard output, not even the header line.
    const PacsOutcome outcome = client.find(args.node, args.query, found);
    if (!outcome.ok())
        return failure(outcome.message);
    // The whole table is built in memory and written at once, so a failed write is reported once.
    std::string text = "patient_id,patient_name,birth_date,study_date,study_uid,accession,series_uid,modality,"
                       "series_description,instances\n";
    for (const PacsSeries &s : found) {
        // The nine text fields are listed in the header's order, and each is followed by a comma.
        // The tenth column, the instance count, ends the line.
        for (const std::string *field : {&s.patientId, &s.patientName, &s.birthDate, &s.studyDate, &s.studyUid,
                                         &s.accession, &s.seriesUid, &s.modality, &s.seriesDescription})
            text += csvField(*field) + ",";
        // A negative instance count leaves the last column empty.
        text += (s.instances >= 0 ? std::to_string(s.instances) : std::string()) + "\n";
    }
    // Both the write and the flush are checked, so a full disk or a closed pipe gives status 1
    // with the system's reason.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::perror("corvista-pacs: standard output");
        return 1;
    }
    return 0;
}

// "corvista-pacs: 3/16 objects, 1250 kB" over itself on a terminal; nothing otherwise.
class ProgressLine {
public:
    // Drawn only when standard error is a terminal, because the carriage return and the erase-line
    // escape would clutter a file or a pipe.
    ProgressLine() : shown_(::isatty(STDERR_FILENO) != 0) {}
    void show(const PacsProgress &p)
    {
        if (!shown_)
            return;
        // \r returns to the start of the line and \033[K clears the rest, so each update
        // overwrites the last one. A total of 0 or less is shown as "?", as in "3/? objects".
        std::fprintf(stderr, "\r\033[K%s: %d/%s objects, %lu kB", Tool, p.done,
                     p.total > 0 ? std::to_string(p.total).c_str() : "?", p.bytes / 1024);
        std::fflush(stderr);
        // Records that a line is on screen, so that finish ends it with a newline.
        drawn_ = true;
    }
    // Called after the transfer and before any failure or summary message, so that their text
    // starts on its own line.
    void finish()
    {
        if (drawn_)
            std::fputc('\n', stderr);
        drawn_ = false;
    }

private:
    bool shown_, drawn_ = false;
};

int runGet(PacsClient &client, const Arguments &args)
{
    // parseArguments has already ensured that there is exactly one operand here.
    const std::string folder = args.operands.front();
    struct stat info {};
    // The folder must already exist; runGet never creates it.
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return failure(folder + ": not an existing folder");
    // The objects are held until the whole series has arrived, so that a retrieval that fails
    // writes nothing.
    // An object sent again under a SOP Instance UID already received would be written over the
    // first under the same name: the later one is kept, once, and the count says what is written.
    PacsObjectSet received;
    // The SOP Instance UID becomes the file's name, so the sink refuses anything other than 1..64
    // digits and dots, returning false with the reason for getSeries.
    const PacsObjectSink sink = [&](PacsObject &&object, std::string &reason) {
        const std::string &uid = object.sopInstanceUid;
        if (uid.empty() || uid.size() > 64 || uid.find_first_not_of("0123456789.") != std::string::npos) {
            reason = "the archive sent an object whose SOP Instance UID '" + uid + "' is not a UID";
            return false;
        }
        // The object is moved into the set and held in memory until the retrieval ends.
        received.add(std::move(object));
        return true;
    };
    ProgressLine line;
    const PacsOutcome outcome =
        client.getSeries(args.node, args.study, args.series, sink, [&](const PacsProgress &p) { line.show(p); });
    line.finish();
    if (!outcome.ok())
        return failure(outcome.message + "; nothing written");
    const std::vector<PacsObject> &objects = received.objects();
    // Files are named SOP_INSTANCE_UID.dcm inside the folder. The first save that fails ends the
    // run with status 1.
    for (const PacsObject &object : objects) {
        std::string error;
        if (!SaveFileReplacing(folder + "/" + object.sopInstanceUid + ".dcm", object.bytes, error))
            return failure(error);
    }
    // The summary counts objects.size(), the distinct UIDs written, while replaced() reports the
    // duplicates that were dropped.
    if (received.replaced() > 0)
        std::fprintf(stderr, "%s: %d object(s) came again under a SOP Instance UID already received; each replaced the earlier one\n",
                     Tool, received.replaced());
    std::fprintf(stderr, "%s: %zu object(s) of series %s into %s\n", Tool, objects.size(), args.series.c_str(),
                 folder.c_str());
    return 0;
}

int runSend(PacsClient &client, const Arguments &args)
{
    std::vector<PacsObject> objects;
    // Every file is read before any connection is made, so one unreadable file means nothing is
    // sent.
    for (const std::string &path : args.operands) {
        PacsObject object;
        std::string reason;
        if (!ReadPacsObject(path, object, reason))
            return failure(path + ": " + reason + "; nothing sent");
        objects.push_back(std::move(object));
    }
    ProgressLine line;
    // The whole list goes to the node in a single store call.
    const PacsOutcome outcome = client.store(args.node, objects, [&](const PacsProgress &p) { line.show(p); });
    line.finish();
    if (!outcome.ok())
        return failure(outcome.message);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // StartTool runs first. ReadCommandLine then runs parseArguments and either returns a status
    // to end with, as after --help or bad arguments, or none, leaving args filled.
    StartTool();
    Arguments args;
    if (const auto end = ReadCommandLine(Tool, Usage, [&] { return parseArguments(argc, argv); }, args))
        return *end;
    // One client serves whichever command was given.
    const std::unique_ptr<PacsClient> client = MakePacsClient();
    if (args.command == "echo") {
        const PacsOutcome outcome = client->echo(args.node);
        if (!outcome.ok())
            return failure(outcome.message);
        // echo confirms on standard output with the node's text form.
        std::printf("%s answers\n", PacsNodeText(args.node).c_str());
        return 0;
    }
    if (args.command == "find")
        return runFind(*client, args);
    if (args.command == "get")
        return runGet(*client, args);
    // send is the only command left once parseArguments has accepted the command word.
    return runSend(*client, args);
}

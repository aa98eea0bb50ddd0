// Reading a PACS node from the command line and from the nodes file pacs.ini.
#include "PacsClient.h"
#include "PacsNode.h"
#include "TestStudy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

// One command-line node text, whether ParsePacsNode must accept it and, only when it does, the AE
// title, host and port it must yield; refused cases leave those fields unread.
struct NodeCase {
    const char *text;
    bool ok;
    const char *aet, *host;
    int port;
};

TEST(PacsNode, ReadsAetHostPortAndRefusesTheRest)
{
    // The boundaries sit in pairs: a 16-character AE title passes and 17 fails, port 65535 passes
    // while 0 and 65536 fail, and the last two hosts differ by one character, 57 accepted and 58
    // refused.
    const NodeCase cases[] = {
        {"ORTHANC@127.0.0.1:4242", true, "ORTHANC", "127.0.0.1", 4242},
        {"PACS_1@pacs.hospital.example:104", true, "PACS_1", "pacs.hospital.example", 104},
        {"A B@h:1", true, "A B", "h", 1},                  // spaces inside an AE title are allowed
        {"SIXTEEN_CHARS_AE@h:65535", true, "SIXTEEN_CHARS_AE", "h", 65535},
        {"SEVENTEEN_CHARS_A@h:104", false, "", "", 0},       // 17 characters
        {"@h:104", false, "", "", 0},                        // no AE title
        {"    @h:104", false, "", "", 0},                    // only spaces
        {"A\\B@h:104", false, "", "", 0},                    // a backslash separates values
        {"AE@:104", false, "", "", 0},                       // no host
        {"AE@h:0", false, "", "", 0},
        {"AE@h:65536", false, "", "", 0},
        {"AE@h:12x", false, "", "", 0},
        {"AE@h", false, "", "", 0},
        {"AE:104@h", false, "", "", 0},
        {"AE@ho st:104", false, "", "", 0},
        // The longest host the network takes: 57 characters, then ":65535" in 64 bytes.
        {"AE@a23456789.123456789.123456789.123456789.123456789.1234567:104", true, "AE",
         "a23456789.123456789.123456789.123456789.123456789.1234567", 104},
        {"AE@a23456789.123456789.123456789.123456789.123456789.12345678:104", false, "", "", 0},
    };
    for (const NodeCase &c : cases) {
        PacsNode node;
        std::string error;
        // The text and the parser's reason go into the message, so a failing row names itself
        // among the many cases.
        EXPECT_EQ(ParsePacsNode(c.text, node, error), c.ok) << c.text << ": " << error;
        if (c.ok) {
            EXPECT_EQ(node.calledAet, c.aet) << c.text;
            EXPECT_EQ(node.host, c.host) << c.text;
            EXPECT_EQ(node.port, c.port) << c.text;
            // A node read from the command line carries fixed defaults: calling AE title CORVISTA,
            // 10 s to connect and 30 s for an answer.
            EXPECT_EQ(node.callingAet, "CORVISTA") << c.text;
            EXPECT_EQ(node.connectTimeoutS, 10);
            EXPECT_EQ(node.answerTimeoutS, 30);
        } else {
            // Every refusal must quote the offending text verbatim somewhere in its reason.
            EXPECT_NE(error.find(c.text), std::string::npos) << "the reason names the text: " << error;
        }
    }
}

TEST(PacsNode, ReadsTheNodesFile)
{
    // One file mixes both comment marks, a blank line, "=" with and without spaces, CRLF endings
    // and a final line with no newline; only the second section overrides the defaults.
    const std::string text = "# the hospital's archives\n"
                             "[Main archive]\n"
                             "node = ORTHANC@pacs.example:4242\n"
                             "\n"
                             "; the cardiology one, slow\n"
                             "[Cardiology]\r\n"
                             "node=CARDIO@10.1.2.3:11112\r\n"
                             "calling-aet = READER7\n"
                             "connect-timeout = 3\n"
                             "answer-timeout = 120";
    std::vector<PacsNode> nodes;
    std::string error;
    ASSERT_TRUE(ParsePacsIni(text, nodes, error)) << error;
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].name, "Main archive");
    // PacsNodeText writes a node back as AET@HOST:PORT, so it must round-trip the value read.
    EXPECT_EQ(PacsNodeText(nodes[0]), "ORTHANC@pacs.example:4242");
    EXPECT_EQ(nodes[0].callingAet, "CORVISTA");
    EXPECT_EQ(nodes[0].connectTimeoutS, 10);
    EXPECT_EQ(nodes[0].answerTimeoutS, 30);
    EXPECT_EQ(nodes[1].name, "Cardiology");
    EXPECT_EQ(PacsNodeText(nodes[1]), "CARDIO@10.1.2.3:11112");
    EXPECT_EQ(nodes[1].callingAet, "READER7");
    EXPECT_EQ(nodes[1].connectTimeoutS, 3);
    EXPECT_EQ(nodes[1].answerTimeoutS, 120);
}

TEST(PacsNode, NamesTheLineOfAWrongNodesFile)
{
    // Each wrong file is paired with the prefix its error must start with; the section without a
    // node is reported without a line number.
    const struct {
        const char *text;
        const char *reason;
    } cases[] = {
        {"node = A@h:1\n", "line 1: a setting before the first [NAME]"},
        {"[A]\nnode = A@h:1\n[A]\nnode = B@h:2\n", "line 3: [A] is given twice"},
        {"[A]\nnode = A@h\n", "line 2: 'A@h' is not AET@HOST:PORT"},
        {"[A]\ncalling-aet = \n", "line 2: calling-aet must be"},
        {"[A]\nnode = A@h:1\nconnect-timeout = 0\n", "line 3: connect-timeout must be"},
        {"[A]\nnode = A@h:1\ncolour = red\n", "line 3: unknown key 'colour'"},
        {"[A]\njust words\n", "line 2: expected KEY = VALUE or [NAME]"},
        {"[A]\n[B]\nnode = B@h:2\n", "[A] has no node"},
        {"[A\n", "line 1: a section is [NAME]"},
    };
    for (const auto &c : cases) {
        // The vector starts with one node so that a failed parse can be seen to leave it as it
        // was.
        std::vector<PacsNode> nodes = {PacsNode{}};
        std::string error;
        EXPECT_FALSE(ParsePacsIni(c.text, nodes, error)) << c.text;
        // rfind at position 0 only checks that the error begins with the reason, so the wording
        // after it may vary.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.text << " gave: " << error;
        EXPECT_EQ(nodes.size(), 1u) << "the nodes are untouched on failure";
    }
}

TEST(PacsNode, FindsTheNodesFileWhereTheEnvironmentSays)
{
    const char *saved[] = {std::getenv("CORVISTA_PACS"), std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")};
    // The values are copied into strings because the pointers getenv returned may not survive the
    // setenv calls that follow.
    const std::string keep[] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "", saved[2] ? saved[2] : ""};
    ::unsetenv("CORVISTA_PACS");
    ::setenv("XDG_CONFIG_HOME", "/etc/xdg-test", 1);
    ::setenv("HOME", "/home/reader", 1);
    // Together with the three checks below this fixes the lookup order: CORVISTA_PACS if set, else
    // an absolute XDG_CONFIG_HOME plus corvista/pacs.ini, else HOME/.config/corvista/pacs.ini.
    EXPECT_EQ(PacsIniPath(), "/etc/xdg-test/corvista/pacs.ini");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(PacsIniPath(), "/home/reader/.config/corvista/pacs.ini");
    ::setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(PacsIniPath(), "/home/reader/.config/corvista/pacs.ini");
    ::setenv("CORVISTA_PACS", "/srv/nodes.ini", 1);
    EXPECT_EQ(PacsIniPath(), "/srv/nodes.ini");
    const char *names[] = {"CORVISTA_PACS", "XDG_CONFIG_HOME", "HOME"};
    // Each variable gets back its saved value, or is unset if it had none, so later tests see the
    // environment unchanged.
    for (int i = 0; i < 3; ++i)
        saved[i] ? (void)::setenv(names[i], keep[i].c_str(), 1) : (void)::unsetenv(names[i]);

    // A missing file is no node and no error; an unreadable one is an error naming it.
    TempDir dir;
    std::vector<PacsNode> nodes = {PacsNode{}};
    std::string error;
    // An absent file still succeeds and empties the prefilled vector, leaving no nodes.
    EXPECT_TRUE(ReadPacsIni(dir.file("absent.ini"), nodes, error));
    EXPECT_TRUE(nodes.empty());
    // A directory stands in as a file that cannot be read; the error must begin with its path and
    // ": ".
    EXPECT_FALSE(ReadPacsIni(dir.path(), nodes, error));
    EXPECT_EQ(error.rfind(dir.path() + ": ", 0), 0u) << error;
}

TEST(PacsNode, TakesDatesAndRangesThatExist)
{
    const struct {
        const char *text;
        bool ok;
    } cases[] = {{"20240315", true},         {"20240229", true},          {"20230229", false},
                 {"19000229", false},        {"20000229", true},          {"20241301", false},
                 {"20240431", false},        {"2024031", false},          {"20240315-20240401", true},
                 {"20240401-20240315", false}, {"20240315-", false},       {"-20240315", false},
                 {"2024-03-15", false},      {"", false}};
    // Valid input is YYYYMMDD or two such dates joined by "-", the second not earlier; leap days
    // follow the Gregorian rule, so 20000229 passes and 19000229 fails.
    for (const auto &c : cases)
        EXPECT_EQ(IsValidDateRange(c.text), c.ok) << c.text;
}

} // namespace

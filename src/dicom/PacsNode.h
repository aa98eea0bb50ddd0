// A PACS node (the archive's AE title, host and port, our own calling AE title and the
// time-outs), read from the command line as AET@HOST:PORT or from the nodes file pacs.ini that
// a user or an administrator writes. The program only reads that file. Plain C++.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PacsNode {
    std::string name;       // the section of pacs.ini; "" for a node from the command line
    std::string calledAet;  // the archive's AE title
    std::string host;
    int port = 0;
    std::string callingAet = "CORVISTA";
    int connectTimeoutS = 10; // establishing the TCP connection and the association
    int answerTimeoutS = 30;  // waiting for any one answer once associated
};

// "AET@HOST:PORT": an AE title of 1..16 characters (printable ASCII, no backslash, not only
// spaces), a host name or IPv4 address, a port 1..65535. False, with the reason, otherwise.
bool ParsePacsNode(std::string_view text, PacsNode &node, std::string &error);

// An AE title as DICOM takes it: 1..16 printable ASCII characters without a backslash, not
// all spaces.
bool IsValidAeTitle(std::string_view aet);

// The nodes file: the file named by CORVISTA_PACS when that is set, else
// $XDG_CONFIG_HOME/corvista/pacs.ini (XDG_CONFIG_HOME defaulting to ~/.config).
std::string PacsIniPath();

// Reads the nodes of a pacs.ini text:
//   # a comment (also ';')
//   [Archive]                      a node's name, shown in the window
//   node = ORTHANC@pacs.example:4242
//   calling-aet = CORVISTA         optional
//   connect-timeout = 10           optional, seconds 1..600
//   answer-timeout = 30            optional, seconds 1..3600
// False, with "line N: reason", for anything else.
bool ParsePacsIni(const std::string &text, std::vector<PacsNode> &nodes, std::string &error);

// ParsePacsIni of the file at `path`; a missing file is no node and no error.
bool ReadPacsIni(const std::string &path, std::vector<PacsNode> &nodes, std::string &error);

// "AET@HOST:PORT" of a node.
std::string PacsNodeText(const PacsNode &node);

// brivon-sandbox's command line: one table of its options, from which both
// `--help` and the manual page (manual.cpp) are written, and the port it
// listens on when none is given.
#pragma once

#include <string>
#include <vector>

#include "cli/man_page.h"

namespace brivon::sandbox {

// The port without --port: fixed, so that a restarted sandbox keeps its
// address and a stored login made against it stays valid. Below the
// system's range of ports for outgoing connections, and used by no common
// tool.
inline constexpr int kDefaultPort = 28617;

inline constexpr const char* kSynopsis =
    "brivon-sandbox [--port N] [--data FILE] [--auto-confirm] [--tls CERT KEY]";

// What the program is, as --help and the page's DESCRIPTION say it.
std::string description();

// Every option with its help, in the order --help lists them.
const std::vector<cli::ManualNote>& optionTable();

// The text of --help (also written on standard error for a wrong command
// line).
std::string usageText();

}  // namespace brivon::sandbox

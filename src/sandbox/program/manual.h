// What brivon-sandbox's manual page says: its options, test endpoints,
// exit statuses and examples, in the words its usage text prints. The
// build writes the page from this table (src/man_page_main.cpp); a test
// holds its options to those the program accepts.
#pragma once

#include "cli/man_page.h"

namespace brivon::sandbox {

// The table of the page brivon-sandbox(1); cli::manPage writes it.
cli::ManualTable manualTable();

}  // namespace brivon::sandbox

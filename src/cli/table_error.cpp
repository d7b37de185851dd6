/*
 * Prints the message to standard error, then aborts without returning to the caller.
 */
#include "cli/table_error.h"

#include <cstdlib>
#include <iostream>

namespace brivon::cli {

void tableError(std::string_view message) {
  std::cerr << "command table error: " << message << std::endl;
  std::abort();
}

}  // namespace brivon::cli

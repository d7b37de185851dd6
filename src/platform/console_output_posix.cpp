// The standard output streams on POSIX systems: bytes go out as written.
#include "platform/console_output.h"

namespace brivon::platform {

void setUpStandardOutput() {}

}  // namespace brivon::platform

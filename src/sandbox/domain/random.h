// Unguessable texts for tokens, login keys and activity keys.
#pragma once

#include <cstddef>
#include <string>

namespace brivon::sandbox {

// `bytes` bytes from the operating system's random source, as lower-case
// hex (twice as many characters).
std::string randomHex(std::size_t bytes);

}  // namespace brivon::sandbox

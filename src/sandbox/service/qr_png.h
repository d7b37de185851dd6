// QR code images: libqrencode for the code, libpng for the file.
#pragma once

#include <string>

#include "base/error.h"

namespace brivon::sandbox {

// A greyscale PNG of the QR code for `text` (error correction M), each
// module `scale` pixels, with the standard four-module quiet zone.
Result<std::string> qrPng(const std::string& text, int scale = 8);

}  // namespace brivon::sandbox

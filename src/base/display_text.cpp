#include "base/display_text.h"

#include "base/text.h"

namespace brivon::text {

namespace {

// Whether the layout's own "\n" and "\t" pass.
enum class Layout { Neutralise, Keep };

// Format characters that reorder or hide text, and the Unicode line and
// paragraph separators: U+061C, U+200B, U+200E, U+200F, U+2028, U+2029,
// U+2060-U+2064, U+FEFF. U+200C and U+200D stay: they join emoji sequences
// and the letters of several scripts.
bool hidesOrReorders(char32_t c) {
  return c == 0x061C || c == 0x200B || c == 0x200E || c == 0x200F || c == 0x2028 || c == 0x2029 ||
         (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF;
}

bool neutralised(char32_t c, Layout layout) {
  if (c < 0x20) return layout == Layout::Neutralise || (c != '\n' && c != '\t');
  return (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
         hidesOrReorders(c);
}

// The position of the first character or byte to neutralise, or npos.
std::size_t firstNeutralised(std::string_view s, Layout layout) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= 0x20 && b < 0x7F) {
      ++i;
      continue;
    }
    const std::size_t at = i;
    const char32_t c = decodeUtf8(s, i);
    // decodeUtf8 takes a malformed byte alone; a real U+FFFD takes three.
    if (neutralised(c, layout) || (c == 0xFFFD && i - at == 1)) return at;
  }
  return std::string_view::npos;
}

void appendNeutralised(std::string& out, std::string_view s, Layout layout) {
  std::size_t from = firstNeutralised(s, layout);
  if (from == std::string_view::npos) {
    out.append(s);
    return;
  }
  out.append(s.substr(0, from));
  for (std::size_t i = from; i < s.size();) {
    const std::size_t at = i;
    const char32_t c = decodeUtf8(s, i);
    if (neutralised(c, layout) || (c == 0xFFFD && i - at == 1)) {
      out.append(kStandIn);
    } else {
      out.append(s.substr(at, i - at));
    }
  }
}

void appendUnicodeEscape(std::string& out, char32_t unit) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

// How many bytes at the end of `s` are the start of a UTF-8 sequence whose
// remaining bytes have not arrived yet (0 to 3).
std::size_t unfinishedTail(std::string_view s) {
  const std::size_t n = s.size();
  for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
    const auto b = static_cast<unsigned char>(s[n - back]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    std::size_t need = 1;
    if ((b & 0xE0) == 0xC0) {
      need = 2;
    } else if ((b & 0xF0) == 0xE0) {
      need = 3;
    } else if ((b & 0xF8) == 0xF0) {
      need = 4;
    }
    return back < need ? back : 0;
  }
  return 0;
}

}  // namespace

std::string displayValue(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  appendNeutralised(out, s, Layout::Neutralise);
  return out;
}

void appendDisplayValue(std::string& out, std::string_view s) {
  appendNeutralised(out, s, Layout::Neutralise);
}

std::string jsonForTerminal(std::string_view json) {
  std::size_t from = firstNeutralised(json, Layout::Keep);
  if (from == std::string_view::npos) return std::string(json);
  std::string out(json.substr(0, from));
  for (std::size_t i = from; i < json.size();) {
    const std::size_t at = i;
    const char32_t c = decodeUtf8(json, i);
    if (c == 0xFFFD && i - at == 1) {
      out.append(kStandIn);
    } else if (!neutralised(c, Layout::Keep)) {
      out.append(json.substr(at, i - at));
    } else if (c > 0xFFFF) {
      appendUnicodeEscape(out, 0xD800 + ((c - 0x10000) >> 10));
      appendUnicodeEscape(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      appendUnicodeEscape(out, c);
    }
  }
  return out;
}

std::string displayLines(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  appendNeutralised(out, s, Layout::Keep);
  return out;
}

std::string excerpt(std::string_view s, std::size_t maxBytes) {
  if (s.size() <= maxBytes) return std::string(s);
  // Never end inside a sequence: its first bytes go with the rest of it.
  const std::size_t cut = maxBytes - unfinishedTail(s.substr(0, maxBytes));
  std::string out(s.substr(0, cut));
  out += "…(共 ";
  out += std::to_string(s.size());
  out += " 字节)";
  return out;
}

DisplayStream::DisplayStream(std::ostream& target) : std::ostream(nullptr), buffer_(target) {
  rdbuf(&buffer_);
}

DisplayStream::~DisplayStream() { buffer_.finish(); }

void DisplayStream::finish() { buffer_.finish(); }

void DisplayStream::Buffer::finish() {
  if (pending_.empty()) return;
  std::string standIns;
  for (std::size_t i = 0; i < pending_.size(); ++i) standIns.append(kStandIn);
  pending_.clear();
  target_.write(standIns.data(), static_cast<std::streamsize>(standIns.size()));
}

DisplayStream::Buffer::int_type DisplayStream::Buffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize DisplayStream::Buffer::xsputn(const char* s, std::streamsize n) {
  const std::string_view in(s, static_cast<std::size_t>(n));
  if (pending_.empty()) {
    // The usual case: whole sequences, written as they come.
    const std::size_t tail = unfinishedTail(in);
    if (!write(in.substr(0, in.size() - tail))) return 0;
    pending_.assign(in.substr(in.size() - tail));
    return n;
  }
  std::string joined = pending_;
  joined.append(in);
  const std::size_t tail = unfinishedTail(joined);
  pending_.assign(joined, joined.size() - tail, tail);
  joined.resize(joined.size() - tail);
  return write(joined) ? n : 0;
}

int DisplayStream::Buffer::sync() { return target_.flush() ? 0 : -1; }

bool DisplayStream::Buffer::write(std::string_view bytes) {
  if (bytes.empty()) return static_cast<bool>(target_);
  if (firstNeutralised(bytes, Layout::Keep) == std::string_view::npos) {
    target_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  } else {
    const std::string shown = displayLines(bytes);
    target_.write(shown.data(), static_cast<std::streamsize>(shown.size()));
  }
  return static_cast<bool>(target_);
}

}  // namespace brivon::text

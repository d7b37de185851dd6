/*
 * Turns a JSON tree into text, either compact or with a two-space indent, for both of the tree
 * types that the public functions accept. One loop with its own stack of open containers drives
 * the work: scalars are appended at once, containers are opened, filled member by member and
 * closed. Strings and object keys go through the same quoting routine, which is also offered on
 * its own at the end.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "base/text.h"
#include "json/json.h"

namespace brivon::json {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void appendQuoted(std::string& out, std::string_view s) {
  out += '"';
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      ++i;
      switch (b) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        // Safe to embed in HTML, as the service's own encoder does.
        case '<':
          out += "\\u003c";
          break;
        case '>':
          out += "\\u003e";
          break;
        case '&':
          out += "\\u0026";
          break;
        default:
          if (b < 0x20) {
            out += "\\u00";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
          } else {
            out += static_cast<char>(b);
          }
      }
      continue;
    }
    const std::size_t start = i;
    const char32_t cp = text::decodeUtf8(s, i);
    // decodeUtf8() moves `i` past what it read. A real U+FFFD takes three bytes and is copied
    // below, so a length of one marks a byte that did not decode, and that byte alone is replaced.
    if (cp == 0xFFFD && i - start == 1) {
      out += "\xEF\xBF\xBD";
    } else if (cp == 0x2028) {
      out += "\\u2028";  // line terminators in JavaScript source
    } else if (cp == 0x2029) {
      out += "\\u2029";
    } else {
      out.append(s.substr(start, i - start));
    }
  }
  out += '"';
}

template <class J>
void appendScalar(std::string& out, const J& v) {
  switch (v.type()) {
    case J::value_t::string:
      appendQuoted(out, v.template get_ref<const std::string&>());
      break;
    case J::value_t::boolean:
      out += v.template get<bool>() ? "true" : "false";
      break;
    case J::value_t::number_integer:
      out += std::to_string(v.template get<std::int64_t>());
      break;
    case J::value_t::number_unsigned:
      out += std::to_string(v.template get<std::uint64_t>());
      break;
    case J::value_t::number_float:
      out += formatNumber(v.template get<double>());
      break;
    default:  // null, and kinds JSON text cannot hold
      out += "null";
  }
}

// Iterative so that values nested up to kMaxDepth cannot exhaust the stack.
template <class J>
std::string writeJson(const J& root, bool indented) {
  // `container` and `next` point into the caller's tree, which must stay unchanged while the text
  // is written.
  struct Frame {
    const J* container;
    typename J::const_iterator next;
    bool first;
  };
  std::string out;
  std::vector<Frame> stack;
  auto newline = [&](std::size_t depth) {
    if (!indented) return;
    out += '\n';
    out.append(depth * 2, ' ');
  };
  // Writes a scalar or an empty container whole; opens any other container.
  auto begin = [&](const J& v) {
    if (!v.is_structured()) {
      appendScalar(out, v);
      return;
    }
    const bool object = v.is_object();
    if (v.empty()) {
      out += object ? "{}" : "[]";
      return;
    }
    out += object ? '{' : '[';
    // Only containers with members get here, so a closing bracket in the loop always follows at
    // least one member.
    stack.push_back(Frame{&v, v.cbegin(), true});
  };

  begin(root);
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.container->cend()) {
      const bool object = top.container->is_object();
      // Popping first puts the bracket at its opener's indent: for [[2]] the 2 stands four spaces
      // in, the inner ] two and the outer ] none.
      stack.pop_back();
      newline(stack.size());
      out += object ? '}' : ']';
      continue;
    }
    if (!top.first) out += ',';
    top.first = false;
    newline(stack.size());
    // The iterator is copied and the frame advanced before begin() can push, so the loop later
    // resumes at the following member.
    const auto it = top.next++;
    if (top.container->is_object()) {
      appendQuoted(out, it.key());
      out += indented ? ": " : ":";
    }
    begin(*it);  // may grow the stack; `top` is not used after this
  }
  return out;
}

}  // namespace

std::string write(const Value& v) { return writeJson(v, false); }
std::string write(const Document& v) { return writeJson(v, false); }
std::string writeIndented(const Value& v) { return writeJson(v, true); }
std::string writeIndented(const Document& v) { return writeJson(v, true); }

void appendWrittenString(std::string& out, std::string_view s) { appendQuoted(out, s); }

}  // namespace brivon::json

/*
 * Turns the key=value arguments into fields and the fields into a request. stringField and
 * typedField split an argument at its first "=" and keep the value twice: as JSON for the body and
 * as text for the query. fieldsBody then splits the keys at their dots and builds a nested object,
 * refusing keys that collide. withQuery leaves keys whole and appends the percent-encoded pairs to
 * a path.
 */
#include "cmd/raw/api_fields.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <utility>

#include "base/display_text.h"
#include "platform/platform.h"

namespace brivon::cmd {

namespace {

// Only the first "=" separates: "k=a=b" gives "k" and "a=b", and "k=" gives an empty value.
Result<std::pair<std::string, std::string>> splitField(std::string_view arg) {
  const std::size_t eq = arg.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    return Error{"字段须写成 key=value: " + text::displayValue(arg)};
  }
  return std::pair{std::string(arg.substr(0, eq)), std::string(arg.substr(eq + 1))};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The JSON number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?;
// `integral` tells whether fraction and exponent are absent.
bool isJsonNumber(std::string_view s, bool& integral) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  if (i == s.size() || !isDigit(s[i])) return false;
  // A leading zero stands alone. In "007" the scan stops after the first 0, and the final length
  // test then turns the rest down, so the value stays a string.
  if (s[i] == '0') {
    ++i;
  } else {
    while (i < s.size() && isDigit(s[i])) ++i;
  }
  integral = true;
  if (i < s.size() && s[i] == '.') {
    integral = false;
    if (++i == s.size() || !isDigit(s[i])) return false;
    while (i < s.size() && isDigit(s[i])) ++i;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    integral = false;
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (i == s.size() || !isDigit(s[i])) return false;
    while (i < s.size() && isDigit(s[i])) ++i;
  }
  return i == s.size();
}

// What -F makes of a value other than "@file".
json::Value typedValue(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  if (text == "null") return nullptr;
  bool integral = false;
  if (!isJsonNumber(text, integral)) return text;
  if (integral) {
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Out of range for int64, as 9223372036854775808 is, from_chars reports an error and the value
    // goes on to the double below.
    if (ec == std::errc() && end == text.data() + text.size()) return n;
  }
  // A fraction, an exponent or an integer beyond int64: a double, as every
  // number read from JSON into a generic value is.
  Result<json::Value> number = json::parse(text);
  // If the parser still refuses the number, the text is kept as a string, so typing a value cannot
  // fail.
  return number.ok() ? std::move(*number) : json::Value(text);
}

// Empty parts are kept for fieldsBody to refuse: "a..b" gives "a", "", "b", and "a." gives "a",
// "".
std::vector<std::string> keyParts(const std::string& key) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = key.find('.', start);
    // For the last part dot is npos and the count is huge; substr cuts it to the end of the key.
    parts.push_back(key.substr(start, dot - start));
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

void appendEncoded(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : s) {
    // Bytes above 0x7F may be negative as char and would give a wrong index into kHex. 周 is E5 91
    // A8 and becomes %E5%91%A8.
    const auto b = static_cast<unsigned char>(c);
    const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                            (b >= '0' && b <= '9') || b == '-' || b == '.' || b == '_' || b == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    }
  }
}

}  // namespace

Result<ApiField> stringField(std::string_view arg) {
  auto kv = splitField(arg);
  if (!kv.ok()) return kv.error();
  auto& [key, value] = *kv;
  return ApiField{key, json::Value(value), value};
}

Result<ApiField> typedField(std::string_view arg) {
  auto kv = splitField(arg);
  if (!kv.ok()) return kv.error();
  auto& [key, value] = *kv;
  if (value.starts_with('@')) {
    // The file is read here, while the arguments are parsed; its content is not typed, so a file
    // holding 42 gives the string "42".
    Result<std::string> content = platform::readFile(value.substr(1));
    if (!content.ok()) return wrap("读取字段 " + text::displayValue(key) + " 的文件失败: ", content.error());
    return ApiField{key, json::Value(*content), *content};
  }
  return ApiField{key, typedValue(value), value};
}

Result<json::Value> fieldsBody(const std::vector<ApiField>& fields) {
  json::Value body = json::Value::object();
  // Which key put each value or object in place ("a" for a=1, "a.b" for
  // both "a" and "a.b" of a.b=1), for the messages.
  std::map<std::string, std::string> placedBy;
  for (const ApiField& f : fields) {
    const std::vector<std::string> parts = keyParts(f.key);
    for (const std::string& part : parts) {
      if (part.empty()) return Error{"字段名无效: " + text::displayValue(f.key)};
    }
    // Walks down from the root for each key. For a.b=1 it creates "a" as an object, moves into it
    // and sets "b" there.
    json::Value* at = &body;
    std::string path;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      path += (i ? "." : "") + parts[i];
      const bool last = i + 1 == parts.size();
      auto it = at->find(parts[i]);
      if (it == at->end()) {
        at = &((*at)[parts[i]] = last ? f.value : json::Value::object());
        // The full dotted path is the key, so "b" at the top and "b" inside "a" have separate
        // entries. The first field to create a path stays its owner.
        placedBy.emplace(path, f.key);
        continue;
      }
      const std::string& earlier = placedBy.at(path);
      // Equal keys are a repeat. A last part that exists under another key is a conflict: "a"
      // after "a.b" would replace the whole object.
      if (last && earlier == f.key) return Error{"字段 " + text::displayValue(f.key) + " 重复"};
      // An intermediate part can only be entered if it is an object; after a=1, a.b=2 is refused
      // here.
      if (last || !it->is_object()) {
        return Error{"字段 " + text::displayValue(f.key) + " 与 " + text::displayValue(earlier) +
                     " 冲突"};
      }
      at = &*it;
    }
  }
  return body;
}

std::string withQuery(std::string path, const std::vector<ApiField>& fields) {
  // Any "?" in the path means that a query has begun, so the first field then follows "&".
  bool first = path.find('?') == std::string::npos;
  for (const ApiField& f : fields) {
    path += first ? '?' : '&';
    first = false;
    appendEncoded(path, f.key);
    path += '=';
    appendEncoded(path, f.text);
  }
  return path;
}

}  // namespace brivon::cmd

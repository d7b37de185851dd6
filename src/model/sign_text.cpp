#include "model/sign_text.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "json/decimal.h"

namespace brivon::model {
namespace {

std::string plainDecimal(double d) {
  if (!std::isfinite(d)) return json::textForm(json::Value(d));
  // -0.0 compares equal to 0, so only signbit can tell the two apart.
  if (d == 0) return std::signbit(d) ? "-0" : "0";
  return json::detail::plainLayout(json::detail::shortestDecimal(d));
}

// Integers skip the double path, which would round values beyond 2^53. Unsigned values are read as
// such because those above the int64 maximum would not fit the signed type.
std::string plainNumber(const json::Value& v) {
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    return std::to_string(v.get<std::int64_t>());
  }
  if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
  return plainDecimal(v.get<double>());
}

}  // namespace

std::string defaultTextForm(const json::Value& value) {
  // Iterative: generic values may nest far deeper than the stack allows.
  struct Frame {
    // Points into the caller's value, which must stay unchanged during the walk.
    const json::Value* container;
    json::Value::const_iterator next;
    bool first;
  };
  std::string out;
  std::vector<Frame> open;
  // Writes a scalar at once, but for a container only its opening; the loop below adds children
  // and the closing bracket. {"a":[1]} grows as "map[", "a:", "[", "1", "]", "]".
  const auto enter = [&](const json::Value& v) {
    if (v.is_array() || v.is_object()) {
      out += v.is_array() ? "[" : "map[";
      open.push_back({&v, v.cbegin(), true});
    } else {
      out += json::textForm(v);
    }
  };
  enter(value);
  while (!open.empty()) {
    Frame& top = open.back();
    if (top.next == top.container->cend()) {
      out += ']';
      open.pop_back();
      continue;
    }
    if (!top.first) out += ' ';
    top.first = false;
    if (top.container->is_object()) {
      out += top.next.key();
      out += ':';
    }
    const json::Value& child = *top.next;
    // Advance before entering the child, so that this frame resumes at the next sibling once the
    // child's frame is popped.
    ++top.next;
    enter(child);  // may grow `open`; `top` is not used after this
  }
  return out;
}

std::string getStr(const json::Value& object, std::string_view key) {
  if (!object.is_object()) return "";
  const auto it = object.find(key);
  if (it == object.end()) return "";
  return memberText(*it);
}

std::string memberText(const json::Value& v) {
  if (v.is_null()) return "";
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number()) return plainNumber(v);
  return defaultTextForm(v);
}

std::string formatSignValue(const json::Value* value) {
  if (value == nullptr || value->is_null()) return "";
  if (value->is_string()) return value->get<std::string>();
  if (value->is_number()) return plainNumber(*value);
  if (!value->is_array()) return defaultTextForm(*value);
  std::string out;
  bool first = true;
  for (const auto& element : *value) {
    if (!first) out += ", ";
    first = false;
    out += defaultTextForm(element);
  }
  return out;
}

std::string signerName(const json::Value& record) {
  std::string name = getStr(record, "nickname");
  return name.empty() ? getStr(record, "name") : name;
}

std::vector<SignAnswer> readSignAnswers(const std::string& signInfo) {
  if (signInfo.empty()) return {};
  auto parsed = json::parseDocument(signInfo);
  if (!parsed || !parsed->is_array()) return {};
  // All elements are checked before any answer is built, so a bad one late in the list yields no
  // answers instead of a partial list.
  for (const auto& element : *parsed) {
    if (!element.is_object() && !element.is_null()) return {};
  }
  std::vector<SignAnswer> answers;
  for (const auto& element : *parsed) {
    if (element.is_null()) continue;
    // Labels follow the text rules, which work on generic values: the two
    // label members are made generic, not the whole answer.
    const json::Value asText = json::toGenericMembers(element, {"fieldName", "field_name"});
    std::string label = getStr(asText, "fieldName");
    if (label.empty()) label = getStr(asText, "field_name");
    if (label.empty()) continue;
    SignAnswer answer{std::move(label), std::nullopt};
    // A missing "value" leaves nullopt, whereas an explicit null is stored as a JSON null.
    if (const auto value = element.find("value"); value != element.end()) answer.value = *value;
    answers.push_back(std::move(answer));
  }
  return answers;
}

namespace {

json::Document member(const json::Document& record, const char* key) {
  const auto it = record.find(key);
  return it == record.end() ? json::Document() : *it;
}

// An integer as the service spelled it; nullopt for any other value.
std::optional<std::string> exactInteger(const json::Document& v) {
  if (v.is_number_integer() && !v.is_number_unsigned()) return std::to_string(v.get<std::int64_t>());
  if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
  return std::nullopt;
}

}  // namespace

SignupCell cellOfValue(json::Document value, bool asAnswer) {
  if (auto digits = exactInteger(value)) return SignupCell{std::move(*digits), std::move(value)};
  // The text rules work on generic values: every number a double, as the
  // service's own reader has them (so [13800138000] prints 1.3800138e+10).
  const json::Value v = json::toGeneric(value);
  return SignupCell{asAnswer ? formatSignValue(&v) : memberText(v), std::move(value)};
}

std::vector<SignupAnswer> readSignupAnswers(const std::string& signInfo) {
  std::vector<SignupAnswer> answers;
  for (SignAnswer& a : readSignAnswers(signInfo)) {
    SignupCell cell;
    if (a.value) cell = cellOfValue(std::move(*a.value), /*asAnswer=*/true);
    answers.push_back({std::move(a.label), std::move(cell)});
  }
  return answers;
}

std::optional<Signup> readSignup(const json::Document& record) {
  if (record.is_null()) return Signup{};
  if (!record.is_object()) return std::nullopt;
  Signup s;
  s.index = cellOfValue(member(record, "sign_index"), false);
  s.orderID = cellOfValue(member(record, "id"), false);
  s.signer = cellOfValue(member(record, "nickname"), false);
  if (s.signer.text.empty()) s.signer = cellOfValue(member(record, "name"), false);
  s.time = cellOfValue(member(record, "add_time"), false);
  s.userID = cellOfValue(member(record, "user_id"), false).text;
  const SignupCell signInfo = cellOfValue(member(record, "sign_info"), false);
  s.answers = readSignupAnswers(signInfo.text);
  return s;
}

}  // namespace brivon::model

// The JSON rules of the service, on top of nlohmann/json.
//
// JSON takes three forms here, each for one purpose:
// - `Value`, the generic value: what brivon writes and passes on without a
//   fixed shape (request bodies, the user's activity files, the stored last
//   creation, the detail sent back by update and edit, sign-up answers).
//   Its objects keep keys in byte order, which is the order the service
//   expects them written in, and every number read into one is a double.
// - `Document`, the form a text is parsed into to be read into records: it
//   keeps the document order and the literal kind of each number (integer
//   or not) so that type checks can be strict. Only decoders read one (the
//   record codec in model/decode.h, the client's envelope); it is not
//   passed around or turned back into text.
// - records, the typed structs of model/ (model/records.h): what the
//   commands read out of the service's answers. cmd/shared/api turns each
//   answer's data into its record, straight from the text where the quick
//   reader (quick_reader.h) is sure of it and through a Document otherwise.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/error.h"

namespace brivon::json {

using Value = nlohmann::json;
using Document = nlohmann::ordered_json;

// Deepest nesting of arrays and objects accepted by the parsers. Nothing
// real nests past a few levels. nlohmann's copies and comparisons recurse,
// at up to 3 KB of stack a level in an AddressSanitizer debug build, so
// the bound keeps every walk over a value well within a 1 MB stack (the
// Windows default) and the indented stored form small.
inline constexpr int kMaxDepth = 128;

// Parses a generic value. Every number becomes a double; invalid UTF-8
// inside strings reads as U+FFFD; nesting deeper than kMaxDepth is refused.
Result<Value> parse(std::string_view text);

// Parses for record decoding: document order and number kinds are kept.
// Same UTF-8 and depth rules as parse().
Result<Document> parseDocument(std::string_view text);

// Writers. Generic objects come out with keys in byte order, documents in
// their own order. "<", ">", "&", U+2028 and U+2029 are escaped as \uXXXX,
// invalid UTF-8 becomes U+FFFD, doubles are written by formatNumber().
std::string write(const Value& v);
std::string write(const Document& v);
// The stored-file layout: two-space indent, "key": value, [] and {} for
// empty containers, no trailing line break.
std::string writeIndented(const Value& v);
std::string writeIndented(const Document& v);

// write()'s text of a string value (quoted, escaped as above), appended
// to `out`.
void appendWrittenString(std::string& out, std::string_view s);

// Shortest round-trip text of a double, laid out as ECMAScript's
// Number::toString: plain from 1e-6 up to below 1e21, exponent otherwise
// (45480, 9.9, 0.000001, 1e+21, 1e-7, 1.5e-10).
std::string formatNumber(double d);

// The "%v" text of a generic value in messages: strings unchanged, numbers
// in %g style with the exponent at e-5 and below or e+06 and above
// (1e+06, 1.5e-05, 45480, 9.9), true/false, and "<nil>" for null or a
// missing value (nullptr).
std::string textForm(const Value* v);
inline std::string textForm(const Value& v) { return textForm(&v); }

// The raw bytes of the member `key` of the top-level object in `text`,
// exactly as they stand in the text. A key matches when it equals `key`
// without regard to letter case; where several keys match, the last one in
// the text wins (as a decoder that assigns members in order would).
// nullopt when `text` is not an object or has no such member. `text` must
// already have been accepted by parse()/parseDocument().
std::optional<std::string_view> rawMember(std::string_view text, std::string_view key);

// The JSON kind of a value as decoder messages name it: "null", "bool",
// "number", "string", "array" or "object".
std::string_view kindName(Value::value_t kind);

// Deep copies between the two representations, without recursion (values
// may be nested up to kMaxDepth). Number kinds are kept as they are.
Value toValue(const Document& d);
Document toDocument(const Value& v);

// The generic value that parse(write(d)) gives, without the text in between
// (and so without its depth limit): numbers become doubles, invalid UTF-8
// in strings becomes U+FFFD, object keys fall into byte order.
Value toGeneric(const Document& d);

// The object of toGeneric(d)'s members `keys` alone, for a reader that needs
// a few members of a large record; an empty object when `d` is not one.
Value toGenericMembers(const Document& d, std::initializer_list<std::string_view> keys);

}  // namespace brivon::json

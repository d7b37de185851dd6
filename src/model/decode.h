// Document -> record with the service decoder's rules: each member of the
// object, in document order, goes to the field whose key equals it, or
// failing that equals it ignoring letter case; unknown keys are skipped;
// null leaves a value alone (and clears a list, an optional or a raw
// value). JSON types are strict; a mismatch is recorded and decoding
// carries on, so the caller gets every other member and the first mismatch.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/error.h"
#include "base/text.h"
#include "json/json.h"
#include "json/quick_reader.h"
#include "model/field.h"

namespace brivon::model {
namespace detail {

using text::equalIgnoringAsciiCase;

class DecodeState {
 public:
  explicit DecodeState(std::string_view recordName) : record_(recordName) {}

  void enter(std::string_view key) { path_.push_back(key); }
  void leave() { path_.pop_back(); }
  // Keeps the first mismatch only, like the service's decoder.
  void typeError(std::string_view jsonKind, const std::string& typeName);
  const std::optional<Error>& firstError() const { return first_; }

 private:
  std::string_view record_;
  std::vector<std::string_view> path_;
  std::optional<Error> first_;
};

template <class T>
std::string typeName() {
  if constexpr (std::is_same_v<T, std::int64_t>) {
    return "int64";
  } else if constexpr (std::is_same_v<T, double>) {
    return "float64";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "string";
  } else if constexpr (kIsOptional<T>) {
    return typeName<typename T::value_type>();
  } else if constexpr (kIsVector<T>) {
    return "[]" + typeName<typename T::value_type>();
  } else if constexpr (Record<T>) {
    return std::string(T::kRecordName);
  } else {
    return "value";
  }
}

template <Record R>
std::size_t fieldIndex(std::string_view key) {
  static constexpr auto keys =
      std::apply([](const auto&... f) { return std::array{f.key...}; }, R::kFields);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == key) return i;
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (equalIgnoringAsciiCase(keys[i], key)) return i;
  }
  return keys.size();
}

template <Record R>
void decodeMembers(const json::Document& object, R& out, DecodeState& state);

template <class T>
void decodeMember(const json::Document& src, T& out, DecodeState& state) {
  if constexpr (std::is_same_v<T, json::Value>) {
    out = json::toValue(src);
    return;
  } else if constexpr (std::is_same_v<T, json::Document>) {
    out = src;
    return;
  } else {
    if (src.is_null()) {
      if constexpr (kIsOptional<T> || kIsVector<T>) out = T{};
      return;
    }
    const auto mismatch = [&] { state.typeError(json::kindName(src.type()), typeName<T>()); };
    if constexpr (std::is_same_v<T, std::int64_t>) {
      // Only an integer literal in range: 1.0, 1e3, "1" and true are refused.
      if (src.is_number_unsigned()) {
        const auto u = src.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
          return mismatch();
        }
        out = static_cast<std::int64_t>(u);
      } else if (src.is_number_integer()) {
        out = src.get<std::int64_t>();
      } else {
        mismatch();
      }
    } else if constexpr (std::is_same_v<T, double>) {
      if (!src.is_number()) return mismatch();
      out = src.get<double>();
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!src.is_string()) return mismatch();
      out = src.get_ref<const std::string&>();
    } else if constexpr (kIsOptional<T>) {
      if (!out) out.emplace();
      decodeMember(src, *out, state);
    } else if constexpr (kIsVector<T>) {
      if (!src.is_array()) return mismatch();
      T items(src.size());
      for (std::size_t i = 0; i < items.size(); ++i) decodeMember(src[i], items[i], state);
      out = std::move(items);
    } else {
      static_assert(Record<T>, "record member type has no JSON form");
      if (!src.is_object()) return mismatch();
      decodeMembers(src, out, state);
    }
  }
}

template <Record R>
void decodeMembers(const json::Document& object, R& out, DecodeState& state) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::size_t target = fieldIndex<R>(it.key());
    std::size_t index = 0;
    forEachField<R>([&](const auto& f) {
      if (index++ != target) return;
      state.enter(f.key);
      decodeMember(it.value(), out.*(f.member), state);
      state.leave();
    });
  }
}

}  // namespace detail

// What may stand at the top of a document: a record or a list of records
// (the activity list comes either way).
template <class T>
concept Decodable = Record<T> ||(kIsVector<T>&& Record<typename T::value_type>);

// Fills `out` from `doc`. Members already in `out` stay unless the document
// sets them. A top-level null is no error: a record is left alone, a list
// is emptied. (Constrained so that a string literal picks the text overload
// below: a Document can be built from almost anything.)
template <Decodable T, std::same_as<json::Document> Doc>
Status decodeInto(const Doc& doc, T& out) {
  constexpr bool kIsList = !Record<T>;
  const bool shapeFits = doc.is_null() || (kIsList ? doc.is_array() : doc.is_object());
  if (!shapeFits) {
    return Error{"json: cannot unmarshal " + std::string(json::kindName(doc.type())) +
                 " into value of type " + detail::typeName<T>()};
  }
  if (doc.is_null() && !kIsList) return Status::Ok();
  std::string_view recordName;
  if constexpr (kIsList) {
    recordName = T::value_type::kRecordName;
  } else {
    recordName = T::kRecordName;
  }
  detail::DecodeState state(recordName);
  detail::decodeMember(doc, out, state);
  if (state.firstError()) return *state.firstError();
  return Status::Ok();
}

namespace detail {
// decode_stream.h: the same result without a document, where that is sure.
template <Decodable T>
bool decodeStreaming(std::string_view text, T& out);
template <Decodable T>
bool readStreaming(json::QuickReader& reader, T& out, int depth);
}  // namespace detail

// Text that is not JSON fills nothing and fails with the parser's message.
template <Decodable T>
Status decodeInto(std::string_view text, T& out) {
  if (detail::decodeStreaming(text, out)) return Status::Ok();
  auto doc = json::parseDocument(text);
  if (!doc) return doc.error();
  return decodeInto(*doc, out);
}

template <Decodable T>
Result<T> decode(std::string_view text) {
  T out{};
  if (Status s = decodeInto(text, out); !s.ok()) return s.error();
  return out;
}

}  // namespace brivon::model

#include "model/decode_stream.h"  // IWYU pragma: keep

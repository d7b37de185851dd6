// Record -> Document, in field order, honouring the omit-when-empty marks.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "json/json.h"
#include "model/field.h"

namespace brivon::model {

// Declared ahead because encodeMember() calls it for nested records, while its own body calls
// encodeMember().
template <Record R>
json::Document encode(const R& record);

namespace detail {

// Depends on T so that the static_assert in encodeMember() is judged only when an unsupported type
// reaches that branch; a plain false could be rejected even if the branch were never used.
template <class T>
inline constexpr bool kUnsupportedMember = false;

template <class T>
bool isEmptyMember(const T& v) {
  if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, double>) {
    return v == 0;
  } else if constexpr (std::is_same_v<T, std::string> || kIsVector<T>) {
    return v.empty();
  } else if constexpr (std::is_same_v<T, json::Value>) {
    return v.is_null();
  } else if constexpr (kIsOptional<T>) {
    // Only an unset optional is empty. One holding an empty list is still written, as [], even
    // when the field is marked omitEmpty.
    return !v.has_value();
  } else {
    return false;  // a record is never empty
  }
}

template <class T>
json::Document encodeMember(const T& v) {
  if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, double> ||
                std::is_same_v<T, std::string>) {
    return json::Document(v);
  } else if constexpr (std::is_same_v<T, json::Value>) {
    return json::toDocument(v);
  } else if constexpr (kIsOptional<T>) {
    // Recurses on the held value, so an optional list passes through the vector branch and its
    // items through this function again.
    return v ? encodeMember(*v) : json::Document(nullptr);
  } else if constexpr (kIsVector<T>) {
    json::Document list = json::Document::array();
    for (const auto& item : v) list.push_back(encodeMember(item));
    return list;
  } else if constexpr (Record<T>) {
    return encode(v);
  } else {
    static_assert(kUnsupportedMember<T>, "record member type has no JSON form");
  }
}

}  // namespace detail

template <Record R>
json::Document encode(const R& record) {
  json::Document out = json::Document::object();
  forEachField<R>([&](const auto& f) {
    const auto& value = record.*(f.member);
    if (f.omitEmpty && detail::isEmptyMember(value)) return;
    out[std::string(f.key)] = detail::encodeMember(value);
  });
  return out;
}

}  // namespace brivon::model

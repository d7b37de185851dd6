// The declarative side of a record: each record struct lists its JSON keys
// once, in write order, and the generic encoder and decoder work from that
// list alone.
//
//   struct QRCodeResponse {
//     std::string SceneKey;
//     std::string QRCodeURL;
//     static constexpr std::string_view kRecordName = "QRCodeResponse";
//     static constexpr auto kFields = std::make_tuple(
//         field("sceneKey", &QRCodeResponse::SceneKey),
//         field("qrCodeUrl", &QRCodeResponse::QRCodeURL));
//   };
//
// Member types: std::int64_t, double, std::string, json::Value (raw), a
// record, std::optional of a record, std::vector<T> (a list that is left out
// when empty) and std::optional<std::vector<T>> (a list written as null when
// unset and [] when empty).
#pragma once

#include <concepts>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace brivon::model {

template <class R, class M>
struct Field {
  std::string_view key;
  M R::*member;
  bool omitEmpty;
};

// Always written.
template <class R, class M>
constexpr Field<R, M> field(std::string_view key, M R::*member) {
  return {key, member, false};
}

// Left out when 0, "", an empty list or null.
template <class R, class M>
constexpr Field<R, M> omitEmpty(std::string_view key, M R::*member) {
  return {key, member, true};
}

template <class R>
concept Record = requires {
  { R::kRecordName } -> std::convertible_to<std::string_view>;
  std::tuple_size<std::remove_cvref_t<decltype(R::kFields)>>::value;
};

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

template <class T>
inline constexpr bool kIsVector = false;
template <class T, class A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;

// Calls fn(field) for each entry of R's table, in order.
template <Record R, class Fn>
constexpr void forEachField(Fn&& fn) {
  std::apply([&](const auto&... f) { (fn(f), ...); }, R::kFields);
}

}  // namespace brivon::model

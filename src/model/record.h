// Records exchanged with the service: the field-table machinery, the
// generic encoder and decoder, and the text conveniences built on them.
#pragma once

#include <string>

#include "json/json.h"
#include "model/decode.h"
#include "model/encode.h"
#include "model/field.h"

namespace brivon::model {

// Compact JSON in field order, as request bodies are written.
template <Record R>
std::string toJson(const R& record) {
  return json::write(encode(record));
}

// The record as a generic value: what reading its JSON text back gives
// (numbers become doubles, keys fall into byte order).
template <Record R>
json::Value toGeneric(const R& record) {
  return json::toGeneric(encode(record));
}

// The record as a request body: keys in byte order, as every body is
// written, and numbers of the kind the record holds (an ID stays an
// integer, however long).
template <Record R>
json::Value toBody(const R& record) {
  return json::toValue(encode(record));
}

}  // namespace brivon::model

// The quick way from text to a record: the quick reader fills the record as
// it reads, without building a document first, so a response of a thousand
// list rows costs the rows and not a tree of generic values.
//
// It only ever finishes the easy case: text the quick reader is sure of, in
// which every known member has the right JSON type and no record member is
// given twice. Anything else (a syntax error, a type mismatch, a repeated
// key, a raw json::Value member other than null) makes it give up, and the
// caller decodes the same text the document way, which settles the result
// and the error message. So the outcome never depends on which way was
// taken.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "json/json.h"
#include "json/quick_reader.h"
#include "model/decode.h"

namespace brivon::model::detail {

struct StreamFrame;

// Where the next value goes: a member of some type, with that type's
// handlers. A null target skips the value (an unknown key).
struct StreamSink {
  struct Ops {
    bool (*null)(void*);
    bool (*integer)(void*, std::int64_t);
    bool (*unsignedInteger)(void*, std::uint64_t);
    bool (*floating)(void*, double);
    bool (*string)(void*, std::string_view);
    // Fill in the frame the container opens; false when the type takes no
    // such container.
    bool (*object)(void*, StreamFrame&);
    bool (*array)(void*, StreamFrame&);
  };
  void* target = nullptr;
  const Ops* ops = nullptr;
};

// An open record (member() picks the sink for a key and refuses a field
// seen before) or an open list (append() adds an item and returns it).
struct StreamFrame {
  void* target = nullptr;
  StreamSink (*member)(void* record, std::string_view key, std::uint64_t& seen, bool& ok) = nullptr;
  StreamSink (*append)(void* list) = nullptr;
  std::uint64_t seen = 0;
  StreamSink next;  // chosen by the record's last key
};

template <class T>
StreamSink streamSink(T& target);

template <class T>
bool streamNull(void* p) {
  T& out = *static_cast<T*>(p);
  if constexpr (std::is_same_v<T, json::Value>) {
    out = nullptr;  // other raw values are left to the document decoder
  } else if constexpr (kIsOptional<T> || kIsVector<T>) {
    out = T{};
  }
  return true;
}

// Forwards a non-null value into an optional, creating it as the document
// decoder does.
template <class T, class F>
bool intoOptional(void* p, F&& apply) {
  T& out = *static_cast<T*>(p);
  if (!out) out.emplace();
  return apply(static_cast<void*>(&*out));
}

template <class T>
bool streamInteger(void* p, std::int64_t v) {
  if constexpr (std::is_same_v<T, std::int64_t>) {
    *static_cast<T*>(p) = v;
    return true;
  } else if constexpr (std::is_same_v<T, double>) {
    *static_cast<T*>(p) = static_cast<double>(v);
    return true;
  } else if constexpr (kIsOptional<T>) {
    return intoOptional<T>(p, [&](void* q) { return streamInteger<typename T::value_type>(q, v); });
  } else {
    return false;
  }
}

template <class T>
bool streamUnsigned(void* p, std::uint64_t v) {
  if constexpr (std::is_same_v<T, std::int64_t>) {
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
    *static_cast<T*>(p) = static_cast<std::int64_t>(v);
    return true;
  } else if constexpr (std::is_same_v<T, double>) {
    *static_cast<T*>(p) = static_cast<double>(v);
    return true;
  } else if constexpr (kIsOptional<T>) {
    return intoOptional<T>(p,
                           [&](void* q) { return streamUnsigned<typename T::value_type>(q, v); });
  } else {
    return false;
  }
}

template <class T>
bool streamFloating(void* p, double v) {
  if constexpr (std::is_same_v<T, double>) {
    *static_cast<T*>(p) = v;
    return true;
  } else if constexpr (kIsOptional<T>) {
    return intoOptional<T>(p,
                           [&](void* q) { return streamFloating<typename T::value_type>(q, v); });
  } else {
    return false;
  }
}

template <class T>
bool streamString(void* p, std::string_view v) {
  if constexpr (std::is_same_v<T, std::string>) {
    static_cast<T*>(p)->assign(v);
    return true;
  } else if constexpr (kIsOptional<T>) {
    return intoOptional<T>(p, [&](void* q) { return streamString<typename T::value_type>(q, v); });
  } else {
    return false;
  }
}

template <Record R>
StreamSink streamMember(void* p, std::string_view key, std::uint64_t& seen, bool& ok) {
  static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(R::kFields)>> <= 64);
  const std::size_t target = fieldIndex<R>(key);
  StreamSink sink;
  std::size_t index = 0;
  forEachField<R>([&](const auto& f) {
    if (index++ != target) return;
    const std::uint64_t bit = std::uint64_t{1} << target;
    if (seen & bit) ok = false;  // the document decoder lets the later value win in place
    seen |= bit;
    sink = streamSink(static_cast<R*>(p)->*(f.member));
  });
  return sink;
}

template <class V>
StreamSink streamAppend(void* p) {
  V& list = *static_cast<V*>(p);
  list.emplace_back();
  return streamSink(list.back());
}

template <class T>
bool streamObject(void* p, StreamFrame& frame) {
  if constexpr (Record<T>) {
    frame = StreamFrame{p, &streamMember<T>, nullptr, 0, {}};
    return true;
  } else if constexpr (kIsOptional<T>) {
    return intoOptional<T>(p,
                           [&](void* q) { return streamObject<typename T::value_type>(q, frame); });
  } else {
    return false;
  }
}

template <class T>
bool streamArray(void* p, StreamFrame& frame) {
  if constexpr (kIsVector<T>) {
    static_cast<T*>(p)->clear();  // the document decoder starts a fresh list
    frame = StreamFrame{p, nullptr, &streamAppend<T>, 0, {}};
    return true;
  } else if constexpr (kIsOptional<T>) {
    return intoOptional<T>(p,
                           [&](void* q) { return streamArray<typename T::value_type>(q, frame); });
  } else {
    return false;
  }
}

template <class T>
inline constexpr StreamSink::Ops kStreamOps = {
    &streamNull<T>,   &streamInteger<T>, &streamUnsigned<T>, &streamFloating<T>,
    &streamString<T>, &streamObject<T>,  &streamArray<T>,
};

template <class T>
StreamSink streamSink(T& target) {
  return {&target, &kStreamOps<T>};
}

// Reads one value into `sink`, recursing into arrays and objects (at most
// kMaxDepth deep). False gives up: the text is not the easy case, or the
// reader is not sure of it.
inline bool readValue(json::QuickReader& reader, StreamSink sink, int depth) {
  reader.skipSpace();
  if (sink.target == nullptr) return reader.skipValue(depth);  // an unknown key's value
  switch (reader.peek()) {
    case '"': {
      std::string_view text;
      return reader.readString(text) && sink.ops->string(sink.target, text);
    }
    case 'n':
      return reader.readLiteral("null") && sink.ops->null(sink.target);
    case 't':
    case 'f':
      return false;  // no record member is a bool
    case '{':
    case '[': {
      if (depth + 1 > json::kMaxDepth) return false;
      const bool isObject = reader.peek() == '{';
      StreamFrame frame;
      if (!(isObject ? sink.ops->object : sink.ops->array)(sink.target, frame)) return false;
      reader.consume(isObject ? '{' : '[');
      const char close = isObject ? '}' : ']';
      reader.skipSpace();
      if (reader.consume(close)) return true;
      while (true) {
        StreamSink next;
        if (isObject) {
          reader.skipSpace();
          std::string_view key;
          if (!reader.readString(key)) return false;
          bool ok = true;
          next = frame.member(frame.target, key, frame.seen, ok);
          if (!ok) return false;
          reader.skipSpace();
          if (!reader.consume(':')) return false;
        } else {
          next = frame.append(frame.target);
        }
        if (!readValue(reader, next, depth + 1)) return false;
        reader.skipSpace();
        if (reader.consume(close)) return true;
        if (!reader.consume(',')) return false;
      }
    }
    default: {
      json::QuickReader::Number n;
      if (!reader.readNumber(n)) return false;
      switch (n.kind) {
        case json::QuickReader::Number::Integer:
          return sink.ops->integer(sink.target, n.integer);
        case json::QuickReader::Number::Unsigned:
          return sink.ops->unsignedInteger(sink.target, n.unsignedValue);
        case json::QuickReader::Number::Floating:
          return sink.ops->floating(sink.target, n.floating);
      }
      return false;
    }
  }
}

template <Decodable T>
bool readStreaming(json::QuickReader& reader, T& out, int depth) {
  return readValue(reader, streamSink(out), depth);
}

// Decodes `text` into `out` when it is the easy case (see the top of this
// file) and returns true; otherwise leaves `out` untouched and returns false.
template <Decodable T>
bool decodeStreaming(std::string_view text, T& out) {
  json::QuickReader reader(text);
  T result = out;
  if (!readStreaming(reader, result, 0)) return false;
  reader.skipSpace();
  if (!reader.atEnd()) return false;
  out = std::move(result);
  return true;
}

}  // namespace brivon::model::detail

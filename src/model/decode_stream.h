// The quick way from text to a record: the parser's events fill the record
// as they come, without building a document first, so a response of a
// thousand list rows costs the rows and not a tree of generic values.
//
// It only ever finishes the easy case: text that parses, in which every
// known member has the right JSON type and no record member is given
// twice. Anything else (a syntax error, a type mismatch, a repeated key, a
// raw json::Value member other than null) makes it give up, and the caller decodes the same
// text the document way, which settles the result and the error message.
// So the outcome never depends on which way was taken.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "json/json.h"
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
    bool (*string)(void*, std::string&);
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
bool streamString(void* p, std::string& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    *static_cast<T*>(p) = std::move(v);  // the parser's buffer, refilled per token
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

// The parser's event consumer (nlohmann's SAX interface). Returning false
// stops the parse: that is how it gives up.
class StreamDecoder {
 public:
  using Doc = json::Document;
  explicit StreamDecoder(StreamSink root) : root_(root) {}

  bool null() {
    return value([](StreamSink s) { return s.ops->null(s.target); });
  }
  bool boolean(bool) {
    return value([](StreamSink) { return false; });  // no record member is a bool
  }
  bool number_integer(Doc::number_integer_t v) {
    return value([v](StreamSink s) { return s.ops->integer(s.target, v); });
  }
  bool number_unsigned(Doc::number_unsigned_t v) {
    return value([v](StreamSink s) { return s.ops->unsignedInteger(s.target, v); });
  }
  bool number_float(Doc::number_float_t v, const Doc::string_t&) {
    return value([v](StreamSink s) { return s.ops->floating(s.target, v); });
  }
  bool string(Doc::string_t& v) {
    return value([&v](StreamSink s) { return s.ops->string(s.target, v); });
  }
  bool binary(Doc::binary_t&) { return false; }

  bool start_object(std::size_t) { return open(&StreamSink::Ops::object); }
  bool start_array(std::size_t) { return open(&StreamSink::Ops::array); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(Doc::string_t& k) {
    if (skipping_ > 0) return true;
    StreamFrame& f = frames_.back();
    bool ok = true;
    f.next = f.member(f.target, k, f.seen, ok);
    return ok;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;
  }

 private:
  StreamSink take() {
    if (frames_.empty()) return root_;
    StreamFrame& f = frames_.back();
    return f.append ? f.append(f.target) : f.next;
  }

  template <class Apply>
  bool value(Apply apply) {
    if (skipping_ > 0) return true;
    const StreamSink s = take();
    return s.target == nullptr || apply(s);
  }

  bool open(bool (*StreamSink::Ops::*kind)(void*, StreamFrame&)) {
    if (++depth_ > json::kMaxDepth) return false;
    if (skipping_ > 0) {
      ++skipping_;
      return true;
    }
    const StreamSink s = take();
    if (s.target == nullptr) {
      skipping_ = 1;
      return true;
    }
    StreamFrame frame;
    if (!(s.ops->*kind)(s.target, frame)) return false;
    frames_.push_back(frame);
    return true;
  }

  bool close() {
    --depth_;
    if (skipping_ > 0) {
      --skipping_;
    } else {
      frames_.pop_back();
    }
    return true;
  }

  StreamSink root_;
  std::vector<StreamFrame> frames_;
  int skipping_ = 0;  // depth inside a skipped container
  int depth_ = 0;
};

// Decodes `text` into `out` when it is the easy case (see the top of this
// file) and returns true; otherwise leaves `out` untouched and returns false.
template <Decodable T>
bool decodeStreaming(std::string_view text, T& out) {
  // What parseDocument() refuses before parsing, so must this.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return false;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") return false;
  // The parser stops at a NUL as at the end of the text, so whatever
  // follows one would go unread; the document way refuses it.
  if (text.find('\0') != std::string_view::npos) return false;
  // The text is parsed as it stands, without parseDocument()'s repair
  // pass: the parser itself refuses invalid UTF-8 and unpaired surrogate
  // escapes, and text it accepts is text the repair leaves unchanged.
  T result = out;
  StreamDecoder decoder(streamSink(result));
  if (!json::Document::sax_parse(text, &decoder)) return false;
  out = std::move(result);
  return true;
}

}  // namespace brivon::model::detail

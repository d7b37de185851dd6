/*
 * Turns one page of sign-up data into rows of cells, held as offsets and sizes into one shared
 * byte buffer. readSignRowsPage first lets QuickPage scan the text in a single pass; if that gives
 * up, its half-filled result is dropped and readSignRowsByDocument starts again from the same
 * text. Inside the quick pass a single doubtful record can fall back alone, by rolling the buffer
 * back and parsing just its slice. Both ways have to give the same rows, so a change to how a cell
 * is written belongs in both. decodeSignListPageOfAll stands apart: it fills a SignListPage and
 * puts up with a total that an integer field would refuse.
 */
#include "model/sign_rows.h"

#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <utility>

#include "base/text.h"
#include "json/quick_reader.h"
#include "model/decode.h"

namespace brivon::model {
namespace {

using json::QuickReader;
using Number = json::QuickReader::Number;

// The page as the document way decodes it: a SignListPage whose total is
// held as sent. The record names are those of SignListPage, so a page that
// does not decode fails with the same message.
struct LoosePageInfo {
  std::vector<json::Document> List;
  // Held as a document so that a total of the wrong kind does not fail the whole page; totalOf
  // judges it afterwards.
  json::Document Total;

  static constexpr std::string_view kRecordName = "SignPageInfo";
  static constexpr auto kFields =
      std::make_tuple(field("list", &LoosePageInfo::List), field("total", &LoosePageInfo::Total));
};

struct LoosePage {
  LoosePageInfo PageInfo;
  std::vector<SignListDetail> FieldList;

  static constexpr std::string_view kRecordName = "SignListPage";
  static constexpr auto kFields = std::make_tuple(field("pageInfo", &LoosePage::PageInfo),
                                                  field("fieldList", &LoosePage::FieldList));
};

// The total as an int64 field reads it, nullopt for what such a field
// refuses (null and absence read as 0).
std::optional<std::int64_t> totalOf(const json::Document& total) {
  if (total.is_null()) return 0;
  if (total.is_number_unsigned()) {
    const auto u = total.get<std::uint64_t>();
    // The range test has to come before the cast: 9223372036854775808 is one past the int64
    // maximum and would turn negative, so it is refused instead.
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return std::nullopt;
    }
    return static_cast<std::int64_t>(u);
  }
  if (total.is_number_integer()) return total.get<std::int64_t>();
  return std::nullopt;
}

// Takes Integer and Unsigned numbers only. A Floating one would fall into the unsigned branch, so
// both callers test the kind first.
void appendInteger(std::string& out, const Number& n) {
  char digits[24];
  const auto [end, ec] = n.kind == Number::Integer
                             ? std::to_chars(digits, digits + sizeof digits, n.integer)
                             : std::to_chars(digits, digits + sizeof digits, n.unsignedValue);
  (void)ec;  // 24 bytes hold any 64-bit integer
  out.append(digits, end);
}

// Large integers are rounded here: 9007199254740993 becomes 9007199254740992. Only the text form
// of array elements goes through this; other integers keep their digits through appendInteger.
double asDouble(const Number& n) {
  switch (n.kind) {
    case Number::Integer:
      return static_cast<double>(n.integer);
    case Number::Unsigned:
      return static_cast<double>(n.unsignedValue);
    case Number::Floating:
      break;
  }
  return n.floating;
}

// The member names read off a record, in the order of a row's fixed cells
// (the signer taken from nickname, else name).
enum Fixed { kIndex, kOrderID, kNickname, kName, kTime, kFixedMembers };

// Names are matched exactly here, unlike pageInfo, fieldList, list and total, which ignore ASCII
// case. -1 sends the caller on to test for sign_info and then skip the member.
int fixedMember(std::string_view key) {
  if (key == "sign_index") return kIndex;
  if (key == "id") return kOrderID;
  if (key == "nickname") return kNickname;
  if (key == "name") return kName;
  if (key == "add_time") return kTime;
  return -1;
}

// Reads a page the quick way into out.rows, a record at a time.
class QuickPage {
 public:
  // The form must be set on out.rows beforehand, because json_ is taken from it once. rows_ must
  // stay declared before json_, as members are initialised in declaration order.
  QuickPage(std::string_view data, SignRowsPage& out)
      : reader_(data), data_(data), out_(out), rows_(out.rows), json_(rows_.form() == SignCellForm::Json) {}

  // False means only that the quick way is not sure, not that the data is bad. By then out may be
  // partly filled, so the caller has to discard it.
  bool read() {
    reader_.skipSpace();
    if (!reader_.consume('{')) return false;  // null and the rest: the document way
    bool pageInfo = false;
    bool fieldList = false;
    if (!members([&](std::string_view key) {
          // Since case is ignored, "pageInfo" followed by "PageInfo" counts as a repeat and ends
          // the quick pass.
          if (text::equalIgnoringAsciiCase(key, "pageInfo")) {
            if (pageInfo) return false;  // a repeated member: the document way
            pageInfo = true;
            return readPageInfo();
          }
          if (text::equalIgnoringAsciiCase(key, "fieldList")) {
            if (fieldList) return false;
            fieldList = true;
            return detail::readStreaming(reader_, out_.FieldList, 1);
          }
          // The number given to skipValue in this class equals the count of objects and arrays
          // open around the value: 1 here, 2 in pageInfo, 3 in the list, 4 in a record. Keep it in
          // step when moving a call.
          return reader_.skipValue(1);
        })) {
      return false;
    }
    reader_.skipSpace();
    return reader_.atEnd();
  }

 private:
  // The members of the object just opened (its `{` read), each key handed
  // to `value`, which reads that member's value.
  template <class F>
  bool members(F&& value) {
    // The empty object is settled first, so the loop can demand a key on every round. A false from
    // `value` ends the whole read.
    reader_.skipSpace();
    if (reader_.consume('}')) return true;
    while (true) {
      reader_.skipSpace();
      std::string_view key;
      // The key's view lasts until the next string is read: `value` looks
      // at it before it reads on.
      if (!reader_.readString(key)) return false;
      reader_.skipSpace();
      if (!reader_.consume(':')) return false;
      reader_.skipSpace();
      if (!value(key)) return false;
      reader_.skipSpace();
      if (reader_.consume('}')) return true;
      if (!reader_.consume(',')) return false;
    }
  }

  bool readPageInfo() {
    // A null pageInfo succeeds and leaves the rows and total as they were.
    if (reader_.readLiteral("null")) return true;
    if (!reader_.consume('{')) return false;
    bool list = false;
    bool total = false;
    return members([&](std::string_view key) {
      if (text::equalIgnoringAsciiCase(key, "list")) {
        if (list) return false;
        list = true;
        return readList();
      }
      if (text::equalIgnoringAsciiCase(key, "total")) {
        if (total) return false;
        total = true;
        return readTotal();
      }
      return reader_.skipValue(2);
    });
  }

  // Must agree with totalOf, which judges the same member on the document way.
  bool readTotal() {
    if (reader_.readLiteral("null")) {
      out_.total = 0;
      out_.totalReadable = true;
      return true;
    }
    const char c = reader_.peek();
    if (c == '-' || (c >= '0' && c <= '9')) {
      Number n;
      if (!reader_.readNumber(n)) return false;
      // 9223372036854775808 comes as Unsigned and does not fit: total becomes 0 and totalReadable
      // false, yet the page is still read.
      const bool fits = n.kind == Number::Integer ||
                        (n.kind == Number::Unsigned &&
                         n.unsignedValue <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
      out_.totalReadable = fits;
      out_.total = !fits ? 0
                   : n.kind == Number::Integer ? n.integer
                                               : static_cast<std::int64_t>(n.unsignedValue);
      return true;
    }
    out_.total = 0;
    out_.totalReadable = false;
    return reader_.skipValue(2);
  }

  bool readList() {
    if (reader_.readLiteral("null")) {
      rows_ = SignRows(rows_.form());
      out_.records = out_.unreadable = 0;
      return true;
    }
    if (!reader_.consume('[')) return false;
    // Assigning through the reference empties out_.rows in place, and passing the old form on
    // keeps json_ true to it.
    rows_ = SignRows(rows_.form());
    out_.records = out_.unreadable = 0;
    // Only capacity, to save regrowth. Spans hold offsets and not pointers, so a buffer that does
    // move leaves them valid.
    rows_.bytes().reserve(data_.size() / 2);
    reader_.skipSpace();
    if (reader_.consume(']')) return true;
    while (true) {
      reader_.skipSpace();
      // Counted before the element is read, so nulls and unreadable elements are included, as
      // List.size() does on the document way.
      ++out_.records;
      if (!readElement()) return false;
      reader_.skipSpace();
      if (reader_.consume(']')) return true;
      if (!reader_.consume(',')) return false;
    }
  }

  bool readElement() {
    const std::size_t start = reader_.pos();
    switch (reader_.peek()) {
      case 'n':
        if (!reader_.readLiteral("null")) return false;
        // A null element becomes the row of an empty Signup and is not counted as unreadable.
        rows_.add(Signup{});
        return true;
      case '{':
        break;
      default:
        ++out_.unreadable;  // no record; read past it
        return reader_.skipValue(3);
    }
    // Sizes to roll back to, as a record that fails halfway leaves loose bytes behind. No row
    // needs undoing, because readRecord calls endRow only once everything has been read.
    const std::size_t bytes = rows_.bytes().size();
    const std::size_t cells = rows_.cells().size();
    if (readRecord()) return true;
    // Not sure of it: this record alone is read the document way.
    rows_.bytes().resize(bytes);
    rows_.cells().resize(cells);
    reader_.seek(start);
    if (!reader_.passValue(3)) return false;
    // Only the record's own slice is parsed, from its first byte to where the reader now stands,
    // so the rest of the page stays on the quick way.
    auto record = json::parseDocument(data_.substr(start, reader_.pos() - start));
    if (!record.ok()) return false;
    const std::optional<Signup> s = readSignup(*record);
    // A record that is no Signup ends the quick pass; the document way then counts it in
    // `unreadable`.
    if (!s) return false;
    rows_.add(*s);
    return true;
  }

  struct Slot {
    SignRows::Span span;
    // Catches a repeated member and tells an absent one from null, which `put` relies on.
    bool seen = false;
    bool emptyText = true;  // absent, null or ""
  };

  // At a record's `{`.
  bool readRecord() {
    reader_.consume('{');
    // Members may come in any order while a row's cells have a fixed one, so spans wait here until
    // the object is complete.
    std::array<Slot, kFixedMembers> fixed{};
    bool signInfo = false;
    // Without this a record lacking sign_info would take over the answers of the record before it.
    answers_.clear();
    if (!members([&](std::string_view key) {
          const int which = fixedMember(key);
          if (which >= 0) {
            Slot& slot = fixed[static_cast<std::size_t>(which)];
            if (slot.seen) return false;
            slot.seen = true;
            return readScalar(slot.span, slot.emptyText);
          }
          if (key == "sign_info") {
            if (signInfo) return false;
            signInfo = true;
            return readSignInfo();
          }
          return reader_.skipValue(4);
        })) {
      return false;
    }
    std::string& bytes = rows_.bytes();
    std::vector<SignRows::Span>& cells = rows_.cells();
    // An absent member still needs a cell, or the later cells would shift. In JSON form its bytes
    // are "null", so that the cell is a valid value.
    const auto put = [&](Slot& slot) {
      if (!slot.seen && json_) {
        slot.span.at = bytes.size();
        bytes += "null";
        slot.span.size = 4;
      }
      cells.push_back(slot.span);
    };
    put(fixed[kIndex]);
    put(fixed[kOrderID]);
    // With nickname "" and name "张三" the signer is 张三. The bytes of the one not chosen stay in the
    // buffer with no cell pointing at them, so cells must be reached through spans and not by
    // walking the bytes.
    put(fixed[kNickname].emptyText ? fixed[kName] : fixed[kNickname]);
    put(fixed[kTime]);
    cells.insert(cells.end(), answers_.begin(), answers_.end());
    // Closes the row over the cells just pushed, so it has to come after the answers.
    rows_.endRow();
    return true;
  }

  // A string, number, true, false or null into the rows' bytes; false for
  // anything else, or what the reader is not sure of.
  bool readScalar(SignRows::Span& span, bool& emptyText) {
    return readScalarFrom(reader_, span, emptyText);
  }

  // Takes the reader as a parameter because answers are read by a second reader over the sign_info
  // text, while the bytes go to the same buffer.
  bool readScalarFrom(QuickReader& r, SignRows::Span& span, bool& emptyText) {
    std::string& bytes = rows_.bytes();
    span.at = bytes.size();
    emptyText = false;
    switch (r.peek()) {
      case '"': {
        std::string_view s;
        if (!r.readString(s)) return false;
        emptyText = s.empty();
        if (json_) {
          json::appendWrittenString(bytes, s);
        } else {
          bytes += s;
        }
        break;
      }
      case 'n':
        if (!r.readLiteral("null")) return false;
        emptyText = true;
        if (json_) bytes += "null";
        break;
      case 't':
        if (!r.readLiteral("true")) return false;
        bytes += "true";
        break;
      case 'f':
        if (!r.readLiteral("false")) return false;
        bytes += "false";
        break;
      // A nested value is not written here; the false makes the caller fall back to the document
      // way.
      case '[':
      case '{':
        return false;
      default: {
        Number n;
        if (!r.readNumber(n)) return false;
        if (n.kind != Number::Floating) {
          appendInteger(bytes, n);
        } else if (json_) {
          bytes += json::formatNumber(n.floating);
        } else {
          bytes += memberText(json::Value(n.floating));
        }
      }
    }
    // Measured from the buffer, since the written length can differ from that in the source, for
    // instance through escapes.
    span.size = bytes.size() - span.at;
    return true;
  }

  // The value of sign_info, at its first byte.
  bool readSignInfo() {
    if (reader_.peek() != '"') return reader_.skipValue(4);  // no text: no answers
    std::string_view text;
    // The view lasts until reader_ reads its next string. readAnswers works with a reader of its
    // own, so the text is still good if it has to be read again below.
    if (!reader_.readString(text)) return false;
    switch (readAnswers(text)) {
      case Answers::None:
        // One bad element voids them all: [{"fieldName":"a"},5] gives no answers, so what was
        // collected before the 5 is dropped.
        answers_.clear();
        return true;
      case Answers::Read:
        return true;
      case Answers::NotSure:
        break;
    }
    // The whole text is read again, so spans gathered so far would otherwise appear twice. Their
    // bytes stay behind unused.
    answers_.clear();
    for (const SignupAnswer& a : readSignupAnswers(std::string(text))) {
      std::string& bytes = rows_.bytes();
      SignRows::Span span;
      // The label is stored as plain text in both forms; only the value depends on json_.
      span.labelAt = bytes.size();
      bytes += a.label;
      span.labelSize = a.label.size();
      span.at = bytes.size();
      if (json_) {
        appendCellJson(bytes, a.cell.value);
      } else {
        bytes += a.cell.text;
      }
      span.size = bytes.size() - span.at;
      answers_.push_back(span);
    }
    return true;
  }

  enum class Answers { None, Read, NotSure };

  // The answers of a sign_info text into answers_: None where the text is
  // certain to give none (not an array, or an element that is neither an
  // object nor null).
  Answers readAnswers(std::string_view text) {
    answers_.clear();
    QuickReader in(text);
    in.skipSpace();
    // The cast matters where char is signed: the byte 0xEF would then be -17 and not equal to
    // 0xEF.
    if (static_cast<unsigned char>(in.peek()) == 0xEF) return Answers::NotSure;  // a byte-order mark
    if (!in.consume('[')) return Answers::None;
    in.skipSpace();
    if (in.consume(']')) return Answers::None;  // with or without text after it, nothing
    while (true) {
      in.skipSpace();
      if (in.peek() == 'n') {
        if (!in.readLiteral("null")) return Answers::None;
      } else if (in.peek() == '{') {
        // Doubt inside an object is NotSure and not None, because the slower reader may still find
        // answers there.
        if (!readAnswer(in)) return Answers::NotSure;
      } else {
        return Answers::None;
      }
      in.skipSpace();
      if (in.consume(']')) break;
      if (!in.consume(',')) return Answers::None;
    }
    in.skipSpace();
    // Text after the closing bracket makes the whole value invalid, so even answers already read
    // count as None.
    return in.atEnd() ? Answers::Read : Answers::None;
  }

  // One answer object, at its `{`, appended to answers_ when it has a label.
  bool readAnswer(QuickReader& in) {
    in.consume('{');
    std::string& bytes = rows_.bytes();
    SignRows::Span fieldName, otherName, value;
    bool haveFieldName = false, haveOtherName = false, haveValue = false;
    // A null label counts as no label, which lets the other name step in.
    const auto readLabel = [&](SignRows::Span& label) {
      if (in.readLiteral("null")) {
        label = {};
        return true;
      }
      std::string_view s;
      if (in.peek() != '"' || !in.readString(s)) return false;  // a label of another kind
      label.labelAt = bytes.size();
      label.labelSize = s.size();
      bytes += s;
      return true;
    };
    in.skipSpace();
    if (!in.consume('}')) {
      while (true) {
        in.skipSpace();
        std::string_view key;
        if (!in.readString(key)) return false;
        const int which = key == "fieldName" ? 0 : key == "field_name" ? 1 : key == "value" ? 2 : 3;
        in.skipSpace();
        if (!in.consume(':')) return false;
        in.skipSpace();
        bool read = false;
        switch (which) {
          case 0:
            // On a repeated key the && stops before reading, `read` stays false and the answer is
            // left to the slower reader.
            read = !haveFieldName && readLabel(fieldName);
            haveFieldName = true;
            break;
          case 1:
            read = !haveOtherName && readLabel(otherName);
            haveOtherName = true;
            break;
          case 2:
            read = !haveValue && readValue(in, value);
            haveValue = true;
            break;
          default:
            read = in.skipValue(2);
        }
        if (!read) return false;
        in.skipSpace();
        if (in.consume('}')) break;
        if (!in.consume(',')) return false;
      }
    }
    // fieldName wins whatever the order of the keys; field_name serves only when fieldName is
    // absent, null or empty.
    SignRows::Span answer = fieldName.labelSize > 0 ? fieldName : otherName;
    if (answer.labelSize == 0) return true;  // no label: left out
    if (haveValue) {
      // Label and value may lie apart in the buffer, as the value can come first, so each has its
      // own offset.
      answer.at = value.at;
      answer.size = value.size;
    } else {
      answer.at = bytes.size();
      answer.size = 0;
      if (json_) {
        bytes += "null";
        answer.size = 4;
      }
    }
    answers_.push_back(answer);
    return true;
  }

  // An answer's value: a scalar, or an array of scalars.
  bool readValue(QuickReader& in, SignRows::Span& span) {
    if (in.peek() != '[') {
      bool emptyText = false;
      return readScalarFrom(in, span, emptyText);
    }
    std::string& bytes = rows_.bytes();
    span.at = bytes.size();
    in.consume('[');
    in.skipSpace();
    if (in.consume(']')) {
      if (json_) bytes += "[]";
      span.size = bytes.size() - span.at;
      return true;
    }
    bool first = true;
    while (true) {
      in.skipSpace();
      // Layout written by hand to match appendCellJson: elements sit six spaces in and the closing
      // bracket four. In text form ["a","b"] gives "a, b".
      if (json_) bytes += first ? "[\n      " : ",\n      ";
      if (!json_ && !first) bytes += ", ";
      first = false;
      if (!readElementText(in)) return false;
      in.skipSpace();
      if (in.consume(']')) break;
      if (!in.consume(',')) return false;
    }
    if (json_) bytes += "\n    ]";
    span.size = bytes.size() - span.at;
    return true;
  }

  // One element of an answer's array: in JSON as written, in text by the
  // default text form (numbers as doubles in %g style, null as <nil>).
  bool readElementText(QuickReader& in) {
    std::string& bytes = rows_.bytes();
    switch (in.peek()) {
      case '"': {
        std::string_view s;
        if (!in.readString(s)) return false;
        if (json_) {
          json::appendWrittenString(bytes, s);
        } else {
          bytes += s;
        }
        return true;
      }
      case 'n':
        if (!in.readLiteral("null")) return false;
        // Inside an array null shows as <nil> in text, whereas a value that is itself null gives
        // an empty cell.
        bytes += json_ ? "null" : "<nil>";
        return true;
      case 't':
        if (!in.readLiteral("true")) return false;
        bytes += "true";
        return true;
      case 'f':
        if (!in.readLiteral("false")) return false;
        bytes += "false";
        return true;
      case '[':
      case '{':
        return false;
      default: {
        Number n;
        if (!in.readNumber(n)) return false;
        if (!json_) {
          // Integers go through double too in text form, while the JSON branch below keeps each
          // digit.
          bytes += json::textForm(json::Value(asDouble(n)));
        } else if (n.kind != Number::Floating) {
          appendInteger(bytes, n);
        } else {
          bytes += json::formatNumber(n.floating);
        }
        return true;
      }
    }
  }

  QuickReader reader_;
  std::string_view data_;
  SignRowsPage& out_;
  SignRows& rows_;
  bool json_;
  std::vector<SignRows::Span> answers_;  // of the record being read
};

}  // namespace

// Shifts every line after the first by four spaces, to sit at its depth in the surrounding output.
// JSON escapes line breaks inside strings, so only layout breaks are touched.
void appendCellJson(std::string& out, const json::Document& value) {
  const std::string text = json::writeIndented(value);
  for (const char c : text) {
    out += c;
    if (c == '\n') out += "    ";
  }
}

// Counterpart of readRecord for a record already read: the same cell order of index, order ID,
// signer, time and answers, with empty labels on the first four.
void SignRows::add(const Signup& s) {
  const auto put = [&](std::string_view label, const SignupCell& c) {
    Span span;
    span.labelAt = bytes_.size();
    span.labelSize = label.size();
    bytes_ += label;
    // Taken after the label is appended, so that the value's span does not cover it.
    span.at = bytes_.size();
    if (form_ == SignCellForm::Text) {
      bytes_ += c.text;
    } else {
      appendCellJson(bytes_, c.value);
    }
    span.size = bytes_.size() - span.at;
    cells_.push_back(span);
  };
  put({}, s.index);
  put({}, s.orderID);
  put({}, s.signer);
  put({}, s.time);
  for (const SignupAnswer& a : s.answers) put(a.label, a.cell);
  endRow();
}

namespace detail {

bool readSignRowsQuickly(std::string_view data, SignRowsPage& out) {
  return QuickPage(data, out).read();
}

Result<SignRowsPage> readSignRowsByDocument(std::string_view data, SignCellForm form) {
  LoosePage page;
  // The error a caller of readSignRowsPage sees comes from here, as the quick way reports only
  // true or false.
  if (Status s = decodeInto(data, page); !s.ok()) return s.error();
  SignRowsPage out;
  out.rows = SignRows(form);
  out.FieldList = std::move(page.FieldList);
  const std::optional<std::int64_t> total = totalOf(page.PageInfo.Total);
  out.total = total.value_or(0);
  out.totalReadable = total.has_value();
  out.records = page.PageInfo.List.size();
  for (const json::Document& record : page.PageInfo.List) {
    if (std::optional<Signup> s = readSignup(record)) {
      out.rows.add(*s);
    } else {
      ++out.unreadable;
    }
  }
  return out;
}

}  // namespace detail

Status decodeSignListPageOfAll(std::string_view data, SignListPage& out) {
  // The strict way first: it reads the usual page without a document.
  SignListPage strict;
  // Decoded into a local, so `out` is untouched unless one of the two ways succeeds.
  Status s = decodeInto(data, strict);
  if (s.ok()) {
    out = std::move(strict);
    return s;
  }
  LoosePage page;
  if (Status loose = decodeInto(data, page); !loose.ok()) return loose;
  out.PageInfo.List = std::move(page.PageInfo.List);
  // An unreadable total becomes 0. SignListPage has no counterpart to totalReadable, so this looks
  // the same as a real 0.
  out.PageInfo.Total = totalOf(page.PageInfo.Total).value_or(0);
  out.FieldList = std::move(page.FieldList);
  return Status::Ok();
}

Result<SignRowsPage> readSignRowsPage(std::string_view data, SignCellForm form) {
  SignRowsPage quick;
  // Set before the quick read, which takes the form from the rows it is given.
  quick.rows = SignRows(form);
  if (detail::readSignRowsQuickly(data, quick)) return quick;
  return detail::readSignRowsByDocument(data, form);
}

}  // namespace brivon::model

// What a terminal is shown of text that came from outside (the service, a
// participant's answers, a server's error page): the text itself, never
// orders to the terminal. One rule for every platform and whether or not
// the output is a terminal:
//
//   every C0 control (U+0000-U+001F), DEL (U+007F), C1 control
//   (U+0080-U+009F), bidirectional embedding/override/isolate character
//   (U+202A-U+202E, U+2066-U+2069), format character that reorders or
//   hides text (U+061C, U+200B, U+200E, U+200F, U+2060-U+2064, U+FEFF),
//   line or paragraph separator (U+2028, U+2029) and every byte that is not
//   part of well-formed UTF-8 is shown as one U+FFFD (REPLACEMENT
//   CHARACTER). The joiners U+200C and U+200D stay: emoji sequences and
//   several scripts need them.
//
// A value placed inside a line keeps none of them, line feed and tab
// included (displayValue). Whole lines as the program lays them out keep
// their own "\n" and "\t" (displayLines, DisplayStream), and nothing else.
// Machine-readable output (--json, the sign-up exports) keeps every byte
// as received in files and pipes. On a terminal it follows the same rule
// in its own form: JSON text writes each of these characters as a \uXXXX
// escape (jsonForTerminal: the same data once parsed), and CSV cells are
// shown as displayLines shows text (the record separators and the line
// breaks inside quoted cells kept).
#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace brivon::text {

// The stand-in for every neutralised character or byte, as UTF-8.
inline constexpr std::string_view kStandIn = "\xEF\xBF\xBD";

// `s` as one value inside a line: every character of the rule above,
// line feed, carriage return and tab included, becomes kStandIn; all else is
// kept byte for byte.
std::string displayValue(std::string_view s);

// The same, appended to `out` (for lines put together in one piece).
void appendDisplayValue(std::string& out, std::string_view s);

// `s` as lines laid out by the program: like displayValue, but "\n" and
// "\t" are kept.
std::string displayLines(std::string_view s);

// JSON text as a terminal is shown it: every character of the rule above
// (the layout's own "\n" and "\t" outside strings aside) written as a
// \uXXXX escape, which in valid JSON text stands only inside strings; all
// else is kept byte for byte. `json` must be valid UTF-8, as the program's
// JSON writers make it.
std::string jsonForTerminal(std::string_view json);

// The first at most `maxBytes` bytes of `s`, shortened further so that no
// UTF-8 sequence is cut; followed by "…(共 N 字节)" (N the full size of `s`
// in bytes) only when something was left off. Bytes are kept as they are;
// neutralise the result before showing it.
std::string excerpt(std::string_view s, std::size_t maxBytes);

// An output stream that shows what is written to it through displayLines
// and hands the result to `target`. It keeps no buffer of its own beyond a
// UTF-8 sequence whose bytes have not all been written yet, so it can be
// mixed with direct writes to `target` and flushing it flushes `target`. A
// failed write to `target` fails this stream too.
class DisplayStream : public std::ostream {
 public:
  explicit DisplayStream(std::ostream& target);
  ~DisplayStream() override;
  DisplayStream(const DisplayStream&) = delete;
  DisplayStream& operator=(const DisplayStream&) = delete;

  // Shows an unfinished UTF-8 sequence still waiting for its bytes as
  // stand-ins. Call it when nothing more will be written (the destructor
  // does too); it does not flush `target`, whose owner flushes it and
  // checks the outcome.
  void finish();

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(std::ostream& target) : target_(target) {}
    void finish();

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

   private:
    bool write(std::string_view bytes);

    std::ostream& target_;
    std::string pending_;  // the start of a UTF-8 sequence, waiting for the rest
  };

  Buffer buffer_;
};

}  // namespace brivon::text

/*
 * Checks how outside text is neutralised for a terminal. A shared table drives displayValue,
 * appendDisplayValue and displayLines over the same inputs, so the only differences allowed are
 * the line feeds and tabs that displayLines keeps. The excerpt tests work around a 512-byte limit,
 * where a cut may fall inside a character. The DisplayStream tests use displayLines as the
 * yardstick, then cover what only a stream has: sequences split across writes, bytes left over at
 * the end, a failing target and flushing.
 */
#include "base/display_text.h"

#include <gtest/gtest.h>

#include <sstream>

namespace brivon::text {
namespace {

// A std::string, not a view, so that the table can join it to literals with +. It must stay above
// kDisplayCases, whose initialisation uses it.
const std::string F(kStandIn);

struct DisplayCase {
  const char* name;
  std::string in;
  std::string value;  // displayValue
  std::string lines;  // displayLines
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

// Some literals are split because a \x escape takes in every hex digit that follows: "\x80b" would
// be read as one escape. The row starting with NUL passes its length, 7, since a plain C string
// would end at once.
const DisplayCase kDisplayCases[] = {
    {"plain text is kept", "周末聚餐 Party #1 ~!@", "周末聚餐 Party #1 ~!@",
     "周末聚餐 Party #1 ~!@"},
    {"empty", "", "", ""},
    {"window title and clear screen", "\x1b]0;PWNED\a\x1b[2J", F + "]0;PWNED" + F + F + "[2J",
     F + "]0;PWNED" + F + F + "[2J"},
    {"clipboard write (OSC 52) ended by ST", "\x1b]52;c;cHduZWQ=\x1b\\",
     F + "]52;c;cHduZWQ=" + F + "\\", F + "]52;c;cHduZWQ=" + F + "\\"},
    {"line feed, carriage return and tab", "a\nb\rc\td", "a" + F + "b" + F + "c" + F + "d",
     "a\nb" + F + "c\td"},
    {"CR LF", "a\r\nb", "a" + F + F + "b", "a" + F + "\nb"},
    {"NUL, BEL, BS, VT, FF, ESC, US", std::string("\0\a\b\v\f\x1b\x1f", 7),
     F + F + F + F + F + F + F, F + F + F + F + F + F + F},
    {"DEL", "x\x7fy", "x" + F + "y", "x" + F + "y"},
    {"C1 controls: U+0080, CSI U+009B, U+009F",
     "a\xC2\x80"
     "b\xC2\x9B"
     "31mc\xC2\x9F",
     "a" + F + "b" + F + "31mc" + F, "a" + F + "b" + F + "31mc" + F},
    {"Latin-1 letters right after C1 are kept", "\xC2\xA0\xC3\xA9", "\xC2\xA0\xC3\xA9",
     "\xC2\xA0\xC3\xA9"},
    {"bidi overrides and embeddings U+202A-U+202E", "\u202A1\u202B2\u202C3\u202D4\u202E5",
     F + "1" + F + "2" + F + "3" + F + "4" + F + "5",
     F + "1" + F + "2" + F + "3" + F + "4" + F + "5"},
    {"bidi isolates U+2066-U+2069", "\u2066a\u2067b\u2068c\u2069", F + "a" + F + "b" + F + "c" + F,
     F + "a" + F + "b" + F + "c" + F},
    {"neighbours of the bidi ranges are kept", "\u2027\u202F\u2065\u206A",
     "\u2027\u202F\u2065\u206A", "\u2027\u202F\u2065\u206A"},
    {"marks that reorder text: LRM, RLM, ALM", "a\u200Eb\u200Fc\u061Cd",
     "a" + F + "b" + F + "c" + F + "d", "a" + F + "b" + F + "c" + F + "d"},
    {"invisible characters: ZWSP, word joiner to invisible plus, BOM",
     "\u200B1\u20602\u20613\u20624\u20635\u20646\uFEFF",
     F + "1" + F + "2" + F + "3" + F + "4" + F + "5" + F + "6" + F,
     F + "1" + F + "2" + F + "3" + F + "4" + F + "5" + F + "6" + F},
    {"line and paragraph separators U+2028, U+2029", "a\u2028b\u2029c", "a" + F + "b" + F + "c",
     "a" + F + "b" + F + "c"},
    {"joiners of emoji and scripts are kept, as are their neighbours",
     "👩\u200D💻 \u0646\u200C\u0627 \u200A\u2010\u2065\uFEFE\u061B",
     "👩\u200D💻 \u0646\u200C\u0627 \u200A\u2010\u2065\uFEFE\u061B",
     "👩\u200D💻 \u0646\u200C\u0627 \u200A\u2010\u2065\uFEFE\u061B"},
    {"raw 8-bit CSI and other malformed bytes",
     "a\x9B"
     "1m\xFF\xC0\xAF",
     "a" + F + "1m" + F + F + F, "a" + F + "1m" + F + F + F},
    {"a sequence cut short", "x\xE4\xB8", "x" + F + F, "x" + F + F},
    {"a real U+FFFD and emoji are kept", "\uFFFD😀", "\uFFFD😀", "\uFFFD😀"},
};

class DisplayTextTest : public ::testing::TestWithParam<DisplayCase> {};

// The text already in `appended` shows that appendDisplayValue adds to its target and does not
// replace it.
TEST_P(DisplayTextTest, ShowsEveryControlAsTheStandIn) {
  const DisplayCase& c = GetParam();
  EXPECT_EQ(displayValue(c.in), c.value);
  EXPECT_EQ(displayLines(c.in), c.lines);
  std::string appended = "前";
  appendDisplayValue(appended, c.in);
  EXPECT_EQ(appended, "前" + c.value);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayTextTest, ::testing::ValuesIn(kDisplayCases));

// The table builds its expectations from kStandIn itself and would follow a wrong constant, so the
// value is pinned here.
TEST(DisplayText, StandInIsTheReplacementCharacter) { EXPECT_EQ(kStandIn, "\uFFFD"); }

// A text of exactly the limit is still whole and gets no note.
TEST(Excerpt, KeepsShortTextWhole) {
  EXPECT_EQ(excerpt("", 512), "");
  EXPECT_EQ(excerpt(std::string(512, 'a'), 512), std::string(512, 'a'));
}

// The number in the note is the full size, not the bytes left off: 4 << 20 is 4194304.
TEST(Excerpt, CutsLongTextAndSaysHowLongItWas) {
  EXPECT_EQ(excerpt(std::string(513, 'a'), 512), std::string(512, 'a') + "…(共 513 字节)");
  EXPECT_EQ(excerpt(std::string(4 << 20, '<'), 512), std::string(512, '<') + "…(共 4194304 字节)");
}

TEST(Excerpt, NeverSplitsAUtf8Sequence) {
  // "汉" is three bytes: 510 ASCII bytes leave room for none of it.
  const std::string han = "汉";
  EXPECT_EQ(excerpt(std::string(510, 'a') + han + "b", 512),
            std::string(510, 'a') + "…(共 514 字节)");
  EXPECT_EQ(excerpt(std::string(511, 'a') + han, 512), std::string(511, 'a') + "…(共 514 字节)");
  // 509 + 3 = 512, so the character just fits and only the "b" is dropped.
  EXPECT_EQ(excerpt(std::string(509, 'a') + han + "b", 512),
            std::string(509, 'a') + han + "…(共 513 字节)");
  // Four-byte emoji, cut after one, two and three of its bytes.
  for (std::size_t before : {511u, 510u, 509u}) {
    // The emoji and "tail" add 4 + 4 bytes, hence before + 8 in the note.
    EXPECT_EQ(excerpt(std::string(before, 'a') + "😀" + "tail", 512),
              std::string(before, 'a') + "…(共 " + std::to_string(before + 8) + " 字节)")
        << before;
  }
  // Malformed bytes are not a sequence to protect.
  EXPECT_EQ(excerpt(std::string(511, 'a') + "\x80\x80", 512),
            std::string(511, 'a') + "\x80" + "…(共 513 字节)");
}

// A stream that records what reached it.
struct Captured {
  // Must be declared before `shown`, which keeps a reference to it and may still write to it while
  // being destroyed. Members are destroyed in reverse order, so `target` goes last.
  std::ostringstream target;
  DisplayStream shown{target};
};

// Only the carriage return of the final CR LF is replaced; the line feed passes.
TEST(DisplayStream, NeutralisesWhatIsWrittenAndKeepsTheLayout) {
  Captured c;
  c.shown << "\n  姓名: "
          << "\x1b]0;PWNED\a"
          << "\n\tok\r\n";
  EXPECT_EQ(c.target.str(), "\n  姓名: " + F + "]0;PWNED" + F + "\n\tok" + F + "\n");
}

TEST(DisplayStream, SequencesSplitAcrossWritesAreJudgedWhole) {
  const std::string text =
      "名\u202Eevil\xC2\x9B"
      "31m😀é\x1b"
      "end\n";
  // With step 1, each multi-byte character arrives in pieces and has to wait in the buffer; the
  // larger steps also mix the end of one character with the start of the next.
  for (std::size_t step : {1u, 2u, 3u, 5u}) {
    Captured c;
    for (std::size_t i = 0; i < text.size(); i += step) c.shown << text.substr(i, step);
    c.shown.finish();
    EXPECT_EQ(c.target.str(), displayLines(text)) << step;
  }
  Captured single;
  // The buffer sets up no put area, so put reaches it through overflow rather than xsputn. Nothing
  // is left waiting after the final "\n", so the result can be read without finish.
  for (char ch : text) single.shown.put(ch);
  EXPECT_EQ(single.target.str(), displayLines(text));
}

// Bytes before the open sequence are passed on at once; only the sequence itself is held back.
TEST(DisplayStream, WaitsOnlyForTheRestOfASequence) {
  Captured c;
  c.shown << "ab\xE2\x80";
  EXPECT_EQ(c.target.str(), "ab");
  c.shown << "\xAE"
             "c";  // completes U+202E
  EXPECT_EQ(c.target.str(), "ab" + F + "c");
  c.shown << "\xE4";
  c.shown << "x";  // the sequence broke off: the lead byte alone is malformed
  EXPECT_EQ(c.target.str(), "ab" + F + "c" + F + "x");
}

TEST(DisplayStream, FinishShowsAnUnfinishedSequenceAsStandIns) {
  std::ostringstream target;
  {
    DisplayStream shown(target);
    shown << "end\xF0\x9F";
    EXPECT_EQ(target.str(), "end");
  }
  EXPECT_EQ(target.str(), "end" + F + F);
}

// The buffer reports no characters written when its target is bad, and the inserter turns that
// into an error state on `shown`.
TEST(DisplayStream, AFailedTargetFailsTheStream) {
  std::ostringstream target;
  target.setstate(std::ios::badbit);
  DisplayStream shown(target);
  shown << "text\n";
  EXPECT_FALSE(shown.good());
}

// good() holds only if sync reported success, which it takes from flushing the target.
TEST(DisplayStream, FlushReachesTheTarget) {
  std::stringbuf sink;
  std::ostream target(&sink);
  DisplayStream shown(target);
  shown << "a" << std::flush;
  EXPECT_TRUE(shown.good());
  EXPECT_EQ(sink.str(), "a");
}

}  // namespace
}  // namespace brivon::text

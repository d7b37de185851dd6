/*
 * Checks how lines are split from a stream, when a reader counts as exhausted, and which reader a
 * run is given. Most tests put a StreamLineReader over a string stream and look at both the
 * returned line and the exhausted state, since callers depend on the two together. The choice of
 * reader is tested with a fake whose fixed answer shows which one was picked.
 */
#include "prompt/line_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace brivon::prompt {
namespace {

// Reads until readLine returns false, so the reader is exhausted afterwards; with input that never
// ends this would not return.
std::vector<std::string> readAll(LineReader& reader) {
  std::vector<std::string> lines;
  std::string line;
  while (reader.readLine(line)) lines.push_back(line);
  return lines;
}

TEST(LineReader, SplitsLinesKeepingEmptyOnesAndTheCarriageReturn) {
  struct Case {
    const char* input;
    std::vector<std::string> lines;
  };
  // The final line feed closes a line and opens no new one: "a\n" gives one line, and the next
  // read finds the end with nothing read.
  const Case cases[] = {
      {"", {}},
      {"a\n", {"a"}},
      {"a\nb", {"a", "b"}},
      {"\n\nx\n", {"", "", "x"}},
      {"y\r\n", {"y\r"}},
      {"  spaced  \n", {"  spaced  "}},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    StreamLineReader reader(in);
    EXPECT_EQ(readAll(reader), c.lines) << "input: " << c.input;
    EXPECT_TRUE(reader.exhausted()) << "input: " << c.input;
  }
}

TEST(LineReader, ExhaustedOnlyOnceTheEndIsReached) {
  std::istringstream in("one\ntwo");
  StreamLineReader reader(in);
  std::string line;

  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line, "one");
  EXPECT_FALSE(reader.exhausted());

  // "two" has no line feed, so the read that returns it also meets the end: the result is true and
  // the reader is exhausted at once.
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line, "two");
  EXPECT_TRUE(reader.exhausted());
}

TEST(LineReader, StaysAtTheEndEvenIfTheStreamRecovers) {
  std::istringstream in("");
  StreamLineReader reader(in);
  std::string line = "stale";
  EXPECT_FALSE(reader.readLine(line));
  EXPECT_EQ(line, "");

  // A console can deliver more after an end-of-input key.
  in.clear();
  // The stream could now deliver "late", so a false result below can come only from the reader's
  // own memory of the end.
  in.str("late\n");
  // Refilled so that the check below proves the line is cleared on this path too, not left over
  // from the first read.
  line = "stale";
  EXPECT_FALSE(reader.readLine(line));
  EXPECT_EQ(line, "");
  EXPECT_TRUE(reader.exhausted());
}

// Stands in for the terminal's editing reader.
class FakeEditingReader final : public LineReader {
 public:
  bool readLine(std::string& line) override {
    line = "edited";
    return true;
  }
};

TEST(ChooseLineReader, EditsOnlyWhenInputAndOutputAreTerminals) {
  struct Case {
    bool stdinIsTerminal;
    bool stdoutIsTerminal;
    bool editingAvailable;
    const char* expected;
  };
  const Case cases[] = {
      {true, true, true, "edited"},
      {true, true, false, "piped"},  // no line editing in this build
      {false, true, true, "piped"},
      {true, false, true, "piped"},  // answers typed, output to a file
      {false, false, true, "piped"},
  };
  for (const Case& c : cases) {
    // Declared before the reader, which keeps a reference to it and so must not outlive it.
    std::istringstream in("piped\n");
    bool asked = false;
    std::unique_ptr<LineReader> reader =
        chooseLineReader(c.stdinIsTerminal, c.stdoutIsTerminal, in, [&] {
          // Records the call itself, because a fallback to the plain reader looks the same from
          // outside whether or not the factory was asked.
          asked = true;
          return c.editingAvailable ? std::make_unique<FakeEditingReader>() : nullptr;
        });
    std::string line;
    ASSERT_TRUE(reader->readLine(line));
    EXPECT_EQ(line, c.expected) << c.stdinIsTerminal << c.stdoutIsTerminal << c.editingAvailable;
    // The editing reader is not even made for a pipe.
    EXPECT_EQ(asked, c.stdinIsTerminal && c.stdoutIsTerminal);
  }
}

TEST(LineReader, ReadAnswerPrintsTheQuestionThenReads) {
  std::istringstream in("答\n");
  StreamLineReader reader(in);
  std::ostringstream out;
  std::string line;
  ASSERT_TRUE(reader.readAnswer(out, "  问题: ", line));
  EXPECT_EQ(out.str(), "  问题: ");
  EXPECT_EQ(line, "答");
}

}  // namespace
}  // namespace brivon::prompt

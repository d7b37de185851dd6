#include "prompt/line_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace brivon::prompt {
namespace {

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
    LineReader reader(in);
    EXPECT_EQ(readAll(reader), c.lines) << "input: " << c.input;
    EXPECT_TRUE(reader.exhausted()) << "input: " << c.input;
  }
}

TEST(LineReader, ExhaustedOnlyOnceTheEndIsReached) {
  std::istringstream in("one\ntwo");
  LineReader reader(in);
  std::string line;

  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line, "one");
  EXPECT_FALSE(reader.exhausted());

  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line, "two");
  EXPECT_TRUE(reader.exhausted());
}

TEST(LineReader, StaysAtTheEndEvenIfTheStreamRecovers) {
  std::istringstream in("");
  LineReader reader(in);
  std::string line = "stale";
  EXPECT_FALSE(reader.readLine(line));
  EXPECT_EQ(line, "");

  // A console can deliver more after an end-of-input key.
  in.clear();
  in.str("late\n");
  line = "stale";
  EXPECT_FALSE(reader.readLine(line));
  EXPECT_EQ(line, "");
  EXPECT_TRUE(reader.exhausted());
}

}  // namespace
}  // namespace brivon::prompt

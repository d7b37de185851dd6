// Splits a command line into flag occurrences and positional words, the
// way the common flag parsers do: flags and positionals interleave;
// "--name=v", "--name v", "-n v", "-nv", "-n=v"; switches cluster ("-ab");
// "--" ends the flags. Which flags exist, and which take a value, is asked
// of the lookups, so the same reader serves the search for the subcommand
// and the parse of its flags.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "cli/flag.h"

namespace brivon::cli {

struct Word {
  const Flag* flag = nullptr;  // null for a positional word
  std::string value;           // the flag's value as typed ("true" for a bare switch), or the word
  std::size_t index = 0;       // where the flag or positional word stands in the line
};

class WordReader {
 public:
  using NameLookup = std::function<const Flag*(std::string_view name)>;
  using ShorthandLookup = std::function<const Flag*(char shorthand)>;

  // `words` must outlive the reader.
  WordReader(const std::vector<std::string>& words, NameLookup byName, ShorthandLookup byShorthand);

  // The next flag occurrence or positional word; nothing at the end. Fails
  // on an unknown flag, a missing value or a malformed flag word.
  Result<std::optional<Word>> next();

  // After next() failed on an unknown "--name": that name, for suggesting
  // a close one; empty otherwise.
  const std::string& unknownName() const { return unknownName_; }

 private:
  Result<std::optional<Word>> readLong(const std::string& word, std::size_t index);
  Result<std::optional<Word>> readShort(std::size_t index);

  const std::vector<std::string>& words_;
  NameLookup byName_;
  ShorthandLookup byShorthand_;
  std::size_t next_ = 0;
  bool flagsEnded_ = false;
  std::string cluster_;  // shorthands of the current "-abc" word still to read
  std::size_t clusterIndex_ = 0;
  std::string unknownName_;
};

}  // namespace brivon::cli

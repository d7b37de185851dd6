/*
 * Turns the words of a command line into flags with values and positional words, one per next()
 * call. next() sorts each word by its leading dashes and passes flag words to readLong() or
 * readShort(), which may also consume the following word as a value. A switch read from a cluster
 * leaves its remaining letters in cluster_, and the next call takes those up before any new word.
 */
#include "cli/word_reader.h"

#include "base/text.h"

namespace brivon::cli {
namespace {

// The first character of a shorthand cluster, whole even when it is not
// ASCII, for the error message.
std::string firstCharacter(std::string_view s) {
  std::size_t end = 0;
  text::decodeUtf8(s, end);
  return std::string(s.substr(0, end));
}

}  // namespace

WordReader::WordReader(const std::vector<std::string>& words, NameLookup byName,
                       ShorthandLookup byShorthand)
    : words_(words), byName_(std::move(byName)), byShorthand_(std::move(byShorthand)) {}

Result<std::optional<Word>> WordReader::next() {
  // next_ is already past the cluster's word, so its position comes from clusterIndex_.
  if (!cluster_.empty()) return readShort(clusterIndex_);
  while (next_ < words_.size()) {
    const std::size_t index = next_++;
    const std::string& word = words_[index];
    // A lone "-" is too short to be a flag and counts as positional, as does everything after
    // "--", even a second "--".
    if (flagsEnded_ || word.size() < 2 || word[0] != '-') {
      return std::optional<Word>(Word{nullptr, word, index});
    }
    if (word == "--") {
      flagsEnded_ = true;
      continue;
    }
    if (word[1] == '-') return readLong(word, index);
    cluster_ = word.substr(1);
    clusterIndex_ = index;
    return readShort(index);
  }
  return std::optional<Word>();
}

Result<std::optional<Word>> WordReader::readLong(const std::string& word, std::size_t index) {
  const std::string_view body = std::string_view(word).substr(2);
  const std::size_t equals = body.find('=');
  // Without an equals sign the count is npos and the name is the whole body. With several, the
  // first one splits: "--field=a=1" gives the value "a=1".
  const std::string_view name = body.substr(0, equals);
  if (name.empty() || name[0] == '-') return Error{"bad flag syntax: " + word};
  const Flag* flag = byName_(name);
  if (flag == nullptr) {
    unknownName_ = std::string(name);
    return Error{"unknown flag: --" + unknownName_};
  }
  if (equals != std::string_view::npos) {
    return std::optional<Word>(Word{flag, std::string(body.substr(equals + 1)), index});
  }
  // A switch leaves the next word alone: "--confirm false" yields true and then the positional
  // word "false".
  if (!takesValue(*flag)) return std::optional<Word>(Word{flag, "true", index});
  if (next_ >= words_.size()) return Error{"flag needs an argument: --" + std::string(name)};
  // The following word is taken whatever it looks like, even "--" or another flag.
  return std::optional<Word>(Word{flag, words_[next_++], index});
}

Result<std::optional<Word>> WordReader::readShort(std::size_t index) {
  const std::string cluster = std::move(cluster_);
  // A moved-from string need not be empty, and next() would take leftovers for more shorthands.
  cluster_.clear();
  const Flag* flag = byShorthand_(cluster[0]);
  if (flag == nullptr) {
    return Error{"unknown shorthand flag: '" + firstCharacter(cluster) + "' in -" + cluster};
  }
  // Tested before the flag's kind, so a switch accepts "-a=false" too; "-n=" gives an empty value.
  if (cluster.size() > 1 && cluster[1] == '=') {
    return std::optional<Word>(Word{flag, cluster.substr(2), index});
  }
  if (!takesValue(*flag)) {
    // "-abc" yields a and leaves "bc"; after the last letter this is empty and next() moves on to
    // a new word.
    cluster_ = cluster.substr(1);
    return std::optional<Word>(Word{flag, "true", index});
  }
  if (cluster.size() > 1) return std::optional<Word>(Word{flag, cluster.substr(1), index});
  if (next_ >= words_.size()) {
    return Error{"flag needs an argument: '" + cluster.substr(0, 1) + "' in -" + cluster};
  }
  return std::optional<Word>(Word{flag, words_[next_++], index});
}

}  // namespace brivon::cli

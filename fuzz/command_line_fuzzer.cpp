// Feeds arbitrary command lines (words separated by NUL bytes) to a command
// tree shaped like the real one, and arbitrary text to the typed-input
// converters.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_tree.h"
#include "prompt/smart_time.h"

namespace {

// Between them the commands use each flag kind named here (text, integer, switch, text list) and
// both argument rules, so one tree reaches the different parsing paths.
brivon::cli::CommandTree makeTree() {
  using namespace brivon::cli;
  CommandTree tree(Command{"brivon", "short", "long", ArgRule::any(), {}, nullptr},
                   {{"server", 0, FlagKind::Text, "https://x", "server"}});
  // The handlers do nothing but succeed, so a run exercises the parsing and has no effects outside
  // the process.
  auto ok = [](const Invocation&) { return brivon::Status::Ok(); };
  tree.add({"create",
            "c",
            "",
            ArgRule::any(),
            {{"name", 'n', FlagKind::Text, "", "n"}, {"type", 't', FlagKind::Integer, "106", "t"}},
            ok});
  tree.add({"get [id]", "g", "", ArgRule::exactly(1), {}, ok});
  tree.add({"copy [id]",
            "c",
            "",
            ArgRule::exactly(1),
            {{"with-signlist", 0, FlagKind::Switch, "true", "w"}},
            ok});
  tree.add(
      {"sign [id]", "s", "", ArgRule::exactly(1), {{"field", 0, FlagKind::TextList, "", "f"}}, ok});
  return tree;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  std::string word;
  for (char c : input) {
    if (c == '\0') {
      args.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  // The last word has no NUL after it. Empty words are kept: "a\0\0b" gives "a", "" and "b", and
  // empty input gives one empty word.
  args.push_back(word);
  // Built on the first input and reused for later ones, which saves the setup on each call.
  static const brivon::cli::CommandTree tree = makeTree();
  // Collects help and error text in memory, away from the fuzzer's own output.
  std::ostringstream out, err;
  (void)tree.run(args, out, err);

  (void)brivon::prompt::parseSmartTime(input, "00:00:00", {2026, 12, 31});
  (void)brivon::prompt::normalizeDateTime(input, "23:59:59");
  return 0;
}

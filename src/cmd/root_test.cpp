/*
 * Checks the generated manual page against the command table it is built from, so a command or
 * flag that is missing from the page fails here. The fixture renders the page and builds a second
 * table from an equal context; the tests then search the troff text for the exact lines expected
 * for each entry. The remaining tests cover what does not come from the table: the built-in server
 * default, the environment variables and the files.
 */
#include "cmd/root.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/help_layout.h"
#include "cli/man_page.h"
#include "support/command_fixture.h"
#include "support/env.h"

namespace brivon::cmd {
namespace {

class ManualPageTest : public CommandFixture {
 protected:
  // Renders the page with a context whose streams all lead to one buffer, and checks that the
  // buffer stays empty: the page is only returned, never printed.
  std::string page() {
    std::istringstream in;
    prompt::StreamLineReader reader(in);
    std::ostringstream out;
    Context ctx{{prompt::Console{reader, out}, out, out, out, out}, {store(), transport}};
    std::string text = manualPage(ctx);
    EXPECT_EQ(out.str(), "");
    return text;
  }

  // The context is gone once this returns, so tests may read the names, help and flags of the
  // commands but must not run a handler or write through a flag's target.
  std::vector<cli::Command> table() {
    std::istringstream in;
    prompt::StreamLineReader reader(in);
    std::ostringstream out;
    Context ctx{{prompt::Console{reader, out}, out, out, out, out}, {store(), transport}};
    return commandTable(ctx);
  }
};

// The subsection of one command: from its heading to the next heading.
std::string subsection(const std::string& page, const std::string& name) {
  // The closing quote and line end keep a name from matching a longer one that begins with it. The
  // text returned includes the newline before the next heading: in `.SS "get"`, `abc`, `.SS
  // "list"`, the search finds the newline at offset 13 and 14 characters come back. The last
  // subsection runs to the end of the page.
  const std::size_t at = page.find(".SS \"" + cli::troffEscape(name) + "\"\n");
  if (at == std::string::npos) return "";
  std::size_t end = page.find("\n.S", at + 1);
  return page.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
}

// Whatever the table holds, the page describes: every command with its
// usage and help, every flag with its spelling, help and default.
// Every command reads its flags from its options, never back by name: each
// flag it declares is bound to a member.
TEST_F(ManualPageTest, EveryFlagOfEveryCommandIsBoundToItsOptions) {
  for (const cli::Command& command : table()) {
    for (const cli::Flag& flag : command.flags) {
      // A std::monostate target means that the flag has no variable to write its value to.
      EXPECT_FALSE(std::holds_alternative<std::monostate>(flag.target))
          << cli::commandName(command) << " --" << flag.name;
    }
  }
}

TEST_F(ManualPageTest, DescribesEveryCommandAndFlagOfTheTable) {
  const std::string text = page();
  for (const cli::Command& command : table()) {
    const std::string name = cli::commandName(command);
    const std::string section = subsection(text, name);
    // ASSERT rather than EXPECT: the checks below would only repeat the failure on an empty
    // section.
    ASSERT_FALSE(section.empty()) << name << "\n" << text;
    EXPECT_NE(section.find("\\fB" + cli::troffEscape("brivon " + command.use)), std::string::npos)
        << section;
    EXPECT_NE(section.find(cli::troffEscape(command.shortHelp)), std::string::npos) << section;
    for (const cli::Flag& flag : command.flags) {
      std::string tag = "\\fB" + cli::troffEscape("--" + flag.name) + "\\fR";
      // A shorthand of 0 means that the flag has none; otherwise the short spelling comes first,
      // as in `\fB\-x\fR, \fB\-\-name\fR`.
      if (flag.shorthand != 0) {
        tag = "\\fB" + cli::troffEscape(std::string("-") + flag.shorthand) + "\\fR, " + tag;
      }
      const std::string item = ".TP\n" + tag;
      const std::size_t at = section.find(item);
      ASSERT_NE(at, std::string::npos) << name << " " << flag.name << "\n" << section;
      // The rest of the tag line may name the value's type, so the help text is taken from after
      // the next newline. It is compared as a whole line, which also catches a missing or surplus
      // default note.
      const std::size_t helpLine = section.find('\n', at + item.size()) + 1;
      EXPECT_EQ(section.substr(helpLine, section.find('\n', helpLine) - helpLine),
                cli::troffEscape(flag.help + cli::defaultNote(flag)))
          << name << " " << flag.name;
    }
  }
  // The built-in commands are part of the tree too.
  for (const char* builtIn : {"help", "completion", "version"}) {
    EXPECT_FALSE(subsection(text, builtIn).empty()) << builtIn;
  }
}

TEST_F(ManualPageTest, ShowsTheBuiltInServerWhateverTheEnvironmentSays) {
  // Set before the page is built, so a page that took its default from the environment would show
  // this address.
  testing::ScopedEnv server("BRIVON_SERVER", "http://127.0.0.1:9");
  const std::string text = page();
  EXPECT_NE(text.find(".TP\n\\fB\\-\\-server\\fR \\fIstring\\fR\n后端服务地址 (default "
                      "\"https://api.brivon.cn\")\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("127.0.0.1"), std::string::npos);
}

TEST_F(ManualPageTest, NamesTheEnvironmentAndTheFiles) {
  const std::string text = page();
  const std::size_t environment = text.find(".SH \"ENVIRONMENT\"\n");
  const std::size_t files = text.find(".SH \"FILES\"\n");
  ASSERT_NE(environment, std::string::npos);
  ASSERT_NE(files, std::string::npos);
  for (const char* variable : {"BRIVON_SERVER", "BRIVON_TOKEN", "BRIVON_IMAGE_HOST", "BRIVON_FONT_FILES", "HOME",
                               "BROWSER", "TMPDIR", "SSL_CERT_FILE", "SSL_CERT_DIR"}) {
    // A variable that is not found gives npos, the largest size_t, which fails the `at < files`
    // half; one test thus covers both presence and section.
    const std::size_t at = text.find(".TP\n\\fB" + cli::troffEscape(variable) + "\\fR\n");
    EXPECT_TRUE(at > environment && at < files) << variable;
  }
  EXPECT_NE(text.find("USERPROFILE", environment), std::string::npos);
  for (const char* path : {"~/.brivon/config.json", "~/.brivon/last_create.json"}) {
    EXPECT_NE(text.find(".TP\n\\fB" + cli::troffEscape(path) + "\\fR\n", files), std::string::npos)
        << path;
  }
  EXPECT_TRUE(transport.requests.empty());
}

}  // namespace
}  // namespace brivon::cmd

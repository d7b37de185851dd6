// An in-process harness for command tests: scripted input, captured
// output, a fake transport that records every request, a store in a fresh
// temporary directory, a fixed clock and no real pauses.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/display_text.h"
#include "cli/command_tree.h"
#include "cmd/root.h"
#include "config/config.h"
#include "support/fake_transport.h"
#include "support/temp_dir.h"

namespace brivon::cmd {

class CommandFixture : public ::testing::Test {
 protected:
  static constexpr const char* kServer = "https://svc.test";

  CommandFixture() : store_(std::make_unique<config::Store>((dir_.path() / ".brivon").string())) {}

  // A login made against the fake service, as `brivon login` would store it.
  void login(const std::string& token = "tok") {
    config::Config cfg;
    cfg.Token = token;
    cfg.ServerURL = kServer;
    ASSERT_TRUE(store_->save(cfg).ok());
  }

  // Runs one command line against the fake service at https://svc.test
  // (unless serverFlag is off).
  Status run(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), {"--appid", "wxapp"});
    if (serverFlag) args.insert(args.begin(), {"--server", kServer});
    return withContext(
        input, [&args](Context& ctx, std::ostream& err) { return execute(args, ctx, err); });
  }

  // Parses one command line (the command's name first) with the command
  // `makeCommand(ctx)` makes alone under a bare root: for a parse table,
  // whose command is made with a run of the test's own that only records
  // the options it was given.
  template <class MakeCommand>
  Status parse(MakeCommand makeCommand, const std::vector<std::string>& args) {
    return withContext("", [&](Context& ctx, std::ostream& err) {
      cli::CommandTree tree(cli::Command{"brivon", "", "", cli::ArgRule::any(), {}, nullptr}, {});
      tree.add(makeCommand(ctx));
      return tree.run(args, ctx.out, err);
    });
  }

  // Scripts `route` ("POST /path") to answer with a success envelope
  // carrying `data` (JSON text), or with a refusal carrying `msg`.
  void scriptOk(const std::string& route, const std::string& data) {
    transport.on(route, 200, R"({"status":1,"msg":"ok","data":)" + data + "}");
  }
  void scriptRefusal(const std::string& route, const std::string& msg) {
    transport.on(route, 200, R"({"status":0,"msg":")" + msg + R"(","data":null})");
  }

  // The one request sent to `route` (a failure when there is not exactly one).
  client::HttpRequest only(const std::string& route) {
    const auto sent = transport.to(route);
    EXPECT_EQ(sent.size(), 1u) << route;
    return sent.empty() ? client::HttpRequest{} : sent[0];
  }

  // The stored last creation in the fresh home: its file, written as
  // given, and its text as it stands ("" when there is none).
  std::string lastCreateFile() const { return (dir() / ".brivon" / "last_create.json").string(); }
  void storeRecord(const std::string& record) {
    std::ofstream(lastCreateFile(), std::ios::binary | std::ios::trunc) << record;
  }
  std::string lastCreate() const {
    std::ifstream in(lastCreateFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // A parse table: each case's argument line (`args`, the command's name
  // first) parsed by the command `makeCommand(ctx, run)` makes, with a run
  // that only records the options it is given; they must be the case's
  // `options`, and nothing is sent.
  template <class Options, class MakeCommand, class Cases>
  void expectParses(MakeCommand makeCommand, const Cases& cases) {
    for (const auto& c : cases) {
      std::optional<Options> parsed;
      Status s = parse(
          [&](Context& ctx) {
            return makeCommand(ctx, [&parsed](Context&, const Options& options) {
              parsed = options;
              return Status::Ok();
            });
          },
          c.args);
      ASSERT_TRUE(s.ok()) << c.name << ": " << s.message();
      EXPECT_EQ(parsed, c.options) << c.name;
    }
    EXPECT_TRUE(transport.requests.empty());
  }

  // The command's help as the user meets it: long help, then the usage
  // line, and for each flag its "-x, --name kind" column ending in its help
  // text with the default. Asking for help calls nothing.
  void expectHelp(const std::string& name, const std::string& longHelp, const std::string& use,
                  const std::vector<std::pair<std::string, std::string>>& flags) {
    ASSERT_TRUE(run({name, "--help"}).ok());
    const std::string help = out();
    EXPECT_EQ(help.rfind(longHelp + "\n\nUsage:\n  brivon " + use + " [flags]\n", 0), 0u) << help;
    for (const auto& [column, text] : flags) {
      const auto at = help.find("  " + column + " ");
      ASSERT_NE(at, std::string::npos) << column << "\n" << help;
      const auto lineEnd = help.find('\n', at);
      EXPECT_TRUE(help.substr(at, lineEnd - at).ends_with(" " + text)) << column << "\n" << help;
    }
    EXPECT_TRUE(transport.requests.empty());
  }

  // A wrong number of positional words fails before the handler runs.
  void expectArgCountRefused(const std::vector<std::string>& args, const std::string& message) {
    login();
    Status s = run(args);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.message(), message);
    EXPECT_TRUE(transport.requests.empty());
  }

  std::string out() const { return out_.str(); }
  std::string err() const { return err_.str(); }
  config::Store& store() { return *store_; }
  std::filesystem::path dir() const { return dir_.path(); }

  client::FakeTransport transport;
  std::vector<std::string> opened;
  platform::BrowserOpening browser = platform::BrowserOpening::Started;
  bool stderrIsTerminal = false;
  bool stdoutIsTerminal = false;
  // The environment the run sees (BRIVON_SERVER, BRIVON_TOKEN): none of the
  // process's own, only what a test puts here.
  std::map<std::string, std::string> environment;
  // The terminal standard output shows on (nullopt: none known), and the
  // pictures drawn there through the picture drawer (libchafa's stand-in,
  // which writes "[picture <w>x<h> in <columns>x<rows>]" and a line break),
  // or why it fails.
  std::optional<platform::TerminalSize> terminal;
  std::vector<std::string> drawnPictures;
  std::optional<std::string> pictureDrawerFailure;
  // Whether run() puts --server https://svc.test first; without it the
  // server is the environment's BRIVON_SERVER or the built-in one.
  bool serverFlag = true;
  std::chrono::milliseconds slept{0};
  platform::Date today{2026, 5, 27};
  std::int64_t nowMillis = 1716000000000;

 private:
  // Calls `body` with a context as main wires it, over this run's scripted
  // input and fresh output streams.
  template <class Body>
  Status withContext(const std::string& input, Body body) {
    in_.str(input);
    in_.clear();
    out_.str("");
    err_.str("");
    reader_ = std::make_unique<prompt::StreamLineReader>(in_);
    // As main wires it: people's lines shown through the display filter,
    // machine output raw, both landing in the same captured text.
    text::DisplayStream shownOut(out_);
    text::DisplayStream shownErr(err_);
    Context ctx{{prompt::Console{*reader_, shownOut}, shownOut, shownErr, out_, err_},
                {*store_, transport}};
    ctx.sleep = [this](std::chrono::milliseconds d) { slept += d; };
    ctx.today = [this] { return today; };
    ctx.nowMillis = [this] { return nowMillis; };
    ctx.openBrowser = [this](const std::string& url) {
      opened.push_back(url);
      return browser;
    };
    ctx.openURL = [this](const std::string& target) { opened.push_back(target); };
    ctx.stderrIsTerminal = [this] { return stderrIsTerminal; };
    ctx.stdoutIsTerminal = [this] { return stdoutIsTerminal; };
    ctx.environment = [this](const char* name) -> std::optional<std::string> {
      auto it = environment.find(name);
      if (it == environment.end()) return std::nullopt;
      return it->second;
    };
    ctx.terminalSize = [this] { return terminal; };
    ctx.drawPicture = [this](const poster::Image& image, const platform::TerminalSize& size,
                             const picture::Environment&) -> Result<std::string> {
      if (pictureDrawerFailure) return Error{*pictureDrawerFailure};
      const std::string shown =
          "[picture " + std::to_string(image.width) + "x" + std::to_string(image.height) + " in " +
          std::to_string(size.columns) + "x" + std::to_string(size.rows) + "]\n";
      drawnPictures.push_back(shown);
      return shown;
    };
    return body(ctx, shownErr);
  }

  testing::TempDir dir_{"brivon-cmd"};
  std::unique_ptr<config::Store> store_;
  std::istringstream in_;
  std::ostringstream out_;
  std::ostringstream err_;
  std::unique_ptr<prompt::LineReader> reader_;
};

}  // namespace brivon::cmd

// The pictures as an organiser over SSH sees them: brivon run in a real
// terminal (tmux) against brivon-sandbox with --show terminal, the screen
// read back with capture-pane, and the codes on it read back module by
// module. POSIX-only (tmux); tmux is one of tools/bootstrap's test
// packages, and a machine without it fails here rather than skipping.
#include <gtest/gtest.h>
#include <qrencode.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "picture/module_grid.h"
#include "poster/codec.h"
#include "sandbox_service.h"
#include "support/child_process.h"
#include "support/e2e/harness.h"
#include "support/half_block_reader.h"

namespace brivon::e2e {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

std::filesystem::path findTmux() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin", "/opt/homebrew/bin"}) {
    const std::filesystem::path tmux = std::filesystem::path(dir) / "tmux";
    if (std::filesystem::exists(tmux)) return tmux;
  }
  return {};
}

std::string quoted(const std::string& word) { return "'" + word + "'"; }

// The line of `screen` holding `part`, without its leading blanks.
std::string lineWith(const std::string& screen, const std::string& part) {
  const auto at = screen.find(part);
  if (at == std::string::npos) return "";
  const auto start = screen.rfind('\n', at) + 1;
  std::string line = screen.substr(start, screen.find('\n', at) - start);
  line.erase(0, line.find_first_not_of(' '));
  return line;
}

// A tmux server of the test's own (its own socket in the scratch folder),
// 120 x 70 cells, whose one window runs brivon with the box's environment.
class TerminalPictures : public ::testing::Test {
 protected:
  TerminalPictures() {
    box.loginServer = sandbox.url();
    box.env.push_back("BRIVON_SERVER=" + sandbox.url());
    box.env.push_back("BRIVON_IMAGE_HOST=" + sandbox.url() + "/");
    box.env.push_back(std::string("BRIVON_FONT_FILES=") + kFont);
    box.env.push_back("TERM=xterm-256color");
  }

  ~TerminalPictures() override {
    if (started_) tmux({"kill-server"});
  }

  testing::ChildResult tmux(std::vector<std::string> args) {
    args.insert(args.begin(), {tmux_.string(), "-u", "-S", socket_.string(), "-f", "/dev/null"});
    return testing::runChild(args, {"LANG=C.UTF-8", "PATH=/usr/bin:/bin"}, box.file(""), "",
                             std::chrono::seconds(20));
  }

  // Runs brivon with `args` in the terminal and returns the screen once
  // `done` is on it (or after 30 s, when the test then fails on what it
  // reads).
  // `errors`, when given, receives brivon's standard error.
  std::string runInTerminal(const std::vector<std::string>& args, const std::string& done,
                            const std::string& errors = "") {
    std::string command = "env -i";
    for (const std::string& e : box.env) command += " " + quoted(e);
    command += " " + quoted(BRIVON_BINARY);
    for (const std::string& a : args) command += " " + quoted(a);
    if (!errors.empty()) command += " 2>" + quoted(errors);
    command += "; echo brivon-exit-$?; sleep 600";
    const testing::ChildResult started =
        tmux({"new-session", "-d", "-s", "pictures", "-x", "120", "-y", "70", command});
    EXPECT_EQ(started.status, 0) << started.err;
    started_ = true;
    std::string screen;
    for (int i = 0; i < 300; ++i) {
      screen = tmux({"capture-pane", "-p", "-S", "-", "-t", "pictures"}).out;
      if (screen.find(done) != std::string::npos &&
          screen.find("brivon-exit-") != std::string::npos) {
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // With the attributes: the line the shell wrote after brivon must be
    // in the terminal's own colours, as before brivon ran.
    const std::string coloured =
        tmux({"capture-pane", "-p", "-e", "-S", "-", "-t", "pictures"}).out;
    std::string after = lineWith(coloured, "brivon-exit-");
    // (tmux spells the default colours out where the line before had others.)
    for (const char* back : {"\x1b[39m", "\x1b[49m", "\x1b[0m"}) {
      for (auto at = after.find(back); at != std::string::npos; at = after.find(back)) {
        after.erase(at, std::string(back).size());
      }
    }
    EXPECT_EQ(after, "brivon-exit-0");
    tmux({"kill-session", "-t", "pictures"});
    return screen;
  }

  SandboxService sandbox;
  FreshHome box;
  std::filesystem::path tmux_ = findTmux();
  std::filesystem::path socket_ = box.file("tmux.sock");
  bool started_ = false;
};

TEST_F(TerminalPictures, LoginCodeIsDrawnSoThatItScans) {
  ASSERT_FALSE(tmux_.empty()) << "tmux is not installed: tools/bootstrap installs it with the "
                                 "test packages";
  const std::string screen = runInTerminal({"--show", "terminal", "login"}, "Token 已保存到");
  EXPECT_NE(screen.find("brivon-exit-0"), std::string::npos) << screen;
  const std::string address = lineWith(screen, "/cli/login/page?key=");
  ASSERT_EQ(address.rfind(sandbox.url() + "/cli/login/page?key=", 0), 0u) << screen;

  const std::unique_ptr<QRcode, void (*)(QRcode*)> qr{
      QRcode_encodeString8bit(address.c_str(), 0, QR_ECLEVEL_M), QRcode_free};
  ASSERT_NE(qr, nullptr);
  const auto read = testing::readHalfBlocks(screen);
  ASSERT_TRUE(read) << screen;
  ASSERT_EQ(read->width, qr->width) << screen;
  ASSERT_EQ(read->height, qr->width) << screen;
  for (int y = 0; y < qr->width; ++y) {
    for (int x = 0; x < qr->width; ++x) {
      ASSERT_EQ(read->dark[y][x], (qr->data[y * qr->width + x] & 1) != 0) << x << "," << y;
    }
  }
  // Below the heading, above the address.
  EXPECT_LT(screen.find("请用微信扫描以下二维码登录"), screen.find("█"));
  EXPECT_LT(screen.rfind("█"), screen.find(address));
  // The box's $BROWSER (its opener stand-in) is still given the address.
  EXPECT_EQ(box.opened(), std::vector<std::string>{address});
}

TEST_F(TerminalPictures, PosterIsDrawnWithTheCodeOnItsOwnBelowIt) {
  ASSERT_FALSE(tmux_.empty()) << "tmux is not installed: tools/bootstrap installs it with the "
                                 "test packages";
  box.login(sandbox.tokenFor("组织者"));
  RunResult created = box.run(
      {"create", "-n", "周末聚餐", "-b", "2020-01-01", "-e", "2099-12-31", "--show", "none"});
  ASSERT_EQ(created.status, 0) << created.err;
  const std::string file = box.file("海报.png").string();
  const std::string screen =
      runInTerminal({"--show", "terminal", "poster", "45480", "-o", file}, "海报已生成");
  EXPECT_NE(screen.find("brivon-exit-0"), std::string::npos) << screen;
  EXPECT_NE(screen.find("  海报已生成: " + file), std::string::npos) << screen;

  // The code on the screen is the sandbox's code image, module for module.
  const std::string codeLine = lineWith(screen, "小程序码: ");
  const std::string codeAddress = codeLine.substr(codeLine.find("http"));
  ASSERT_EQ(codeAddress.rfind(sandbox.url() + "/", 0), 0u) << screen;
  httplib::Client client(sandbox.url());
  auto answer = client.Get(codeAddress.substr(sandbox.url().size()).c_str());
  ASSERT_TRUE(answer);
  auto image = poster::decodePng(poster::asBytes(answer->body));
  ASSERT_TRUE(image.ok());
  const auto grid = picture::findModules(*image);
  ASSERT_TRUE(grid);
  const auto read = testing::readHalfBlocks(screen, testing::Drawing::Last);
  ASSERT_TRUE(read) << screen;
  ASSERT_EQ(read->width, grid->size) << screen;
  for (int y = 0; y < grid->size; ++y) {
    for (int x = 0; x < grid->size; ++x)
      ASSERT_EQ(read->dark[y][x], grid->at(x, y)) << x << "," << y;
  }
  // The poster itself came before it, drawn by libchafa in symbols (tmux
  // shows no pixels): more lines than the code's between the two.
  EXPECT_TRUE(box.nothingOpened());
  EXPECT_TRUE(std::filesystem::exists(file));
}

#ifdef __GLIBC__
// libchafa brings GLib along: only a picture actually drawn in a terminal
// may load them. The loader's own account (LD_DEBUG=files) names every
// library it opens, dlopen'ed ones included.
TEST_F(TerminalPictures, OnlyAPictureDrawnInTheTerminalLoadsLibchafa) {
  ASSERT_FALSE(tmux_.empty()) << "tmux is not installed: tools/bootstrap installs it with the "
                                 "test packages";
  box.login(sandbox.tokenFor("组织者"));
  ASSERT_EQ(box.run({"create", "-n", "周末聚餐", "-b", "2020-01-01", "-e", "2099-12-31", "--show",
                     "none"})
                .status,
            0);
  const std::string file = box.file("海报.png").string();
  box.env.push_back("LD_DEBUG=files");
  for (const std::vector<std::string>& args : {
           std::vector<std::string>{"--help"},
           std::vector<std::string>{"list"},
           // Standard output a pipe: nothing is drawn, whatever --show says.
           std::vector<std::string>{"--show", "terminal", "poster", "45480", "-o", file},
           std::vector<std::string>{"--show", "none", "poster", "45480", "-o", file},
       }) {
    const RunResult r = box.run(args);
    EXPECT_EQ(r.status, 0) << args.back() << r.err;
    EXPECT_NE(r.err.find("libc.so"), std::string::npos) << "no loader account: " << r.err;
    EXPECT_EQ(r.err.find("libchafa"), std::string::npos) << args.back();
    EXPECT_EQ(r.err.find("libglib"), std::string::npos) << args.back();
  }
  // Drawn in the terminal, the poster does load it.
  const std::string errors = box.file("errors.txt").string();
  runInTerminal({"--show", "terminal", "poster", "45480", "-o", file}, "brivon-exit-", errors);
  EXPECT_NE(box.readFile(errors).find("libchafa.so.0"), std::string::npos);
}
#endif

}  // namespace
}  // namespace brivon::e2e

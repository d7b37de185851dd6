#include "support/e2e/harness.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/platform.h"
#include "support/child_process.h"

namespace brivon::e2e {

namespace fs = std::filesystem;

FreshHome::FreshHome() : root_(scratch_.path()) {
  fs::create_directories(home());
  fs::create_directories(tmp());
  const fs::path recorder = root_ / "browser.sh";
  writeFile(recorder,
            "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + (root_ / "opened.txt").string() + "'\n");
  fs::permissions(recorder, fs::perms::owner_all);
  env = {"HOME=" + home().string(), "USERPROFILE=" + home().string(), "TMPDIR=" + tmp().string(),
         "BROWSER=" + recorder.string()};
  if (platform::kWindows) {
    // GetTempPath reads these; PATH stays the system's.
    env.insert(env.end(), {"TMP=" + tmp().string(), "TEMP=" + tmp().string()});
#ifdef BRIVON_OPENER_STAND_IN
    // No $BROWSER on Windows: the programs brivon.exe starts to open a page
    // or a file are found in its working folder (root_) first, so the
    // stand-in takes both their names there and records what it is given.
    for (const char* name : {"rundll32.exe", "cmd.exe"}) {
      fs::copy_file(BRIVON_OPENER_STAND_IN, root_ / name, fs::copy_options::overwrite_existing);
    }
#endif
  } else {
    env.push_back("PATH=/usr/bin:/bin");
  }
  env.push_back("LANG=C.UTF-8");
}

FreshHome::~FreshHome() = default;

void FreshHome::writeFile(const fs::path& p, const std::string& content) const {
  fs::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << content;
}

std::string FreshHome::readFile(const fs::path& p) const {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void FreshHome::login(const std::string& token) {
  token_ = token;
  // `token` and `loginServer` go in as JSON text: a test may spell escapes.
  writeFile(configDir() / "config.json", "{\n  \"token\": \"" + token +
                                             "\",\n  \"server_url\": \"" + loginServer +
                                             "\",\n  \"app_id\": \"\",\n  \"user_id\": 1,\n"
                                             "  \"nickname\": \"测试\"\n}");
}

void FreshHome::loginAt(const std::string& server) {
  loginServer = server;
  login(token_);
}

std::vector<std::string> FreshHome::opened() const {
  // The stand-in runs detached and may start late on a busy machine: wait
  // (up to 10 s) for a complete line rather than for the file alone.
  std::vector<std::string> lines;
  std::string text;
  for (int i = 0; i < 500; ++i) {
    if (fs::exists(root_ / "opened.txt")) {
      text = readFile(root_ / "opened.txt");
      if (!text.empty() && text.back() == '\n') break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool FreshHome::nothingOpened() const {
  for (int i = 0; i < 50; ++i) {
    if (fs::exists(root_ / "opened.txt")) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

RunResult FreshHome::run(const std::vector<std::string>& args, const std::string& input) const {
  // BRIVON_E2E_BINARY tries another copy of brivon than the one built beside
  // the tests: tools/windows/run runs the brivon.exe unpacked from the zip.
  const char* other = std::getenv("BRIVON_E2E_BINARY");
  std::vector<std::string> argv{other != nullptr && *other != '\0' ? other : BRIVON_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  testing::ChildResult r =
      testing::runChild(argv, env, root_, input, std::chrono::seconds(60), stdoutFile);
  return RunResult{std::move(r.out), std::move(r.err), r.status};
}

}  // namespace brivon::e2e

// Runs the built brivon as a child process in a world of its own: a fresh
// home and temp directory, a browser stand-in that records what it was
// asked to open, and the fake service as the image host. (The stand-in for
// the real service, brivon-sandbox, is tests/e2e/sandbox_service.h.)
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace brivon::e2e {

struct RunResult {
  std::string out;
  std::string err;
  int status = -1;  // exit status; -1 if killed or not exited
};

// A user's world for one test: its own home folder (with the .brivon store),
// temp folder and browser stand-in, in a scratch folder removed at the end.
// It stands in for no service; a test points brivon at one itself.
class FreshHome {
 public:
  FreshHome();
  ~FreshHome();
  FreshHome(const FreshHome&) = delete;
  FreshHome& operator=(const FreshHome&) = delete;

  // Runs brivon with `args`, feeding `input` on stdin (then closing it).
  RunResult run(const std::vector<std::string>& args, const std::string& input = "") const;

  std::filesystem::path home() const { return root_ / "home"; }
  std::filesystem::path tmp() const { return root_ / "tmp"; }
  std::filesystem::path configDir() const { return home() / ".brivon"; }
  std::filesystem::path file(const std::string& name) const { return root_ / name; }

  // Stores a login with `token` as a previous `brivon login` against
  // `loginServer` would have (an empty loginServer: a login written by
  // hand without server_url, which belongs to the built-in service).
  void login(const std::string& token = "test-token");
  // The same login again, as made against `server`: for a case that runs
  // against a service of its own.
  void loginAt(const std::string& server);
  void writeFile(const std::filesystem::path& p, const std::string& content) const;
  std::string readFile(const std::filesystem::path& p) const;

  // What the browser/viewer stand-in was asked to open, one entry a call.
  std::vector<std::string> opened() const;
  // True when nothing was handed to the opener within a second.
  bool nothingOpened() const;

  // Extra environment for the child, NAME=value.
  std::vector<std::string> env;

  // The server_url of the login that login() stores. brivon sends a stored
  // token only to the origin it was issued by, so a test's login names the
  // service the test runs against (the service fixtures set it).
  std::string loginServer;

  // When set, the child's standard output is this file (/dev/full, say)
  // instead of being captured.
  std::filesystem::path stdoutFile;

 private:
  testing::TempDir scratch_{"brivon-e2e"};
  std::filesystem::path root_;
  std::string token_ = "test-token";  // of the last login()
};

}  // namespace brivon::e2e

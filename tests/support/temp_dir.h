// A fresh folder under the system's temporary directory, removed with
// everything in it when the owner goes away.
#pragma once

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace brivon::testing {

class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "brivon-test") {
    namespace fs = std::filesystem;
    // create_directory fails on an existing name, so a collision with a
    // parallel run just draws again (what mkdtemp does, but portable).
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      fs::path candidate = fs::temp_directory_path() / (prefix + "-" + std::to_string(random()));
      std::error_code ec;
      if (fs::create_directory(candidate, ec)) {
        fs::permissions(candidate, fs::perms::owner_all, ec);
        path_ = candidate;
        return;
      }
    }
    throw std::runtime_error("cannot create a temporary folder for " + prefix);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace brivon::testing

// brivon against brivon-sandbox over HTTPS (--tls) with a certificate of
// the test's own: trusted through SSL_CERT_FILE or SSL_CERT_DIR, a real
// session goes through; trusting nothing of its own, or another
// certificate, brivon refuses the sandbox before sending anything. The
// sandbox refuses to start on a certificate or key it cannot use, and keeps
// a client's connection across a pause longer than httplib's own idle time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "sandbox_service.h"
#include "support/child_process.h"
#include "support/e2e/harness.h"
#include "support/temp_dir.h"
#include "support/test_certificate.h"

namespace brivon::e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class SandboxTls : public ::testing::Test {
 protected:
  // The certificates are made once for all the cases: the sandbox's own,
  // and an unrelated one with the same subject (so also the same name in
  // a certificate folder).
  static void SetUpTestSuite() {
    folder_ = new testing::TempDir("brivon-sandbox-tls");
    served_ = testing::makeTestCertificate(folder_->path(), "served");
    unrelated_ = testing::makeTestCertificate(folder_->path(), "unrelated");
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  void SetUp() override {
    if (!served_ || !unrelated_) GTEST_SKIP() << "no openssl command";
  }

  // brivon-sandbox --auto-confirm over HTTPS with the served certificate.
  static std::unique_ptr<SandboxService> startSandbox() {
    auto sandbox = std::make_unique<SandboxService>(
        std::vector<std::string>{"--auto-confirm", "--tls", served_->cert, served_->key});
    sandbox->trust(served_->cert);
    return sandbox;
  }

  // A folder for SSL_CERT_DIR holding `certFile` under the name OpenSSL
  // looks it up by.
  static std::string certificateFolder(const std::string& name, const std::string& certFile) {
    const fs::path dir = folder_->path() / name;
    fs::create_directories(dir);
    const std::optional<std::string> hashed = testing::hashedCertificateName(certFile);
    if (!hashed) throw std::runtime_error("no hash for " + certFile);
    fs::copy_file(certFile, dir / *hashed, fs::copy_options::overwrite_existing);
    return dir.string();
  }

  // The trust a case gives brivon: "" (none), or "file"/"dir" of the served
  // or the unrelated certificate.
  static std::vector<std::string> trustEnv(const std::string& how, const std::string& certFile) {
    if (how == "file") return {"SSL_CERT_FILE=" + certFile};
    if (how == "dir") {
      const std::string name = fs::path(certFile).stem().string() + "-dir";
      return {"SSL_CERT_DIR=" + certificateFolder(name, certFile)};
    }
    return {};
  }

  static inline testing::TempDir* folder_ = nullptr;
  static inline std::optional<testing::TestCertificate> served_;
  static inline std::optional<testing::TestCertificate> unrelated_;
};

TEST_F(SandboxTls, TrustedThroughTheEnvironmentASessionGoesThrough) {
  for (const char* how : {"file", "dir"}) {
    SCOPED_TRACE(how);
    const std::unique_ptr<SandboxService> started = startSandbox();
    SandboxService& sandbox = *started;
    ASSERT_EQ(sandbox.url().rfind("https://127.0.0.1:", 0), 0u) << sandbox.url();
    FreshHome box;
    for (const std::string& entry : trustEnv(how, served_->cert)) box.env.push_back(entry);
    box.env.push_back("BRIVON_SERVER=" + sandbox.url());
    box.env.push_back("BRIVON_IMAGE_HOST=" + sandbox.url() + "/");

    RunResult r = box.run({"login"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(contains(r.out, "✅ 登录成功!")) << r.out;
    r = box.run({"whoami"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "  昵称: 体验用户\n  用户ID: 10001\n")) << r.out;
    r = box.run({"create", "-n", "周末聚餐", "-b", "2020-01-01", "-e", "2099-12-31", "-f", "姓名"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "  活动ID: 45480\n  填表项设置成功\n")) << r.out;
    EXPECT_TRUE(contains(r.out, "  小程序码: " + sandbox.url() + "/code/")) << r.out;
    r = box.run({"get", "45480"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "  活动名称: 周末聚餐\n")) << r.out;
  }
}

TEST_F(SandboxTls, UntrustedCertificateIsRefusedBeforeAnyRequest) {
  // The trust brivon is given: none of its own (the system's roots alone),
  // SSL_CERT_FILE naming another certificate, or SSL_CERT_DIR holding
  // another one under the same name.
  for (const char* how : {"", "file", "dir"}) {
    SCOPED_TRACE(how);
    const std::unique_ptr<SandboxService> started = startSandbox();
    SandboxService& sandbox = *started;
    FreshHome box;
    for (const std::string& entry : trustEnv(how, unrelated_->cert)) box.env.push_back(entry);
    box.env.push_back("BRIVON_SERVER=" + sandbox.url());

    RunResult r = box.run({"login"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.err, "获取二维码失败: 请求失败: POST \"" + sandbox.url() +
                                    "/cli/login/qrcode\": SSL certificate problem"))
        << r.err;
    EXPECT_FALSE(fs::exists(box.configDir() / "config.json"));
    const json seen = sandbox.call("/__admin/requests", nullptr);
    ASSERT_TRUE(seen["data"].is_array()) << seen.dump();
    EXPECT_TRUE(seen["data"].empty()) << seen.dump();
  }
}

TEST_F(SandboxTls, ACertificateOrKeyItCannotUseStopsTheSandbox) {
  const fs::path dir = folder_->path();
  const std::string junk = (dir / "junk.pem").string();
  std::ofstream(junk) << "not a certificate\n";
  const std::string missing = (dir / "missing.pem").string();
  const struct Case {
    std::string cert;
    std::string key;
    std::string err;
  } cases[] = {
      {missing, served_->key, "无法读取证书: open " + missing + ": No such file or directory"},
      {junk, served_->key, "无法读取证书: " + junk + " 中没有 PEM 格式的证书"},
      {served_->cert, missing, "无法读取私钥: open " + missing + ": No such file or directory"},
      {served_->cert, served_->cert,
       "无法读取私钥: " + served_->cert + " 中没有未加密的 PEM 格式私钥"},
      {served_->cert, unrelated_->key,
       "私钥 " + unrelated_->key + " 与证书 " + served_->cert + " 不匹配"},
  };
  for (const Case& c : cases) {
    testing::ChildResult r = testing::runChild({BRIVON_SANDBOX_BINARY, "--tls", c.cert, c.key}, {},
                                               dir, "", std::chrono::seconds(10));
    EXPECT_EQ(r.status, 1) << c.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "brivon-sandbox: " + c.err + "\n");
  }
  // Without its key, --tls is a command line the sandbox cannot use.
  testing::ChildResult r = testing::runChild({BRIVON_SANDBOX_BINARY, "--tls", served_->cert}, {},
                                             dir, "", std::chrono::seconds(10));
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(
      r.err.rfind(
          "用法: brivon-sandbox [--port N] [--data FILE] [--auto-confirm] [--tls CERT KEY]\n", 0),
      0u)
      << r.err;
}

// A client's connection outlasts an idle pause longer than httplib's own 5
// seconds (and so login's 2-second pauses between polls), however many
// requests it carries.
TEST_F(SandboxTls, KeepsAnIdleConnectionAcrossAPause) {
  const std::unique_ptr<SandboxService> started = startSandbox();
  SandboxService& sandbox = *started;
  httplib::Client client(sandbox.url());
  client.set_ca_cert_path(served_->cert.c_str());
  client.set_keep_alive(true);
  int connections = 0;
  client.set_socket_options([&connections](socket_t) { ++connections; });
  for (int i = 0; i < 8; ++i) {
    if (i == 7) std::this_thread::sleep_for(std::chrono::milliseconds(6000));
    auto res = client.Get("/cli/user/info");
    ASSERT_TRUE(res) << i << ": " << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200) << i;
  }
  EXPECT_EQ(connections, 1);
}

}  // namespace
}  // namespace brivon::e2e

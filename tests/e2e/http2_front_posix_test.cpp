// brivon over HTTP/2: nghttpx (Debian's nghttp2-proxy, installed by
// `tools/bootstrap test`) stands in front of brivon-sandbox, ends TLS with a
// certificate of the test's own, speaks h2 to brivon and HTTP/1.1 to the
// sandbox, and logs every request with the client's port (one port: one
// connection), the protocol agreed by ALPN and the HTTP version. A command's
// requests travel as streams of one HTTP/2 connection, and so do the ten
// pages of `signups --all`. Without nghttpx these cases fail: an HTTP/2
// path left untried is not a pass.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "sandbox_service.h"
#include "support/e2e/harness.h"
#include "support/raw_socket.h"
#include "support/temp_dir.h"
#include "support/test_certificate.h"

namespace brivon::e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kPagePath = "/activity/getSignListMore";

// nghttpx on PATH or in the sbin folders, where Debian puts it.
std::optional<std::string> findNghttpx() {
  std::vector<std::string> dirs;
  if (const char* path = std::getenv("PATH")) {
    std::stringstream in(path);
    for (std::string dir; std::getline(in, dir, ':');) {
      if (!dir.empty()) dirs.push_back(dir);
    }
  }
  dirs.insert(dirs.end(), {"/usr/sbin", "/usr/local/sbin", "/sbin"});
  for (const std::string& dir : dirs) {
    const fs::path candidate = fs::path(dir) / "nghttpx";
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  return std::nullopt;
}

// A port that was free a moment ago (nghttpx wants a number).
int freePort() {
  testing::raw_socket::startLibrary();
  int port = 0;
  const testing::raw_socket::Socket s = testing::raw_socket::listenOnLoopback(port);
  if (s != testing::raw_socket::kNoSocket) testing::raw_socket::closeSocket(s);
  testing::raw_socket::stopLibrary();
  return s == testing::raw_socket::kNoSocket ? 0 : port;
}

// One line of the front's access log.
struct Logged {
  std::string clientPort;  // the client's end of the connection
  std::string alpn;        // "h2", "http/1.1"
  std::string version;     // "HTTP/2", "HTTP/1.1"
  std::string method;
  std::string path;  // without the query
  std::string status;
};

// nghttpx before the sandbox, TLS to the client and plain HTTP/1.1 behind.
class Http2Front {
 public:
  Http2Front(const std::string& nghttpx, const fs::path& dir, const testing::TestCertificate& cert,
             const std::string& backendUrl)
      : log_(dir / "access.log"), errors_(dir / "error.log") {
    const std::string backendPort = backendUrl.substr(backendUrl.rfind(':') + 1);
    for (int attempt = 0; attempt < 3 && !child_; ++attempt) {
      const int port = freePort();
      if (port == 0) continue;
      platform::ChildOptions options;
      options.argv = {nghttpx,
                      "--conf=/dev/null",
                      "--single-process",
                      "--workers=1",
                      "--no-ocsp",
                      "--frontend=127.0.0.1," + std::to_string(port),
                      "--backend=127.0.0.1," + backendPort,
                      "--accesslog-file=" + log_.string(),
                      "--accesslog-format=$remote_port $alpn $protocol_version $method "
                      "$path_without_query $status",
                      "--errorlog-file=" + errors_.string(),
                      cert.key,
                      cert.cert};
      options.input = platform::ChildStream::Null;
      options.output = platform::ChildStream::Null;
      options.errors = platform::ChildStream::Null;
      Result<platform::Child> child = platform::Child::start(options);
      if (!child.ok()) throw std::runtime_error("cannot start " + nghttpx);
      child_.emplace(std::move(*child));
      url_ = "https://127.0.0.1:" + std::to_string(port);
      if (!answers(cert.cert)) {
        child_->terminate();
        child_.reset();
      }
    }
    if (!child_) throw std::runtime_error("nghttpx did not answer: " + readAll(errors_));
    // What the readiness check left in the log is not a command's.
    consumed_ = readAll(log_).size();
  }
  ~Http2Front() {
    if (child_) child_->terminate();
  }
  Http2Front(const Http2Front&) = delete;
  Http2Front& operator=(const Http2Front&) = delete;

  const std::string& url() const { return url_; }

  // The log's lines since the last call: at least `expected` of them, waiting
  // a little for nghttpx, which writes a line once a stream has closed.
  std::vector<Logged> take(std::size_t expected) {
    std::vector<Logged> lines;
    for (int i = 0; i < 100; ++i) {
      lines = parse(readAll(log_).substr(consumed_));
      if (lines.size() >= expected) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    consumed_ = readAll(log_).size();
    return lines;
  }

 private:
  static std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static std::vector<Logged> parse(const std::string& text) {
    std::vector<Logged> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      Logged l;
      if (fields >> l.clientPort >> l.alpn >> l.version >> l.method >> l.path >> l.status) {
        lines.push_back(l);
      }
    }
    return lines;
  }

  // True once the front answers a request through to the sandbox.
  bool answers(const std::string& certFile) {
    for (int i = 0; i < 100; ++i) {
      httplib::Client client(url_);
      client.set_ca_cert_path(certFile.c_str());
      client.set_connection_timeout(std::chrono::seconds(1));
      if (auto res = client.Get("/__admin/requests?path=/none"); res && res->status == 200) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  fs::path log_;
  fs::path errors_;
  std::size_t consumed_ = 0;
  std::optional<platform::Child> child_;
  std::string url_;
};

class Http2FrontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::optional<std::string> nghttpx = findNghttpx();
    ASSERT_TRUE(nghttpx) << "no nghttpx on PATH or in /usr/sbin: install nghttp2-proxy"
                            " (./tools/bootstrap test does)";
    cert_ = testing::makeTestCertificate(dir_.path(), "front");
    ASSERT_TRUE(cert_) << "no openssl command to make the front's certificate";
    sandbox_ = std::make_unique<SandboxService>();
    front_ = std::make_unique<Http2Front>(*nghttpx, dir_.path(), *cert_, sandbox_->url());
    box_.env.push_back("SSL_CERT_FILE=" + cert_->cert);
    box_.env.push_back("BRIVON_SERVER=" + front_->url());
    box_.env.push_back("BRIVON_IMAGE_HOST=" + front_->url() + "/");
  }

  // The sandbox's journal (asked directly, not through the front).
  json journal(const std::string& path = "") const {
    return sandbox_->call("/__admin/requests?path=" + path, nullptr)["data"];
  }

  // Runs brivon and returns what the front logged for it: as many lines as
  // the sandbox received requests meanwhile.
  std::vector<Logged> run(const std::vector<std::string>& args) {
    const std::size_t before = journal().size();
    RunResult r = box_.run(args);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    const std::size_t made = journal().size() - before;
    EXPECT_GT(made, 0u);
    std::vector<Logged> logged = front_->take(made);
    EXPECT_EQ(logged.size(), made);
    return logged;
  }

  // Every line on one connection, over h2 as HTTP/2, answered 200.
  static void expectOneHttp2Connection(const std::vector<Logged>& logged) {
    std::set<std::string> ports;
    for (const Logged& l : logged) {
      SCOPED_TRACE(l.method + " " + l.path);
      ports.insert(l.clientPort);
      EXPECT_EQ(l.alpn, "h2");
      EXPECT_EQ(l.version, "HTTP/2");
      EXPECT_EQ(l.status, "200");
    }
    EXPECT_EQ(ports.size(), 1u) << "connections: " << ports.size();
  }

  testing::TempDir dir_{"brivon-http2"};
  std::optional<testing::TestCertificate> cert_;
  std::unique_ptr<SandboxService> sandbox_;
  std::unique_ptr<Http2Front> front_;
  FreshHome box_;
};

TEST_F(Http2FrontTest, ACommandsRequestsAreStreamsOfOneConnection) {
  run({"login"});
  // create with its form and poster: the activity, its form, the code and
  // the code image all go to the front.
  const std::vector<Logged> logged =
      run({"create", "-n", "周末聚餐", "-b", "2020-01-01", "-e", "2099-12-31", "-f", "姓名"});
  expectOneHttp2Connection(logged);
  std::set<std::string> paths;
  for (const Logged& l : logged) paths.insert(l.path);
  for (const char* path :
       {"/activity/updateActivity", "/activity/updateActivitySignList", "/activity/getActivityCode"}) {
    EXPECT_TRUE(paths.count(path)) << path;
  }
  EXPECT_GE(logged.size(), 4u);  // and the code image
}

TEST_F(Http2FrontTest, AllSignUpsAreTenPagesOnOneConnection) {
  run({"login"});
  run({"create", "-n", "导出测试", "-b", "2020-01-01", "-e", "2099-12-31", "-f", "姓名"});
  run({"sign", "45480", "--field", "姓名=报名者0001"});
  // 1,900 sign-ups: ten pages of 200, the last one short. The others are
  // the first one's request again, sent to the sandbox directly.
  const json sent = journal("/activity/sign").back();
  json body = json::parse(sent["body"].get<std::string>());
  json answers = json::parse(body["signInfo"].get<std::string>());
  const std::string token = json::parse(box_.readFile(box_.configDir() / "config.json"))["token"];
  for (int i = 2; i <= 1900; ++i) {
    for (json& a : answers) {
      if (a.value("fieldName", "") == "姓名") a["value"] = "报名者" + std::to_string(i);
    }
    body["signInfo"] = answers.dump();
    const json answer = sandbox_->call("/activity/sign", body, token);
    ASSERT_EQ(answer["status"], 1) << answer.dump();
  }

  const std::string csv = box_.file("export.csv").string();
  const std::vector<Logged> logged =
      run({"signups", "45480", "--all", "--format", "csv", "-o", csv});
  expectOneHttp2Connection(logged);
  std::size_t pages = 0;
  for (const Logged& l : logged) pages += l.path == kPagePath;
  EXPECT_EQ(pages, 10u);
  const std::string written = box_.readFile(csv);
  std::size_t rows = 0;
  for (std::size_t at = written.find("\r\n"); at != std::string::npos;
       at = written.find("\r\n", at + 2)) {
    ++rows;
  }
  EXPECT_EQ(rows, 1901u);  // the header and every sign-up
}

}  // namespace
}  // namespace brivon::e2e

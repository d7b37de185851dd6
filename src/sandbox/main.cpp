// brivon-sandbox: answers in the hosted back end's place on 127.0.0.1, so
// brivon can be tried and tested without the service.
#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "sandbox/backend.h"
#include "sandbox/http_server.h"
#include "sandbox/persist.h"
#include "sandbox/service.h"
#include "sandbox/tls.h"

namespace {

using namespace brivon::sandbox;

// A keep-alive connection holds its worker for its whole life; enough of
// them that a load run's clients leave room for brivon itself. Bodies above
// 1 MiB are refused before they reach a handler; a request not read whole
// within 5 seconds closes its connection.
//
// brivon keeps one connection for a whole command, and login polls every
// 2 seconds (up to 120 times): an idle connection is kept 10 seconds, so a
// poll that comes late on a busy machine still finds its connection, and
// there is no limit on the requests one connection may carry. A connection
// idles only between a running command's requests (a finished brivon
// closes its own), so the workers an idle time holds are those of brivons
// still running; a load run's clients send without pause and are not
// affected by it.
constexpr ServerLimits kLimits{32, std::chrono::milliseconds(5000), 1 << 20,
                               std::chrono::milliseconds(10000)};

constexpr const char* kUsage =
    "用法: brivon-sandbox [--port N] [--data FILE] [--auto-confirm] [--tls CERT KEY]\n"
    "\n"
    "在 127.0.0.1 上启动 brivon 后端的本地替身（HTTP，加 --tls 时为 HTTPS）。标准\n"
    "输出的第一行是它的基础地址，例如 http://127.0.0.1:41234，可直接用作\n"
    "brivon --server 或 BRIVON_SERVER；BRIVON_IMAGE_HOST 设为该地址加 \"/\" 时海报\n"
    "也能离线生成。\n"
    "\n"
    "  --port N        监听端口，默认 0（由系统分配空闲端口）\n"
    "  --data FILE     启动时从 FILE 读取状态，每次修改后原子地写回\n"
    "  --auto-confirm  登录在第一次轮询时即确认，无需打开登录页\n"
    "  --tls CERT KEY  以 HTTPS 提供服务：CERT 为 PEM 格式的证书，KEY 为其未加密\n"
    "                  的私钥；基础地址以 https:// 开头。brivon 通过 SSL_CERT_FILE\n"
    "                  或 SSL_CERT_DIR 信任该证书\n"
    "  --help          显示本帮助\n"
    "\n"
    "测试接口: GET /__admin/requests, GET /__admin/state, GET|POST /__admin/stubs,\n"
    "POST /__admin/reset。SIGINT/SIGTERM 时正常退出。\n";

struct Options {
  int port = 0;
  std::string dataFile;
  bool autoConfirm = false;
  std::string certFile;  // with keyFile: HTTPS
  std::string keyFile;
};

// False with a message on `err` for a command line it cannot use.
bool parseOptions(int argc, char** argv, Options& o, bool& help) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--auto-confirm") {
      o.autoConfirm = true;
    } else if (arg == "--tls") {
      if (!value(o.certFile) || o.certFile.empty() || !value(o.keyFile) || o.keyFile.empty()) {
        return false;
      }
    } else if (arg == "--data") {
      if (!value(o.dataFile) || o.dataFile.empty()) return false;
    } else if (arg == "--port") {
      if (!value(v) || v.empty() || v.size() > 5 ||
          v.find_first_not_of("0123456789") != std::string::npos || std::stoi(v) > 65535) {
        return false;
      }
      o.port = std::stoi(v);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  bool help = false;
  if (!parseOptions(argc, argv, options, help)) {
    std::cerr << kUsage;
    return 2;
  }
  if (help) {
    std::cout << kUsage;
    return 0;
  }

  std::optional<TlsIdentity> tls;
  if (!options.certFile.empty()) {
    auto loaded = TlsIdentity::load(options.certFile, options.keyFile);
    if (!loaded) {
      std::cerr << "brivon-sandbox: " << loaded.message() << "\n";
      return 1;
    }
    tls = std::move(*loaded);
  }

  State initial;
  if (!options.dataFile.empty()) {
    auto loaded = loadState(options.dataFile);
    if (!loaded) {
      std::cerr << "brivon-sandbox: " << options.dataFile << ": " << loaded.message() << "\n";
      return 1;
    }
    initial = std::move(*loaded);
  }

  // SIGINT/SIGTERM are taken by one thread that stops the server; every
  // other thread (the workers included) inherits the blocked mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  const bool https = tls.has_value();
  DeadlineServer server(kLimits, std::move(tls));

  const int port = options.port == 0
                       ? server.bind_to_any_port("127.0.0.1")
                       : (server.bind_to_port("127.0.0.1", options.port) ? options.port : -1);
  if (port <= 0) {
    std::cerr << "brivon-sandbox: 无法监听 127.0.0.1:" << options.port << "\n";
    return 1;
  }
  const std::string baseUrl =
      std::string(https ? "https" : "http") + "://127.0.0.1:" + std::to_string(port);
  Backend backend(std::move(initial), options.dataFile, options.autoConfirm);
  Service service(backend, baseUrl);

  installRoutes(server, service);

  std::thread([&server, stopSignals] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.stop();
  }).detach();

  std::cout << baseUrl << std::endl;
  std::cerr << "brivon-sandbox: 正在监听 " << baseUrl
            << (options.dataFile.empty() ? "（状态只在内存中）" : "，数据文件 " + options.dataFile)
            << (options.autoConfirm ? "，登录自动确认" : "") << "\n";
  server.listen_after_bind();
  std::cerr << "brivon-sandbox: 已停止\n";
  return 0;
}

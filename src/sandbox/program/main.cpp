// brivon-sandbox: answers in the hosted back end's place on 127.0.0.1, so
// brivon can be tried and tested without the service.
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "sandbox/domain/backend.h"
#include "sandbox/http/server.h"
#include "sandbox/http/tls.h"
#include "sandbox/program/options.h"
#include "sandbox/store/persist.h"
#include "sandbox/service/service.h"

namespace {

using namespace brivon::sandbox;

// Connections wait for their requests without holding a handler thread, so
// a few threads serve them all; bodies above 1 MiB and heads above 64 KiB
// are refused before they reach a handler; a request not read whole within
// 5 seconds closes its connection.
//
// brivon keeps one connection for a whole command, and login polls every
// 2 seconds (up to 120 times): an idle connection is kept 10 seconds, so a
// poll that comes late on a busy machine still finds its connection, and
// there is no limit on the requests one connection may carry.
constexpr ServerLimits kLimits{4, std::chrono::milliseconds(5000), 1 << 20,
                               std::chrono::milliseconds(10000), 1000, 64 * 1024};

struct Options {
  int port = kDefaultPort;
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
    std::cerr << usageText();
    return 2;
  }
  if (help) {
    std::cout << usageText();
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

  // SIGINT/SIGTERM are waited for by the main thread, which then stops the
  // server; every other thread (the server's included) inherits the
  // blocked mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  const bool https = tls.has_value();
  HttpServer server(kLimits, std::move(tls));
  brivon::Result<int> port = server.listen(options.port);
  if (!port) {
    std::cerr << "brivon-sandbox: 无法监听 127.0.0.1:" << options.port << ": " << port.message()
              << "；可用 --port 换一个端口（--port 0 由系统分配空闲端口）\n";
    return 1;
  }
  const std::string baseUrl =
      std::string(https ? "https" : "http") + "://127.0.0.1:" + std::to_string(*port);
  Backend backend(std::move(initial), options.dataFile, options.autoConfirm);
  Service service(backend, baseUrl);
  if (brivon::Status served = server.serve(service); !served) {
    std::cerr << "brivon-sandbox: " << served.message() << "\n";
    return 1;
  }

  std::cout << baseUrl << std::endl;
  std::cerr << "brivon-sandbox: 正在监听 " << baseUrl
            << (options.dataFile.empty() ? "（状态只在内存中）" : "，数据文件 " + options.dataFile)
            << (options.autoConfirm ? "，登录自动确认" : "") << "\n";
  // SIGINT/SIGTERM end the wait.
  int sig = 0;
  sigwait(&stopSignals, &sig);
  server.stop();
  std::cerr << "brivon-sandbox: 已停止\n";
  return 0;
}

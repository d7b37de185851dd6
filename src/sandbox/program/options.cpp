/*
 * Builds the command line's help from kSynopsis, kDefaultPort and one option table. usageText()
 * joins the pieces for the terminal, while manualTable() takes the same pieces for the manual
 * page. Nothing here parses arguments: parseOptions() in main.cpp compares its own literals, so an
 * option is added in both places.
 */
#include "sandbox/program/options.h"

#include <algorithm>

namespace brivon::sandbox {

std::string description() {
  return "在 127.0.0.1 上启动 brivon 后端的本地替身（HTTP，加 --tls 时为 HTTPS），默认端口 " +
         std::to_string(kDefaultPort) +
         "。标准输出的第一行是它的基础地址，例如 http://127.0.0.1:" + std::to_string(kDefaultPort) +
         "，可直接用作 brivon --server 或 BRIVON_SERVER；BRIVON_IMAGE_HOST 设为该地址加 \"/\" "
         "时海报也能离线生成。端口固定，重启后地址不变，以同一 --data 重启时已保存的登录仍然有效。"
         "SIGINT/SIGTERM 时正常退出。";
}

// Built on the first call and kept until exit, so the returned reference stays valid.
const std::vector<cli::ManualNote>& optionTable() {
  static const std::vector<cli::ManualNote> table = {
      {"--port N", "监听端口，默认 " + std::to_string(kDefaultPort) +
                       "；0 由系统分配空闲端口。端口已被占用时立即退出"},
      {"--data FILE", "启动时从 FILE 读取状态，每次修改后原子地写回"},
      {"--auto-confirm", "登录在第一次轮询时即确认，无需打开登录页"},
      {"--tls CERT KEY",
       "以 HTTPS 提供服务：CERT 为 PEM 格式的证书，KEY 为其未加密的私钥；基础地址以 https:// "
       "开头。brivon 通过 SSL_CERT_FILE 或 SSL_CERT_DIR 信任该证书"},
      {"-h, --help", "显示本帮助"},
  };
  return table;
}

std::string usageText() {
  std::string text = std::string("用法: ") + kSynopsis + "\n\n" + description() + "\n\n";
  for (const cli::ManualNote& option : optionTable()) {
    std::string term = "  " + option.term;
    // Pads to column 18, but leaves at least two spaces after a longer term: "  --port N" grows
    // from 10 to 18 characters, and a 20-character term would get 22.
    term.resize(std::max<std::size_t>(term.size() + 2, 18), ' ');
    text += term + option.text + "\n";
  }
  text +=
      "\n测试接口: GET /__admin/requests, GET /__admin/state, GET|POST /__admin/stubs,\n"
      "POST /__admin/reset。\n";
  return text;
}

}  // namespace brivon::sandbox

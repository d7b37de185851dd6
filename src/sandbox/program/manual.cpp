/*
 * Fills the table behind the manual page. The synopsis, description and option list come from
 * options.cpp, which builds the --help text from the same values, so an edit there reaches both.
 * The test endpoints, exit statuses and examples are literals here: a new exit code in main.cpp or
 * admin route in service.cpp has to be entered by hand.
 */
#include "sandbox/program/manual.h"

#include "sandbox/program/options.h"

namespace brivon::sandbox {

cli::ManualTable manualTable() {
  cli::ManualTable table;
  table.program = "brivon-sandbox";
  table.shortHelp = "brivon 后端的本地替身";
  table.synopsis = kSynopsis;
  // description() ends without a line break, so one is added here; usageText() appends its own.
  table.longHelp = description() + "\n";
  table.closingSections = {
      {"OPTIONS", optionTable()},
      {"TEST INTERFACE",
       {
           {"GET /__admin/requests", "最近收到的请求及其响应；?path= 只列出以该路径开头的请求。"},
           {"GET /__admin/state", "全部状态，与数据文件的内容相同。"},
           {"GET|POST /__admin/stubs",
            "列出或添加桩：对一个路径给出指定的响应、HTTP 状态、延迟或断开连接。"},
           {"POST /__admin/reset", "清空请求记录、桩和全部状态。"},
       }},
      {"EXIT STATUS",
       {
           {"0", "收到 SIGINT 或 SIGTERM 后正常停止，或显示了帮助。"},
           {"1", "无法监听端口（例如已被占用，此时可用 --port 换一个），无法读取 --data 指定的文件，或无法读取 --tls 指定的证书和私钥。"},
           {"2", "命令行有误；用法写在标准错误上。"},
       }},
      {"EXAMPLES",
       {
           {"brivon-sandbox --auto-confirm",
            "在默认端口上启动，登录无需确认；把输出的第一行设为 BRIVON_SERVER，brivon 即连到它。"},
           {"brivon-sandbox --port 8080 --data sandbox.json",
            "在 8080 端口上启动，状态保存在 sandbox.json 中，重启后仍在。"},
           {"brivon-sandbox --tls cert.pem key.pem",
            "以 HTTPS 启动；brivon 以 SSL_CERT_FILE=cert.pem 运行时信任它。"},
       }},
      {"SEE ALSO", {{"brivon(1)", "brivon 的命令行客户端。"}}},
  };
  return table;
}

}  // namespace brivon::sandbox

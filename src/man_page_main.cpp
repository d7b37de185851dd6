// brivon-manpage BRIVON_PAGE SANDBOX_PAGE: writes the manual pages (man(7)
// troff) of brivon and of brivon-sandbox. The build runs it after every
// change to brivon's command table or the sandbox's option table, so the
// pages in the build tree always describe the programs built beside them.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "brivon_version.h"
#include "cli/man_page.h"
#include "cmd/root.h"
#include "platform/platform.h"
#include "sandbox/program/manual.h"

namespace {

// The commands are only described, never run: nothing may be sent.
class NoTransport : public brivon::client::Transport {
 public:
  brivon::client::HttpResult send(const brivon::client::HttpRequest&,
                                  const brivon::client::HttpLimits&) override {
    return brivon::client::HttpError{brivon::client::HttpFailure::Transport,
                                     "brivon-manpage sends nothing"};
  }
};

// What brivon(1) says after its FILES: how a run ends, and a short session.
const std::vector<brivon::cli::ManualSection> kBrivonClosing = {
    {"EXIT STATUS",
     {
         {"0", "命令完成；只打印了提示就结束时（例如未登录时执行 logout）也是 0。"},
         {"1",
          "命令失败，错误信息写在标准错误上；登录超时（120 次查询内没有在微信中确认）也是 1。"},
     }},
    {"EXAMPLES",
     {
         {"brivon login",
          "打印登录二维码页面的地址，有图形界面时用浏览器打开它； "
          "用微信扫描页面上的二维码并确认后登录， 登录信息保存在 ~/.brivon/config.json。"},
         {"brivon create -n 周末聚餐 -b \"2026-05-27 00:00:00\" -e \"2026-06-01 23:59:59\" -f "
          "姓名,手机号",
          "创建一个带两个填表项的报名活动。"},
         {"brivon create --file /usr/share/doc/brivon/examples/示例-复杂活动创建.json",
          "按示例文件创建活动（示例文件随安装包安装在该目录）。"},
         {"brivon list", "列出自己创建的活动。"},
         {"brivon signups 123 --all --format csv > 报名.csv",
          "把活动 123 的全部报名导出为 CSV 文件（--format xlsx -o 报名.xlsx 导出为 Excel "
          "工作簿）。"},
         {"BRIVON_TOKEN=... brivon api /cli/user/info",
          "脚本不经扫码登录，用 BRIVON_TOKEN 中的令牌调用接口，打印应答中的 data。"},
         {"brivon api /activity/activityDetail -F activityId=45480",
          "调用其他命令没有覆盖的接口：-F 的值按 JSON 类型发送（数字、true、false、null）。"},
         {"brivon completion bash", "打印 bash 的补全脚本（另有 zsh、fish 和 powershell）。"},
     }},
    {"SEE ALSO", {{"brivon-sandbox(1)", "在本机代替后端服务的替身，用于离线试用和测试。"}}},
};

std::string isoDate(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

// The date in the pages' header: the day (UTC) that SOURCE_DATE_EPOCH
// names, so that a build that sets it gives the same bytes every time;
// else today.
std::string pageDate() {
  using namespace std::chrono;
  const std::optional<std::string> epoch = brivon::platform::getEnv("SOURCE_DATE_EPOCH");
  if (epoch && !epoch->empty() && epoch->size() <= 12 &&
      epoch->find_first_not_of("0123456789") == std::string::npos) {
    const year_month_day day{floor<days>(sys_seconds(seconds(std::stoll(*epoch))))};
    return isoDate(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
                   static_cast<int>(static_cast<unsigned>(day.day())));
  }
  const brivon::platform::Date today = brivon::platform::localToday();
  return isoDate(today.year, today.month, today.day);
}

bool write(const char* path, const std::string& page) {
  if (brivon::Status written = brivon::platform::writeFileAtomic(path, page, 0644); !written) {
    std::cerr << "brivon-manpage: " << written.message() << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace brivon;
  if (argc != 3) {
    std::cerr << "usage: brivon-manpage BRIVON_PAGE SANDBOX_PAGE\n";
    return 2;
  }
  std::istringstream noInput;
  prompt::StreamLineReader reader(noInput);
  config::Store store("");
  NoTransport transport;
  cmd::Context ctx{{prompt::Console{reader, std::cout}, std::cout, std::cerr, std::cout, std::cerr},
                   {store, transport}};
  const std::string date = pageDate();
  const std::string brivonPage =
      cli::withDate(cmd::manualPage(ctx) + cli::manSections(kBrivonClosing), date);
  // The version alone: with the commit beside the longer name, the footer
  // would run into the date.
  const std::string version(kVersion);
  const std::string sandboxPage =
      cli::withDate(cli::manPage(sandbox::manualTable(), version.substr(0, version.find(' '))), date);
  return write(argv[1], brivonPage) && write(argv[2], sandboxPage) ? 0 : 1;
}

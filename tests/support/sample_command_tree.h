// A small command tree shaped like the real one, shared by the tests of the
// command tree. Handlers record what they were given.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_tree.h"

namespace brivon::cli::sample {

// One handler invocation, held as copies so tests can inspect it after the run has returned.
struct Call {
  std::string command;
  std::vector<std::string> args;
  Values flags;
};

struct Outcome {
  Status status;
  std::string out;
  std::string err;
};

class SampleTreeTest : public ::testing::Test {
 protected:
  // The handlers added here capture `this` and write to `calls_`. That member is declared after
  // `tree_` but is constructed before this body runs, and no handler is called until run().
  SampleTreeTest() : tree_(rootCommand(), persistentFlags()) {
    tree_.add({"create",
               "创建brivon活动",
               "",
               ArgRule::any(),
               {{"name", 'n', FlagKind::Text, "", "活动名称（必填）"},
                {"type", 't', FlagKind::Integer, "106",
                 "活动类型: 101=收费报名, 106=brivon报名, 109=打卡brivon"},
                {"fields", 'f', FlagKind::Text, "", "填表项，逗号分隔（如: 姓名,手机号,备注）"},
                {"file", 'F', FlagKind::Text, "", "从JSON文件创建活动（支持完整配置）"}},
               recorder("create")});
    tree_.add({"get [activityId]",
               "查看活动详情",
               "",
               ArgRule::exactly(1),
               {},
               [this](const Invocation& in) -> Status {
                 // Recording comes before the id check, so a refused "abc" still appears in
                 // `calls_`. Any other id, say 7, prints "  活动 7" and succeeds. Reading args[0]
                 // relies on the exactly(1) rule above.
                 record("get", in);
                 if (in.args[0] == "abc") return Error{"活动ID必须是数字"};
                 in.out << "  活动 " << in.args[0] << "\n";
                 return Status::Ok();
               }});
    // `type` is also a flag of create, with default 106 there and 1 here, so a mix-up of flags
    // between commands would show in the recorded values.
    tree_.add(
        {"list",
         "查看活动列表",
         "",
         ArgRule::any(),
         {{"page", 'p', FlagKind::Integer, "1", "页码"},
          {"size", 's', FlagKind::Integer, "10", "每页条数"},
          {"type", 't', FlagKind::Integer, "1", "列表类型: 1=我创建的, 2=我参加的"},
          {"status", 0, FlagKind::Integer, "0", "活动状态: 0=全部, 1=未开始, 2=已结束, 3=进行中"}},
         recorder("list")});
    tree_.add({"stop [activityId]",
               "提前结束活动",
               "",
               ArgRule::exactly(1),
               {{"confirm", 0, FlagKind::Switch, "", "跳过确认"}},
               recorder("stop")});
    // These switches start as "true", unlike `confirm`, so the tree also covers a switch that has
    // to be turned off explicitly.
    tree_.add(
        {"copy [activityId]",
         "复制活动创建一个新的",
         "",
         ArgRule::exactly(1),
         {{"name", 'n', FlagKind::Text, "", "新活动名称（默认使用源活动名称）"},
          {"with-signlist", 0, FlagKind::Switch, "true", "复制填表项（默认开启）"},
          {"with-clockin", 0, FlagKind::Switch, "true", "复制打卡配置（默认开启，仅打卡活动）"}},
         recorder("copy")});
    tree_.add({"sign [activityId]",
               "报名（代报名）",
               "",
               ArgRule::exactly(1),
               {{"field", 0, FlagKind::TextList, "", "填表项值，格式: 字段名=值（多选用逗号分隔）"},
                {"file", 'F', FlagKind::Text, "", "从JSON文件读取报名数据"}},
               recorder("sign")});
    tree_.add({"sign-del [activityId] [orderId]",
               "删除单条报名记录",
               "",
               ArgRule::exactly(2),
               {{"confirm", 0, FlagKind::Switch, "", "跳过确认"}},
               recorder("sign-del")});
  }

  // Static, like persistentFlags(), because the constructor calls it to initialise `tree_` before
  // any member exists. The null handler means the root has no action of its own to record.
  static Command rootCommand() {
    return {"brivon",
            "brivon活动管理 CLI",
            "brivon活动命令行工具 - 通过终端管理你的brivon活动",
            ArgRule::any(),
            {},
            nullptr};
  }

  static std::vector<Flag> persistentFlags() {
    return {{"server", 0, FlagKind::Text, "https://api.example.com", "后端服务地址"},
            {"appid", 0, FlagKind::Text, "wx0123456789abcdef", "小程序 appid"}};
  }

  // Each run gets fresh streams, so an Outcome holds that run's text alone, while `calls_` keeps
  // growing across runs within a test.
  Outcome run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    Status status = tree_.run(args, out, err);
    return Outcome{std::move(status), out.str(), err.str()};
  }

  // The usage summary of a command: its help without the first paragraph.
  std::string usageOf(const std::string& command) {
    // "stop" becomes {"stop", "--help"}; an empty name leaves {"--help"}, which asks the root.
    std::vector<std::string> line{"--help"};
    if (!command.empty()) line.insert(line.begin(), command);
    const std::string help = run(line).out;
    // Help without a "Usage:" line makes substr throw std::out_of_range, which fails the test.
    return help.substr(help.find("Usage:\n"));
  }

  // The name is captured by value because the returned handler outlives this parameter.
  Handler recorder(std::string command) {
    return [this, command](const Invocation& in) {
      record(command, in);
      return Status::Ok();
    };
  }

  void record(const std::string& command, const Invocation& in) {
    calls_.push_back(Call{command, in.args, in.flags});
  }

  CommandTree tree_;
  std::vector<Call> calls_;
};

}  // namespace brivon::cli::sample

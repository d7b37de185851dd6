/*
 * Builds the records of the list and update commands: names, help, argument rule, flags with their
 * defaults, and a handler. When a command is invoked, its handler copies the flags into an options
 * struct by their long names and hands it, with the globals, to runList or runUpdate. The handlers
 * hold the Context by reference, so it has to outlive the returned records.
 */
#include "cmd/commands.h"
#include "cmd/list.h"
#include "cmd/root.h"
#include "cmd/update.h"

namespace brivon::cmd {

namespace {

// Positional words are accepted but not handed to runList, so they do not change the listing.
cli::Command listCmd(Context& ctx) {
  using cli::FlagKind;
  return {
      "list",
      "查看活动列表",
      "查看活动列表，默认查看我创建的活动。\n\n示例:\n  brivon list\n  brivon list -t 2\n"
      "  brivon list -p 2 -s 20\n  brivon list --status 1",
      cli::ArgRule::any(),
      {
          {"page", 'p', FlagKind::Integer, "1", "页码"},
          {"size", 's', FlagKind::Integer, "10", "每页条数"},
          {"type", 't', FlagKind::Integer, "1", "列表类型: 1=我创建的, 2=我参加的"},
          {"status", 0, FlagKind::Integer, "0", "活动状态: 0=全部, 1=进行中, 2=已结束, 3=未开始"},
      },
      [&ctx](const cli::Invocation& inv) {
        ListOptions opts;
        // The name must match the flag table above. With no flag given the table's default
        // arrives: page 1, size 10, type 1.
        opts.page = inv.flags.integer("page");
        opts.size = inv.flags.integer("size");
        opts.type = inv.flags.integer("type");
        opts.status = inv.flags.integer("status");
        return runList(ctx, globalsOf(inv), opts);
      }};
}

// One activity id is required; it reaches runUpdate through inv.args.
cli::Command updateCmd(Context& ctx) {
  using cli::FlagKind;
  return {
      "update [activityId]",
      "修改活动",
      "修改已有的活动信息。\n\n示例:\n  brivon update 45480 -n \"新名称\"\n"
      "  brivon update 45480 -b \"2026-06-01 00:00:00\" -e \"2026-06-30 23:59:59\"\n"
      "  brivon update 45480 -n \"新名称\" -c \"新描述\"\n"
      "  brivon update 45480 --file update.json    # 用JSON文件修改（支持填表项、打卡配置等）\n\n"
      "JSON文件模式支持修改:\n  - 活动基本信息（名称、时间、描述等）\n  - 填表项（signList）\n"
      "  - 打卡配置（fmClockIn，仅打卡活动）\n  - 收费项（fmActivityChargeItemVOS）",
      cli::ArgRule::exactly(1),
      {
          {"name", 'n', FlagKind::Text, "", "修改活动名称"},
          {"begin", 'b', FlagKind::Text, "", "修改开始时间"},
          {"end", 'e', FlagKind::Text, "", "修改结束时间"},
          {"content", 'c', FlagKind::Text, "", "修改活动描述"},
          {"file", 'F', FlagKind::Text, "", "从JSON文件修改（支持填表项、打卡配置等）"},
      },
      [&ctx](const cli::Invocation& inv) {
        UpdateOptions opts;
        // The default is empty text, so a flag left out and one given as "" look the same in the
        // options.
        opts.name = inv.flags.text("name");
        opts.begin = inv.flags.text("begin");
        opts.end = inv.flags.text("end");
        opts.content = inv.flags.text("content");
        opts.file = inv.flags.text("file");
        return runUpdate(ctx, globalsOf(inv), inv.args, opts);
      }};
}

}  // namespace

// Builds new records on each call.
std::vector<cli::Command> listUpdateCommands(Context& ctx) {
  return {listCmd(ctx), updateCmd(ctx)};
}

}  // namespace brivon::cmd

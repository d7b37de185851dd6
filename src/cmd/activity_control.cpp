/*
 * Defines four subcommands as cli::Command values, each pairing its help text, argument rule and
 * flags with a handler lambda. A handler only turns the parsed invocation into plain arguments or
 * an options struct and hands them, with the global flags from globalsOf, to a run function that
 * does the work. The lambdas capture the context by reference, so the Context must outlive the
 * returned commands. The rule of exactly one argument is declared here, so the handlers pass
 * inv.args on without looking at its size.
 */
#include "cmd/commands.h"
#include "cmd/copy.h"
#include "cmd/root.h"
#include "cmd/state_control.h"

namespace brivon::cmd {

namespace {

using cli::FlagKind;

// Shared by stop, start and restart so that the flag reads the same in each. copy does not take
// it, because runCopy asks its question every time.
cli::Flag confirmFlag() { return {"confirm", 0, FlagKind::Switch, "", "跳过确认提示"}; }

cli::Command stopCmd(Context& ctx) {
  return {
      "stop [activityId]",
      "提前结束活动",
      "提前结束一个正在进行中的活动。\n\n示例:\n  brivon stop 45480\n  brivon stop 45480 --confirm",
      cli::ArgRule::exactly(1),
      {confirmFlag()},
      [&ctx](const cli::Invocation& inv) {
        return runStop(ctx, globalsOf(inv), inv.args, inv.flags.on("confirm"));
      }};
}

cli::Command startCmd(Context& ctx) {
  return {"start [activityId]",
          "立即开始未开始的活动",
          "将一个未开始的活动立即改为进行中状态。\n\n示例:\n  brivon start 45480\n"
          "  brivon start 45480 --confirm",
          cli::ArgRule::exactly(1),
          {confirmFlag()},
          [&ctx](const cli::Invocation& inv) {
            return runStart(ctx, globalsOf(inv), inv.args, inv.flags.on("confirm"));
          }};
}

cli::Command restartCmd(Context& ctx) {
  return {"restart [activityId]",
          "重启已结束的活动",
          "重启一个已结束的活动，可指定新的时间范围。\n\n示例:\n  brivon restart 45480\n"
          "  brivon restart 45480 -b \"2026-06-01 00:00:00\" -e \"2026-06-30 23:59:59\"",
          cli::ArgRule::exactly(1),
          {
              {"begin", 'b', FlagKind::Text, "", "新的开始时间"},
              {"end", 'e', FlagKind::Text, "", "新的结束时间"},
              confirmFlag(),
          },
          [&ctx](const cli::Invocation& inv) {
            // A left-out -b or -e reaches runRestart as empty text, the default declared above.
            RestartOptions opts;
            opts.begin = inv.flags.text("begin");
            opts.end = inv.flags.text("end");
            opts.confirm = inv.flags.on("confirm");
            return runRestart(ctx, globalsOf(inv), inv.args, opts);
          }};
}

cli::Command copyCmd(Context& ctx) {
  return {"copy [activityId]",
          "复制活动创建一个新的",
          "从已有活动复制配置，创建一个新的活动。\n\n示例:\n  brivon copy 45480\n"
          "  brivon copy 45480 -n \"周末聚餐第二期\"",
          cli::ArgRule::exactly(1),
          {
              {"name", 'n', FlagKind::Text, "", "新活动名称（默认使用源活动名称）"},
              {"with-signlist", 0, FlagKind::Switch, "true", "复制填表项（默认开启）"},
              {"with-clockin", 0, FlagKind::Switch, "true", "复制打卡配置（默认开启，仅打卡活动）"},
          },
          [&ctx](const cli::Invocation& inv) {
            // Both switches default to "true", so a bare "copy 45480" turns both on. An empty name
            // makes runCopy ask for one.
            CopyOptions opts;
            opts.name = inv.flags.text("name");
            opts.withSignList = inv.flags.on("with-signlist");
            opts.withClockIn = inv.flags.on("with-clockin");
            return runCopy(ctx, globalsOf(inv), inv.args, opts);
          }};
}

}  // namespace

std::vector<cli::Command> activityControlCommands(Context& ctx) {
  return {stopCmd(ctx), startCmd(ctx), restartCmd(ctx), copyCmd(ctx)};
}

}  // namespace brivon::cmd

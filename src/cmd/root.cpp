#include "cmd/root.h"

#include "cli/command_tree.h"
#include "cmd/account/login.h"
#include "cmd/account/logout.h"
#include "cmd/account/whoami.h"
#include "cmd/activity/copy.h"
#include "cmd/activity/create.h"
#include "cmd/activity/delete.h"
#include "cmd/activity/get.h"
#include "cmd/activity/list.h"
#include "cmd/activity/redo.h"
#include "cmd/activity/restart.h"
#include "cmd/activity/start.h"
#include "cmd/activity/stop.h"
#include "cmd/activity/update.h"

namespace brivon::cmd {

std::vector<cli::Command> commandTable(Context& ctx) {
  return {
      copyCommand(ctx),    createCommand(ctx), deleteCommand(ctx), getCommand(ctx),
      listCommand(ctx),    loginCommand(ctx),  logoutCommand(ctx), redoCommand(ctx),
      restartCommand(ctx), startCommand(ctx),  stopCommand(ctx),   updateCommand(ctx),
      whoamiCommand(ctx),
  };
}

namespace {

// The handler, run with the global flags of this invocation in `ctx`.
cli::Handler withGlobalFlags(Context& ctx, cli::Handler handler) {
  return [&ctx, handler = std::move(handler)](const cli::Invocation& inv) {
    ctx.server = inv.flags.text("server");
    ctx.appid = inv.flags.text("appid");
    return handler(inv);
  };
}

}  // namespace

Status execute(const std::vector<std::string>& args, Context& ctx, std::ostream& err) {
  cli::Command root{"brivon",
                    "brivon活动管理 CLI",
                    "brivon活动命令行工具 - 通过终端管理你的brivon活动",
                    cli::ArgRule::any(),
                    {},
                    nullptr};
  std::vector<cli::Flag> globals{
      {"server", 0, cli::FlagKind::Text, kDefaultServer, "后端服务地址"},
      {"appid", 0, cli::FlagKind::Text, kDefaultAppID, "小程序 appid"},
  };
  cli::CommandTree tree(std::move(root), std::move(globals));
  for (cli::Command& c : commandTable(ctx)) {
    // A missing handler stays missing, for the tree to report.
    if (c.handler) c.handler = withGlobalFlags(ctx, std::move(c.handler));
    tree.add(std::move(c));
  }
  return tree.run(args, ctx.out, err);
}

}  // namespace brivon::cmd

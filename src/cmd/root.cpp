#include "cmd/root.h"

#include "cli/command_tree.h"
#include "cmd/commands.h"

namespace brivon::cmd {

Globals globalsOf(const cli::Invocation& inv) {
  return Globals{inv.flags.text("server"), inv.flags.text("appid")};
}

Status Execute(const std::vector<std::string>& args, Context& ctx, std::ostream& err) {
  cli::Command root{"brivon",
                    "brivon活动管理 CLI",
                    "brivon活动命令行工具 - 通过终端管理你的brivon活动",
                    cli::ArgRule::any(),
                    {},
                    nullptr};
  std::vector<cli::Flag> globals{
      {"server", 0, cli::FlagKind::Text, platform::defaultServer(kDefaultServer), "后端服务地址"},
      {"appid", 0, cli::FlagKind::Text, kDefaultAppID, "小程序 appid"},
  };
  cli::CommandTree tree(std::move(root), std::move(globals));
  for (cli::Command& c : allCommands(ctx)) tree.add(std::move(c));
  return tree.run(args, ctx.out, err);
}

}  // namespace brivon::cmd

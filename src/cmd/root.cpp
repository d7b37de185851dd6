/*
 * Builds the tree of commands and either runs a command line against it or renders it as a manual
 * page. Both paths go through commandTree, which binds the global flags to the shared Context and
 * puts a check of --show in front of each handler. They differ in the default for --server: a run
 * takes it from the environment, the page uses the built-in one. Flags are written into the
 * Context and handlers refer to it, so it must outlive the tree.
 */
#include "cmd/root.h"

#include "brivon_version.h"
#include "cli/command_tree.h"
#include "cmd/account/login.h"
#include "cmd/account/logout.h"
#include "cmd/account/whoami.h"
#include "cmd/activity/copy.h"
#include "cmd/activity/create.h"
#include "cmd/activity/delete.h"
#include "cmd/activity/get.h"
#include "cmd/activity/list.h"
#include "cmd/activity/poster.h"
#include "cmd/activity/redo.h"
#include "cmd/activity/restart.h"
#include "cmd/activity/start.h"
#include "cmd/activity/stop.h"
#include "cmd/activity/update.h"
#include "cmd/form/fields.h"
#include "cmd/raw/api.h"
#include "cmd/shared/session.h"
#include "cmd/signup/sign.h"
#include "cmd/signup/sign_clear.h"
#include "cmd/signup/sign_del.h"
#include "cmd/signup/signups.h"
#include "cmd/wizard/edit.h"
#include "cmd/wizard/new.h"
#include "picture/show_mode.h"
#include "poster/image_host.h"

namespace brivon::cmd {

// The list reads row by row, and commandTree adds the commands in this same order, so moving an
// entry here also moves it in the help.
std::vector<cli::Command> commandTable(Context& ctx) {
  return {
      apiCommand(ctx),     copyCommand(ctx),    createCommand(ctx), deleteCommand(ctx),
      editCommand(ctx),    fieldsCommand(ctx),  getCommand(ctx),    listCommand(ctx),
      loginCommand(ctx),   logoutCommand(ctx),  newCommand(ctx),    posterCommand(ctx),
      redoCommand(ctx),    restartCommand(ctx), signCommand(ctx),   signClearCommand(ctx),
      signDelCommand(ctx), signupsCommand(ctx), startCommand(ctx),  stopCommand(ctx),
      updateCommand(ctx),  whoamiCommand(ctx),
  };
}

namespace {

// The tree of every command, bound to `ctx`; `serverDefault` is what
// --server stands for when it is not given.
cli::CommandTree commandTree(Context& ctx, std::string serverDefault) {
  cli::Command root{"brivon",
                    "brivon活动管理 CLI",
                    "brivon活动命令行工具 - 通过终端管理你的brivon活动",
                    cli::ArgRule::any(),
                    {},
                    nullptr};
  // The global flags land in `ctx`, before any handler runs.
  std::vector<cli::Flag> globals{
      cli::bound("server", 0, ctx.server, "后端服务地址", std::move(serverDefault)),
      cli::bound("appid", 0, ctx.appid, "小程序 appid", kDefaultAppID),
      cli::bound(
          "show", 0, ctx.show,
          "登录二维码和海报显示在哪里: viewer 查看器, terminal 终端内, none 只显示路径和地址, "
          "auto 没有图形界面时在终端内; Windows 上总用查看器",
          "auto", {std::begin(picture::kShowWords), std::end(picture::kShowWords)}),
  };
  cli::CommandTree tree(std::move(root), std::move(globals), kVersion);
  // The vector returned by commandTable lives until the loop ends, so its entries can be changed
  // in place and then moved into the tree.
  for (cli::Command& c : commandTable(ctx)) {
    // A --show word nobody knows fails every command alike, before it
    // does anything.
    if (c.handler) {
      // The wrapper owns the original handler and holds `ctx` by reference, because ctx.show has
      // its final value only after the flags are parsed; a check made while the tree is built
      // would come too early. A command without a handler stays without one, since a wrapper would
      // make it look runnable.
      c.handler = [&ctx, handler = std::move(c.handler)](const cli::Invocation& inv) -> Status {
        if (!picture::parseShowMode(ctx.show)) {
          return Error{picture::unknownShowModeMessage(ctx.show)};
        }
        return handler(inv);
      };
    }
    tree.add(std::move(c));
  }
  return tree;
}

}  // namespace

Status execute(const std::vector<std::string>& args, Context& ctx, std::ostream& err) {
  // The environment is consulted before the words are parsed, and its answer serves only as the
  // flag's default, so a --server on the command line still wins.
  const cli::CommandTree tree = commandTree(ctx, environmentServer(ctx));
  return tree.run(args, ctx.out, err);
}

std::string manualPage(Context& ctx) {
  // The built-in server, whatever BRIVON_SERVER says where the page is built.
  cli::ManualTable table = commandTree(ctx, kDefaultServer).manualTable();
  // The commands and flags in the page come from the tree, but these two sections are written by
  // hand. A new environment variable or file has to be added here as well, or the page will not
  // mention it.
  table.closingSections = {
      {"ENVIRONMENT",
       {
           {"BRIVON_SERVER", "--server 的默认值；命令行上的 --server 优先。"},
           {"BRIVON_TOKEN",
            "设置且不为空时，需要登录的命令都使用 BRIVON_TOKEN，不读也不写保存的登录。它属于 "
            "BRIVON_SERVER 指定的服务（未设置时为默认服务）；--server "
            "指向别的服务时，命令在发送前被拒绝。"},
           {"BRIVON_IMAGE_HOST", std::string("下载活动小程序码图片的地址，以 / 结尾（默认 ") +
                                     poster::kDefaultImageHost + "）。"},
           {"BRIVON_FONT_FILES",
            "海报使用的中文字体文件，以 : 分隔；设置后只试这些文件，不再查找系统字体。"},
           {"HOME",
            "其下的 .brivon 目录存放登录信息和最近一次创建的请求（Windows 上为 USERPROFILE）。"},
           {"BROWSER",
            "打开登录二维码页面和海报的程序；未设置时用 xdg-open（macOS 上为 open）。"
            "--show terminal 时仍用它打开登录二维码页面，--show none 时不用。"},
           {"DISPLAY, WAYLAND_DISPLAY",
            "--show auto 时，两者都未设置（macOS 除外）就在终端内绘制图片，否则用查看器。"},
           {"SSH_CONNECTION", "macOS 上 --show auto 时，设置了就在终端内绘制图片。"},
           {"TERM, COLORTERM, TERM_PROGRAM",
            "在终端内绘制图片时，libchafa 据此判断终端支持的图形协议 (kitty, iTerm2, sixel) "
            "和颜色。"},
           {"TMPDIR", "海报 brivon_poster_<宽度>.png 存放的目录（默认 /tmp）。"},
           {"SSL_CERT_FILE",
            "受信任的根证书所在的文件（PEM）。截取 HTTPS 的代理之后的组织以此（或 "
            "SSL_CERT_DIR）信任自己的根证书；服务的证书总要校验。"},
           {"SSL_CERT_DIR",
            "受信任的根证书所在的目录，文件以证书主题的哈希命名（openssl rehash 生成）。"},
       }},
      {"FILES",
       {
           {"~/.brivon/config.json",
            "login 保存的登录信息（令牌、服务地址、用户），仅本人可读写；logout 删除它。"},
           {"~/.brivon/last_create.json",
            "create、copy 和 new 最近一次发送的创建请求，redo 据此再次创建。"},
       }},
  };
  return cli::manPage(table, kVersion);
}

}  // namespace brivon::cmd

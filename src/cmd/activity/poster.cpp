#include "cmd/activity/poster.h"

#include <memory>
#include <ostream>

#include "base/display_text.h"
#include "cmd/shared/api.h"
#include "cmd/shared/flags.h"
#include "cmd/shared/json_output.h"
#include "cmd/shared/pictures.h"
#include "cmd/shared/session.h"
#include "cmd/shared/share.h"
#include "cmd/signup/export_file.h"
#include "json/json.h"
#include "model/records.h"

namespace brivon::cmd {

cli::Command posterCommand(Context& ctx) {
  auto opts = std::make_shared<PosterOptions>();
  return {"poster [activityId]",
          "重新生成活动的小程序码海报",
          "获取已有活动的小程序码，生成分享海报（不创建新活动）。\n\n"
          "海报默认写入临时目录（与 create 相同），-o 指定文件时写入该文件。\n"
          "图片的显示方式见全局参数 --show。\n\n"
          "示例:\n"
          "  brivon poster 45480\n"
          "  brivon poster 45480 -o 海报.png\n"
          "  brivon poster 45480 --show terminal",
          cli::ArgRule::exactly(1),
          {cli::bound("output", 'o', opts->output, "把海报（PNG）写入这个文件"),
           flags::json(opts->json)},
          [&ctx, opts](const cli::Invocation& inv) {
            opts->activityID = inv.args[0];
            return runPoster(ctx, *opts);
          }};
}

namespace {

std::string textOrNull(const std::optional<std::string>& text) {
  return text ? json::write(json::Value(*text)) : "null";
}

}  // namespace

Status runPoster(Context& ctx, const PosterOptions& opts) {
  Result<ClientAndID> session = loggedInClientAndID(ctx, opts.activityID);
  if (!session.ok()) return session.error();
  if (!opts.output.empty()) {
    if (Status s = checkExportTarget(opts.output); !s.ok()) return s;
  }
  return runWithJsonReply(ctx, opts.json, [&](Context& run) -> Result<JsonReply> {
    client::Client& c = session->client;
    Result<api::DetailAnswer> detail = api::fetchDetail(c, session->id, api::Use::Required);
    if (!detail.ok()) return detail.error();
    const model::ActivityDetail& d = detail->record.ActivityDetail;
    run.out << "\n  活动名称: " << text::displayValue(d.Name) << "\n  活动ID: " << session->id
            << "\n  活动Key: " << text::displayValue(d.ActivityKey) << "\n";

    poster::ShareEnv env = shareEnvOf(run);
    if (!opts.output.empty()) {
      env.save = [&opts](const poster::MadePoster& made) -> Result<poster::PosterFile> {
        if (Status s = writeExportFile(opts.output, made.png); !s.ok()) return s.error();
        return poster::PosterFile{opts.output, ""};
      };
    }
    const poster::SharedCode shared = shareActivity(c, session->id, d.Name, env);
    run.out << "\n";
    return JsonReply{"{\"id\":" + std::to_string(session->id) +
                     ",\"codeUrl\":" + textOrNull(shared.codeURL) +
                     ",\"poster\":" + textOrNull(shared.posterPath) + "}"};
  });
}

}  // namespace brivon::cmd

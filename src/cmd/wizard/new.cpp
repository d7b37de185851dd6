/*
 * Runs the interactive creation command. newCommand ties the flag to the options, runNew passes
 * the work to runWithJsonReply, and createInteractively does it in a fixed order: token,
 * questions, summary, confirmation, saved record, creation. A failure before the save returns at
 * once with nothing recorded.
 */
#include "cmd/wizard/new.h"

#include <memory>
#include <ostream>

#include "cmd/shared/creation.h"
#include "cmd/shared/flags.h"
#include "cmd/shared/json_output.h"
#include "cmd/shared/session.h"
#include "cmd/wizard/new_dialogue.h"

namespace brivon::cmd {

namespace {

constexpr const char* kNewLong =
    "通过交互式引导一步步创建brivon活动。\n\n"
    "示例:\n"
    "  brivon new\n\n"
    "支持所有字段类型：文本、单选、多选、日期、图片、手机号、身份证、数量等。\n"
    "单选/多选字段可设置选项和名额限制。";

}  // namespace

cli::Command newCommand(Context& ctx) {
  // Held by shared_ptr because the flag is bound and the handler runs after this function has
  // returned; ctx is captured by reference and must outlive the command.
  auto opts = std::make_shared<NewOptions>();
  return {"new",
          "交互式创建brivon活动",
          kNewLong,
          cli::ArgRule::any(),
          {flags::json(opts->json)},
          [&ctx, opts](const cli::Invocation&) { return runNew(ctx, *opts); }};
}

namespace {

// The dialogue and the creation; the reply is what --json prints.
Result<JsonReply> createInteractively(Context& ctx) {
  Result<std::string> token = sessionToken(ctx);
  if (!token.ok()) return token.error();

  Result<wizard::NewActivityDraft> draft =
      wizard::askNewActivity(ctx.console, ctx.today(), ctx.nowMillis());
  if (!draft.ok()) return draft.error();
  wizard::printNewSummary(ctx.out, *draft);
  // Any result but 1 counts as a refusal, and the empty reply makes that a success.
  if (prompt::promptConfirm(ctx.console, "  确认创建") != 1) {
    ctx.out << "  已取消创建。\n";
    return JsonReply();
  }

  const model::ActivityBody request(wizard::newActivityRequest(*draft));
  // Remembered before sending, like create; a record that cannot be
  // written never stops the creation.
  (void)ctx.store.saveLastCreate(request.object());
  // The token is moved out here, so nothing below may read it.
  client::Client c = makeClient(ctx, std::move(*token));
  ctx.out << "\n";
  Result<CreatedActivity> created =
      runCreationSequence(ctx, c, request, !draft->fields.empty(), draft->name);
  if (!created.ok()) return created.error();
  return JsonReply(createdActivityJson(*created));
}

}  // namespace

Status runNew(Context& ctx, const NewOptions& opts) {
  return runWithJsonReply(ctx, opts.json, [](Context& ctx) { return createInteractively(ctx); });
}

}  // namespace brivon::cmd

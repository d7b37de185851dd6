// The new command: an activity created through a question-and-answer
// dialogue, confirmed, remembered as the last creation and sent by the
// creation sequence.
#pragma once

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"

namespace brivon::cmd {

// `new` ignores extra words.
struct NewOptions {
  bool json = false;  // {"id", "key", "codeUrl", "poster"} alone on stdout
};

cli::Command newCommand(Context& ctx);

// Needs a stored login before the first question. A declined confirmation
// prints "  已取消创建。" and succeeds with nothing stored or sent; the end
// of input at a required question fails with the prompt's message.
Status runNew(Context& ctx, const NewOptions& opts);

}  // namespace brivon::cmd

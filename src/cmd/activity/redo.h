// redo: the last creation request, shown, confirmed and sent again,
// optionally under another name.
#pragma once

#include <iosfwd>
#include <string>

#include "base/error.h"
#include "cli/command.h"
#include "cmd/context.h"
#include "json/json.h"

namespace brivon::cmd {

struct RedoOptions {
  // Replaces the name for this run only; the stored record stays as it is.
  std::string name;
  bool json = false;  // {"id", "key", "codeUrl", "poster"} alone on stdout
};

cli::Command redoCommand(Context& ctx);

// The summary shown before the confirmation question, from a record that
// must be an object.
void printRedoSummary(std::ostream& out, const json::Value& record);

Status runRedo(Context& ctx, const RedoOptions& opts);

}  // namespace brivon::cmd

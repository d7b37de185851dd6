// Stopping, starting and restarting one activity. Each shows the activity
// and its state, may decline because of that state, asks unless told not
// to, and sends one call.
#pragma once

#include <string>
#include <vector>

#include "base/error.h"
#include "cmd/context.h"

namespace brivon::cmd {

struct RestartOptions {
  std::string begin;  // empty: keep the activity's own time
  std::string end;
  bool confirm = false;
};

Status runStop(Context& ctx, const Globals& g, const std::vector<std::string>& args, bool confirm);
Status runStart(Context& ctx, const Globals& g, const std::vector<std::string>& args, bool confirm);
Status runRestart(Context& ctx, const Globals& g, const std::vector<std::string>& args,
                  const RestartOptions& opts);

}  // namespace brivon::cmd

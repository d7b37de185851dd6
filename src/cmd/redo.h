// The redo command: the last creation request, shown, confirmed and sent
// again, optionally under another name.
#pragma once

#include <iosfwd>
#include <string>

#include "base/error.h"
#include "cmd/context.h"
#include "json/json.h"

namespace brivon::cmd {

// The summary shown before the confirmation question, from a record that
// must be an object.
void printRedoSummary(std::ostream& out, const json::Value& record);

// `nameOverride` replaces the name for this run only; the stored record
// stays as it is.
Status runRedo(Context& ctx, const Globals& g, const std::string& nameOverride);

}  // namespace brivon::cmd

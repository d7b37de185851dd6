// Line editing for the answers typed on a terminal, so that a slip can be
// mended before Enter instead of travelling into the answer as raw escape
// codes.
#pragma once

#include <istream>
#include <memory>

#include "prompt/line_reader.h"

namespace brivon::prompt {

// A reader for standard input on a terminal that lets the user edit each
// answer: the cursor moves with the left and right arrows, backspace and
// delete take whole characters (Chinese ones too), and up and down bring
// back the earlier answers of the run. It rests on libedit, which is opened
// at the first question, so a command that asks nothing never loads it;
// where libedit cannot be opened the answers are read from `in` the way
// StreamLineReader reads them. nullptr in a build without line editing
// (Windows, whose console edits lines itself). Give it to a run only when
// standard input and standard output are both terminals.
std::unique_ptr<LineReader> makeEditingLineReader(std::istream& in);

}  // namespace brivon::prompt

#include "prompt/editing_line_reader.h"

#ifdef BRIVON_LINE_EDITING
#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

// Only for the declarations: the library itself is opened when needed.
#include <editline/readline.h>

#include "base/display_text.h"
#include "base/text.h"
#include "platform/library_table.h"
#endif

namespace brivon::prompt {

#ifdef BRIVON_LINE_EDITING

namespace {

// Debian's libedit (package libedit2).
constexpr const char* kLibedit = "libedit.so.2";

// The two calls taken from libedit.
struct Libedit {
  decltype(&::readline) readline = nullptr;
  decltype(&::add_history) addHistory = nullptr;
};
#define BRIVON_LIBEDIT_ENTRIES(X) X(readline, readline) X(addHistory, add_history)

// Without the library, or with one that lacks either call, answers are
// read as plain lines; why is of no use to the person answering.
std::optional<Libedit> openLibedit() {
  Result<Libedit> libedit =
      BRIVON_LOADED_TABLE(Libedit, BRIVON_LIBEDIT_ENTRIES, "libedit", kLibedit);
  if (!libedit.ok()) return std::nullopt;
  return *libedit;
}
#undef BRIVON_LIBEDIT_ENTRIES

// libedit edits in wide characters, converting with the C library's
// character set: the user's one when it is UTF-8 (everything brivon prints
// and sends is), else C.UTF-8. Only the character type category is set, so
// numbers are still written and read the C way everywhere.
void useUtf8Characters() {
  if (std::setlocale(LC_CTYPE, "") != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) {
    return;
  }
  std::setlocale(LC_CTYPE, "C.UTF-8");
}

class EditingLineReader final : public LineReader {
 public:
  explicit EditingLineReader(std::istream& in) : plain_(in) {}

  bool readAnswer(std::ostream& out, std::string_view question, std::string& line) override {
    if (!opened()) return readPlain(&out, question, line);
    if (exhausted()) {
      // Shown all the same, as a plain reader shows it, with no answer.
      out << question << std::flush;
      line.clear();
      return false;
    }
    // libedit shows the question itself, so it can draw it again when the
    // line is redrawn; what was printed before it must be out first. It
    // writes to the terminal directly, past the display filter of `out`,
    // so the question is neutralised here as that filter would.
    out << std::flush;
    return readEdited(text::displayLines(question), line);
  }

  bool readLine(std::string& line) override {
    if (!opened()) return readPlain(nullptr, {}, line);
    return readEdited("", line);
  }

 private:
  bool opened() {
    if (!tried_) {
      tried_ = true;
      libedit_ = openLibedit();
      if (libedit_) useUtf8Characters();
    }
    return libedit_.has_value();
  }

  bool readPlain(std::ostream* out, std::string_view question, std::string& line) {
    const bool got =
        out != nullptr ? plain_.readAnswer(*out, question, line) : plain_.readLine(line);
    if (plain_.exhausted()) markExhausted();
    return got;
  }

  bool readEdited(const std::string& prompt, std::string& line) {
    line.clear();
    if (exhausted()) return false;
    std::fflush(stdout);
    char* typed = libedit_->readline(prompt.c_str());
    if (typed == nullptr) {  // Ctrl-D on an empty line, or the terminal went away
      markExhausted();
      return false;
    }
    line = typed;
    std::free(typed);
    // Empty answers (taking a default) would only crowd the history.
    if (!text::trimSpace(line).empty()) libedit_->addHistory(line.c_str());
    return true;
  }

  StreamLineReader plain_;
  bool tried_ = false;
  std::optional<Libedit> libedit_;
};

}  // namespace

std::unique_ptr<LineReader> makeEditingLineReader(std::istream& in) {
  return std::make_unique<EditingLineReader>(in);
}

#else

std::unique_ptr<LineReader> makeEditingLineReader(std::istream&) { return nullptr; }

#endif

}  // namespace brivon::prompt

// The two questions every new form field gets in both wizards: its type
// from the menu of codes, and whether it is required.
#pragma once

#include <cstdint>
#include <string>

#include "prompt/prompt.h"

namespace brivon::cmd::wizard {

struct FieldKind {
  std::int64_t type = 1;        // one of 1, 2, 3, 4, 5, 9, 10, 11, 13
  std::int64_t isRequired = 1;  // 1 required, 0 optional
};

// Prints the type menu, asks "  请选择类型" (default 1) and "  是否必填"
// (default yes). Never fails: the end of input takes the defaults.
FieldKind askFieldKind(prompt::Console& console);

// The prompt for a new choice field's options:
// "  单选选项（逗号分隔，如: 选项A,选项B,选项C）" or its 多选 twin.
std::string optionsQuestion(std::int64_t choiceType);

}  // namespace brivon::cmd::wizard

// The questions every new form field gets in both wizards: its name, its
// type from the menu of codes, whether it is required and, for a choice
// field, its options; and the one loop that asks them field after field,
// for `new`'s creation request and `edit`'s working form alike.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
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

// Asks a choice field of `choiceType` for its options: the field's content,
// or nullopt to leave it empty. Each wizard asks in its own way.
using OptionsQuestion = std::function<Result<std::optional<std::string>>(std::int64_t choiceType)>;

// Asks for new fields until an empty name, each numbered after those
// already in `fields` ("  [字段 <n>] 字段名称（直接回车结束添加）"), then its
// kind (askFieldKind) and, for a choice field, `askOptions`; appends it with
// its name, type, requirement and content, and writes an empty line. Fails
// only when `askOptions` does, keeping the fields appended so far.
// `Field` is model::SignField or model::SignListDetail.
template <typename Field>
Status askMoreFields(prompt::Console& console, std::vector<Field>& fields,
                     const OptionsQuestion& askOptions);

}  // namespace brivon::cmd::wizard

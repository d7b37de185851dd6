#include "cmd/wizard/field_questions.h"

#include <ostream>
#include <string>
#include <vector>

#include "cmd/wizard/answer_numbers.h"
#include "cmd/wizard/choice_options.h"

namespace brivon::cmd::wizard {

FieldKind askFieldKind(prompt::Console& console) {
  static const std::vector<std::string> kTypeChoices = {"1", "2",  "3",  "4", "5",
                                                        "9", "10", "11", "13"};
  console.out << "  字段类型:\n"
              << "    1=文本  2=单选  3=日期  4=多选  5=图片\n"
              << "    9=多行文本  10=身份证  11=手机号  13=数量\n";
  FieldKind kind;
  // The answer is always one of the listed codes or the default.
  kind.type = readWholeNumber(prompt::promptChoice(console, "  请选择类型", kTypeChoices, "1"));
  kind.isRequired = prompt::promptYesNo(console, "  是否必填", true);
  return kind;
}

std::string optionsQuestion(std::int64_t choiceType) {
  return std::string("  ") + choiceLabel(choiceType) + "选项（逗号分隔，如: 选项A,选项B,选项C）";
}

}  // namespace brivon::cmd::wizard

/*
 * Asks for new form fields one after another and appends them to the caller's vector.
 * askMoreFields drives the loop: a name, then askFieldKind, then the caller's options callback
 * when the type is a choice. A field is appended after its last question, so the vector holds
 * completely answered fields.
 */
#include "cmd/wizard/field_questions.h"

#include <ostream>
#include <string>
#include <vector>

#include "cmd/wizard/answer_numbers.h"
#include "cmd/wizard/choice_options.h"
#include "model/activity_records.h"
#include "model/create_request.h"
#include "model/field_types.h"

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

// The body lives here and not in the header, so a further record type needs its own instantiation
// line below, or its callers will not link.
template <typename Field>
Status askMoreFields(prompt::Console& console, std::vector<Field>& fields,
                     const OptionsQuestion& askOptions) {
  for (;;) {
    // Counted afresh on each pass: with one field already present the first question says 2, and
    // the next says 3.
    const std::size_t n = fields.size() + 1;
    std::string name = prompt::promptOptional(
        console, "  [字段 " + std::to_string(n) + "] 字段名称（直接回车结束添加）");
    if (name.empty()) return Status::Ok();
    const FieldKind kind = askFieldKind(console);
    Field field;
    field.FieldName = std::move(name);
    field.Type = kind.type;
    field.IsRequired = kind.isRequired;
    if (model::isChoiceType(field.Type)) {
      Result<std::optional<std::string>> content = askOptions(field.Type);
      // The field being asked about has not been appended yet, so a failure drops it and keeps the
      // earlier ones.
      if (!content.ok()) return content.error();
      if (*content) field.Content = std::move(**content);
    }
    fields.push_back(std::move(field));
    console.out << "\n";
  }
}

template Status askMoreFields(prompt::Console&, std::vector<model::SignField>&,
                              const OptionsQuestion&);
template Status askMoreFields(prompt::Console&, std::vector<model::SignListDetail>&,
                              const OptionsQuestion&);

}  // namespace brivon::cmd::wizard

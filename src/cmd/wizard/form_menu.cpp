/*
 * Runs the form part of the edit dialogue as a loop over one WorkingForm held in memory.
 * runFormMenu reads a choice and hands the form to an action; the action checks its input first
 * and then changes the fields and sets fieldsChanged, so a refused or blank answer leaves both
 * alone. Typed positions are 1-based indexes into the whole field list, deleted service fields
 * included. Adding goes through addFieldsInteractive, which works on a copy. The errors passed up
 * come from required options questions.
 */
#include "cmd/wizard/form_menu.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#include "base/display_text.h"
#include "cmd/wizard/answer_numbers.h"
#include "cmd/wizard/choice_options.h"
#include "cmd/wizard/field_questions.h"
#include "model/field_definition.h"
#include "model/field_types.h"

namespace brivon::cmd::wizard {

namespace {

std::string joined(const std::vector<std::string>& values, const char* separator) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += separator;
    out += values[i];
  }
  return out;
}

// A missing list and an empty one both give an empty result, so callers need not tell them apart.
std::vector<std::string> optionListValues(const model::SignListDetail& field) {
  std::vector<std::string> values;
  if (field.FmFieldNumList) {
    for (const model::FieldNumItem& item : *field.FmFieldNumList) values.push_back(item.Value);
  }
  return values;
}

// The new option list of `field`: each value's earlier entry (from the
// option list, else from content) when there was one, else a new entry
// without a limit.
std::vector<model::FieldNumItem> keptOptions(const model::SignListDetail& field,
                                             const std::vector<std::string>& values) {
  // The two sources are not mixed: a non-empty option list is used whole, and content is read just
  // when there is no such list.
  std::vector<model::FieldNumItem> earlier;
  if (field.FmFieldNumList && !field.FmFieldNumList->empty()) {
    earlier = *field.FmFieldNumList;
  } else if (auto options = model::readContentOptions(field.Content)) {
    for (const model::ChoiceOption& option : *options) {
      // Content supplies a text and a quota, so the item's ID members keep their defaults.
      model::FieldNumItem item;
      item.Value = option.Value;
      item.MaxNum = option.MaxNum;
      earlier.push_back(std::move(item));
    }
  }
  std::vector<model::FieldNumItem> items;
  // The result has one item per typed value, in typed order; optionsAction relies on this when it
  // pairs quotas with values. With 男 at 3 and 女 at 4 before, typing 女,未知 gives 4 and -1.
  for (const std::string& value : values) {
    const auto kept =
        std::find_if(earlier.begin(), earlier.end(),
                     [&value](const model::FieldNumItem& e) { return e.Value == value; });
    if (kept != earlier.end()) {
      items.push_back(*kept);
      continue;
    }
    model::FieldNumItem item;
    item.Value = value;
    item.MaxNum = -1;
    items.push_back(std::move(item));
  }
  return items;
}

// A position typed for an action, or nullopt after the warning (or for an
// empty answer, which just returns to the menu).
std::optional<std::size_t> askPosition(prompt::Console& console, const char* question,
                                       std::size_t count, bool warnWithCount) {
  const std::string answer = prompt::promptWithDefault(console, question, "");
  // Taken out before parsing, so that a blank means going back and does not draw the warning.
  if (answer.empty()) return std::nullopt;
  // Positions run from 1 to count: with three fields, 0 and 4 are both refused. Callers subtract 1
  // to index the vector.
  std::optional<std::size_t> position = readPosition(answer, count);
  if (!position) {
    console.out << "  ⚠️  无效序号";
    if (warnWithCount) console.out << "，当前有 " << count << " 个填表项";
    console.out << "\n";
  }
  return position;
}

Status addAction(prompt::Console& console, WorkingForm& form) {
  // form.fields is passed by copy. If the dialogue fails, that copy is dropped with everything
  // added in this round, and the form stays as it was.
  Result<AddedFields> result = addFieldsInteractive(console, form.fields);
  if (!result.ok()) return result.error();
  if (result->added) {
    form.fields = std::move(result->fields);
    form.fieldsChanged = true;
  }
  return Status::Ok();
}

void deleteAction(prompt::Console& console, WorkingForm& form) {
  if (form.fields.empty()) {
    console.out << "  没有可删除的填表项\n";
    return;
  }
  std::optional<std::size_t> position =
      askPosition(console, "  要删除第几个（序号）", form.fields.size(), true);
  if (!position) return;
  const auto at = form.fields.begin() + static_cast<std::ptrdiff_t>(*position - 1);
  // Copied before the erase below, which invalidates the iterator, because the message still needs
  // the name.
  const std::string name = at->FieldName;
  // A non-zero ID means the service has the field, so the deletion must be recorded on it; a field
  // added in this dialogue can simply go, and later ones move up by one.
  if (at->ID != 0) {
    at->IfDel = 1;  // stays in place so later positions still count it
  } else {
    form.fields.erase(at);
  }
  console.out << "  🗑️  已删除: " << text::displayValue(name) << "\n";
  form.fieldsChanged = true;
}

void renameAction(prompt::Console& console, WorkingForm& form) {
  if (form.fields.empty()) {
    console.out << "  没有可修改的填表项\n";
    return;
  }
  std::optional<std::size_t> position =
      askPosition(console, "  要修改第几个（序号）", form.fields.size(), true);
  if (!position) return;
  model::SignListDetail& field = form.fields[*position - 1];
  const std::string previous = field.FieldName;
  // The raw name is the default while its displayed form goes into the question, so a blank answer
  // returns the exact stored bytes.
  std::string name = prompt::promptWithDefault(
      console, "  新名称（原: " + text::displayValue(previous) + "）", previous);
  // Covers a blank answer and the same name typed again; neither marks the form as changed.
  if (name == previous) return;
  field.FieldName = std::move(name);
  console.out << "  ✏️  " << text::displayValue(previous) << " → "
              << text::displayValue(field.FieldName) << "\n";
  form.fieldsChanged = true;
}

Status optionsAction(prompt::Console& console, WorkingForm& form) {
  std::ostream& out = console.out;
  if (form.fields.empty()) {
    out << "  没有可修改的填表项\n";
    return Status::Ok();
  }
  bool anyChoice = false;
  for (const model::SignListDetail& field : form.fields)
    anyChoice |= model::isChoiceType(field.Type);
  if (!anyChoice) {
    out << "  没有单选/多选类型的填表项\n";
    return Status::Ok();
  }
  out << "  可修改选项的字段:\n";
  for (std::size_t i = 0; i < form.fields.size(); ++i) {
    const model::SignListDetail& field = form.fields[i];
    // Skipped fields still use up their number. If just the second of three fields is a choice, it
    // is listed as 2, the position to type.
    if (!model::isChoiceType(field.Type)) continue;
    out << "    " << i + 1 << ". " << text::displayValue(field.FieldName) << " ["
        << choiceLabel(field.Type) << "]\n";
  }
  // The range is the whole form and not just the fields listed, which is why the type is checked
  // again below.
  std::optional<std::size_t> position =
      askPosition(console, "  要修改第几个（序号）", form.fields.size(), false);
  if (!position) return Status::Ok();
  model::SignListDetail& field = form.fields[*position - 1];
  if (!model::isChoiceType(field.Type)) {
    out << "  ⚠️  该字段不是单选/多选类型\n";
    return Status::Ok();
  }
  const std::string label = choiceLabel(field.Type);
  out << "  当前" << label << "选项: " << text::displayValue(joined(optionListValues(field), ", "))
      << "\n";
  Result<std::string> answer = prompt::promptRequired(console, "  新" + label + "选项（逗号分隔）");
  if (!answer.ok()) return answer.error();
  std::vector<std::string> values;
  for (TypedOption& option : splitNonEmptyOptions(*answer))
    values.push_back(std::move(option.value));
  // Leaves before anything is written, so an answer of commas and spaces keeps the old options.
  if (values.empty()) return Status::Ok();
  // An option whose text is unchanged keeps its quota and its ID; a new
  // one has no limit, as new options always start.
  field.FmFieldNumList = keptOptions(field, values);
  // Quotas are read back from the merged list so that content and list agree. With 男 at 10 and 女
  // at -1, typing 其他,女,男 gives -1, -1, 10.
  std::vector<std::int64_t> quotas;
  for (const model::FieldNumItem& item : *field.FmFieldNumList) quotas.push_back(item.MaxNum);
  field.Content = optionContentWithQuotas(values, quotas);
  out << "  ✅ 选项已更新\n";
  form.fieldsChanged = true;
  return Status::Ok();
}

}  // namespace

void printCurrentForm(std::ostream& out, const std::vector<model::SignListDetail>& fields) {
  if (fields.empty()) {
    out << "  当前无填表项\n";
    return;
  }
  out << "  当前填表项:\n";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const model::SignListDetail& field = fields[i];
    out << "    " << i + 1 << ". " << text::displayValue(field.FieldName) << "  ["
        << model::typeNameMap.displayName(field.Type) << "] ("
        << (field.IsRequired == 1 ? "必填" : "选填") << ")\n";
    if (!model::isChoiceType(field.Type)) continue;
    std::vector<std::string> options = optionListValues(field);
    // Content is consulted just when the option list gave nothing, so the list wins where the two
    // differ.
    if (options.empty()) {
      // Unreadable content becomes an empty vector, and no options line is printed. value_or
      // returns the vector by value, which keeps it alive for the whole loop.
      for (const model::ChoiceOption& option :
           model::readContentOptions(field.Content).value_or(std::vector<model::ChoiceOption>{})) {
        options.push_back(option.Value);
      }
    }
    if (!options.empty())
      out << "       选项: " << text::displayValue(joined(options, ", ")) << "\n";
  }
}

// Takes the fields by value and returns them with the new ones at the end, so the caller decides
// whether to adopt the result.
Result<AddedFields> addFieldsInteractive(prompt::Console& console,
                                         std::vector<model::SignListDetail> currentFields) {
  std::ostream& out = console.out;
  out << "\n  ── 添加填表项 ──\n  提示: 输入空行结束添加\n\n";
  AddedFields result{std::move(currentFields), false};
  const std::size_t before = result.fields.size();
  // Empty pieces are dropped; no quotas are asked for.
  auto askOptions = [&console](std::int64_t type) -> Result<std::optional<std::string>> {
    Result<std::string> answer = prompt::promptRequired(console, optionsQuestion(type));
    if (!answer.ok()) return answer.error();
    const std::vector<TypedOption> options = splitNonEmptyOptions(*answer);
    // No usable option leaves the content empty and still adds the field.
    if (options.empty()) return std::optional<std::string>();
    return std::optional<std::string>(
        optionContentWithSort(options, std::vector<std::int64_t>(options.size(), -1)));
  };
  if (Status asked = askMoreFields(console, result.fields, askOptions); !asked.ok()) {
    return asked.error();
  }
  // askMoreFields appends and does not remove, so a larger size is proof of an addition.
  result.added = result.fields.size() > before;
  return result;
}

Status runFormMenu(prompt::Console& console, WorkingForm& form) {
  for (;;) {
    console.out << "\n  填表项操作:\n"
                << "    1=添加字段  2=删除字段  3=修改字段名  4=修改选项(单选/多选)  回车=完成\n";
    const std::string choice = prompt::promptOptional(console, "  请选择操作");
    // The end of input also arrives as an empty answer, which is what ends the loop when the input
    // runs out.
    if (choice.empty()) return Status::Ok();
    // Starts out as success on each pass; delete, rename and an unknown choice leave it so, and
    // the menu is shown again.
    Status status;
    if (choice == "1") {
      status = addAction(console, form);
    } else if (choice == "2") {
      deleteAction(console, form);
    } else if (choice == "3") {
      renameAction(console, form);
    } else if (choice == "4") {
      status = optionsAction(console, form);
    }
    if (!status.ok()) return status;
  }
}

}  // namespace brivon::cmd::wizard

/*
 * Shows a collected draft as a readable summary and turns the same draft into the creation
 * request. Neither path changes the draft or checks its values. The summary leaves out a missing
 * description, item list or field list, while the request starts from the model's defaults and
 * overwrites only what the draft supplies.
 */
#include "cmd/wizard/new_draft.h"

#include <cstdio>
#include <ostream>

#include "base/text.h"
#include "model/field_definition.h"
#include "model/field_types.h"
#include "model/records.h"

namespace brivon::cmd::wizard {

namespace {

// "%.2f" of a price.
std::string twoDecimals(double value) {
  char buffer[64];
  // snprintf stops at 63 characters and the terminator, so a huge price is cut short and cannot
  // overrun the buffer.
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

// The option values of a choice field's content, joined by "/" (an empty
// option leaves "//").
std::string joinedOptionValues(const std::string& content) {
  std::string joined;
  const auto options = model::readContentOptions(content);
  // Content that cannot be read as options gives an empty string, so the summary line is still
  // printed.
  if (!options) return joined;
  for (std::size_t i = 0; i < options->size(); ++i) {
    if (i > 0) joined += '/';
    joined += (*options)[i].Value;
  }
  return joined;
}

void printChargeItems(std::ostream& out, const std::vector<model::ChargeItem>& items) {
  if (items.empty()) return;
  out << "  收费项:\n";
  for (std::size_t i = 0; i < items.size(); ++i) {
    const model::ChargeItem& item = items[i];
    out << "    " << i + 1 << ". " << item.ItemName << "  ¥" << twoDecimals(item.UnitPrice)
        << "  库存:" << item.Stock << "  购买:" << item.MinBuyNum << "~" << item.MaxBuyNum << "\n";
  }
}

void printFields(std::ostream& out, const std::vector<model::SignField>& fields) {
  if (fields.empty()) return;
  out << "  填表项:\n";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const model::SignField& field = fields[i];
    out << "    " << i + 1 << ". " << text::padRight(field.FieldName, 12) << " ("
        << model::typeNameMap.displayName(field.Type);
    if (model::isChoiceType(field.Type)) out << ": " << joinedOptionValues(field.Content);
    out << ", " << (field.IsRequired == 1 ? "必填" : "选填") << ")\n";
  }
}

}  // namespace

std::string newActivityTypeLabel(ActivityType type) {
  return std::string(typeName(type, TypeNameStyle::Plain)) + " (" +
         std::to_string(typeNumber(type)) + ")";
}

void printNewSummary(std::ostream& out, const NewActivityDraft& draft) {
  out << "\n  ── 确认创建 ──\n"
      << "  活动名称:  " << draft.name << "\n";
  if (!draft.description.empty()) out << "  活动描述:  " << draft.description << "\n";
  out << "  活动类型:  " << newActivityTypeLabel(draft.type) << "\n"
      << "  活动时间:  " << draft.begin << " ~ " << draft.end << "\n"
      << "  报名按钮:  立即报名\n";
  // Printed whatever the type is, while the request sends items for Paid only; the two agree as
  // long as other drafts carry no items.
  printChargeItems(out, draft.chargeItems);
  printFields(out, draft.fields);
  out << "\n";
}

json::Value newActivityRequest(const NewActivityDraft& draft) {
  model::CreateActivityRequest req = model::defaultCreateActivityRequest();
  req.Name = draft.name;
  req.ActivityType = typeNumber(draft.type);
  req.BeginTime = draft.begin;
  req.EndTime = draft.end;
  req.ConfirmWord = "立即报名";
  req.Content = draft.description;  // left out of the JSON when empty
  // Both conditions count: a paid draft without items keeps the default payment switch and item
  // list.
  if (draft.type == ActivityType::Paid && !draft.chargeItems.empty()) {
    req.PaymentSwitch = 1;
    req.FmActivityChargeItemVOS = draft.chargeItems;
  }
  // Without fields no group is added at all, not an empty one.
  if (!draft.fields.empty()) {
    model::SignList group;
    group.SignListName = "报名信息";
    group.SignField = draft.fields;
    req.SignList.push_back(std::move(group));
  }
  // An unset clockIn stays unset in the request and is left out of the JSON.
  if (draft.type == ActivityType::ClockIn) req.FmClockIn = draft.clockIn;
  return model::toGeneric(req);
}

}  // namespace brivon::cmd::wizard

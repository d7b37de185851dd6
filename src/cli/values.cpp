/*
 * Keeps one entry per declared flag and holds any bound member in step with it. declare() fills an
 * entry from the flag's default and set() overwrites or extends it from the command line; both
 * finish in deliver(), which copies the entry's value out. The readers go through find(), which
 * checks the name and, for typed reads, the kind. The code after each tableError() call relies on
 * that call not returning.
 */
#include "cli/values.h"

#include "cli/table_error.h"
#include "cli/value_syntax.h"

namespace brivon::cli {
namespace {

// Hands the entry's value on to the member the flag is bound to, if any.
template <typename Entry>
void deliver(const Entry& entry) {
  // The pointer type held by the target, not the flag's kind, picks the field to copy, so at most
  // one of these lines writes. The member must still exist at every later set().
  if (auto* on = std::get_if<bool*>(&entry.flag.target)) **on = entry.on;
  if (auto* text = std::get_if<std::string*>(&entry.flag.target)) **text = entry.text;
  if (auto* integer = std::get_if<std::int64_t*>(&entry.flag.target)) **integer = entry.integer;
  if (auto* list = std::get_if<std::vector<std::string>*>(&entry.flag.target)) **list = entry.list;
}

}  // namespace

void Values::declare(const Flag& flag) {
  // Must come first: the defaults below are parsed and dereferenced without a check of their own.
  checkDefinition(flag);
  Entry entry{flag, {}, 0, false, {}, false};
  switch (flag.kind) {
    case FlagKind::Switch:
      // An empty default means off, and 0 for an integer; both parsers would refuse the empty
      // string.
      entry.on = !flag.defaultValue.empty() && *parseSwitch(flag.defaultValue);
      break;
    case FlagKind::Integer:
      entry.integer = flag.defaultValue.empty() ? 0 : *parseInteger(flag.defaultValue);
      break;
    case FlagKind::Text:
      entry.text = flag.defaultValue;
      break;
    case FlagKind::TextList:
      break;
  }
  // emplace() leaves an existing entry untouched and reports it through added.
  auto [it, added] = entries_.emplace(flag.name, std::move(entry));
  if (!added) tableError("flag \"" + flag.name + "\" is defined twice for one command");
  deliver(it->second);
}

Status Values::set(std::string_view name, std::string_view value) {
  auto it = entries_.find(name);
  if (it == entries_.end()) tableError("setting undeclared flag \"" + std::string(name) + "\"");
  Entry& entry = it->second;
  auto invalid = [&](const Error& why) {
    return Error{"invalid argument " + doubleQuoted(value) + " for " +
                 doubleQuoted(spelledName(entry.flag)) + " flag: " + why.message};
  };
  switch (entry.flag.kind) {
    case FlagKind::Switch: {
      auto on = parseSwitch(value);
      // Returning here leaves the entry, its changed mark and the bound member as they were.
      if (!on) return invalid(on.error());
      entry.on = *on;
      break;
    }
    case FlagKind::Integer: {
      auto number = parseInteger(value);
      if (!number) return invalid(number.error());
      entry.integer = *number;
      break;
    }
    case FlagKind::Text:
      entry.text = std::string(value);
      break;
    case FlagKind::TextList:
      // Lists grow with each occurrence, and the whole list is then copied to the bound member.
      entry.list.emplace_back(value);
      break;
  }
  entry.changed = true;
  deliver(entry);
  return Status::Ok();
}

const Values::Entry& Values::find(std::string_view name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) tableError("no flag \"" + std::string(name) + "\" on this command");
  return it->second;
}

const Values::Entry& Values::find(std::string_view name, FlagKind kind) const {
  const Entry& entry = find(name);
  if (entry.flag.kind != kind) {
    tableError("flag \"" + std::string(name) + "\" is read as another kind than it was declared");
  }
  return entry;
}

const std::string& Values::text(std::string_view name) const {
  return find(name, FlagKind::Text).text;
}

std::int64_t Values::integer(std::string_view name) const {
  return find(name, FlagKind::Integer).integer;
}

bool Values::on(std::string_view name) const { return find(name, FlagKind::Switch).on; }

const std::vector<std::string>& Values::list(std::string_view name) const {
  return find(name, FlagKind::TextList).list;
}

bool Values::changed(std::string_view name) const { return find(name).changed; }

}  // namespace brivon::cli

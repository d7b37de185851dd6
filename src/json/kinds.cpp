#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "json/generic.h"
#include "json/json.h"

namespace brivon::json {
namespace {

// Copies between basic_json flavours with an explicit stack. Children are
// appended to a container before they are filled; a container's address
// stays put while its own children are being filled.
template <class To, class From>
To convert(const From& root) {
  struct Pending {
    const From* source;
    To* target;
  };
  To result;
  std::vector<Pending> pending{{&root, &result}};
  while (!pending.empty()) {
    // Copied out rather than referenced: pop_back() and the push_back() calls below would leave a
    // reference into the vector dangling.
    const auto [source, target] = pending.back();
    pending.pop_back();
    switch (source->type()) {
      case From::value_t::object: {
        *target = To::object();
        // All keys first: an ordered target stores members in a vector, so
        // slots taken while it still grows would move.
        for (auto it = source->cbegin(); it != source->cend(); ++it) {
          (*target)[it.key()] = nullptr;
        }
        for (auto it = source->cbegin(); it != source->cend(); ++it) {
          // The key already has its slot, so this lookup inserts nothing and the addresses pushed
          // earlier stay valid.
          pending.push_back({&*it, &(*target)[it.key()]});
        }
        break;
      }
      case From::value_t::array: {
        *target = To::array();
        // Sized once before any address is taken; growing the array child by child could move
        // elements already pushed.
        target->template get_ref<typename To::array_t&>().resize(source->size());
        std::size_t i = 0;
        for (const auto& child : *source) pending.push_back({&child, &(*target)[i++]});
        break;
      }
      case From::value_t::string:
        *target = source->template get_ref<const std::string&>();
        break;
      case From::value_t::boolean:
        *target = source->template get<bool>();
        break;
      // Signed and unsigned are read apart: 18446744073709551615 fits uint64_t but not int64_t.
      case From::value_t::number_integer:
        *target = source->template get<std::int64_t>();
        break;
      case From::value_t::number_unsigned:
        *target = source->template get<std::uint64_t>();
        break;
      case From::value_t::number_float:
        *target = source->template get<double>();
        break;
      // Null lands here, as would nlohmann's binary and discarded kinds.
      default:
        *target = nullptr;
    }
  }
  return result;
}

}  // namespace

Value toValue(const Document& d) { return convert<Value>(d); }
Document toDocument(const Value& v) { return convert<Document>(v); }

Value toGeneric(const Document& d) {
  Value v = convert<Value>(d);
  detail::makeGeneric(v, /*repairStrings=*/true);
  return v;
}

Value toGenericMembers(const Document& d, std::initializer_list<std::string_view> keys) {
  Value out = Value::object();
  // A document that is not an object gives an empty object, not an error.
  if (!d.is_object()) return out;
  for (const std::string_view key : keys) {
    // An absent key is left out of the result, not set to null.
    if (const auto it = d.find(key); it != d.end()) out[std::string(key)] = toGeneric(*it);
  }
  return out;
}

std::string_view kindName(Value::value_t kind) {
  switch (kind) {
    case Value::value_t::null:
      return "null";
    case Value::value_t::boolean:
      return "bool";
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
    case Value::value_t::number_float:
      return "number";
    case Value::value_t::string:
      return "string";
    case Value::value_t::array:
      return "array";
    case Value::value_t::object:
      return "object";
    default:
      return "value";
  }
}

}  // namespace brivon::json

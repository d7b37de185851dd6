#include "model/form_requests.h"

#include <utility>

namespace brivon::model {

FormRewriteRequest formRewriteRequest(std::int64_t id, std::vector<json::Value> fields,
                                      std::string groupName) {
  FormRewriteRequest request;
  request.ID = id;
  request.SignList.push_back(FormGroupRewrite{std::move(groupName), std::move(fields)});
  return request;
}

}  // namespace brivon::model

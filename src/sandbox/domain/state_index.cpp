/*
 * Keeps the lookup maps signOrder, owned and joined in step with the activities and sign-ups.
 * indexState() rebuilds them from scratch; the add and remove functions change a primary map and
 * its lookups together. Editing a primary map directly would leave the lookups stale until the
 * next rebuild.
 */
#include "sandbox/domain/state_index.h"

#include <algorithm>
#include <vector>

namespace brivon::sandbox {
namespace {

void forget(State& s, const SignUp& r) {
  auto user = s.joined.find(r.userId);
  if (user == s.joined.end()) return;
  auto activity = user->second.find(r.activityId);
  // With two sign-ups in one activity, the first removal leaves a count of 1 and the second erases
  // the entry.
  if (activity != user->second.end() && --activity->second <= 0) user->second.erase(activity);
  if (user->second.empty()) s.joined.erase(user);
}

}  // namespace

void indexState(State& s) {
  s.signOrder.clear();
  s.owned.clear();
  s.joined.clear();
  for (const auto& [id, a] : s.activities) s.owned[a.ownerId].push_back(id);  // ascending
  std::map<std::int64_t, std::vector<const SignUp*>> byActivity;
  for (const auto& [order, r] : s.signUps) {
    byActivity[r.activityId].push_back(&r);
    ++s.joined[r.userId][r.activityId];
  }
  for (auto& [activityId, records] : byActivity) {
    // signUps runs by order ID, so the sequence order has to be established here.
    std::sort(records.begin(), records.end(),
              [](const SignUp* x, const SignUp* y) { return x->index < y->index; });
    std::vector<std::int64_t>& orders = s.signOrder[activityId];
    orders.reserve(records.size());
    for (const SignUp* r : records) orders.push_back(r->id);
  }
}

void addActivity(State& s, Activity a) {
  const std::int64_t id = a.id;
  // Appending keeps the list ascending only if the new ID exceeds the owner's existing ones.
  s.owned[a.ownerId].push_back(id);
  s.activities[id] = std::move(a);
}

void removeActivity(State& s, std::int64_t activityId) {
  auto it = s.activities.find(activityId);
  if (it == s.activities.end()) return;
  removeSignUpsOf(s, activityId);
  auto owner = s.owned.find(it->second.ownerId);
  if (owner != s.owned.end()) {
    std::erase(owner->second, activityId);
    if (owner->second.empty()) s.owned.erase(owner);
  }
  s.activities.erase(it);
}

void addSignUp(State& s, SignUp r) {
  // Nothing is sorted here, so records must arrive in rising `index` order.
  s.signOrder[r.activityId].push_back(r.id);
  ++s.joined[r.userId][r.activityId];
  const std::int64_t id = r.id;
  s.signUps[id] = std::move(r);
}

void removeSignUp(State& s, std::int64_t orderId) {
  auto it = s.signUps.find(orderId);
  if (it == s.signUps.end()) return;
  auto orders = s.signOrder.find(it->second.activityId);
  if (orders != s.signOrder.end()) {
    std::erase(orders->second, orderId);
    if (orders->second.empty()) s.signOrder.erase(orders);
  }
  // Must come before the erase, since forget() reads the record.
  forget(s, it->second);
  s.signUps.erase(it);
}

void removeSignUpsOf(State& s, std::int64_t activityId) {
  auto orders = s.signOrder.find(activityId);
  if (orders == s.signOrder.end()) return;
  // Calling removeSignUp() here would erase from the very vector being walked.
  for (std::int64_t order : orders->second) {
    auto it = s.signUps.find(order);
    if (it == s.signUps.end()) continue;
    forget(s, it->second);
    s.signUps.erase(it);
  }
  s.signOrder.erase(orders);
}

}  // namespace brivon::sandbox

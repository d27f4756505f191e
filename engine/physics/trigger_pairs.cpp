/*
 * Finds which colliders overlap after a step and reports what changed since the last one. update
 * collects the present pairs, compares them with pairs_ and then keeps them for the next call;
 * forget and forgetIf take pairs out in between. The comparison needs both lists in the same
 * order, which sorting gives and erasing preserves.
 */
#include "engine/physics/trigger_pairs.h"

#include <algorithm>

#include "engine/physics/collider_2d.h"

namespace tn {
namespace {

// std::less gives unrelated pointers a consistent order, which the plain operator does not
// promise.
bool before(const ColliderPair& p, const ColliderPair& q) {
    return p.a != q.a ? std::less<>()(p.a, q.a) : std::less<>()(p.b, q.b);
}

bool pairs(const OverlapItem& p, const OverlapItem& q) {
    if (!p.trigger && !q.trigger) return false;
    if (!p.body && !q.body) return false;
    return p.body != q.body || !p.body;
}

// The fixed order makes a pair compare equal whichever side the sweep met first.
ColliderPair makePair(Collider2D* p, Collider2D* q) {
    if (std::less<>()(q, p)) std::swap(p, q);
    return {p, q, Ref<Collider2D>(p), Ref<Collider2D>(q)};
}

}  // namespace

TriggerPairs::Changes TriggerPairs::update(std::vector<OverlapItem>& items) {
    // A collider gone without a goodbye leaves nothing behind, not even an exit: its address may
    // already belong to a new one.
    std::erase_if(pairs_, [](const ColliderPair& p) { return !p.refA || !p.refB; });

    // Sort and sweep along x.
    std::sort(items.begin(), items.end(), [](const OverlapItem& p, const OverlapItem& q) {
        return p.bounds.min.x < q.bounds.min.x;
    });
    std::vector<ColliderPair> now;
    // With items sorted by left edge, the inner loop can stop at the first one starting beyond
    // this one: for an item from x 0 to 2, one starting at 2 is still tested and one at 2.1 ends
    // the search.
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size() && items[j].bounds.min.x <= items[i].bounds.max.x;
             ++j)
            if (pairs(items[i], items[j]) && items[i].bounds.intersects(items[j].bounds))
                now.push_back(makePair(items[i].collider, items[j].collider));
    std::sort(now.begin(), now.end(), before);

    Changes changes;
    std::set_difference(pairs_.begin(), pairs_.end(), now.begin(), now.end(),
                        std::back_inserter(changes.exited), before);
    std::set_difference(now.begin(), now.end(), pairs_.begin(), pairs_.end(),
                        std::back_inserter(changes.entered), before);
    pairs_ = std::move(now);
    return changes;
}

std::vector<Ref<Collider2D>> TriggerPairs::forget(const Collider2D& c) {
    std::vector<Ref<Collider2D>> others;
    std::erase_if(pairs_, [&](const ColliderPair& p) {
        if (p.a != &c && p.b != &c) return false;
        others.push_back(p.a == &c ? p.refB : p.refA);
        return true;
    });
    return others;
}

void TriggerPairs::forgetIf(const std::function<bool(const Collider2D&)>& drop) {
    std::erase_if(pairs_, [&](const ColliderPair& p) {
        return !p.refA || !p.refB || drop(*p.a) || drop(*p.b);
    });
}

}  // namespace tn

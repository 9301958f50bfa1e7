/*
 * Turns each frame's wheel movement and touches into callbacks on UI objects. A raycast finds the
 * topmost object hit, and findHandler climbs from it to the nearest active component that handles
 * the event. Press, click and drag targets are chosen once, when the finger goes down, and kept
 * per finger in pointers_, so later events go to them even after the finger has moved off. A
 * finger that ends, is cancelled or vanishes leaves the map first and then goes through release.
 */
#include "engine/ui/event_system.h"

#include <vector>

#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"

namespace engine::ui {

namespace {
// Searches depth first against the draw order, so the first hit is the topmost. Children are
// tested without regard to this node's rectangle, so one that sticks out of an unmasked parent can
// still be hit.
GameObject* hitIn(GameObject& node, Vector3 world) {
    if (!node.activeInHierarchy()) return nullptr;
    // With blocksRaycasts off the whole subtree is skipped, and the pointer reaches whatever lies
    // behind it.
    if (auto* g = node.getComponent<CanvasGroup>(); g != nullptr && g->enabled() && !g->blocksRaycasts) return nullptr;
    auto* rect = node.getComponent<RectTransform>();
    if (auto* m = node.getComponent<Mask>(); m != nullptr && m->enabled() && rect != nullptr && !rect->containsWorldPoint(world))
        return nullptr;
    // Later siblings draw on top, and children on top of their parent.
    for (std::size_t i = node.childCount(); i-- > 0;)
        if (GameObject* hit = hitIn(*node.child(i), world)) return hit;
    // A graphic counts as hit even when nothing on it handles events, so it covers the objects
    // below it.
    if (auto* g = node.getComponent<Graphic>(); g != nullptr && g->isActiveAndEnabled() && g->raycastTarget && rect != nullptr &&
                                                 rect->containsWorldPoint(world))
        return &node;
    return nullptr;
}

// The nearest object from `start` upwards with an active component implementing Handler.
template <class Handler>
std::pair<GameObject*, Handler*> findHandler(GameObject* start) {
    for (GameObject* o = start; o != nullptr; o = o->parent())
        for (auto& c : o->components())
            if (auto* h = dynamic_cast<Handler*>(c.get()); h != nullptr && c->isActiveAndEnabled()) return {o, h};
    return {nullptr, nullptr};
}

// Looks only on the target itself, because the press has already chosen it. The component is
// looked up again for each event, so an empty reference or a handler disabled since the press gets
// no call.
template <class Handler>
Handler* handlerOn(const Ref<GameObject>& target) {
    GameObject* o = target.get();
    if (o == nullptr) return nullptr;
    for (auto& c : o->components())
        if (auto* h = dynamic_cast<Handler*>(c.get()); h != nullptr && c->isActiveAndEnabled()) return h;
    return nullptr;
}
}  // namespace

GameObject* raycast(Vector2 screen) {
    // The list runs from bottom to top, hence the reverse walk. Each canvas converts the screen
    // point for itself.
    const auto canvases = Canvas::activeInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* hit = hitIn((*it)->gameObject(), (*it)->screenToWorld(screen))) return hit;
    return nullptr;
}

void EventSystem::onActivate() {
    // The callback captures this, so it must be removed on deactivation; id 0 means none is
    // registered.
    if (Runtime* r = Runtime::current()) systemId_ = r->addInputSystem([this] { process(); });
}

void EventSystem::onDeactivate() {
    if (Runtime* r = Runtime::current(); r != nullptr && systemId_ != 0) r->removeInputSystem(systemId_);
    systemId_ = 0;
    // Open presses are dropped here without an up or end-drag call.
    pointers_.clear();
}

EventSystem* EventSystem::current() {
    Scene* s = Scene::current();
    return s == nullptr ? nullptr : s->findFirst<EventSystem>();
}

bool EventSystem::isPointerOverUI(int fingerId) {
    if (fingerId < 0) return raycast(Input::mousePosition()) != nullptr;
    for (const Touch& t : Input::touches())
        if (t.fingerId == fingerId) return raycast(t.position) != nullptr;
    return false;
}

// Calls go out in a fixed order: up, click, end of drag. The click needs a second raycast, since
// the finger may have left: the nearest click handler at the release point must be on the object
// remembered at the press.
void EventSystem::release(PointerState& s, Vector2 position) {
    s.data.position = position;
    if (auto* up = handlerOn<IPointerUpHandler>(s.data.pressed)) up->onPointerUp(s.data);
    if (s.data.eligibleForClick && s.clickTarget) {
        auto [clickObject, click] = findHandler<IPointerClickHandler>(raycast(position));
        if (click != nullptr && clickObject == s.clickTarget.get()) click->onPointerClick(s.data);
    }
    if (s.data.dragging)
        if (auto* drag = handlerOn<IDragHandler>(s.dragTarget)) drag->onEndDrag(s.data);
}

void EventSystem::process() {
    if (const Vector2 wheel = Input::scrollDelta(); wheel.x != 0 || wheel.y != 0)
        if (auto [o, h] = findHandler<IScrollHandler>(raycast(Input::mousePosition())); h != nullptr) h->onScroll(wheel);
    const std::vector<Touch> touches = Input::touches();
    // A finger that vanished without an end is released where it was last seen.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        bool present = false;
        for (const Touch& t : touches) present = present || t.fingerId == it->first;
        if (!present) {
            // The state is taken out of the map before any handler runs, so isPressed is already
            // false inside the callbacks.
            PointerState s = std::move(it->second);
            it = pointers_.erase(it);
            release(s, s.lastPosition);
        } else {
            ++it;
        }
    }
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began) {
            PointerState s;
            s.data.pointerId = t.fingerId;
            s.data.position = s.data.pressPosition = s.lastPosition = t.position;
            GameObject* hit = raycast(t.position);
            auto [downObject, down] = findHandler<IPointerDownHandler>(hit);
            s.clickTarget = findHandler<IPointerClickHandler>(hit).first;
            s.dragTarget = findHandler<IDragHandler>(hit).first;
            // Without a down handler the click target counts as pressed, so it can still receive
            // up and hold calls.
            s.data.pressed = downObject != nullptr ? downObject : s.clickTarget.get();
            // Stored before the callback, so isPressed is true inside onPointerDown and changes
            // the handler makes to the data last for the whole press.
            pointers_[t.fingerId] = s;
            if (down != nullptr) down->onPointerDown(pointers_[t.fingerId].data);
            continue;
        }
        auto it = pointers_.find(t.fingerId);
        if (it == pointers_.end()) continue;
        PointerState& s = it->second;
        s.data.delta = t.position - s.lastPosition;
        s.data.position = s.lastPosition = t.position;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            PointerState done = std::move(s);
            pointers_.erase(it);
            // A cancelled touch still gets its up and end-drag calls, but no click.
            if (t.phase == TouchPhase::Canceled) done.data.eligibleForClick = false;
            release(done, t.position);
            continue;
        }
        // The distance is measured from the press point, not from the last frame: a press at (100,
        // 100) that reaches (106, 108) has moved 10 pixels and starts a drag. If the drag target
        // is also the pressed object, the press goes on and a click remains possible.
        if (!s.data.dragging && s.dragTarget && Vector2::distance(t.position, s.data.pressPosition) >= kDragThreshold) {
            s.data.dragging = true;
            if (auto* drag = handlerOn<IDragHandler>(s.dragTarget)) drag->onBeginDrag(s.data);
            // A drag taken by another object ends the press without a click.
            if (s.dragTarget.get() != s.data.pressed.get()) {
                if (auto* up = handlerOn<IPointerUpHandler>(s.data.pressed)) up->onPointerUp(s.data);
                // Clearing pressed keeps release from sending a second up call.
                s.data.pressed.reset();
                s.data.eligibleForClick = false;
            }
        }
        if (s.data.dragging) {
            if (auto* drag = handlerOn<IDragHandler>(s.dragTarget)) drag->onDrag(s.data);
        } else if (auto* hold = handlerOn<IPointerHoldHandler>(s.data.pressed)) {
            hold->onPointerHold(s.data);
        }
    }
}

}  // namespace engine::ui

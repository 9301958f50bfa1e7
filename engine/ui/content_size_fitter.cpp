/*
 * Copies the preferred size of the node's layout group to its rectangle on the axes switched on,
 * writing only a size that differs; without a group nothing changes.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/scene/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void ContentSizeFitter::fit() {
    auto* group = gameObject().getComponent<LayoutGroup>();
    if (group == nullptr) return;
    const Vector2 want = group->preferredSize();
    RectTransform& r = rectOf(gameObject());
    if (fitWidth && r.size().x != want.x) r.setWidth(want.x);
    if (fitHeight && r.size().y != want.y) r.setHeight(want.y);
}

}  // namespace engine::ui

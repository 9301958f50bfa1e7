/*
 * Requires the control's own flag, its active state and interactionAllowed() to agree.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

bool Selectable::isInteractable() const { return interactable && isActiveAndEnabled() && interactionAllowed(gameObject()); }

}  // namespace engine::ui

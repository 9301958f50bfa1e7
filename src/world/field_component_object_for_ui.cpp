/*
 * Puts one scenery piece's sprite on a window's image, or takes it off again.
 */
#include "world/field_component_object_for_ui.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "world/world_manager.h"

void FieldComponentObjectForUI::Reset() { cachedImage = gameObject().getComponent<engine::ui::Image>(); }

void FieldComponentObjectForUI::refreshComponent(WorldManagerTypes::WorldType worldType, bool isClear) {
    // The world is remembered even when there is no image to fill or the call only clears.
    targetWorldType = worldType;
    engine::ui::Image* image = cachedImage.get();
    if (image == nullptr) return;
    if (isClear) {
        if (currentWorldComponentType != WorldManagerTypes::WorldComponentType::BackgroundSolid) image->setSprite(nullptr);
        return;
    }
    // With no sprite for that world and piece, the image keeps its present one.
    if (auto sprite = WorldManager::getWorldComponentSpriteData(worldType, currentWorldComponentType)) image->setSprite(sprite);
}

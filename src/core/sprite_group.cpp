/*
 * Fades a group from colours captured once: resetData fills the list and setAlpha writes to the
 * listed components.
 */
#include "core/sprite_group.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/game_object.h"

void SpriteGroup::setAlpha(float targetValue) {
    alpha = std::max(targetValue, 0.0f);
    for (const SpriteRendererColorData& entry : spriteRendererDataList) {
        // Starts from the captured colour, not the one now shown, so calls don't add up:
        // setAlpha(0.5) twice still gives half the original alpha. Entries with neither reference
        // alive are skipped.
        engine::Color color = entry.originColor;
        color.a *= alpha;
        if (engine::SpriteRenderer* sprite = entry.spriteRenderer.get()) sprite->color = color;
        else if (engine::TextMesh* text = entry.textMesh.get()) text->color = color;
    }
}

void SpriteGroup::resetData() {
    spriteRendererDataList.clear();
    for (engine::SpriteRenderer* sprite : gameObject().getComponentsInChildren<engine::SpriteRenderer>(true))
        spriteRendererDataList.push_back({sprite, {}, sprite->color});
    for (engine::TextMesh* text : gameObject().getComponentsInChildren<engine::TextMesh>(true))
        spriteRendererDataList.push_back({{}, text, text->color});
}

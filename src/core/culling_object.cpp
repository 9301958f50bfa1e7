/*
 * Measures a world rectangle for its object and each frame shows or hides the object by that
 * rectangle's overlap with the camera's view. The type picked by refreshComponent decides both how
 * refreshObjectSize measures and what cull switches, so type and cached component have to match. A
 * particle object gets a type here, but is neither measured nor switched by these methods.
 */
#include "core/culling_object.h"

#include "characters/character_manager.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/game_object.h"
#include "engine/skeleton/skeleton_view.h"
#include "units/character_object.h"
#include "units/unit_object.h"

using Type = CullingManager::CullingObjectType;

// The type has to be set by now: with None nothing is measured and the rectangle stays as it was.
void CullingObject::onCreate() { refreshObjectSize(); }

void CullingObject::Reset() { refreshComponent(); }

void CullingObject::refreshComponent() {
    engine::GameObject& self = gameObject();
    cachedSpriteRenderer = self.getComponent<engine::SpriteRenderer>();
    cachedUnit = self.getComponent<UnitObject>();
    cachedParticleSystems.clear();
    for (engine::ParticleSystem* p : self.getComponentsInChildren<engine::ParticleSystem>(true)) cachedParticleSystems.emplace_back(p);
    cachedTextMesh = self.getComponent<engine::TextMesh>();
    // The first match wins, so an object with both a sprite renderer and a unit counts as a
    // sprite. With no match the earlier type stays.
    if (cachedSpriteRenderer)
        currentCullingType = Type::SpriteRenderer;
    else if (cachedUnit)
        currentCullingType = Type::Unit;
    else if (!cachedParticleSystems.empty())
        currentCullingType = Type::Particle;
    else if (cachedTextMesh)
        currentCullingType = Type::MeshText;
}

engine::Vector2 CullingObject::unitBaseSize(const UnitObject& unit) {
    if (const CharacterObject* character = unit.myCharacterObject()) {
        switch (character->currentCharacterType) {
            case CharacterManager::CharacterType::Warrior: return {2.0f, 1.3f};
            case CharacterManager::CharacterType::Archer: return {1.2f, 1.15f};
            case CharacterManager::CharacterType::Wizard: return {1.8f, 1.13f};
            default: break;
        }
    }
    // Used for units without a character object and for character types not listed above.
    return {2.0f, 1.5f};
}

void CullingObject::refreshObjectSize() {
    const engine::Vector3 p3 = transform().position();
    const engine::Vector2 p{p3.x, p3.y};
    switch (currentCullingType) {
        case Type::MeshText: {
            const engine::TextMesh* text = cachedTextMesh.get();
            if (text == nullptr) return;
            const engine::Vector3 e = text->bounds().extents;
            // Extents are half sizes, so the text's rectangle is centred on the object's position.
            minPosition = p - engine::Vector2{e.x, e.y};
            maxPosition = p + engine::Vector2{e.x, e.y};
            break;
        }
        case Type::Unit: {
            const UnitObject* unit = cachedUnit.get();
            if (unit == nullptr) return;
            // The unit's size factor: the mean of its local scale.
            const engine::Vector3 s = unit->transform().localScale();
            // A Warrior scaled by 1.5 on all axes gets 3.0 by 1.95.
            const engine::Vector2 size = unitBaseSize(*unit) * ((s.x + s.y + s.z) / 3.0f);
            // The position is the middle of the bottom edge: at (4, 1), a size of 3.0 by 1.95
            // spans x 2.5 to 5.5 and y 1 to 2.95.
            minPosition = {p.x - size.x * 0.5f, p.y};
            maxPosition = {p.x + size.x * 0.5f, p.y + size.y};
            break;
        }
        case Type::SpriteRenderer: {
            const engine::SpriteRenderer* renderer = cachedSpriteRenderer.get();
            if (renderer == nullptr || !renderer->sprite()) return;
            const engine::Sprite& sprite = *renderer->sprite();
            // The pivot as a fraction of the sprite's own rectangle, wherever it sits in its texture.
            const float fx = sprite.width > 0 ? sprite.pivot.x / sprite.width : 0.5f;
            const float fy = sprite.height > 0 ? sprite.pivot.y / sprite.height : 0.5f;
            const engine::Vector3 e = renderer->bounds().extents;
            const engine::Vector2 s{e.x * 2.0f, e.y * 2.0f};
            // The position is where the pivot lies. With the pivot at a quarter of the width, a
            // sprite 4 units wide reaches 1 unit to the left and 3 to the right.
            minPosition = {p.x - fx * s.x, p.y - fy * s.y};
            maxPosition = {p.x + (1.0f - fx) * s.x, p.y + (1.0f - fy) * s.y};
            break;
        }
        default: return;
    }
    // The early returns above skip this, leaving the last rectangle and its size in place.
    objectRectSize = maxPosition - minPosition;
}

void CullingObject::onFrame() { cull(); }

void CullingObject::cull() {
    if (!isStaticObject) refreshObjectSize();
    const bool visible = CullingManager::isCollideWithCamera(*this);
    switch (currentCullingType) {
        case Type::MeshText:
        case Type::SpriteRenderer: {
            engine::Renderer* renderer = currentCullingType == Type::MeshText ? static_cast<engine::Renderer*>(cachedTextMesh.get())
                                                                              : static_cast<engine::Renderer*>(cachedSpriteRenderer.get());
            // Only the renderer is switched, while the object stays active and goes on being
            // tested. The setter is called on a change only.
            if (renderer != nullptr && renderer->enabled() != visible) renderer->setEnabled(visible);
            break;
        }
        case Type::Unit: {
            // Hiding the skeleton keeps it animating: its events drive the unit's attacks.
            const UnitObject* unit = cachedUnit.get();
            if (unit == nullptr) return;
            engine::WorldSkeleton* skeleton = unit->cachedSkeleton.get();
            if (skeleton != nullptr && skeleton->visible != visible) skeleton->visible = visible;
            break;
        }
        default: break;
    }
}

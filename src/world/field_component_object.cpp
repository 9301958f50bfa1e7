/*
 * Sets up a field's scenery pieces and moves the distant ones with the camera.
 * refreshComponent(bool) reads the parent field's size and world and gives the piece its sprite,
 * depth, position or scale according to its type. After that onFrame culls each piece, and for the
 * back and middle backgrounds it also applies the parallax. A piece without a field is treated as
 * having zero size and no world.
 */
#include "world/field_component_object.h"

#include <algorithm>
#include <string_view>

#include "core/camera_follow.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/random.h"
#include "units/unit_object.h"
#include "world/field_object.h"
#include "world/world_manager.h"

using Piece = WorldManagerTypes::WorldComponentType;
using World = WorldManagerTypes::WorldType;

void FieldComponentObject::onCreate() { refreshComponent(); }

void FieldComponentObject::Reset() { cachedSpriteRenderer = gameObject().getComponent<engine::SpriteRenderer>(); }

// The first reference found wins, in the order sprite, unit, particles; with none of them the
// current culling type stays.
void FieldComponentObject::refreshComponent() {
    if (cachedSpriteRenderer)
        currentCullingType = CullingManager::CullingObjectType::SpriteRenderer;
    else if (cachedUnit)
        currentCullingType = CullingManager::CullingObjectType::Unit;
    else if (!cachedParticleSystems.empty())
        currentCullingType = CullingManager::CullingObjectType::Particle;
}

void FieldComponentObject::refreshComponent(bool isClear) {
    const FieldObject* field = parentField.get();
    const float W = field != nullptr ? field->fieldArea.x : 0.0f;
    const float H = field != nullptr ? field->fieldArea.y : 0.0f;
    const World w = field != nullptr ? field->worldType : World::None;
    const Piece type = currentWorldComponentType;
    engine::SpriteRenderer* renderer = cachedSpriteRenderer.get();
    if (!isClear) {
        // A world without art for this piece leaves the sprite it already has.
        if (auto sprite = WorldManager::getWorldComponentSpriteData(w, type); renderer != nullptr && sprite) renderer->setSprite(sprite);
    } else if (renderer != nullptr && type != Piece::BackgroundSolid) {
        renderer->setSprite(nullptr);
    }
    // Props are ordered among the units by depth: one sorting order, the authored order as z.
    if (std::string_view(record::enumName(type)).find("Object") != std::string_view::npos || type == Piece::MainHouse) {
        // Done once per piece, because the step overwrites its own input: a second pass would read
        // the -10 set here and turn it into a z of about 2. An authored order of 5 gives z -1 plus
        // 0.05 to 0.07, and the random part keeps props of equal order from sharing one depth.
        if (!m_isSortedLayer) {
            m_isSortedLayer = true;
            if (renderer != nullptr) {
                const int o = renderer->sortingOrder;
                renderer->sortingOrder = -10;
                const engine::Vector3 p = transform().position();
                transform().setPosition({p.x, p.y, static_cast<float>(o) / -5.0f + engine::Random::range(0.05f, 0.07f)});
            }
        }
    }
    switch (type) {
        case Piece::Cloud1:
        case Piece::Cloud2:
        case Piece::Cloud3:
            transform().setPosition({engine::Random::range(-W / 2, W / 2), engine::Random::range(WorldManager::getCloudMinYPos(w), H), 0});
            if (w == World::Cruzna && renderer != nullptr) renderer->sortingOrder = -6;
            break;
        // These strips span the field unless fixedWidth is above -1, and they keep their height,
        // except for the lowest ground, which is set to 2.1.
        case Piece::Back_Background:
        case Piece::Front_Background:
        case Piece::Bottom_TopGround:
        case Piece::Bottom_BottomGround:
        case Piece::Middle_Background:
            if (renderer != nullptr)
                renderer->setSize({fixedWidth > -1.0f ? fixedWidth : W, type == Piece::Bottom_BottomGround ? 2.1f : renderer->size().y});
            break;
        case Piece::BackgroundSolid:
            transform().setLocalScale({W * 100.0f, 650.0f, 1.0f});
            if (renderer != nullptr) renderer->color = WorldManager::getBackgroundSolidColor(w);
            break;
        case Piece::SkyParent: transform().setLocalScale({W, H + 4.54f, 1.0f}); break;
        default: break;
    }
    const auto value = static_cast<std::int32_t>(type);
    // Relies on the enum's numeric order: a type inserted between the two bounds counts as ground
    // too.
    const bool groundPiece = (value >= static_cast<std::int32_t>(Piece::Bottom_TopGround) && value <= static_cast<std::int32_t>(Piece::Tile_BottomRightGround)) ||
                             type == Piece::Tile_LeftGroundForBold || type == Piece::Tile_RightGroundForBold;
    // Runs last, after the sprite, position and scale above are final.
    if (!isClear && !groundPiece) refreshObjectSize();
}

engine::Vector2 FieldComponentObject::parallaxFactors(World worldType) {
    switch (worldType) {
        case World::Trabian: return {0.3f, -0.0085f};
        case World::Demos: return {0.12f, -0.015f};
        case World::Cruzna: return {0.44f, -0.014f};
        case World::ChalangeTop: return {0.65f, -0.025f};
        default: return {0.65f, -0.015f};
    }
}

void FieldComponentObject::onFrame() {
    cull();
    const Piece type = currentWorldComponentType;
    if (type != Piece::Back_Background && type != Piece::Middle_Background) return;
    const FieldObject* field = parentField.get();
    engine::Vector2 f = parallaxFactors(field != nullptr ? field->worldType : World::None);
    // The middle layer stays level and scrolls at half the back layer's rate, so in Trabian its
    // factors are 0 and -0.00425.
    if (type == Piece::Middle_Background) f = {0.0f, f.y * 0.5f};
    isStaticObject = false;
    const CameraFollow* camera = CameraFollow::instance.get();
    if (camera == nullptr) return;
    const engine::Vector3 c = camera->transform().position();
    // The layer rises with the camera but never sinks below 0: in Trabian a camera at y 10 puts it
    // at 3, one at y -4 leaves it at 0.
    transform().setLocalPosition({transform().localPosition().x, std::max(f.x * c.y, 0.0f), 0.0f});
    engine::SpriteRenderer* renderer = cachedSpriteRenderer.get();
    if (renderer == nullptr) return;
    if (m_spriteRendererMaterial == nullptr) m_spriteRendererMaterial = &renderer->material();
    // Sideways movement shifts the texture, not the object: in Trabian a camera at x 20 gives an
    // offset of -0.17.
    m_spriteRendererMaterial->mainTextureOffset.x = f.y * c.x;
}

// Looks at direct children only and places each one that bears the name.
void FieldComponentObject::placeChild(std::string_view name) {
    for (std::size_t i = 0; i < gameObject().childCount(); ++i)
        if (engine::GameObject* child = gameObject().child(i); child->name() == name) engine::ui::rectOf(*child).setAnchoredPosition(size);
}

void FieldComponentObject::dd() { placeChild("Left"); }

void FieldComponentObject::dd1() { placeChild("Right"); }

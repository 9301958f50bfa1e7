/*
 * Dresses a pooled orb for a wizard and animates it. initOrdEnergy clears what an earlier use
 * left, fades the orb in at its spot and picks sprite and effect by the wizard's equipped skin;
 * deInitOrdEnergy hides it and gives the effect back. In between, onFrame turns the sprites with
 * the wizard and eases the scale toward the value setScale stored.
 */
#include "units/ord_energy_object.h"

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "data/save_records.h"
#include "units/wizard_object.h"

namespace {

using Skin = CharacterSkinManager::CharacterSkinType;

Skin skinOf(const WizardObject& wizard) {
    // A wizard without character data counts as wearing no skin.
    return wizard.currentCharacterData != nullptr ? wizard.currentCharacterData->currentEquippedSkin() : Skin::None;
}

const char* skinEffectPool(Skin skin) {
    switch (skin) {
        case Skin::Zeus: return "@OrdEnergyEffect_Zeus";
        case Skin::SnowKnight: return "@OrdEnergyEffect_SnowKnight";
        // Other skins have no extra effect, and the null name makes initOrdEnergy spawn none.
        default: return nullptr;
    }
}

}  // namespace

engine::Vector2 OrdEnergyObject::spotOf(int index) {
    switch (index) {
        case 1: return {-0.51f, 0.94f};
        case 2: return {0.52f, 0.77f};
        case 3: return {-0.46f, 0.32f};
        case 4: return {0.46f, 0.373f};
        default: return {0.0f, 0.0f};
    }
}

void OrdEnergyObject::initOrdEnergy(int index, WizardObject* parent) {
    // The old effect goes back to its pool before the reference to it can be overwritten below.
    clearEffect();
    if (engine::ui::ClipPlayer* clips = ordAnimation.get()) {
        clips->speed = 1.0f;
        // A clip that is already running is not restarted.
        if (!clips->isPlaying(clipName)) clips->play(clipName);
    }
    if (FadeUI* shot = shootImageFadeUI.get()) shot->setAlpha(0.0f);
    // Set at once, so the orb does not ease in from the scale of its last use.
    setScale(1.0f, false);
    if (FadeUI* fade = cachedFadeUI.get()) {
        fade->setAlpha(0.0f);
        fade->fadeIn({}, fadeInSpeed);
    }
    parentWizard = parent;
    if (parent != nullptr && !ordEnergySpriteRendererList.empty()) {
        if (const char* pool = skinEffectPool(skinOf(*parent)))
            if (engine::SpriteRenderer* first = ordEnergySpriteRendererList.front().get())
                m_ordEnergyEffect = ObjectPool::Spawn<engine::GameObject>(pool, {}, &first->gameObject());
    }
    const engine::Vector2 spot = spotOf(index);
    transform().setLocalPosition({spot.x, spot.y, 0.0f});
    // Needs parentWizard, set above, to find the skin.
    refreshOrdEnergyImage();
}

void OrdEnergyObject::refreshOrdEnergyImage() {
    const WizardObject* parent = parentWizard.get();
    if (parent == nullptr) return;
    const auto sprite = CharacterManager::getOrdEnergySprite(static_cast<int>(skinOf(*parent)));
    for (const auto& ref : ordEnergySpriteRendererList)
        if (engine::SpriteRenderer* renderer = ref.get()) {
            renderer->setSprite(sprite);
            // Without a sprite for the skin the renderers are switched off.
            renderer->setEnabled(sprite != nullptr);
        }
}

void OrdEnergyObject::clearEffect() {
    if (engine::GameObject* effect = m_ordEnergyEffect.get()) ObjectPool::Recycle(effect);
    // With the reference empty, a second call recycles nothing.
    m_ordEnergyEffect.reset();
}

void OrdEnergyObject::deInitOrdEnergy() {
    parentWizard = nullptr;
    if (FadeUI* fade = cachedFadeUI.get()) fade->setAlpha(0.0f);
    clearEffect();
}

void OrdEnergyObject::setScale(float targetScale, bool isLerp) {
    m_targetScale = targetScale;
    if (!isLerp) transform().setLocalScale(engine::Vector3::one() * targetScale);
}

void OrdEnergyObject::onFrame() {
    MovingObject::onFrame();
    if (const WizardObject* parent = parentWizard.get()) {
        const Direction facing = parent->getDirectionEnum();
        for (const auto& ref : ordEnergySpriteRendererList)
            if (engine::SpriteRenderer* renderer = ref.get()) {
                // Without a facing neither test holds and the sprites keep their last flip.
                if (facing == Direction::Left) renderer->flipX = true;
                if (facing == Direction::Right) renderer->flipX = false;
            }
    }
    const engine::Vector3 scale = transform().localScale();
    const float t = scaleEasing * GameManager::deltaTime();
    // Each frame covers a share of the remaining gap: at 0.02 s the share is 0.08, so going from 1
    // toward 2 gives 1.08, then about 1.154.
    transform().setLocalScale(scale + (engine::Vector3::one() * m_targetScale - scale) * t);
}

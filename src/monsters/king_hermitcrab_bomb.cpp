/*
 * Builds the bomb's template and carries out the two events of its clip. The clip starts when the
 * object is activated, swaps the body sprite for the blast at explosionTime and calls
 * OnEventExplosion, then OnEventEnd at endTime. Both events find their cast through the caster and
 * id stored by initSkill, so that call has to come before the blast. If the cast is gone by then,
 * they do nothing.
 */
#include "monsters/king_hermitcrab_bomb.h"

#include <algorithm>
#include <vector>

#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/resources_manager.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/templates.h"
#include "engine/ui/clip_player.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "units/character_object.h"

namespace {

constexpr float kHPLeft = 0.01f;
constexpr float kSilenceSeconds = 3.0f;

// The bomb blinks on the ground, gives way to its blast at explosionTime, and the blast fades out
// by endTime.
void buildBomb(engine::GameObject& root) {
    using engine::ui::ClipProperty;
    auto& bomb = root.addComponent<KingHermitcrabBomb>();
    auto& body = root.createChild("Bomb");
    body.transform().setLocalPosition({0.0f, 0.3f, 0.0f});
    auto& bodyRenderer = body.addComponent<engine::SpriteRenderer>();
    bodyRenderer.setSprite(engine::Sprites::find("BossSkill_KingHermitcrabBomb"));
    // The blast's order of 26 draws it above the body's 22.
    bodyRenderer.sortingOrder = 22;
    auto& blast = root.createChild("Blast");
    blast.transform().setLocalPosition({0.0f, 0.9f, 0.0f});
    auto& blastRenderer = blast.addComponent<engine::SpriteRenderer>();
    blastRenderer.setSprite(engine::Sprites::find("Effect_KingHermitcrabBombExplosion"));
    blastRenderer.sortingOrder = 26;
    blast.setActive(false);

    auto& clips = root.addComponent<engine::ui::ClipPlayer>();
    clips.useGameTime = true;
    // A bomb reused from the pool plays its clip again on activation, with no call from the skill.
    clips.playOnActivate = true;
    clips.defaultClip = "Bomb";
    const float e = KingHermitcrabBomb::explosionTime;
    const float end = KingHermitcrabBomb::endTime;
    engine::ui::Clip clip("Bomb", end);
    // The fuse's blink quickens toward the blast.
    clip.track("Bomb", ClipProperty::ColorG,
               {{0.0f, 1.0f}, {0.4f, 0.4f}, {0.7f, 1.0f}, {0.95f, 0.4f}, {1.15f, 1.0f}, {1.3f, 0.4f}, {1.4f, 1.0f}, {e, 0.3f}});
    // The key a thousandth of a second before the blast holds the old value until then, so the
    // change is a step and not a slow blend from 0 s. The Blast track below mirrors it, which
    // makes the two sprites swap at the same moment.
    clip.track("Bomb", ClipProperty::Active, {{0.0f, 1.0f}, {e - 0.001f, 1.0f}, {e, 0.0f}});
    clip.track("Blast", ClipProperty::Active, {{0.0f, 0.0f}, {e - 0.001f, 0.0f}, {e, 1.0f}});
    clip.track("Blast", ClipProperty::ScaleX, {{e, 0.6f}, {end, 1.2f}});
    clip.track("Blast", ClipProperty::ScaleY, {{e, 0.6f}, {end, 1.2f}});
    // Full alpha until halfway through the blast, at 1.75 s, then down to 0 at 2 s.
    clip.track("Blast", ClipProperty::ColorA, {{e, 1.0f}, {e + (end - e) * 0.5f, 1.0f}, {end, 0.0f}});
    const engine::Ref<KingHermitcrabBomb> self(&bomb);
    clip.event(e, "OnEventExplosion", [self] {
        if (KingHermitcrabBomb* b = self.get()) b->OnEventExplosion();
    });
    clip.event(end, "OnEventEnd", [self] {
        if (KingHermitcrabBomb* b = self.get()) b->OnEventEnd();
    });
    clips.addClip(std::move(clip));
}

const bool registered = engine::Templates::add("Ingame/BossSkills/@BossSkill_KingHermitcrabBomb", buildBomb) &&
                        ResourcesManager::registerPooledClass<KingHermitcrabBomb>();

}  // namespace

// The pair names one cast: the same boss may cast again, and the id tells this bomb's cast from a
// later one.
void KingHermitcrabBomb::initSkill(MonsterObject* caster, std::int64_t coroutineID) {
    m_caster = caster;
    m_coroutineID = coroutineID;
}

void KingHermitcrabBomb::OnEventExplosion() {
    MonsterObject* caster = m_caster.get();
    if (caster == nullptr || MonsterManager::getBossSkillCoroutineData(caster, m_coroutineID) == nullptr) return;
    AudioManager::playEffectSound(caster, "fx_king_hermit_crab_skill", 1.0f);
    const CharacterManager* characters = CharacterManager::instance();
    if (characters == nullptr) return;
    // The targets are gathered as refs before the first hit, since a hit may change which
    // characters are in play. Each ref, like the caster, is read again at every use.
    std::vector<PooledRef<CharacterObject>> caught;
    for (CharacterObject* character : characters->getBestClosestCharacters(transform().position().xy(), blastRange)) caught.emplace_back(character);
    for (const PooledRef<CharacterObject>& ref : caught) {
        MonsterManager::cutHP(m_caster.get(), ref.get(), kHPLeft);
        if (CharacterObject* character = ref.get()) character->setCrowdControl(UnitManager::CrowdControlType::Silence, kSilenceSeconds, 0.0);
    }
}

void KingHermitcrabBomb::OnEventEnd() {
    MonsterManager::BossSkillCoroutineData* cast =
        m_caster.get() == nullptr ? nullptr : MonsterManager::getBossSkillCoroutineData(m_caster.get(), m_coroutineID);
    if (cast == nullptr) return;
    auto& objects = cast->totalSkillObjectList;
    // The bomb leaves the cast's list before it is recycled; otherwise the cast's own clean-up
    // would still find it there and could take back an object already in use elsewhere.
    objects.erase(std::remove_if(objects.begin(), objects.end(), [this](const PooledRef<engine::Object>& o) { return o.get() == this; }),
                  objects.end());
    ObjectPool::Recycle(this);
}

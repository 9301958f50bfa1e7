// The wizard's nine active skills, each an effect routine on the shared frame: bolts and meteors
// are pooled projectiles, the orb mark lives on the monsters and the ord energies on the wizard.
#include "skills/skill_manager.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "characters/ai_manager.h"
#include "core/audio_manager.h"
#include "core/camera_shake.h"
#include "core/fade_ui.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/pooled_ref.h"
#include "data/save_records.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/clip_player.h"
#include "engine/util/random.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "skills/buff_manager.h"
#include "skills/buff_slot.h"
#include "skills/skill_routine_frame.h"
#include "units/character_object.h"
#include "units/chat_manager.h"
#include "units/ord_energy_object.h"
#include "units/projectile_manager.h"
#include "units/projectile_object.h"
#include "units/unit_follow_object.h"
#include "units/wizard_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"

namespace {

using SkillType = SkillManager::SkillType;
using Frame = SkillRoutineFrame;
using MonsterType = MonsterManager::MonsterType;
using Stat = StatManagerTypes::StatType;
using Attribute = ProjectileManager::ProjectileAttributeData;
using GroundRef = engine::Ref<GroundObject>;

// Every wizard hit: magical, chained only where a skill says so.
constexpr Frame::Hit kMagic{.damageType = Stat::MagicalDamage};
// Differs from kMagic only in chainDamageText, so the choice between the two changes how the
// damage text is shown and not the damage type.
constexpr Frame::Hit kChainedMagic{.chainDamageText = true, .damageType = Stat::MagicalDamage};

// Does nothing without a CameraShake instance, so the skills need no check of their own.
void shakeCameraBy(float amount, float duration) {
    if (CameraShake* shake = CameraShake::instance()) shake->shakeCamera(amount, duration);
}

void shakeCameraByDefault() {
    if (CameraShake* shake = CameraShake::instance()) shake->shakeCamera();
}

engine::Vector3 at(engine::Vector2 point) { return {point.x, point.y, 0.0f}; }

// The monsters of the wizard's front box: AttackRange x 2.5 ahead, as tall as the wizard; dying
// ones too.
std::vector<MonsterObject*> frontBox(const CharacterObject& caster) {
    // A caster without stats gets a range of 0 and so a box of no length. With an AttackRange of 4
    // the box reaches 10 ahead.
    const double range = caster.currentStat != nullptr ? caster.currentStat->getValue(Stat::AttackRange) : 0.0;
    return MonsterManager::getBestClosestMonstersOnFrontWithRect(caster, caster.transform().position().xy(),
                                                                 static_cast<float>(range * 2.5), caster.height());
}

// The candidate with the most current HP; equal HP keeps list order.
MonsterObject* strongest(std::vector<MonsterObject*> candidates) {
    // The list comes in by value, so sorting it leaves the caller's order alone. Stability is what
    // makes equal HP fall back to the order of the search; this ranks by current HP, where the
    // warrior's finishing blow goes by maximum HP.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const MonsterObject* a, const MonsterObject* b) { return a->currentHP > b->currentHP; });
    return candidates.empty() ? nullptr : candidates.front();
}

// Accepts null, so the result of a ref's get() can be passed in directly after a monster may have
// left.
bool isAlive(const MonsterObject* monster) { return monster != nullptr && !monster->isDead(); }

// The point on a remembered ground (the point itself without one).
engine::Vector3 onGround(engine::Vector2 point, const GroundRef& ground) {
    return at(GroundManager::getStayingGroundPosition(point, ground.get()));
}

// The current field's bottom ground, or nullptr without a field object or ground.
GroundObject* bottomGround() {
    // Each link may be missing, and a break anywhere gives nullptr; the caller has to test the
    // result before it dereferences it.
    const FieldManager* fields = FieldManager::instance();
    const FieldObject* field = fields != nullptr ? fields->currentFieldObject.get() : nullptr;
    return field != nullptr ? field->bottomGroundObject.get() : nullptr;
}

// A point raised to the bottom ground's top, then put on the ground it stands on, if any.
engine::Vector2 snapToGround(engine::Vector2 point, GroundObject& bottom) {
    // Raising comes first so that an aim below the field is looked up from the bottom ground's
    // top. With the top at 2, an aim at -3 becomes 2, while one at 5 stays at 5 until the ground
    // under it is looked up.
    point.y = std::max(point.y, bottom.topPosition().y);
    if (GroundObject* ground = GroundManager::getStayingGround(point)) point.y = GroundManager::getStayingGroundPosition(point, ground).y;
    return point;
}

// The cast's registration, or null.
SkillManager::SkillCoroutineData* registration(const Frame& cast) {
    // Uses find on both levels, character first and then cast, so that asking for an ended cast
    // creates no entry. The pointer still belongs to the map; look it up again after a co_await
    // instead of keeping it.
    const auto character = SkillManager::totalSkillCoroutines.find(cast.casterData);
    if (character == SkillManager::totalSkillCoroutines.end()) return nullptr;
    const auto found = character->second.find(cast.coroutineID);
    return found != character->second.end() ? found->second.get() : nullptr;
}

bool isInUse(engine::Object* object) { return object != nullptr && ObjectPool::IsExistCurrentPool(object); }

// Some object registered with the cast is still out of its pool.
bool hasObjectsInUse(const Frame& cast) {
    const SkillManager::SkillCoroutineData* data = registration(cast);
    // A cast that is no longer registered counts as having nothing left, which lets the waiting
    // loops finish instead of running on.
    if (data == nullptr) return false;
    return std::any_of(data->totalSkillObjectList.begin(), data->totalSkillObjectList.end(),
                       [](const PooledRef<engine::GameObject>& object) { return isInUse(object.get()); });
}

// Takes one object off the cast's registered objects (it goes back by itself).
void unregister(const Frame& cast, const engine::GameObject* object) {
    SkillManager::SkillCoroutineData* data = registration(cast);
    if (data == nullptr || object == nullptr) return;
    auto& objects = data->totalSkillObjectList;
    // Refs that have already gone empty do not match, since the object looked for is not null;
    // they stay in the list and count as not in use.
    objects.erase(std::remove_if(objects.begin(), objects.end(), [object](const auto& held) { return held.get() == object; }),
                  objects.end());
}

// A projectile from its pool at point, registered with the cast and then started; null when the
// pool has none or the cast took it back at once.
PooledRef<ProjectileObject> launch(const Frame& cast, const char* poolName, engine::Vector2 point, float scale,
                                   std::shared_ptr<Attribute> attribute, ProjectileManager::SimpleArriveAction arrive,
                                   bool recycleOnArrive) {
    ProjectileObject* spawned = ProjectileManager::spawnCustomizedProjectile(poolName, point, scale);
    if (spawned == nullptr) return nullptr;
    const PooledRef<ProjectileObject> projectile(spawned);
    // Registration comes before the start, so the projectile belongs to the cast before its
    // arrival can be reported. It may also be taken back right here; the ref then reads null and
    // the start is skipped, so an object already in the pool is not set flying.
    SkillManager::addSkillObject(cast.casterData, cast.coroutineID, &spawned->gameObject());
    if (projectile == nullptr) return nullptr;
    spawned->initProjectile(std::move(attribute), std::move(arrive), recycleOnArrive);
    return projectile;
}

// Makes a fresh attribute for each shot, with no aim in it. The caller sets targetUnit or
// targetPosition before launching.
std::shared_ptr<Attribute> flight(float speed, float acceleration) {
    auto attribute = std::make_shared<Attribute>();
    attribute->projectileSpeed = speed;
    attribute->acceleration = acceleration;
    return attribute;
}

// The caster's party members on the field, or the caster alone outside a party.
std::vector<CharacterObject*> members(const Frame& cast) {
    // The list holds raw pointers and may contain null, as its users check. Go through it in the
    // same step and do not keep it past a co_await.
    if (cast.casterData != nullptr && AIManager::isInParty(*cast.casterData)) return AIManager::getPartyCharacterList(*cast.casterData);
    return {cast.caster()};
}

double skillValue(const Frame& cast, SkillType skill) { return SkillManager::getSkillValue(cast.caster(), skill, 1, true); }

// One bolt at the strongest monster in front, which takes the caster's orb mark.
engine::Routine energyBolt(Frame cast) {
    if (!co_await cast.nextStep()) co_return;
    // The box also returns dying monsters, so the chosen one may be dead already. It still counts
    // as a target and the cast is not refused; the mark and the hit each test for life themselves.
    MonsterObject* chosen = strongest(frontBox(*cast.caster()));
    if (chosen == nullptr) {
        cast.refuse();
        co_return;
    }
    cast.succeed();
    cast.playSound("fx_wizard_energy_bolt");
    const PooledRef<MonsterObject> target(chosen);
    // The ground is remembered now because the monster may be gone when the bolt arrives, and the
    // explosion still has to be set on it.
    const GroundRef ground = chosen->currentStayingGround;
    const float s = cast.casterScale();
    auto attribute = flight(3.0f, 12.0f);
    attribute->targetUnit = chosen;
    // The mark is placed at the cast and not on impact, so a meteor or bomber cast while the bolt
    // is still flying can already use it.
    if (isAlive(chosen)) chosen->setOrbMark(cast.casterData);
    const PooledRef<ProjectileObject> bolt =
        launch(cast, "@Skill_EnergyBolt", cast.caster()->shootPosition().xy(), s, attribute, [cast, target, ground, s](engine::Vector2 p) {
            cast.playSound("fx_hit");
            if (MonsterObject* struck = target.get(); isAlive(struck)) cast.hit(struck, kMagic);
            cast.spawn("@Effect_EneryBoltExplosion", onGround(p, ground), s, false);
        }, true);
    for (;;) {
        // The cast stays open as long as the bolt is out of its pool. If launch gave nothing, the
        // ref is null and the cast is cleared on the first pass.
        if (!isInUse(bolt.get())) {
            cast.clear();
            co_return;
        }
        if (!co_await cast.nextStep()) co_return;
    }
}

// The monsters within reach (scaled with the caster) of the caster, held across frames.
std::vector<PooledRef<MonsterObject>> monstersAround(const Frame& cast, float reach) {
    std::vector<PooledRef<MonsterObject>> around;
    // The reach given is for scale 1: thunderBolt's 4.5 becomes 9 for a caster of scale 2.
    for (MonsterObject* m : MonsterManager::getBestClosestMonsters(cast.casterPosition(), cast.casterScale() * reach, MonsterType::None))
        around.emplace_back(m);
    return around;
}

// Lightning on every monster around the caster.
engine::Routine thunderBolt(Frame cast) {
    if (!co_await cast.nextStep()) co_return;
    // The search runs before succeed, so that an empty surrounding can still refuse the cast.
    const std::vector<PooledRef<MonsterObject>> targets = monstersAround(cast, 4.5f);
    if (targets.empty()) {
        cast.refuse();
        co_return;
    }
    cast.succeed();
    cast.playSound("fx_wizard_thunder_bolt");
    shakeCameraByDefault();
    for (const PooledRef<MonsterObject>& target : targets) {
        MonsterObject* struck = target.get();
        // A ref may have gone empty by the time its turn comes, so each one is looked at just
        // before its hit.
        if (struck == nullptr) continue;
        cast.hit(struck, kMagic);
        cast.spawn("@Skill_ThunderBolt", struck->transform().position(), 1.0f, true);
    }
    for (;;) {
        // Only objects registered with this cast are counted, so bolts of lightning from another
        // cast do not hold this one open.
        if (!hasObjectsInUse(cast)) {
            cast.clear();
            co_return;
        }
        if (!co_await cast.nextStep()) co_return;
    }
}

// A field around the caster that strikes once a second, 20 times.
engine::Routine electricField(Frame cast) {
    if (!co_await cast.nextStep()) co_return;
    cast.succeed();
    cast.caster()->lastAttackerData = nullptr;
    cast.playSound("fx_wizard_electric_field");
    constexpr engine::Vector3 offset{0.0f, 0.55f, 0.0f};
    // Stays empty when the pool has no effect to give; the field then strikes just the same, only
    // without a picture.
    PooledRef<engine::GameObject> effect;
    if (auto* follow = ObjectPool::Spawn<UnitFollowObject>("@Skill_ElectricField", cast.caster()->transform().position())) {
        follow->initFollowObject(cast.caster(), offset, true, false, true);
        effect = &follow->gameObject();
        SkillManager::addSkillObject(cast.casterData, cast.coroutineID, &follow->gameObject());
    }
    Frame::TickTimer ticks{1.0f};
    int count = 0;
    for (;;) {
        // Twenty strikes one second apart make about 20 s, with pauses not counted because the
        // timer stands still in them.
        if (count >= 20) {
            cast.clear();
            co_return;
        }
        if (!Frame::isPaused()) {
            const float s = cast.casterScale();
            if (engine::GameObject* shown = effect.get()) {
                // The sign of x carries the mirroring of the picture, so only the size is
                // replaced: at scale 1.5 a mirrored effect gets x -1.5 and y 1.5. Writing plain s
                // would turn it round.
                const float mirror = shown->transform().localScale().x < 0.0f ? -1.0f : 1.0f;
                shown->transform().setLocalScale({mirror * s, s, s});
            }
            if (ticks.tick(Frame::deltaTime())) {
                ++count;
                // The centre gets the same offset as the picture and is worked out at each strike,
                // so the area moves and grows with the wizard.
                const engine::Vector2 centre = cast.casterPosition() + engine::Vector2{offset.x, offset.y};
                const std::vector<MonsterObject*> struck = MonsterManager::getBestClosestMonsters(centre, s * 4.5f, MonsterType::None);
                for (MonsterObject* target : struck) cast.hit(target, kMagic);
                if (!struck.empty()) cast.playSound("fx_attack_zeus");
            }
        }
        if (!co_await cast.nextStep()) co_return;
    }
}

// The whole party healed at once; a simulated member that was nearly down may say thanks.
engine::Routine heal(Frame cast) {
    if (!co_await cast.nextStep()) co_return;
    cast.succeed();
    const std::vector<CharacterObject*> healed = members(cast);
    cast.playSound("fx_wizard_heal");
    // The caster's value is a percentage of each member's own maximum: with a value of 20, a
    // member with 500 maximum HP gains 100 and one with 1000 gains 200.
    const double value = skillValue(cast, SkillType::Heal);
    PooledRef<engine::GameObject> lastEffect;
    for (CharacterObject* member : healed) {
        if (member == nullptr) continue;
        member->lastAttackerData = nullptr;
        if (auto* follow = ObjectPool::Spawn<UnitFollowObject>("@Effect_Heal", member->transform().position())) {
            follow->initFollowObject(member, false, false, true);
            lastEffect = &follow->gameObject();
            SkillManager::addSkillObject(cast.casterData, cast.coroutineID, &follow->gameObject());
        }
        // Has to be read before the increase, because the thanks depend on how low the member was.
        // With 500 maximum HP that means 100 or less.
        const double before = member->currentHP;
        member->increaseHP(member->maxHP * value / 100.0);
        // The caster and members with isMine set stay silent. The character data is tested because
        // its language picks the text, and the roll comes last, so it is made only for members
        // that qualify, about 30 times in 100.
        if (member != cast.caster() && before <= member->maxHP * 0.2 && !member->isMine && member->currentCharacterData != nullptr &&
            engine::Random::range(0, 10000) / 100.0 <= 30.0)
            ChatManager::spawnChat(I18NManager::Get("HEAL_THANKS", member->currentCharacterData->originLanguageType), member);
    }
    for (;;) {
        // Waits for the effect spawned last and not for each one. If no effect could be spawned,
        // the ref is empty and the cast is cleared on the first pass.
        if (!isInUse(lastEffect.get())) {
            cast.clear();
            co_return;
        }
        if (!co_await cast.nextStep()) co_return;
    }
}

// A minute of more damage for the whole party.
engine::Routine blassOfOrd(Frame cast) {
    if (!co_await cast.nextStep()) co_return;
    cast.succeed();
    if (cast.caster()->isMine) AudioManager::playEffectSound("fx_use_buff_skill", 1.0f);
    // Worked out once from the caster, so the members all get the buff at the caster's strength
    // and not at their own.
    const double value = skillValue(cast, SkillType::BlassOfOrd);
    const auto icon = SkillManager::getSkillIconSprite(SkillType::BlassOfOrd);
    for (CharacterObject* member : members(cast))
        if (member != nullptr) BuffManager::startBuff(member, BuffManager::BuffType::BlassOfOrd, 60.0f, value, icon);
    // The buffs run by themselves for their 60 s, so the cast has nothing to wait for.
    cast.clear();
}

// Sixteen meteors from behind the caster: on the monster carrying its mark, else around it.
engine::Routine meteor(Frame cast) {
    if (!co_await cast.nextStep()) co_return;
    cast.succeed();
    int count = 0;
    Frame::TickTimer ticks{0.15f};
    cast.playSound("fx_wizard_meteor");
    const float d = cast.caster()->getDirection();
    // Position and scale are taken once. An unmarked shower keeps falling around the place of the
    // cast even if the wizard walks away.
    const engine::Vector2 origin = cast.casterPosition();
    const float s = cast.casterScale();
    PooledRef<MonsterObject> marked;
    std::optional<engine::Vector2> fixedPoint;
    // The first marked monster in the order of the search is taken and its mark is used up at
    // once, so one mark serves one shower. The mark is asked for by casterData, so that of another
    // wizard does not count.
    for (MonsterObject* m : MonsterManager::getBestClosestMonsters(origin, 100.0f, MonsterType::None))
        if (m->isOrbMarkedMonster(cast.casterData)) {
            marked = m;
            fixedPoint = m->transform().position().xy();
            m->clearOrbMark(cast.casterData);
            break;
        }
    const bool isChained = fixedPoint.has_value();
    // Counts 0 to 15 give sixteen meteors, one every 0.15 s, so the shower takes about 2.4 s
    // outside pauses.
    while (count <= 15) {
        if (!Frame::isPaused() && ticks.tick(Frame::deltaTime())) {
            ++count;
            engine::Vector2 aim;
            if (fixedPoint) {
                // The aim follows the monster while it lives. Once it is dead or back in its pool,
                // the last known point stays in use and the remaining meteors fall there.
                if (const MonsterObject* m = marked.get(); isAlive(m)) fixedPoint = m->transform().position().xy();
                aim = *fixedPoint + engine::Vector2{engine::Random::range(-0.5f, 0.5f), 0.0f};
            } else {
                // The spread grows with the caster: up to 7.5 to each side and 6.0 up or down at
                // scale 1, twice that at scale 2. The point is then moved onto a ground.
                aim = origin + engine::Vector2{engine::Random::range(-7.5f, 7.5f) * s, engine::Random::range(-6.0f, 6.0f) * s};
            }
            GroundObject* bottom = bottomGround();
            // Without a ground to fall on the shower stops early, but the routine still goes on to
            // the waiting loop below, so meteors already in the air can land.
            if (bottom == nullptr) break;
            const engine::Vector2 landing = snapToGround(aim, *bottom);
            auto attribute = flight(10.0f, 35.0f);
            attribute->targetPosition = landing;
            // The arrival callback needs the projectile that launch has yet to return. It
            // therefore captures this shared slot, which is filled once launch is done.
            auto self = std::make_shared<PooledRef<ProjectileObject>>();
            *self = launch(cast, "@Skill_Meteor", {landing.x - 10.0f * d, landing.y + 14.0f}, 1.0f, attribute,
                           [cast, self, s, isChained](engine::Vector2 p) {
                               shakeCameraBy(0.6f, 0.15f);
                               for (MonsterObject* m : MonsterManager::getBestClosestMonsters(p, s * 3.5f, MonsterType::None))
                                   cast.hit(m, isChained ? kChainedMagic : kMagic);
                               cast.spawn("@Effect_MeteorExplosion", at(p), 1.0f, false);
                               // Launched without recycling on arrival, so the meteor has to be
                               // put away here, with 0.15 s for it to remain visible. Taking it
                               // off the cast's list keeps that delay from holding the cast open.
                               if (ProjectileObject* landed = self->get()) {
                                   landed->recycleProjectile(0.15f);
                                   unregister(cast, &landed->gameObject());
                               }
                           }, false);
        }
        if (!co_await cast.nextStep()) co_return;
    }
    // The meteors in the air land before the cast ends.
    for (;;) {
        if (!hasObjectsInUse(cast)) {
            cast.clear();
            co_return;
        }
        if (!co_await cast.nextStep()) co_return;
    }
}

// One orb's fire bolt at the monster it found, once its shooting picture has faded in.
void fireBolt(const Frame& cast, const PooledRef<OrdEnergyObject>& orb, const PooledRef<MonsterObject>& monster, float s) {
    OrdEnergyObject* shooter = orb.get();
    // This runs only after the picture has faded in. By then the cast may have ended or the orb
    // may be gone, and in both cases no bolt is fired.
    if (!cast.isRegistered() || shooter == nullptr) return;
    // Holds the orb as a ref and by value, because the same function is called again from the end
    // of the fade-out, when the orb may no longer be there.
    const auto runAnimation = [orb](float speed) {
        if (const OrdEnergyObject* o = orb.get())
            if (engine::ui::ClipPlayer* clips = o->ordAnimation.get()) clips->speed = speed;
    };
    // The monster went back to its pool meanwhile: nothing to aim at, the picture fades back.
    if (MonsterObject* target = monster.get()) {
        cast.playSound("fx_wizard_energy_bolt");
        // The orb's animation stands still from the shot until the fade-out ends, which sets the
        // speed back to 1.
        runAnimation(0.0f);
        // Taken from the target at the shot, so the explosion can be placed on its ground even if
        // the monster is gone on arrival.
        const GroundRef ground = target->currentStayingGround;
        auto attribute = std::make_shared<Attribute>();
        attribute->targetUnit = target;
        attribute->isParabolic = true;
        // The random curve, acceleration and speed keep bolts that several orbs fire at the same
        // moment from flying as one.
        attribute->parabolicMultiply = engine::Random::range(-0.4f, -0.2f);
        attribute->acceleration = engine::Random::range(9.0f, 14.0f);
        attribute->projectileSpeed = engine::Random::range(0.5f, 3.5f);
        launch(cast, "@Skill_ChargingFireBolt", shooter->transform().position().xy(), s, attribute, [cast, ground, s](engine::Vector2 p) {
            // The damage goes to everything within 2.0 (times the scale) of the landing point. The
            // target only steers the bolt and gets no hit of its own, so it is hit only if it is
            // in that circle.
            for (MonsterObject* m : MonsterManager::getBestClosestMonsters(p, 2.0f * s, MonsterType::None)) cast.hit(m, kMagic);
            cast.spawn("@Effect_ChargingFireBoltExplosion", onGround(p, ground), s, false);
            cast.playSound("fx_hit");
        }, true);
    }
    // Runs whether or not a bolt was fired; otherwise the shooting picture would stay visible on
    // the orb.
    if (FadeUI* fade = shooter->shootImageFadeUI.get()) fade->fadeOut([runAnimation] { runAnimation(1.0f); }, 2.0f);
}

// Another ChargingFireBolt cast of the same character is registered.
bool isAnotherChargeRunning(const Frame& cast) {
    const auto character = SkillManager::totalSkillCoroutines.find(cast.casterData);
    if (character == SkillManager::totalSkillCoroutines.end()) return false;
    return std::any_of(character->second.begin(), character->second.end(), [&cast](const auto& entry) {
        // The cast's own entry is skipped by its ID, since it is still registered while it asks.
        return entry.first != cast.coroutineID && entry.second != nullptr && entry.second->skillType == SkillType::ChargingFireBolt;
    });
}

// For 30 s (paused or not) every ord energy grows and shoots fire bolts at the nearest monster.
engine::Routine chargingFireBolt(Frame cast) {
    if (!co_await cast.nextStep()) co_return;
    cast.succeed();
    if (cast.caster()->isMine) AudioManager::playEffectSound("fx_use_buff_skill", 1.0f);
    // A caster that is no WizardObject gives an empty ref. The list of orbs is then empty on each
    // pass and the skill just runs out its time.
    const PooledRef<WizardObject> wizard(dynamic_cast<WizardObject*>(cast.caster()));
    // One timer for each orb, so an orb gained during the charge waits its own 2 s before its
    // first shot instead of joining the others' rhythm.
    std::vector<std::pair<PooledRef<OrdEnergyObject>, float>> shotTimers;
    float skillTimer = 0.0f;
    constexpr float lastSeconds = 30.0f;
    const PooledRef<BuffSlot> slot = cast.spawnBuffSlot(lastSeconds);
    for (;;) {
        WizardObject* caster = wizard.get();
        // Copied anew at every step: orbs gained or spent meanwhile are taken into account, and a
        // change to the wizard's list does not disturb the loop over this copy.
        const std::vector<PooledRef<OrdEnergyObject>> orbs = caster != nullptr ? caster->totalOrdEnergyList
                                                                                : std::vector<PooledRef<OrdEnergyObject>>{};
        if (skillTimer >= lastSeconds) {
            // The orbs stay grown while another charge of the wizard runs.
            if (!isAnotherChargeRunning(cast))
                for (const PooledRef<OrdEnergyObject>& orb : orbs)
                    if (OrdEnergyObject* o = orb.get()) o->setScale(1.0f, false);
            cast.clear();
            co_return;
        }
        // Kept as designed: the charge runs on game time also while paused.
        const float dt = GameManager::deltaTime();
        const float s = cast.casterScale();
        for (const PooledRef<OrdEnergyObject>& orb : orbs) {
            OrdEnergyObject* o = orb.get();
            if (o == nullptr) continue;
            // Repeated at every step, so that orbs which appear in the middle of the charge grow
            // as well.
            o->setScale(2.0f, true);
            auto entry = std::find_if(shotTimers.begin(), shotTimers.end(), [o](const auto& held) { return held.first.get() == o; });
            // The iterator is replaced by the one emplace returns, because adding to the vector
            // can move its elements.
            if (entry == shotTimers.end()) entry = shotTimers.emplace(shotTimers.end(), orb, 0.0f);
            // An orb that does not have this wizard as its parent is grown, but its timer stands
            // still and it does not shoot.
            if (o->parentWizard.get() != caster) continue;
            entry->second += dt;
            if (entry->second < 2.0f) continue;
            const double range = caster->currentStat != nullptr ? caster->currentStat->getValue(Stat::AttackRange) : 0.0;
            MonsterObject* nearest = MonsterManager::getBestClosestMonster(o->transform().position().xy(), static_cast<float>(range * 1.3 * s));
            // The timer is left as it is when nothing is in reach, so a loaded orb shoots at the
            // first step that finds a monster. With an AttackRange of 4 and scale 1 it looks 5.2
            // far, measured from the orb and not from the wizard.
            if (nearest == nullptr) continue;
            if (FadeUI* fade = o->shootImageFadeUI.get()) {
                // The target is settled when the fade-in starts and kept as a ref until the bolt
                // leaves; a nearer monster that turns up meanwhile is not taken instead.
                const PooledRef<MonsterObject> target(nearest);
                // Another charge's shot fading in on this orb keeps its bolt: both leave at its end.
                fade->joinFadeIn([cast, orb, target, s] { fireBolt(cast, orb, target, s); }, 2.0f);
            }
            entry->second = 0.0f;
        }
        skillTimer += dt;
        Frame::refreshBuffSlot(slot, lastSeconds, skillTimer);
        if (!co_await cast.nextStep()) co_return;
    }
}

// Freezes the monsters around the caster and strikes them all 0.78 s later.
engine::Routine blizzard(Frame cast) {
    if (!co_await cast.nextStep()) co_return;
    // These same monsters are struck at the end, wherever they have moved by then. One that walks
    // in during the delay is not hit.
    const std::vector<PooledRef<MonsterObject>> frozen = monstersAround(cast, 9.0f);
    if (frozen.empty()) {
        cast.refuse();
        co_return;
    }
    cast.succeed();
    cast.playSound("fx_wizard_blizzard");
    for (const PooledRef<MonsterObject>& target : frozen)
        if (const MonsterObject* m = target.get()) cast.spawn("@Effect_Blizzard", m->transform().position(), 1.0f, false);
    float timer = 0.0f;
    for (;;) {
        // The time is added after this test, so the strike falls in the first step that begins
        // with 0.78 s or more gathered.
        if (timer >= 0.78f) {
            shakeCameraByDefault();
            for (const PooledRef<MonsterObject>& target : frozen) cast.hit(target.get(), kMagic);
            cast.clear();
            co_return;
        }
        timer += Frame::deltaTime();
        if (!co_await cast.nextStep()) co_return;
    }
}

// Five small bolts per ord energy (twice as many on a monster carrying the caster's mark) at the
// strongest monster in front; the ord energies are spent.
engine::Routine energyBomber(Frame cast) {
    if (!co_await cast.nextStep()) co_return;
    const std::vector<MonsterObject*> candidates = frontBox(*cast.caster());
    if (candidates.empty()) {
        cast.refuse();
        co_return;
    }
    cast.succeed();
    cast.playSound("fx_wizard_energy_bomber");
    // The candidates are known not to be empty here, so strongest cannot return null and the
    // pointer is used without a test below.
    MonsterObject* chosen = strongest(candidates);
    const PooledRef<MonsterObject> target(chosen);
    auto* wizard = dynamic_cast<WizardObject*>(cast.caster());
    // Three ord energies give 15 bolts, or 30 on a marked monster. The number has to be read
    // before clearAllOrdEnergy empties the list, and a caster that is no WizardObject gets 0.
    int total = wizard != nullptr ? 5 * static_cast<int>(wizard->totalOrdEnergyList.size()) : 0;
    int fired = 0;
    Frame::TickTimer ticks{0.08f};
    engine::Vector2 lastPosition = chosen->centerPositionForProjectileAttack().xy();
    if (wizard != nullptr) wizard->clearAllOrdEnergy(true);
    // The mark is read first and cleared right after; the other way round the doubling would never
    // happen.
    if (chosen->isOrbMarkedMonster(cast.casterData)) total *= 2;
    chosen->clearOrbMark(cast.casterData);
    // With a total of 0 this loop is skipped, and the cast, already a success, ends without a
    // bolt. Otherwise one bolt leaves every 0.08 s, so 15 take about 1.2 s.
    while (fired < total) {
        if (!Frame::isPaused() && ticks.tick(Frame::deltaTime())) {
            ++fired;
            const float s = cast.casterScale();
            const engine::Vector2 spawnPoint = cast.caster()->shootPosition().xy() +
                                               engine::Vector2{engine::Random::range(-0.7f, 0.7f) * s, engine::Random::range(-0.3f, 0.3f) * s};
            MonsterObject* aimed = target.get();
            const GroundRef ground = aimed != nullptr ? aimed->currentStayingGround : GroundRef{};
            auto attribute = flight(5.0f, 18.0f);
            // When the target dies or leaves before all bolts are out, the rest fly to the place
            // where it was last seen alive, and still hurt whatever is near there.
            if (!isAlive(aimed)) {
                attribute->targetPosition = lastPosition;
            } else {
                attribute->targetUnit = aimed;
                lastPosition = aimed->centerPositionForProjectileAttack().xy();
            }
            cast.playSound("fx_wizard_energy_bolt");
            launch(cast, "@Skill_SmallEnergyBolt", spawnPoint, s, attribute, [cast, target, ground, s](engine::Vector2 p) {
                MonsterObject* struck = target.get();
                if (isAlive(struck)) cast.hit(struck, kMagic);
                // The main target has had its hit above, so it is left out of the splash and not
                // struck twice by one bolt. With the target back in its pool, struck is null and
                // everything within reach is hit.
                for (MonsterObject* m : MonsterManager::getBestClosestMonsters(p, s * 2.5f, MonsterType::None))
                    if (m != struck) cast.hit(m, kChainedMagic);
                cast.spawn("@Effect_EneryBoltExplosion", onGround(p, ground), 0.7f * s, false);
            }, true);
        }
        if (!co_await cast.nextStep()) co_return;
    }
    // Bolts still flying belong to the cast, so it is kept open until the last one is back in its
    // pool.
    for (;;) {
        if (!hasObjectsInUse(cast)) {
            cast.clear();
            co_return;
        }
        if (!co_await cast.nextStep()) co_return;
    }
}

}  // namespace

// EnergyBolt, ThunderBolt, Blizzard and EnergyBomber can refuse the cast for lack of a target. The
// other five count as successful after their first step, whatever is around.
SkillManager::SkillRoutine SkillManager::EnergyBolt(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                                    CastSuccessAction castSuccessAction) {
    return energyBolt(Frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)));
}

SkillManager::SkillRoutine SkillManager::ThunderBolt(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                                     CastSuccessAction castSuccessAction) {
    return thunderBolt(Frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)));
}

SkillManager::SkillRoutine SkillManager::ElectricField(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                                       CastSuccessAction castSuccessAction) {
    return electricField(Frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)));
}

SkillManager::SkillRoutine SkillManager::Heal(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                              CastSuccessAction castSuccessAction) {
    return heal(Frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)));
}

SkillManager::SkillRoutine SkillManager::BlassOfOrd(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                                    CastSuccessAction castSuccessAction) {
    return blassOfOrd(Frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)));
}

SkillManager::SkillRoutine SkillManager::Meteor(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                                CastSuccessAction castSuccessAction) {
    return meteor(Frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)));
}

// Several of these casts may overlap on one wizard. Each keeps its own shot timers, while the orbs
// and their size are shared.
SkillManager::SkillRoutine SkillManager::ChargingFireBolt(CharacterObject* targetCharacter, SkillDataRef skillData,
                                                          std::int64_t coroutineID, CastSuccessAction castSuccessAction) {
    return chargingFireBolt(Frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)));
}

SkillManager::SkillRoutine SkillManager::Blizzard(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                                  CastSuccessAction castSuccessAction) {
    return blizzard(Frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)));
}

SkillManager::SkillRoutine SkillManager::EnergyBomber(CharacterObject* targetCharacter, SkillDataRef skillData, std::int64_t coroutineID,
                                                      CastSuccessAction castSuccessAction) {
    return energyBomber(Frame(targetCharacter, std::move(skillData), coroutineID, std::move(castSuccessAction)));
}

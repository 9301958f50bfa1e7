// The five field bosses' patterns, each a routine on the monster manager registered by
// castBossSkill: KingMushroom's meteor shower, SteelMammoth's charge, KingScorpion's chain of
// explosions, KingHermitCrab's row of bombs and KingSlime's roar. Every pattern ends through
// clearSkillCoroutine with its id, also when its boss went back to its pool.
#include <algorithm>
#include <memory>
#include <vector>

#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/camera_shake.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "engine/util/random.h"
#include "monsters/king_hermitcrab_bomb.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "units/character_object.h"
#include "units/projectile_manager.h"
#include "units/projectile_object.h"
#include "units/unit_follow_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"

namespace {

using B = MonsterManager::BossSkillType;
using CC = UnitManager::CrowdControlType;
using Direction = MovingObject::Direction;
using S = StatManagerTypes::StatType;
using State = StateManager::State;

// 48 meteors at 0.085 s apart make a shower of about 4.1 s of game time.
constexpr int kMeteorCount = 48;
constexpr float kMeteorInterval = 0.085f;
// The sideways spread is multiplied by the boss's scale; the vertical one is not.
constexpr float kMeteorSpreadX = 6.0f;
constexpr float kMeteorSpreadY = 2.0f;
// A meteor starts this far up and back against the boss's facing.
constexpr float kMeteorRise = 14.0f;
constexpr float kMeteorBack = 10.0f;
constexpr float kMeteorSpeed = 5.0f;
constexpr float kMeteorAcceleration = 28.0f;
constexpr float kMeteorRange = 1.7f;
constexpr float kMeteorLinger = 0.15f;
constexpr float kShakeAmount = 0.6f;
constexpr float kShakeDuration = 0.15f;

constexpr float kChargeWindUp = 0.65f;
constexpr float kChargeLength = 7.0f;
// In a raid the charge is only a short step, with a speed to match.
constexpr float kRaidChargeLength = 0.5f;
constexpr float kChargeSpeed = 4.5f;
constexpr float kRaidChargeSpeed = 0.25f;
constexpr float kChargeKnockback = 4.0f;
constexpr float kChargeSmokeOffset = 2.0f;
// Game time the cast stays registered after the charge has ended.
constexpr float kChargeClearDelay = 1.5f;

constexpr int kBlastCount = 12;
// Game time between the effect on the ground and its blast, which is the time a target has to
// leave the spot. Twelve links take at least 12.6 s.
constexpr float kBlastDelay = 1.05f;
constexpr float kBlastRange = 2.6f;
constexpr double kBlastMultiply = 0.5;
constexpr float kBlastStun = 0.85f;

constexpr int kBombCount = 5;
constexpr float kFirstBombOffset = -7.5f;
constexpr float kBombSpacing = 3.0f;

constexpr float kRoarRange = 10.0f;
constexpr double kRoarHPLeft = 0.01;
constexpr float kRoarSilence = 10.0f;
constexpr float kRoarSlow = 99.0f;

// The boss of a running pattern: its spawn, the monster its casts are registered under and the id.
struct Cast {
    // Empty once the boss has gone back to its pool, so the patterns read it again after each wait
    // and after each hit.
    PooledRef<MonsterObject> boss;
    // Kept as a plain address next to the handle because the cast is registered under it: clear
    // and data still find the entry when the handle is already empty. It is not read through here.
    const MonsterObject* key = nullptr;
    std::int64_t id = 0;

    MonsterObject* get() const { return boss.get(); }
    // Looked up anew on each call and null once the cast has ended. Don't keep the pointer across
    // a wait.
    MonsterManager::BossSkillCoroutineData* data() const { return MonsterManager::getBossSkillCoroutineData(key, id); }
    // Ends the cast; called from the pattern, it stops the pattern too, which then returns at once.
    void clear() const { MonsterManager::clearSkillCoroutine(key, id); }
    // Puts an object on the cast's list, which the patterns wait on before they end. A failed
    // spawn or an ended cast adds nothing.
    void add(engine::Object* object) const {
        if (MonsterManager::BossSkillCoroutineData* d = data(); d != nullptr && object != nullptr) d->totalSkillObjectList.emplace_back(object);
    }
    void remove(const engine::Object* object) const {
        MonsterManager::BossSkillCoroutineData* d = data();
        if (d == nullptr) return;
        auto& list = d->totalSkillObjectList;
        list.erase(std::remove_if(list.begin(), list.end(), [object](const PooledRef<engine::Object>& o) { return o.get() == object; }),
                   list.end());
    }
    // Every object the cast still has out has gone (dropped handles of objects gone back by other means too).
    bool hasNoObjects() const {
        // Though const, this prunes the list in the registered data. An ended cast counts as
        // having no objects, so a waiting loop can't hang on it.
        MonsterManager::BossSkillCoroutineData* d = data();
        if (d == nullptr) return true;
        auto& list = d->totalSkillObjectList;
        list.erase(std::remove_if(list.begin(), list.end(), [](const PooledRef<engine::Object>& o) { return o.get() == nullptr; }), list.end());
        return list.empty();
    }
};

// The frame's game time, none while paused.
float gameStep() { return GameManager::isPause ? 0.0f : GameManager::deltaTime(); }

// Anything but Left counts as right.
float facing(const MovingObject& unit) { return unit.currentDirection == Direction::Left ? -1.0f : 1.0f; }

void shakeCamera() {
    if (CameraShake* shake = CameraShake::instance()) shake->shakeCamera(kShakeAmount, kShakeDuration);
}

// The living characters within range of a point, as handles: a hit may send one back to its pool.
std::vector<PooledRef<CharacterObject>> charactersNear(engine::Vector2 point, float range) {
    std::vector<PooledRef<CharacterObject>> near;
    if (const CharacterManager* characters = CharacterManager::instance())
        for (CharacterObject* character : characters->getBestClosestCharacters(point, range)) near.emplace_back(character);
    return near;
}

// The current field's bottom ground, or nullptr.
GroundObject* bottomGround() {
    const FieldManager* fields = FieldManager::instance();
    const FieldObject* field = fields != nullptr ? fields->currentFieldObject.get() : nullptr;
    return field != nullptr ? field->bottomGroundObject.get() : nullptr;
}

// A meteor's landing: the shake, a hit on every character within 1.7, the explosion, and the meteor
// leaves the cast and goes back shortly after; nothing once the cast is gone.
void meteorLanded(const Cast& cast, const PooledRef<ProjectileObject>& meteor, engine::Vector2 point) {
    // The landing callback can come after the cast has ended, for example when the boss left
    // during the fall.
    if (cast.data() == nullptr) return;
    shakeCamera();
    // The boss is read again for each character, as a hit may have removed it. The remaining hits
    // are then skipped, while the explosion below still shows.
    for (const PooledRef<CharacterObject>& ref : charactersNear(point, kMeteorRange))
        if (MonsterObject* boss = cast.get(); boss != nullptr && ref.get() != nullptr)
            MonsterManager::skillAttack(boss, ref.get(), B::KingMushroom, S::MagicalDamage, 1.0, CC::None, 0.0f, 0.0f, Direction::None);
    ObjectPool::Spawn<engine::GameObject>("@Effect_MeteorExplosion", {point.x, point.y, 0.0f});
    if (ProjectileObject* m = meteor.get()) {
        m->recycleProjectile(kMeteorLinger);
        // Taken off the list at once, so the cast need not wait out the 0.15 s until the meteor is
        // recycled.
        cast.remove(m);
    }
}

}  // namespace

// Drops meteors around the place of the cast, then waits until the last one is gone. The raw
// caster pointer serves only to build the Cast, here and in the other patterns; after the first
// wait the boss is reached through the handle.
engine::Routine MonsterManager::KingMushroom(MonsterObject* caster, BossSkillType /*skillType*/, std::int64_t id) {
    const Cast cast{caster, caster, id};
    co_await engine::nextFrame();
    MonsterObject* boss = cast.get();
    if (boss == nullptr) {
        cast.clear();
        co_return;
    }
    // Position, facing and scale are taken once, so the shower keeps to this area and slant even
    // if the boss moves or turns.
    const engine::Vector2 origin = boss->transform().position().xy();
    const float d = facing(*boss);
    const float s = boss->scale();
    AudioManager::playEffectSound(boss, "fx_wizard_meteor", 1.0f);
    int count = 0;
    float timer = 0.0f;
    // Boss and bottom ground are looked up each frame, since either may disappear during the
    // shower.
    while (count < kMeteorCount) {
        GroundObject* bottom = bottomGround();
        if (cast.get() == nullptr || bottom == nullptr) {
            cast.clear();
            co_return;
        }
        timer += gameStep();
        // At most one meteor a frame; the remainder is kept.
        if (timer >= kMeteorInterval) {
            // A first frame of 0.1 s drops one meteor and keeps 0.015 s. One of 0.3 s also drops
            // just one and keeps 0.215 s, so the backlog is spread over the following frames.
            timer -= kMeteorInterval;
            // Counted before the spawn, so a meteor that could not be spawned still uses up its
            // turn and the loop ends.
            ++count;
            engine::Vector2 aim = origin + engine::Vector2{engine::Random::range(-kMeteorSpreadX, kMeteorSpreadX) * s,
                                                           engine::Random::range(-kMeteorSpreadY, kMeteorSpreadY)};
            // First lifted to at least the top of the bottom ground, then set onto the ground
            // found at that point, if there is one, so that meteors land on a surface.
            aim.y = std::max(aim.y, bottom->topPosition().y);
            if (GroundObject* ground = GroundManager::getStayingGround(aim)) aim.y = GroundManager::getStayingGroundPosition(aim, ground).y;
            // Half of the numbers 0 to 99 are odd, so both looks are equally likely.
            const char* pool = engine::Random::range(0, 100) % 2 == 1 ? "@BossSkill_PoisonMushroomMeteor" : "@BossSkill_MushroomMeteor";
            // Starts behind and above its aim: with the boss facing right and an aim of (3, 0),
            // the meteor starts at (-7, 14).
            if (ProjectileObject* meteor =
                    ProjectileManager::spawnCustomizedProjectile(pool, {aim.x - kMeteorBack * d, aim.y + kMeteorRise}, 1.0f)) {
                // The callback captures a handle, not the pointer, because the meteor may be back
                // in its pool by the time it runs.
                const PooledRef<ProjectileObject> ref(meteor);
                // Listed before it is launched, so the landing finds it on the list whenever it
                // comes.
                cast.add(meteor);
                meteor->initProjectile(std::make_shared<ProjectileManager::ProjectileAttributeData>(nullptr, kMeteorSpeed, kMeteorAcceleration,
                                                                                                    aim, ""),
                                       [cast, ref](engine::Vector2 point) { meteorLanded(cast, ref, point); }, false);
            }
        }
        co_await engine::nextFrame();
    }
    // Ending the cast while meteors are still falling would make their landings do nothing, so
    // this waits for the list to empty.
    for (;;) {
        if (cast.data() == nullptr || cast.get() == nullptr || cast.hasNoObjects()) {
            cast.clear();
            co_return;
        }
        co_await engine::nextFrame();
    }
}

// Winds up, runs along its ground striking the characters it touches, then stays registered a
// little longer. Losing the boss at any stage ends the cast.
engine::Routine MonsterManager::SteelMammoth(MonsterObject* caster, BossSkillType /*skillType*/, std::int64_t id) {
    const Cast cast{caster, caster, id};
    co_await engine::nextFrame();
    // Characters by identity only, never read through.
    std::vector<const CharacterObject*> hit;
    float wait = 0.0f;
    for (;;) {
        if (cast.get() == nullptr) {
            cast.clear();
            co_return;
        }
        wait += gameStep();
        if (wait >= kChargeWindUp) break;
        co_await engine::nextFrame();
    }
    // Not null: the loop checked the handle in this same frame and no wait lies between.
    MonsterObject* boss = cast.get();
    // The facing is only the fallback for a boss without a target. With one, a raid picks either
    // side at random and other modes charge toward the target.
    float direction = facing(*boss);
    if (const CharacterObject* target = boss->attackTargetCharacter.get()) {
        if (GameManager::currentGameMode == GameManager::GameModeType::BossRaid)
            direction = engine::Random::range(0, 100) % 2 == 1 ? 1.0f : -1.0f;
        else
            direction = MovingObject::calculateDirection(boss->transform().position().xy(), target->transform().position().xy()) == Direction::Left
                            ? -1.0f
                            : 1.0f;
    }
    const engine::Vector3 start = boss->transform().position();
    if (auto* smoke = ObjectPool::Spawn<UnitFollowObject>("@Effect_Smoke", start)) {
        smoke->initFollowObject(boss, {kChargeSmokeOffset * direction, 0.0f, 0.0f}, true, false, false);
        cast.add(smoke);
    }
    // Length and speed follow the mode stored on the boss, while the choice of direction above
    // follows the current one.
    const bool inRaid = boss->initialGameMode == GameManager::GameModeType::BossRaid;
    engine::Vector2 end = start.xy() + engine::Vector2{(inRaid ? kRaidChargeLength : kChargeLength) * direction, 0.0f};
    // Keeps the charge on the boss's ground: from x = 5 to the right the end would be 12, but a
    // right edge at 9 cuts it to 9. Without a ground the end stays as it is.
    if (GroundObject* ground = boss->currentStayingGround.get()) end.x = std::clamp(end.x, ground->leftPosition().x, ground->rightPosition().x);
    // Shared with the move's callback, which may outlive this routine; a reference to a local
    // would then dangle.
    const auto arrived = std::make_shared<bool>(false);
    boss->playBoneAnimation(State::CastSkill, true);
    boss->moveTo(end, inRaid ? kRaidChargeSpeed : kChargeSpeed, [arrived] { *arrived = true; });
    // Characters are pushed along the charge, whichever side of the boss they stand on.
    const Direction push = direction < 0.0f ? Direction::Left : Direction::Right;
    for (;;) {
        boss = cast.get();
        if (boss == nullptr) {
            cast.clear();
            co_return;
        }
        // Stops on arrival, or as soon as the boss has been put into another state, so an
        // interrupted charge strikes no one further.
        if (*arrived || boss->currentState != State::CastSkill) break;
        if (!GameManager::isPause) {
            // Contacts are collected first and struck afterwards, so no hit runs while the list of
            // characters is being walked.
            std::vector<PooledRef<CharacterObject>> struck;
            if (const CharacterManager* characters = CharacterManager::instance()) {
                const Util::Rect box = boss->unitColliderRect();
                for (CharacterObject* character :
                     characters->getBestClosestCharactersWithRect(*boss, boss->transform().position().xy(), box.width, box.height))
                    if (std::find(hit.begin(), hit.end(), character) == hit.end()) {
                        hit.push_back(character);
                        struck.emplace_back(character);
                    }
            }
            for (const PooledRef<CharacterObject>& ref : struck)
                if (MonsterObject* b = cast.get(); b != nullptr && ref.get() != nullptr)
                    skillAttack(b, ref.get(), B::SteelMammoth, S::PhysicalDamage, 1.0, CC::Knockback, 0.0f, kChargeKnockback, push);
        }
        co_await engine::nextFrame();
    }
    // A boss that died in its charge stays dead.
    if (!boss->isDead()) boss->setState(State::Idle);
    // The wait also ends early when the boss goes; both ways lead to the clear below.
    float cleared = 0.0f;
    for (;;) {
        if (cast.get() == nullptr) break;
        cleared += gameStep();
        if (cleared >= kChargeClearDelay) break;
        co_await engine::nextFrame();
    }
    cast.clear();
}

// A chain of up to twelve blasts, each on the spot where the closest character stood. It breaks
// when there is no target left or when a blast finds nobody in range, so getting clear of one
// blast ends the skill.
engine::Routine MonsterManager::KingScorpion(MonsterObject* caster, BossSkillType /*skillType*/, std::int64_t id) {
    const Cast cast{caster, caster, id};
    co_await engine::nextFrame();
    for (int count = 0; count < kBlastCount; ++count) {
        while (cast.get() != nullptr && GameManager::isPause) co_await engine::nextFrame();
        MonsterObject* boss = cast.get();
        const CharacterManager* characters = CharacterManager::instance();
        const CharacterObject* target =
            boss != nullptr && characters != nullptr ? characters->getBestClosestCharacter(boss->transform().position().xy()) : nullptr;
        // Also covers a boss that has gone, since the target is then null.
        if (target == nullptr) {
            cast.clear();
            co_return;
        }
        // Spot and ground are copied before the wait: the blast stays where the target stood, and
        // the target itself is not touched again.
        const engine::Vector3 spot = target->transform().position();
        const engine::Ref<GroundObject> spotGround = target->currentStayingGround;
        AudioManager::playEffectSound(boss, "fx_king_scorpion_skill", 1.0f);
        ObjectPool::Spawn<engine::GameObject>("@Effect_KingScorpionExplosion", spot);
        float wait = 0.0f;
        for (;;) {
            co_await engine::nextFrame();
            if (cast.get() == nullptr) {
                cast.clear();
                co_return;
            }
            wait += gameStep();
            if (wait >= kBlastDelay) break;
        }
        shakeCamera();
        // The search covers everyone near the spot, not just the target, so another character
        // within 2.6 keeps the chain alive too.
        const std::vector<PooledRef<CharacterObject>> near = charactersNear(spot.xy(), kBlastRange);
        if (near.empty()) {
            cast.clear();
            co_return;
        }
        // Those within reach on another ground keep the chain going without a hit.
        for (const PooledRef<CharacterObject>& ref : near) {
            // Only characters on the same ground as the spot are hit. If the target had no ground,
            // spotGround is empty and the blast hits no one, yet the chain goes on.
            CharacterObject* character = ref.get();
            MonsterObject* b = cast.get();
            if (character == nullptr || b == nullptr || spotGround.get() == nullptr || character->currentStayingGround.get() != spotGround.get())
                continue;
            // The two numbers after the crowd control depend on its kind: Stun uses the first,
            // while SteelMammoth's Knockback uses the second.
            skillAttack(b, character, B::KingScorpion, S::MagicalDamage, kBlastMultiply, CC::Stun, kBlastStun, 0.0f, Direction::None);
        }
        co_await engine::nextFrame();
        if (cast.get() == nullptr) break;
    }
    cast.clear();
}

// Lays a row of bombs and stays registered until they have gone. The bombs get the boss and the
// cast id, and this routine deals no damage itself.
engine::Routine MonsterManager::KingHermitCrab(MonsterObject* caster, BossSkillType /*skillType*/, std::int64_t id) {
    const Cast cast{caster, caster, id};
    co_await engine::nextFrame();
    if (MonsterObject* boss = cast.get()) {
        const engine::Vector3 p = boss->transform().position();
        for (int n = 0; n < kBombCount; ++n) {
            // The bombs stand at -7.5, -4.5, -1.5, 1.5 and 4.5 from the boss's x, whichever way it
            // faces.
            auto* bomb = ObjectPool::Spawn<KingHermitcrabBomb>(KingHermitcrabBomb::poolName,
                                                               {p.x + kFirstBombOffset + kBombSpacing * static_cast<float>(n), p.y, p.z});
            if (bomb == nullptr) continue;
            // Listed before initSkill, so the bomb already belongs to the cast when it starts.
            cast.add(bomb);
            bomb->initSkill(boss, id);
        }
    }
    for (;;) {
        // If the boss had gone or no bomb could be spawned, the list is empty and the cast ends on
        // this first check.
        if (cast.data() == nullptr || cast.get() == nullptr || cast.hasNoObjects()) {
            cast.clear();
            co_return;
        }
        co_await engine::nextFrame();
    }
}

// Acts in a single frame after the first wait: health cut, silence and slow on the characters
// within 10. Nothing is put on the cast's list, so it ends right away.
engine::Routine MonsterManager::KingSlime(MonsterObject* caster, BossSkillType /*skillType*/, std::int64_t id) {
    const Cast cast{caster, caster, id};
    co_await engine::nextFrame();
    if (MonsterObject* boss = cast.get()) {
        const engine::Vector3 p = boss->transform().position();
        AudioManager::playEffectSound(boss, "fx_king_slime_skill", 1.0f);
        ObjectPool::Spawn<engine::GameObject>("@Effect_Roar", p);
        for (const PooledRef<CharacterObject>& ref : charactersNear(p.xy(), kRoarRange)) {
            cutHP(cast.get(), ref.get(), kRoarHPLeft);
            // Read again after the cut, which may have sent the character back to its pool; the
            // effects are then skipped.
            if (CharacterObject* character = ref.get()) {
                character->setCrowdControl(CC::Silence, kRoarSilence, 0.0);
                character->setCrowdControl(CC::Slow, kRoarSlow, 0.0);
            }
        }
    }
    // Reached with or without a boss, so the cast does not stay registered.
    cast.clear();
}

// The raid boss's three skills, each a routine on the monster manager registered by
// castBossRaidSkill: SpawnMonster's wave of its world's monsters, Heal (grey and nearly immune,
// the party asking its warrior for a stun, everyone dead when it runs out) and Roar. Every skill
// ends through clearSkillCoroutine with its id, also when its boss went back to its pool.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/resources_manager.h"
#include "core/util/util_timer.h"
#include "engine/util/random.h"
#include "modes/boss_raid_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "monsters/monster_spawner.h"
#include "skills/skill_manager.h"
#include "units/character_object.h"
#include "units/chat_manager.h"
#include "units/damage_text_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/ground_object.h"

namespace {

using CC = UnitManager::CrowdControlType;
using Skill = SkillManager::SkillType;
using State = StateManager::State;
using Record = std::shared_ptr<DataManager::CharacterData>;

constexpr int kSpawnCount = 15;
constexpr float kSpawnInterval = 0.5f;

constexpr int kHealCount = 30;
constexpr float kHealInterval = 0.5f;
constexpr double kHealShare = 0.02;
constexpr float kHealStun = 2.0f;
constexpr float kHealTextRaise = 1.2f;
// After a request the chat waits 3 to 7 ticks; after "no stun" for the rest of the heal.
constexpr int kChatWaitMin = 3;
constexpr int kChatWaitMax = 7;
constexpr int kChatSilence = 100;
// The stunner answers after 2 to 5 s of engine time.
constexpr float kStunnerMinDelay = 2.0f;
constexpr float kStunnerMaxDelay = 5.0f;

constexpr double kRoarHPLeft = 0.001;

const char* const kRequestPrefix = "REQUEST_STUN_FOR_BOSS_HEAL_";

// The boss of a running raid skill: its spawn, the monster its casts are registered under and the id.
struct RaidCast {
    PooledRef<MonsterObject> boss;
    const MonsterObject* key = nullptr;
    std::int64_t id = 0;

    MonsterObject* get() const { return boss.get(); }
    // Ends the cast; called from the routine, it stops the routine too, which then returns at once.
    void clear() const { MonsterManager::clearSkillCoroutine(key, id); }
};

float gameStep() { return GameManager::isPause ? 0.0f : GameManager::deltaTime(); }

// The playing characters as handles: a hit may send one back to its pool.
std::vector<PooledRef<CharacterObject>> playingCharacters() {
    std::vector<PooledRef<CharacterObject>> units;
    if (const CharacterManager* characters = CharacterManager::instance())
        for (const auto& [record, unit] : characters->totalPlayingCharacterList)
            if (CharacterObject* character = unit.get()) units.emplace_back(character);
    return units;
}

CharacterObject* playerUnit() {
    const CharacterManager* characters = CharacterManager::instance();
    return characters != nullptr ? characters->currentCharacterObject() : nullptr;
}

void spawnEffect(const char* pool, engine::Vector2 at) { ObjectPool::Spawn<engine::GameObject>(pool, {at.x, at.y, 0.0f}); }

void say(const std::string& key, CharacterObject* speaker) {
    const std::string line = I18NManager::Get(key);
    // A text missing from the tables shows nothing rather than an empty bubble.
    if (speaker != nullptr && !line.empty()) ChatManager::spawnChat(line, speaker);
}

// One of the fifteen: a kind of the boss's world on a random ground of the field, at the boss's level.
void spawnOneMonster(const MonsterObject& boss) {
    const FieldManager* fields = FieldManager::instance();
    const FieldObject* field = fields != nullptr ? fields->currentFieldObject.get() : nullptr;
    if (field == nullptr || field->totalGroundObjectList.empty()) return;
    const auto drawn = static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(field->totalGroundObjectList.size())));
    GroundObject* ground = field->totalGroundObjectList[drawn].get();
    if (ground == nullptr) return;
    const engine::Vector2 point{engine::Random::range(ground->leftTopPosition().x, ground->rightTopPosition().x), ground->topPosition().y};
    const auto town = FieldManager::calculateWorldTypeToFieldTown(BossRaidManager::getWorldTypeFromBoss(boss.currentMonsterType));
    MonsterManager::spawnMonster(MonsterManager::getRandomMonsterType(town), point, boss.parentSpawner.get(), nullptr, false, boss.unitLevel);
    spawnEffect("@Effect_MonsterSpawn", point);
}

// The stunner's answer: its Earthquake, else its RoarOfAnger, each only while its record's unit on
// the field is still the spawn that was asked; the requester thanks it for a stun that went out.
void castStun(const PooledRef<CharacterObject>& stunner, const Record& record, const PooledRef<CharacterObject>& requester,
              Skill skill) {
    CharacterObject* unit = stunner.get();
    if (unit == nullptr || record == nullptr || CharacterManager::getCharacterObjectByData(*record) != unit) return;
    SkillManager::castActiveSkill(unit, SkillManager::getSkillData(*record, skill), false, [stunner, record, requester, skill](bool casted) {
        if (casted) {
            say("NICE_FOR_STUN_1", requester.get());
            return;
        }
        if (skill == Skill::Earthquake) castStun(stunner, record, requester, Skill::RoarOfAnger);
    });
}

bool canStun(const CharacterObject* unit) {
    return SkillManager::isCanUseSkill(unit, Skill::Earthquake, true) || SkillManager::isCanUseSkill(unit, Skill::RoarOfAnger, true);
}

// The party chat of one heal tick over the heal's own list of the party's units.
void partyChat(std::vector<PooledRef<CharacterObject>>& party, int& countdown) {
    if (countdown >= 1) {
        --countdown;
        return;
    }
    countdown = engine::Random::range(kChatWaitMin, kChatWaitMax + 1);
    Util::Shuffle(party);
    const CharacterObject* player = playerUnit();
    CharacterObject* stunner = nullptr;
    CharacterObject* requester = nullptr;
    for (const PooledRef<CharacterObject>& ref : party) {
        CharacterObject* member = ref.get();
        // A unit gone from the field is no longer of the party here.
        if (member == nullptr || member == player) continue;
        if (canStun(member)) {
            stunner = member;
            if (requester != nullptr) break;
        } else {
            requester = member;
        }
    }
    if (player != nullptr)
        party.erase(std::remove_if(party.begin(), party.end(), [player](const PooledRef<CharacterObject>& ref) { return ref.get() == player; }),
                    party.end());
    if (requester == nullptr) return;
    if (stunner == nullptr) {
        say("NO_STUN_IN_PARTY", requester);
        countdown = kChatSilence;
        return;
    }
    const int keys = std::max(1, I18NManager::getI18NSameTitleCount(kRequestPrefix));
    say(kRequestPrefix + std::to_string(engine::Random::range(1, keys + 1)), requester);
    if (stunner->isMine) return;
    const PooledRef<CharacterObject> stunnerRef(stunner);
    const PooledRef<CharacterObject> requesterRef(requester);
    const Record record = stunner->currentCharacterData;
    // It may come after the heal has ended: the stun goes out all the same.
    Util::waitForSeconds(engine::Random::range(kStunnerMinDelay, kStunnerMaxDelay), [stunnerRef, record, requesterRef] {
        castStun(stunnerRef, record, requesterRef, Skill::Earthquake);
    });
}

}  // namespace

engine::Routine MonsterManager::SpawnMonster(MonsterObject* caster, BossRaidSkillType /*skillType*/, std::int64_t id) {
    const RaidCast cast{caster, caster, id};
    co_await engine::nextFrame();
    int spawned = 0;
    float timer = 0.0f;
    for (bool first = true;; first = false) {
        const MonsterObject* boss = cast.get();
        if (boss == nullptr || (!first && spawned >= kSpawnCount)) break;
        timer += gameStep();
        if (timer >= kSpawnInterval) {
            timer -= kSpawnInterval;
            // A tick whose drawn ground is missing still counts.
            ++spawned;
            spawnOneMonster(*boss);
        }
        co_await engine::nextFrame();
    }
    cast.clear();
}

engine::Routine MonsterManager::Heal(MonsterObject* caster, BossRaidSkillType /*skillType*/, std::int64_t id) {
    const RaidCast cast{caster, caster, id};
    co_await engine::nextFrame();
    MonsterObject* boss = cast.get();
    if (boss == nullptr) {
        cast.clear();
        co_return;
    }
    for (const PooledRef<CharacterObject>& ref : playingCharacters())
        if (CharacterObject* character = ref.get()) character->setCrowdControl(CC::Stun, kHealStun, 0.0);
    boss->setState(State::Idle);
    boss->setShader(ResourcesManager::ShaderType::GrayScale);
    int healed = 0;
    float timer = 0.0f;
    int chatCountdown = 0;
    std::vector<PooledRef<CharacterObject>> party;
    for (CharacterObject* member : AIManager::getPartyCharacterList(*CharacterManager::currentCharacterGameData())) party.emplace_back(member);
    for (;;) {
        boss = cast.get();
        if (boss == nullptr) break;
        if (healed >= kHealCount) {
            spawnEffect("@Effect_BossHealRoar", boss->transform().position().xy());
            // Only the characters still on the field; one sent back to its pool by a death is skipped.
            for (const PooledRef<CharacterObject>& ref : playingCharacters()) {
                CharacterObject* character = ref.get();
                MonsterObject* killer = cast.get();
                if (character != nullptr) character->decreaseHP(character->maxHP + 1.0, 0.0, killer, false, false, 1.0f, true, true);
            }
            if (MonsterObject* still = cast.get()) still->setState(State::Idle);
            break;
        }
        if (!GameManager::isPause) {
            boss->setShader(ResourcesManager::ShaderType::GrayScale);
            timer += GameManager::deltaTime();
            if (timer >= kHealInterval) {
                timer -= kHealInterval;
                ++healed;
                const double amount = (boss->maxHP - boss->currentHP) * kHealShare;
                boss->increaseHP(amount);
                spawnEffect("@Effect_BossHealEffect", boss->transform().position().xy());
                DamageTextObject::spawnDamageText(DamageTextObject::DamageTextType::MonsterHeal,
                                                  boss->topPosition() + engine::Vector2{0.0f, kHealTextRaise}, amount, 1.0f);
                partyChat(party, chatCountdown);
            }
        }
        co_await engine::nextFrame();
    }
    cast.clear();
}

engine::Routine MonsterManager::Roar(MonsterObject* caster, BossRaidSkillType /*skillType*/, std::int64_t id) {
    const RaidCast cast{caster, caster, id};
    co_await engine::nextFrame();
    if (MonsterObject* boss = cast.get()) {
        spawnEffect("@Effect_Roar", boss->transform().position().xy());
        for (const PooledRef<CharacterObject>& ref : playingCharacters()) cutHP(cast.get(), ref.get(), kRoarHPLeft);
    }
    cast.clear();
}

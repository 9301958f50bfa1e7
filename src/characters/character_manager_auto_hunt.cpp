// Auto-hunt: one job per character that chooses a monster, walks or finds its way to it, attacks
// it with basic attacks and automatic skills, jumps over a field boss's blows and leaves a
// dungeon stage once it is empty.
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/util/util_scene.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/util/random.h"
#include "modes/dungeon_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "skills/skill_manager.h"
#include "ui/hud/ui_window_ingame.h"
#include "units/character_object.h"
#include "units/joystick_controller.h"
#include "world/field_manager.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"

namespace {

using engine::Vector2;
using Input = CharacterManager::InputType;
using FieldType = FieldManager::FieldType;
using MonsterType = MonsterManager::MonsterType;
using State = StateManager::State;
using Stat = StatManager::StatType;
using Skill = SkillManager::SkillType;
using CC = UnitManager::CrowdControlType;

// The key of a monster on the hunter's own ground is this much smaller.
constexpr float kSameGroundBonus = 3.5f;
// A monster of the preferred kind with a key up to this goes first.
constexpr float kPreferredKeyLimit = 6.0f;
// From this auto level a hunter passes over monsters other hunters are after.
constexpr int kIgnoreAttackedLevel = 2;
// Game seconds: the wait after the player's own input, the re-search of a target at full HP, the
// delay before the first attack, a stall on the way out of a dungeon stage.
constexpr float kManualInputWait = 0.5f;
constexpr float kResearchInterval = 1.5f;
constexpr float kStartDelay = 0.1f;
constexpr float kStageExitStall = 0.1f;
// Float sums of frame steps reach a whole interval a hair late; this much short counts as reached.
constexpr float kTimerSlack = 1e-4f;
// The spread of a boss dodge's timing and the chance in percent that the hunter jumps.
constexpr float kDodgeRollMin = 0.45f;
constexpr float kDodgeRollMax = 1.55f;
constexpr double kDodgeJumpChance = 75.0;
// Automatic skills: from auto level 9 the deck on show, from 10 both decks; one every 2 s.
constexpr int kAutoSkillLevel = 9;
constexpr int kBothDecksLevel = 10;

double statOf(const UnitObject& unit, Stat type) { return unit.currentStat != nullptr ? unit.currentStat->getValue(type) : 0.0; }

bool isStunnedOrPushed(const UnitObject& unit) { return unit.isExistCC(CC::Stun) || unit.isExistCC(CC::Knockback); }

bool isDungeonCleared() {
    const auto dungeon = DungeonManager::currentDungeonData();
    return dungeon != nullptr && dungeon->isClear;
}

bool hasPathFind(const DataManager::CharacterData& record) {
    FieldType ignored = FieldType::None;
    return CharacterManager::isPlayingPathFind(record, ignored);
}

// An own record of the player (not another user's character shown to it).
bool isOwnRecord(const DataManager::CharacterData& record) { return record.isMine && !record.isOtherUser; }

}  // namespace

struct CharacterManager::AutoHuntJob {
    AutoHuntParameter parameter;
    engine::RoutineHandle coroutine;
};

// ---- the dodge ----

void CharacterManager::AutoHuntDodgeData::reserve(float factor, float roll, float attackSpeed) {
    isReservedJump = true;
    isJumped = false;
    jumpWaitTime = factor * roll * attackSpeed;
    afterWaitTime = (1.0f - factor * roll) * attackSpeed * 0.5f;
}

bool CharacterManager::AutoHuntDodgeData::step(float dt) {
    if (!isReservedJump) return false;
    if (!isJumped) {
        jumpWaitTime -= dt;
        if (jumpWaitTime > kTimerSlack) return false;
        isJumped = true;
        // A release due at once (a roll past 1 / c) comes with the jump.
        if (afterWaitTime <= kTimerSlack) isReservedJump = false;
        return true;
    }
    afterWaitTime -= dt;
    if (afterWaitTime <= kTimerSlack) isReservedJump = false;
    return false;
}

float CharacterManager::getBossDodgeFactor(MonsterType monsterType) {
    switch (monsterType) {
        case MonsterType::KingMushroom: return 0.44f;
        case MonsterType::SteelMammoth: return 0.12f;
        case MonsterType::KingScorpion: return 0.27f;
        case MonsterType::KingHermitCrab: return 0.28f;
        case MonsterType::KingSlime: return 0.3f;
        default: return 0.5f;
    }
}

// ---- the forms ----

void CharacterManager::startAutoHunt(CharacterObject* targetCharacter, FieldType targetField, MonsterType targetMonster,
                                     MonsterObject* initialMonster) {
    if (targetCharacter == nullptr) return;
    stopAutoHunt(targetCharacter);
    CharacterManager* manager = instance();
    if (manager == nullptr) return;
    targetCharacter->isAutoHuntPlaying = true;
    auto job = std::make_shared<AutoHuntJob>();
    job->parameter.character = targetCharacter;
    job->parameter.targetField = targetField;
    job->parameter.targetMonster = targetMonster;
    const engine::RoutineHandle routine = manager->startRoutine(autoHuntRoutine(job, initialMonster));
    if (!routine || !manager->isRoutineRunning(routine)) {
        targetCharacter->isAutoHuntPlaying = false;
        return;
    }
    job->coroutine = routine;
    m_autoHuntCoroutines[targetCharacter] = AutoHuntEntry{targetCharacter, routine, targetField, targetMonster};
}

void CharacterManager::startAutoHunt(CharacterObject* targetCharacter) {
    startAutoHunt(targetCharacter, FieldType::None, MonsterType::None, nullptr);
}

void CharacterManager::startAutoHunt(CharacterObject* targetCharacter, MonsterType targetMonster) {
    startAutoHunt(targetCharacter, FieldType::None, targetMonster, nullptr);
}

void CharacterManager::startAutoHunt(CharacterObject* targetCharacter, FieldType targetField) {
    startAutoHunt(targetCharacter, targetField, MonsterType::None, nullptr);
}

void CharacterManager::startAutoHunt(CharacterObject* targetCharacter, FieldType targetField, MonsterType targetMonster) {
    startAutoHunt(targetCharacter, targetField, targetMonster, nullptr);
}

void CharacterManager::startAutoHunt(const AutoHuntParameter& parameter) { startAutoHunt(parameter, nullptr); }

void CharacterManager::startAutoHunt(const AutoHuntParameter& parameter, MonsterObject* initialMonster) {
    // A copy: the request may belong to the very job this start stops.
    const AutoHuntParameter request = parameter;
    startAutoHunt(request.character.get(), request.targetField, request.targetMonster, initialMonster);
}

// ---- target choice and reach ----

MonsterObject* CharacterManager::searchAvailableMonster(CharacterObject* targetCharacter, Vector2 startPosition, GroundObject* startGround,
                                                        MonsterType monsterType, const std::vector<MonsterObject*>& ignoreMonster) {
    const auto& monsters = MonsterManager::totalCurrentFieldMonsterList;
    if (monsters.empty() || startGround == nullptr) return nullptr;
    // By key; a key already taken keeps the earlier monster of the list.
    std::map<float, MonsterObject*> preferred;
    std::map<float, MonsterObject*> general;
    for (const auto& entry : monsters) {
        MonsterObject* monster = entry.get();
        if (monster == nullptr || monster->isDead()) continue;
        if (std::find(ignoreMonster.begin(), ignoreMonster.end(), monster) != ignoreMonster.end()) continue;
        const GroundObject* ground = monster->currentStayingGround.get();
        if (ground == nullptr) continue;
        float key = Vector2::distance(startPosition, monster->transform().position().xy());
        if (ground == startGround) key -= kSameGroundBonus;
        const bool isPreferred = monsterType != MonsterType::None && monster->currentMonsterType == monsterType && key <= kPreferredKeyLimit;
        (isPreferred ? preferred : general).emplace(key, monster);
    }
    MonsterObject* choice = !preferred.empty() ? preferred.begin()->second : !general.empty() ? general.begin()->second : nullptr;
    if (choice == nullptr) return nullptr;

    const DataManager::CharacterData* record = targetCharacter != nullptr ? targetCharacter->currentCharacterData.get() : nullptr;
    const std::size_t count = monsters.size();
    if (choice->isBoss && choice->initialGameMode == GameManager::GameModeType::Field && record != nullptr && record->isIgnoreFieldBoss &&
        count > 1) {
        // The caller's list stays: with it alone two bosses would send the search back and forth.
        std::vector<MonsterObject*> withBoss = ignoreMonster;
        withBoss.push_back(choice);
        choice = searchAvailableMonster(targetCharacter, startPosition, startGround, monsterType, withBoss);
    }
    if (choice == nullptr || choice->isMiniBoss || choice->isBoss) return choice;
    if (record == nullptr || !record->isIgnoreAttackedMonster || count <= 1 || getAutoLevel(targetCharacter) < kIgnoreAttackedLevel)
        return choice;

    // Every monster already passed over: any monster of the list.
    if (ignoreMonster.size() >= count) return monsters[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(count)))].get();
    const int enough = engine::Random::range(1, static_cast<int>(std::min<std::size_t>(count + 1, 3)));
    const CharacterManager* manager = instance();
    if (manager == nullptr) return choice;
    int hunters = 0;
    for (const auto& [other, unit] : manager->totalPlayingCharacterList) {
        const CharacterObject* character = unit.get();
        if (character == nullptr || character == targetCharacter || character->autoHuntMonsterTarget.get() != choice) continue;
        if (++hunters < enough) continue;
        std::vector<MonsterObject*> more = ignoreMonster;
        more.push_back(choice);
        return searchAvailableMonster(targetCharacter, startPosition, startGround, monsterType, more);
    }
    return choice;
}

bool CharacterManager::isAttackableMonster(CharacterObject* targetCharacter, const MonsterObject* targetMonster) {
    if (targetCharacter == nullptr || targetMonster == nullptr) return false;
    const Vector2 at = targetCharacter->transform().position().xy();
    const float reach = static_cast<float>(statOf(*targetCharacter, Stat::AttackRange)) * targetCharacter->scale();
    GroundObject* ground = targetCharacter->currentStayingGround.get();
    const float bottom = ground != nullptr ? GroundManager::getStayingGroundPosition(at, ground).y : at.y;
    const Util::Rect box{at.x - reach, bottom, reach * 2.0f, at.y + targetCharacter->height() - bottom};
    return Util::isCollideRect(targetMonster->unitColliderRect(), box);
}

// ---- the attack step ----

void CharacterManager::autoHuntAttack(CharacterObject& hunter, MonsterObject& target) {
    hunter.receiveOrder(Input::NoMoveInput, false);
    hunter.setDirection(MovingObject::calculateDirection(hunter.transform().position().xy(), target.transform().position().xy()));
    const std::shared_ptr<DataManager::CharacterData> record = hunter.currentCharacterData;
    CharacterManager* manager = instance();
    if (record == nullptr || manager == nullptr) return;

    const int level = getAutoLevel(&hunter);
    const bool own = isOwnRecord(*record);
    std::optional<Skill> chosen;
    if (level >= kAutoSkillLevel && record->isUseAutoSkill) {
        AutoSkillData& timer = manager->m_autoUseSkillCooltimeData[record];
        if (timer.cooltime >= autoSkillInterval - kTimerSlack) {
            std::vector<Skill> skills = SkillManager::getCanUseSkillList(*record, false);
            const UnitManager::StatData noStat;
            const UnitManager::StatData& stat = hunter.currentStat != nullptr ? *hunter.currentStat : noStat;
            std::erase_if(skills, [&](Skill skill) {
                if (skill == Skill::Heal) return true;
                const auto data = SkillManager::getSkillData(*record, skill);
                if (data != nullptr && data->remainCooltime > 0.0f) return true;
                if (hunter.currentMana < SkillManager::getRequireMana(*record, stat, skill, false)) return true;
                const int deck = SkillManager::getSkillDeckIndex(*record, skill);
                if (level == kAutoSkillLevel && own && deck != record->currentSelectedSkillDexIndex) return true;
                return level >= kBothDecksLevel && deck == INT_MIN;
            });
            if (own)
                std::stable_sort(skills.begin(), skills.end(), [&record](Skill a, Skill b) {
                    return SkillManager::getSkillDeckIndex(*record, a) < SkillManager::getSkillDeckIndex(*record, b);
                });
            if (!skills.empty()) {
                int& index = timer.lastCastedSkillButtonIndex;
                const int size = static_cast<int>(skills.size());
                if (index < 0 || index >= size) index = 0;
                if (!hunter.isMine) index = engine::Random::range(0, size);
                chosen = skills[static_cast<std::size_t>(index)];
                if (hunter.isMine) ++index;
                timer.cooltime = 0.0f;
                const int deck = SkillManager::getSkillDeckIndex(*record, *chosen);
                const int shown = record->currentSelectedSkillDexIndex;
                if (level >= kBothDecksLevel && own && deck != shown)
                    if (UIWindowIngame* hud = UIWindowIngame::instance()) hud->refreshSkillButton(deck, deck > shown ? 1 : -1, false);
            }
        }
    }
    if (!chosen) {
        hunter.receiveOrder(Input::Attack, false);
        return;
    }
    // The skill takes the basic attack's place, cast or refused; an own skill on no button never
    // casts.
    if (own && SkillManager::getSkillDeckIndex(*record, *chosen) == INT_MIN) return;
    SkillManager::castActiveSkill(&hunter, SkillManager::getSkillData(*record, *chosen), false, [](bool isCasted) {
        if (isCasted) ++autoCastedSkillCount;
    });
}

// ---- the job ----

engine::Routine CharacterManager::autoHuntRoutine(std::shared_ptr<AutoHuntJob> job, PooledRef<MonsterObject> initialMonster) {
    const AutoHuntParameter& parameter = job->parameter;
    const CharacterObject* key = parameter.character.get();
    // Ends the job from inside: its entry goes, unless a newer job of the unit holds the place.
    const auto endJob = [&job, key] {
        const auto it = m_autoHuntCoroutines.find(key);
        if (it != m_autoHuntCoroutines.end() && it->second.coroutine == job->coroutine) m_autoHuntCoroutines.erase(it);
    };
    CharacterObject* hunter = parameter.character.get();
    if (hunter == nullptr || hunter->currentCharacterData == nullptr) co_return;

    // Start: the field to hunt on, and the first target there.
    FieldType targetField = parameter.targetField;
    {
        const FieldType own = hunter->currentCharacterData->currentFieldType;
        if (targetField == FieldType::None)
            targetField = parameter.targetMonster == MonsterType::None ? own
                                                                       : MonsterManager::getFieldTypeByMonsterSpawned(own, parameter.targetMonster);
    }
    PooledRef<MonsterObject> target;
    if (targetField == hunter->currentCharacterData->currentFieldType) {
        stopPathFind(hunter);
        MonsterObject* first = initialMonster.get();
        if (first == nullptr || first->isDead())
            first = searchAvailableMonster(hunter, hunter->transform().position().xy(), hunter->currentStayingGround.get(), parameter.targetMonster,
                                           {});
        target = first;
    } else {
        startPathFind(hunter, targetField, [] {}, false);
    }
    hunter->autoHuntMonsterTarget = target;

    float manualWait = 0.0f;
    float startDelay = 0.0f;
    float attackTimer = 0.0f;
    float researchTimer = 0.0f;
    float stallTimer = 0.0f;
    bool isInterrupted = false;
    bool wasDead = false;
    bool wasFieldChange = false;
    bool wasManualInput = false;
    bool wasCrowdControl = false;
    AutoHuntDodgeData dodge;
    Vector2 lastPosition = hunter->transform().position().xy();

    for (;;) {
        co_await engine::nextFrame();
        // A unit back in its pool ends the job without being touched.
        hunter = parameter.character.get();
        if (hunter == nullptr || hunter->currentCharacterData == nullptr) {
            endJob();
            co_return;
        }
        const std::shared_ptr<DataManager::CharacterData> record = hunter->currentCharacterData;
        const float dt = GameManager::isPause ? 0.0f : GameManager::deltaTime();
        const Vector2 position = hunter->transform().position().xy();
        const bool moved = position != lastPosition;
        lastPosition = position;

        // The reserved dodge counts game time in the job's own state: a restart drops it.
        if (dodge.step(dt) && isPlayingAuto(*record) &&
            static_cast<double>(engine::Random::range(0, 10000)) / 100.0 < kDodgeJumpChance)
            hunter->receiveOrder(Input::Jump, false);

        // 1. Interruptions: the player's own input, a move between fields.
        const bool isManual = hunter->isMine && JoystickController::isDetectedAnyInput();
        if (isManual || FieldManager::isFieldChanging) {
            hunter->isAutoHuntPlaying = false;
            isInterrupted = true;
            wasDead = wasDead || hunter->isDead();
            if (hunter->isMine) {
                if (FieldManager::isFieldChanging)
                    wasFieldChange = true;
                else
                    wasManualInput = true;
            }
            wasCrowdControl = wasCrowdControl || isStunnedOrPushed(*hunter);
            manualWait = 0.0f;
            continue;
        }
        // 2. After an interruption.
        if (wasDead || wasFieldChange || wasCrowdControl) {
            startAutoHunt(parameter);
            co_return;
        }
        if (wasManualInput) {
            manualWait += dt;
            if (manualWait < kManualInputWait - kTimerSlack) continue;
            startAutoHunt(parameter);
            co_return;
        }
        // A simulated player's hunt goes on after a field change with nothing to restart for.
        if (isInterrupted) {
            isInterrupted = false;
            hunter->isAutoHuntPlaying = true;
        }

        // 3. Acting needs a living hunter on its ground on the target field, unpaused and free.
        if (hunter->currentState == State::Wait || hunter->isDead() || GameManager::isPause || isStunnedOrPushed(*hunter) ||
            targetField != record->currentFieldType || hunter->isJumping || !hunter->isStayingOnGround())
            continue;

        // 4. An emptied dungeon stage: out by the out portal, or the end after the boss stage.
        bool isStageCleared = false;
        if (GameManager::currentGameMode == GameManager::GameModeType::Dungeon && !isDungeonCleared() && DungeonManager::isCanGoNextStage()) {
            isStageCleared = true;
            if (DungeonManager::isCurrentBossStage()) {
                stopPathFind(hunter);
                stopAutoHunt(hunter);
                co_return;
            }
            if (!hasPathFind(*record)) {
                startPathFind(hunter, true, true);
                stallTimer = 0.0f;
            } else if (moved) {
                stallTimer = 0.0f;
            } else {
                stallTimer += dt;
                if (stallTimer >= kStageExitStall - kTimerSlack) {
                    startPathFind(hunter, true, true);
                    stallTimer = 0.0f;
                }
            }
        }

        MonsterObject* monster = target.get();
        const bool isLiving = monster != nullptr && !monster->isDead();

        // 5. A field boss: step out of it, and jump over its blows.
        if (isLiving && monster->isBoss) {
            if (!hasPathFind(*record) && Util::isCollideRect(hunter->unitColliderRect(), monster->unitColliderRect()))
                hunter->receiveOrder(Input::MoveLeft, false);
            if (monster->currentState == State::Attack && !dodge.isReservedJump)
                dodge.reserve(getBossDodgeFactor(monster->currentMonsterType), engine::Random::range(kDodgeRollMin, kDodgeRollMax),
                              static_cast<float>(statOf(*monster, Stat::CurrentAttackSpeed)));
        }

        if (isLiving) {
            // 6. A target at full HP is exchanged every 1.5 s when the search now prefers another.
            researchTimer += dt;
            if (researchTimer >= kResearchInterval - kTimerSlack) {
                researchTimer -= kResearchInterval;
                if (monster->currentHP >= monster->maxHP) {
                    MonsterObject* better =
                        searchAvailableMonster(hunter, position, hunter->currentStayingGround.get(), parameter.targetMonster, {});
                    if (better != nullptr && better != monster) {
                        startAutoHunt(parameter, better);
                        co_return;
                    }
                }
            }
            startDelay += dt;
            if (startDelay < kStartDelay - kTimerSlack) {
                attackTimer = 0.0f;
                continue;
            }
            const bool isPathFinding = hasPathFind(*record);
            if (isAttackableMonster(hunter, monster)) {
                if (isPathFinding) {
                    stopPathFind(hunter);
                    hunter->receiveOrder(Input::NoMoveInput, false);
                    attackTimer = 0.0f;
                }
                attackTimer -= dt;
                if (attackTimer <= 0.0f) {
                    autoHuntAttack(*hunter, *monster);
                    attackTimer = static_cast<float>(statOf(*hunter, Stat::CurrentAttackSpeed));
                }
            } else if (monster->currentStayingGround.get() == hunter->currentStayingGround.get()) {
                if (isPathFinding) stopPathFind(hunter);
                hunter->receiveOrder(position.x > monster->transform().position().x ? Input::MoveLeft : Input::MoveRight, false);
            } else if (!isPathFinding) {
                startPathFind(hunter, targetField, monster->transform().position().xy(), monster->currentStayingGround.get(), [] {}, nullptr,
                              0.0f, false, true);
            }
        } else if (!isStageCleared) {
            // 7. No target, or a dead one: a new search.
            if (hasPathFind(*record)) stopPathFind(hunter);
            target = searchAvailableMonster(hunter, position, hunter->currentStayingGround.get(), parameter.targetMonster, {});
            hunter->autoHuntMonsterTarget = target;
        }
    }
}

// What a kill does on the manager's side: the field-boss kill counter, the spawner release and the
// modes' handlers, the collection and pets, and the multi-kill count of a frame.
#include <algorithm>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/game_manager.h"
#include "core/util/util_timer.h"
#include "data/save_records.h"
#include "engine/util/random.h"
#include "modes/achievement_manager.h"
#include "modes/boss_raid_manager.h"
#include "modes/chalange_top_manager.h"
#include "modes/daily_quest_manager.h"
#include "modes/dungeon_manager.h"
#include "modes/monster_collection_manager.h"
#include "modes/quest_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "monsters/monster_spawner.h"
#include "monsters/pet_manager.h"
#include "units/character_object.h"
#include "world/field_manager.h"

namespace {
using Mode = GameManager::GameModeType;

// The counted kills that call the field boss, and a SpawnBoss quest's extra count per kill.
constexpr int kBossKillCount = 1000;
// Added on top of the normal count, so a kill is worth 3 while the quest is open.
constexpr int kSpawnBossQuestExtraCount = 2;
// Seconds between the raid boss's death and the clearing of the raid.
constexpr float kBossRaidWinDelay = 4.5f;
// The wild-pet chance of a boss or mini-boss in percent, drawn against [0, 100000) / 1000.
constexpr double kBossPetAppearChance = 35.0;
// Dividing the roll by 1000 gives 0.000 to 99.999 percent. A chance of 35 wins on rolls 0 to
// 34999, which is 35 in 100.
constexpr int kPetRollRange = 100000;

bool isAnyBossListed() {
    const auto& list = MonsterManager::totalCurrentFieldMonsterList;
    return std::any_of(list.begin(), list.end(), [](const auto& m) { return m != nullptr && m->isBoss; });
}

// The current character's SpawnBoss quest is open for a monster of the current field's world.
bool isSpawnBossQuestOpen() {
    // Any missing piece, be it the record, the quest or its balance data, counts as no open quest.
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return false;
    const auto quest = QuestManager::getCurrentQuestData(*record);
    const auto questBalance = QuestManager::getCurrentQuestBalanceData(*record);
    if (quest == nullptr || questBalance == nullptr) return false;
    if (questBalance->questType != QuestType::SpawnBoss || !quest->isAccepted || quest->isComplete) return false;
    // The quest's target must be among the kinds of the field being played, so a quest for another
    // world gives no extra count.
    const auto kinds = MonsterManager::getTotalMonsterList(FieldManager::currentFieldType(), true);
    return std::find(kinds.begin(), kinds.end(), questBalance->targetMonsterType) != kinds.end();
}
}  // namespace

// The boss counter moves only in Field mode, for the player's own character and while a boss may
// spawn. The skin event at the end runs for every kill with a valid attacker and monster, whatever
// the mode.
void MonsterManager::monsterKillEvent(CharacterObject* attacker, MonsterObject* monster) {
    if (attacker == nullptr || attacker->currentCharacterData == nullptr || monster == nullptr) return;
    DataManager::CharacterData& record = *attacker->currentCharacterData;
    if (GameManager::currentGameMode == Mode::Field && attacker->isMine && isCanSpawnBoss()) {
        ++record.monsterKillCount;
        if (isSpawnBossQuestOpen() && !isAnyBossListed()) record.monsterKillCount += kSpawnBossQuestExtraCount;
        if (record.monsterKillCount >= kBossKillCount) {
            // Subtracting instead of zeroing carries the surplus over: 999 plus a kill worth 3
            // makes 1002, and 2 remain towards the next boss.
            record.monsterKillCount -= kBossKillCount;
            const FieldType field = FieldManager::currentFieldType();
            const MonsterType boss = getBossType(field);
            spawnBossMonster(boss, monster->transform().position().xy(), monster->parentSpawner.get(), nullptr, -1);
            QuestManager::increaseQuestValue(record, QuestType::SpawnBoss, field, boss, 1.0, false);
        }
    }
    CharacterSkinManager::killEvent(record, attacker, monster);
}

// The spawner is released first, in every mode. Only Field goes on to collection and pets; the
// other modes return from the switch, so a kill without an attacker still reaches their handlers.
void MonsterManager::monsterDead(CharacterObject* attacker, MonsterObject* monster) {
    if (monster == nullptr) return;
    if (MonsterSpawner* spawner = monster->parentSpawner.get()) spawner->clearMonsterSpawner(monster);
    switch (GameManager::currentGameMode) {
        case Mode::Dungeon:
            DungeonManager::onMonsterDead(monster);
            return;
        case Mode::ChalangeTop:
            ChalangeTopManager::onMonsterDead(monster);
            return;
        case Mode::BossRaid:
            if (BossRaidManager::bossObject.get() == monster) {
                // The ref is copied for the delayed check, because bossObject may point to another
                // spawn by the time the wait ends.
                const PooledRef<MonsterObject> boss = BossRaidManager::bossObject;
                Util::waitForSeconds(kBossRaidWinDelay, [boss] {
                    // Both conditions are tested after the wait: a raid that has ended, or a new
                    // one with a different boss, is not cleared by this death.
                    if (BossRaidManager::isPlayingBossRaid && BossRaidManager::bossObject.isSameSpawn(boss)) BossRaidManager::clearBossRaid(true);
                });
            }
            return;
        case Mode::Field:
            break;
        default:
            return;
    }
    const auto record = attacker == nullptr ? nullptr : attacker->currentCharacterData;
    if (record == nullptr) return;
    MonsterCollectionManager::increaseCollection(*record, monster->currentMonsterType, 1, record->isMine);
    if (attacker->isMine) {
        const double chance = monster->isBoss || monster->isMiniBoss ? kBossPetAppearChance : PetManager::fieldPetAppearChange;
        // The comparison is strict and the lowest roll is 0, so a chance of 0 does not spawn a
        // pet.
        if (chance > engine::Random::range(0, kPetRollRange) / 1000.0) PetManager::spawnFieldPet(monster->currentMonsterType, monster);
    }
    // Outside the isMine check: any attacker with a record and an equipped pet gains pet
    // experience.
    if (const auto pet = PetManager::getCurrentEquippedPetData(*record)) PetManager::increasePetExp(*record, pet.get(), PetManager::getPetExp(pet.get(), monster));
}

// Settles the kills gathered since the last call. Only the current character's count is rewarded,
// but the whole map is cleared, so counts do not add up across frames.
void MonsterManager::onLateFrame() {
    using Daily = DailyQuestManager::DailyQuestType;
    using Achievement = AchievementManager::AchievementType;
    if (monsterMultipleKillData.empty()) return;
    if (const auto record = CharacterManager::currentCharacterRecord()) {
        const auto found = monsterMultipleKillData.find(record);
        if (found != monsterMultipleKillData.end()) {
            const int kills = found->second;
            // The full count is added once the goal is met: with a goal of 5, 4 kills add nothing
            // and 6 add 6.
            if (kills >= DailyQuestManager::getDailyQuestGoalValue(Daily::MultipleKill))
                DailyQuestManager::increaseQuestValue(*record, Daily::MultipleKill, kills);
            const auto achievement = AchievementManager::getAchievementData(Achievement::MultipleKill);
            // Without achievement data the goal of grade 0 applies. The value is then set to the
            // goal itself, not to the number of kills.
            const double goal = AchievementManager::getGoalValue(Achievement::MultipleKill, achievement == nullptr ? 0 : achievement->grade);
            if (kills >= goal) AchievementManager::setAchievementValue(Achievement::MultipleKill, goal);
        }
    }
    monsterMultipleKillData.clear();
}

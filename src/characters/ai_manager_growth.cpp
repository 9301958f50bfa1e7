/*
 * Grows the simulated players between their appearances and holds the item services they use. One
 * growth pass takes a record through job change, collections and soul stones, tears, equipment,
 * and then at most one dungeon and one tower floor, after which its fighting power is noted for
 * its field. Skills are grown by a separate call and are not part of that pass. The steps work
 * directly on the record passed in and leave saving to the caller. The item services are one
 * shared object, made on first use and dropped by the static reset.
 */
#include <memory>
#include <utility>
#include <vector>

#include "characters/ai_item_services.h"
#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/game_manager.h"
#include "core/util/util_timer.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/core/static_reset.h"
#include "items/inventory_manager.h"
#include "modes/chalange_top_manager.h"
#include "modes/dungeon_manager.h"
#include "modes/monster_collection_manager.h"
#include "modes/soul_stone_manager.h"
#include "monsters/monster_manager.h"
#include "skills/skill_manager.h"
#include "units/character_object.h"
#include "units/unit_manager.h"

namespace {

using Consumable = InventoryManagerTypes::InventoryConsumableItemType;
using Etc = InventoryManagerTypes::InventoryEtcItemType;
using MonsterType = MonsterManagerTypes::MonsterType;
using SkillType = SkillManager::SkillType;

// The pointer lives inside the function, so it is constructed on the first call whatever the order
// in which the program's globals are initialised. Returning a reference lets the setter, the
// getter and the reset work on the same pointer.
std::shared_ptr<AIItemServices>& installedServices() {
    static std::shared_ptr<AIItemServices> services;
    return services;
}

// Initialising this constant registers the reset. The functions below mention it so that it counts
// as used.
const bool servicesReset = engine::StaticReset::add([] { installedServices() = nullptr; });

constexpr Consumable kTears[] = {
    Consumable::KingMushroom_TearOfGoddess, Consumable::SteelMammoth_TearOfGoddess, Consumable::KingScorpion_TearOfGoddess,
    Consumable::KingHermitCrab_TearOfGoddess, Consumable::KingSlime_TearOfGoddess,
};

// The whole part of one draw in [min, max) from a new stream, used once and dropped.
int marginDraw(int min, int max) { return static_cast<int>(DataManager::RandomData().getRandomValue(min, max)); }

// Walks every monster kind and spends what the record has gathered from it. A kind can give an
// unlock, a reinforcement, both or neither, since the two tests are independent.
void growCollectionsAndSoulStones(DataManager::CharacterData& record) {
    for (int kind = 0; kind < static_cast<int>(MonsterType::Length); ++kind) {
        const auto monster = static_cast<MonsterType>(kind);
        const Etc booty = MonsterManager::getMonsterBooty(monster);
        // Kinds without a booty are skipped first, so None is not used as an item to count.
        if (booty != Etc::None &&
            InventoryManager::getEtcItemCount(record, booty) >= MonsterCollectionManager::getCollectionRequireBootyCount(monster)) {
            const auto entry = MonsterCollectionManager::getMonsterCollectionData(record, monster);
            // An entry already unlocked is left alone, so holding plenty of booty does not unlock
            // the same collection again on each pass.
            if (entry != nullptr && !entry->isUnlocked) MonsterCollectionManager::unlockCollection(record, monster, false);
        }
        const Etc stone = SoulStoneManager::getMonsterSoulStoneType(monster);
        if (stone != Etc::None && InventoryManager::getEtcItemCount(record, stone) >= 1) {
            // The call needs somewhere to put its outcome, but a failed attempt changes nothing
            // here: the loop goes on to the next kind, and a later pass tries again if a stone is
            // left.
            bool isSuccess = false;
            SoulStoneManager::tryReinforcement(record, stone, false, isSuccess, nullptr);
        }
    }
}

// Clears at most one dungeon per call, with the record's level standing in for a fight. A record
// that has outgrown several dungeons catches up over several passes.
void clearDungeon(DataManager::CharacterData& record) {
    if (record.characterLevel < GameManager::getGameModeAvailableLevel(GameManager::GameModeType::Dungeon)) return;
    const auto target = DungeonManager::getCurrentClearTargetDungeonData(record);
    // With every dungeon cleared the clear target is the last one, cleared already.
    if (target == nullptr || target->isClear) return;
    const auto row = BalanceManager::getDungeonData(target->worldType, target->dungeonIndex);
    if (row == nullptr) return;
    // The margin is redrawn on each call and comes out as 8 to 18. For monsters of level 100, a
    // record below 108 fails each time, one at 112 passes on some calls, and from 118 on it passes
    // each time.
    if (record.characterLevel < row->normalMonsterLevel + marginDraw(8, 19)) return;
    bool isFirstClear = false;
    DungeonManager::dungeonClearEvent(record, target, true, isFirstClear);
}

// The tower counterpart of clearDungeon, again with at most one floor per call. The level test
// comes first, so a record too low for the mode does not have its tower data refreshed.
void clearChalangeTop(DataManager::CharacterData& record) {
    if (record.characterLevel < GameManager::getGameModeAvailableLevel(GameManager::GameModeType::ChalangeTop)) return;
    // The data is refreshed before the target floor is read from it; the floor then selects both
    // the record's own entry and the balance row.
    ChalangeTopManager::refreshChalangeTopData(record);
    const int floor = ChalangeTopManager::getTargetChalangeTopFloor(record);
    const auto target = ChalangeTopManager::getChalangeTopData(record, floor);
    const auto row = BalanceManager::getChalangeTopData(floor);
    if (target == nullptr || row == nullptr || target->isClear) return;
    // The margin is 12 to 24 here, so monsters of level 100 ask for a level between 112 and 124,
    // depending on the draw.
    if (record.characterLevel < row->normalMonsterLevel + marginDraw(12, 25)) return;
    ChalangeTopManager::chalangeTopClearEvent(record, target, true);
}

// While the record's unit is on the field, its fighting power becomes the floor of the next
// simulated player made for its field.
void recordFieldFightingPower(const DataManager::CharacterData& data) {
    const CharacterObject* unit = CharacterManager::getCharacterObjectByData(data);
    const auto& account = DataManager::currentGameData;
    if (unit == nullptr || account == nullptr || data.createdField == FieldManagerTypes::FieldType::None) return;
    double power = 0.0;
    // The unit's own stats are preferred when it has them; otherwise they are worked out from the
    // record, and the local copy lives just long enough for the calculation.
    if (unit->currentStat != nullptr) {
        power = UnitManager::getCalculatedFightingPower(unit->currentStat, false);
    } else {
        const UnitManager::StatData stats = CharacterManager::getCharacterStat(data);
        power = UnitManager::getCalculatedFightingPower(&stats, false);
    }
    // Taken by reference, so a map created here is stored in the account and not in a local
    // pointer. A later value for the same field replaces the earlier one, even when it is lower.
    auto& powers = account->maxNPCFighitingPowerData;
    if (powers == nullptr) powers = std::make_shared<record::OrderedMap<FieldManagerTypes::FieldType, double>>();
    (*powers)[data.createdField] = power;
}

}  // namespace

// Replaces the shared services for all simulated players. Passing null is allowed: the next
// itemServices call then makes a default object.
void AIManager::setItemServices(std::shared_ptr<AIItemServices> services) {
    (void)servicesReset;
    installedServices() = std::move(services);
}

// Callers do not have to check for null, because a missing object is created here. Don't keep the
// reference for long: setItemServices or the static reset can release the object behind it.
AIItemServices& AIManager::itemServices() {
    (void)servicesReset;
    auto& services = installedServices();
    if (services == nullptr) services = std::make_shared<AIItemServices>();
    return *services;
}

// Makes one attempt per pass. Jobs 0 and 1 qualify from the level required for job 2, job 2 waits
// for the level required for job 3, and a jobIndex of 3 or more is left alone.
void AIManager::tryChangeJob(DataManager::CharacterData& targetCharacterData) {
    const std::int64_t level = targetCharacterData.characterLevel;
    const int job = targetCharacterData.jobIndex;
    if ((level >= CharacterManager::getJobQuestRequireLevel(2) && job < 2) || (level >= CharacterManager::getJobQuestRequireLevel(3) && job <= 2))
        CharacterManager::tryChangeJob(targetCharacterData, true);
}

// Sorts the usable skills into locked and unlocked before changing any of them. A skill unlocked
// in this pass is therefore not levelled up until the next one.
void AIManager::refreshSkill(DataManager::CharacterData& targetCharacterData) {
    std::vector<SkillType> locked;
    std::vector<SkillType> unlocked;
    for (int type = 0; type < static_cast<int>(SkillType::Length); ++type) {
        const auto skillType = static_cast<SkillType>(type);
        const auto skill = SkillManager::getSkillData(targetCharacterData, skillType);
        if (skill == nullptr || !SkillManager::isCanUseSkill(targetCharacterData, skillType, false)) continue;
        (skill->isUnlocked ? unlocked : locked).push_back(skillType);
    }
    // Shuffled so that the order of the enum does not decide which skill is tried first; the same
    // is done for the level-ups below.
    Util::Shuffle(locked);
    for (const SkillType skillType : locked) SkillManager::unlockSkill(targetCharacterData, skillType, false);
    Util::Shuffle(unlocked);
    for (const SkillType skillType : unlocked) SkillManager::levelUpSkill(targetCharacterData, skillType, false);
}

// The order matters: job, collections, tears and equipment are handled before the dungeon and
// tower steps, and the fighting power is recorded last, once the growth steps have run. Both the
// rolling save and a unit's appearance after a field change come through here.
void AIManager::refreshAIData(DataManager::CharacterData& targetCharacterData) {
    tryChangeJob(targetCharacterData);
    growCollectionsAndSoulStones(targetCharacterData);
    for (const Consumable tear : kTears) StatManager::increaseTearOfGoddess(targetCharacterData, tear);
    refreshEquipment(targetCharacterData);
    clearDungeon(targetCharacterData);
    clearChalangeTop(targetCharacterData);
    recordFieldFightingPower(targetCharacterData);
}

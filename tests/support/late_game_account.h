#pragma once

// A late-game account made by playing the game's own operations on a data folder, headless and
// seeded: six characters of levels 60 to 200 past their last job, each inventory at
// kLateGameSlots with every equipment kind (amplified, reinforced, awakened, worn sets) and a stack
// of every consumable and etc kind, the vault full, 100 posts, the quest chain played up to the
// character's level, every dungeon and tower floor cleared, every achievement, medal, soul stone
// and collection entry, and the simulated players' files (made with their equipment on the first
// start). The daily quests have no operation that fills them yet: their records are written as the
// day's list would hold them.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "data/data_manager.h"
#include "data/game_resources_manager.h"
#include "data/level_manager.h"
#include "data/save_records.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/equipment_amplification_manager.h"
#include "items/inventory_manager.h"
#include "items/safe_manager.h"
#include "items/weapon_manager.h"
#include "modes/achievement_manager.h"
#include "modes/chalange_top_manager.h"
#include "modes/dungeon_manager.h"
#include "modes/medal_manager.h"
#include "modes/monster_collection_manager.h"
#include "modes/quest_manager.h"
#include "modes/soul_stone_manager.h"
#include "online/post_box_manager.h"
#include "support/busy_field.h"
#include "ui/framework/ui_window_dialog.h"

namespace test {

// The slots of a late-game inventory: one piece of every weapon, armour and accessory kind (188), a
// stack of every consumable (120) and etc kind (131), and room to spare filled with more pieces.
inline constexpr int kLateGameSlots = 65 + 5 * 80;
inline constexpr int kLateGamePosts = 100;
inline constexpr int kLateGameVault = 60;

namespace late_game {

using Grade = InventoryManagerTypes::Grade;
using Consumable = InventoryManagerTypes::InventoryConsumableItemType;
using Etc = InventoryManagerTypes::InventoryEtcItemType;
using W = WeaponManagerTypes::WeaponTypeData;
using A = ArmorManagerTypes::ArmorTypeData;
using Acc = AccessoryManagerTypes::AccessoryTypeData;
using Record = DataManager::CharacterData;

template <class E>
int count() {
    return static_cast<int>(E::Length);
}

// Answers every open question with its OK, as the player would.
inline void answerDialogs() {
    for (int round = 0; round < 8; ++round) {
        UIWindowDialog* open = nullptr;
        for (const auto& ref : UIWindowDialog::dialogInstances())
            if (UIWindowDialog* dialog = ref.get(); dialog != nullptr && dialog->isOpen == true && !dialog->isSimpleDialog) open = dialog;
        if (open == nullptr) return;
        open->OnClickYes();
    }
}

inline Grade gradeOf(int n) { return static_cast<Grade>(n % count<Grade>()); }

// Grows a piece the way the forge does: reinforcement tries, an amplification, an awakening.
inline void grow(Record& record, const std::shared_ptr<DataManager::EquipmentInventoryData>& piece, int n) {
    for (int t = 0; t < n % 7; ++t) InventoryManager::reinforcementEquipment(record, piece, false, false);
    if (n % 3 != 2) EquipmentAmplificationManager::tryAmplification(record, piece, EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType::None);
    if (n % 4 == 0) InventoryManager::awakenEquipment(record, piece);
}

template <class Piece>
std::shared_ptr<Piece> indexed(std::shared_ptr<Piece> piece) {
    InventoryManager::setItemIndex(*piece, false);
    return piece;
}

// One piece of every weapon, armour and accessory kind, grown, and the job's best set worn.
inline void pieces(Record& record, int& n) {
    for (int c = 0; c < count<W::WeaponClassType>(); ++c)
        for (int t = 0; t < count<W::WeaponType>(); ++t)
            for (int a = 0; a < count<W::WeaponAttributeType>(); ++a) {
                auto piece = indexed(std::make_shared<DataManager::WeaponInventoryData>(
                    static_cast<W::WeaponClassType>(c), static_cast<W::WeaponType>(t), static_cast<W::WeaponAttributeType>(a), gradeOf(++n)));
                if (!WeaponManager::obtainWeapon(record, piece, false)) return;
                grow(record, piece, n);
                if (WeaponManager::getCharacterWeaponType(static_cast<W::WeaponClassType>(c)) == record.characterType && t == 3 && a == 0)
                    WeaponManager::equipWeapon(record, piece);
            }
    for (int s = 0; s < count<A::ArmorSlotType>(); ++s)
        for (int t = 0; t < count<A::ArmorType>(); ++t)
            for (int a = 0; a < count<A::ArmorAttributeType>(); ++a) {
                auto piece = indexed(std::make_shared<DataManager::ArmorInventoryData>(
                    static_cast<A::ArmorSlotType>(s), static_cast<A::ArmorType>(t), static_cast<A::ArmorAttributeType>(a), gradeOf(++n)));
                if (!ArmorManager::obtainArmor(record, piece, false)) return;
                grow(record, piece, n);
                // A set: the four slots of one type and attribute.
                if (t == 2 && a == 1) ArmorManager::equipArmor(record, static_cast<A::ArmorSlotType>(s), piece);
            }
    for (int s = 0; s < count<Acc::AccessorySlotType>(); ++s)
        for (int t = 0; t < count<Acc::AccessoryType>(); ++t)
            for (int a = 0; a < count<Acc::AccessoryAttributeType>(); ++a) {
                auto piece = indexed(std::make_shared<DataManager::AccessoryInventoryData>(
                    static_cast<Acc::AccessorySlotType>(s), static_cast<Acc::AccessoryType>(t), static_cast<Acc::AccessoryAttributeType>(a),
                    gradeOf(++n)));
                if (!AccessoryManager::obtainAccessory(record, piece, false)) return;
                grow(record, piece, n);
                if (t == 1 && a <= 1) AccessoryManager::equipAccessory(record, static_cast<Acc::AccessorySlotType>(s), piece, a);
            }
}

// Stacks of every consumable and etc kind, then pieces of the job's class up to the slot count.
inline void fill(Record& record, int& n) {
    DataManager::RandomData random;
    for (int c = 0; c < count<Consumable>(); ++c)
        InventoryManager::obtainConsumableItem(record, static_cast<Consumable>(c), 1 + c % 50, false, false, random);
    for (int e = 0; e < count<Etc>(); ++e) InventoryManager::obtainEtcItem(record, static_cast<Etc>(e), 10 + e % 90, false, false);
    const W::WeaponClassType own = WeaponManager::getWeaponClassTypeByCharacterType(record.characterType);
    while (InventoryManager::isCanObtainInventoryItem(record, 1)) {
        ++n;
        auto piece = indexed(std::make_shared<DataManager::WeaponInventoryData>(own, static_cast<W::WeaponType>(n % count<W::WeaponType>()),
                                                                                static_cast<W::WeaponAttributeType>(n % count<W::WeaponAttributeType>()),
                                                                                gradeOf(n)));
        if (!WeaponManager::obtainWeapon(record, piece, false)) break;
        grow(record, piece, n);
    }
}

// Plays the quest chain: each quest accepted, its goal reached, reported, until the next one asks
// for a higher level or the chain ends.
inline void quests(Record& record) {
    for (int q = 0; q < 400; ++q) {
        const auto row = QuestManager::getCurrentQuestBalanceData(record);
        if (row == nullptr || !QuestManager::isPlayableQuest(row.get())) return;
        // A collecting quest's items are gathered first.
        const int goal = static_cast<int>(row->questCompleteValue);
        if (row->questType == QuestManager::QuestType::CollectEtcItem) InventoryManager::obtainEtcItem(record, row->targetEtcItemType, goal, false, true);
        if (row->questType == QuestManager::QuestType::CollectConsumableItem) {
            DataManager::RandomData random;
            InventoryManager::obtainConsumableItem(record, row->targetConsumableItemType, goal, false, true, random);
        }
        QuestManager::acceptQuest(record);
        QuestManager::increaseQuestValue(record, 1.0e9, true);
        QuestManager::checkClearQuest(record);
        const auto before = QuestManager::getCurrentQuestData(record);
        const int index = before != nullptr ? before->currentQuestIndex : -1;
        QuestManager::questComplete(record);
        answerDialogs();
        const auto after = QuestManager::getCurrentQuestData(record);
        if (after == nullptr || after->currentQuestIndex == index) return;
    }
}

// The records of a character's modes: dungeons, tower floors, soul stones, collection, daily quests.
inline void modes(Record& record) {
    if (record.dungeonData != nullptr)
        for (const auto& [world, list] : *record.dungeonData)
            for (const auto& dungeon : *list) {
                bool first = false;
                if (dungeon != nullptr) DungeonManager::dungeonClearEvent(record, dungeon, true, first);
            }
    ChalangeTopManager::refreshChalangeTopData(record);
    for (int floor = 1; floor <= ChalangeTopManager::topMaxFloor(); ++floor)
        if (const auto top = ChalangeTopManager::getChalangeTopData(record, floor)) ChalangeTopManager::chalangeTopClearEvent(record, top, true);
    for (int m = 0; m < static_cast<int>(MonsterManagerTypes::MonsterType::Length); ++m) {
        const auto monster = static_cast<MonsterManagerTypes::MonsterType>(m);
        SoulStoneManager::increaseSoulStoneLevel(record, SoulStoneManager::getMonsterSoulStoneType(monster), 1 + m % 10);
        MonsterCollectionManager::increaseCollection(record, monster, MonsterCollectionManager::getCollectionRequireHuntCount(monster), true);
        MonsterCollectionManager::unlockCollection(record, monster, true);
    }
    record.dailyQuestDataList = std::make_shared<std::vector<std::shared_ptr<DataManager::DailyQuestData>>>();
    for (int d = 0; d < count<DailyQuestManagerTypes::DailyQuestType>(); ++d) {
        auto daily = std::make_shared<DataManager::DailyQuestData>();
        daily->questType = static_cast<DailyQuestManagerTypes::DailyQuestType>(d);
        daily->value = 10.0 * d;
        daily->isClear = d % 2 == 0;
        record.dailyQuestDataList->push_back(daily);
    }
}

// One character at its level, past its last job, with its inventory, quests and modes.
inline void character(Record& record, std::int64_t level, int& n) {
    using Resource = GameResourcesManagerTypes::GameResourceType;
    while (record.characterLevel < level) {
        LevelManager::increaseExp(record, LevelManager::getExpForLevelUp(record.characterLevel), false, false, false);
        while (record.jobIndex < CharacterManager::jobMaxIndex && record.characterLevel >= CharacterManager::getJobQuestRequireLevel(record.jobIndex + 1))
            CharacterManager::tryChangeJob(record, true);
    }
    GameResourcesManager::increaseResource(record, Resource::Gold, 1.0e12, false);
    GameResourcesManager::increaseResource(record, Resource::Diamond, 1.0e7, false);
    const int steps = (kLateGameSlots - record.inventorySlotCount) / InventoryManager::inventoryExtensionCount;
    for (int s = 0; s < steps; ++s) InventoryManager::extensionInventory(record, 1);
    quests(record);
    // The forge's materials for growing every piece.
    for (const Etc e : {Etc::WeaponReinforcementScroll, Etc::ArmorReinforcementScroll, Etc::AccessoryReinforcementScroll,
                        Etc::EquipmentAmplificationStone, Etc::AwakenScroll})
        InventoryManager::obtainEtcItem(record, e, 100000, false, true);
    pieces(record, n);
    modes(record);
    fill(record, n);
}

}  // namespace late_game

// What a late-game account holds, counted from its records.
struct LateGameSummary {
    int characters = 0;
    std::int64_t lowestLevel = 0, highestLevel = 0;
    int fewestItems = 0, posts = 0, vault = 0, vaultSlots = 0, medals = 0, achievementGrades = 0;
    int dungeonsCleared = 0, dungeons = 0, floorsCleared = 0, soulStones = 0, collections = 0, dailyQuests = 0, quests = 0;
};

inline LateGameSummary summarize(const DataManager::GameData& account) {
    LateGameSummary s;
    bool first = true;
    for (const auto& [slot, c] : *account.characterDataList) {
        ++s.characters;
        const int items = InventoryManager::getTotalInventoryCount(*c);
        s.lowestLevel = first ? c->characterLevel : std::min(s.lowestLevel, c->characterLevel);
        s.highestLevel = std::max(s.highestLevel, c->characterLevel);
        s.fewestItems = first ? items : std::min(s.fewestItems, items);
        first = false;
        if (c->dungeonData != nullptr)
            for (const auto& [world, list] : *c->dungeonData)
                for (const auto& d : *list) {
                    ++s.dungeons;
                    if (d != nullptr && d->isClear) ++s.dungeonsCleared;
                }
        if (c->chalangeTopData != nullptr)
            for (const auto& [floor, top] : *c->chalangeTopData)
                if (top != nullptr && top->isClear) ++s.floorsCleared;
        if (c->soulStoneData != nullptr) s.soulStones += static_cast<int>(c->soulStoneData->size());
        if (c->monsterCollectionData != nullptr) s.collections += static_cast<int>(c->monsterCollectionData->size());
        if (c->dailyQuestDataList != nullptr) s.dailyQuests += static_cast<int>(c->dailyQuestDataList->size());
        if (c->questData != nullptr) s.quests += c->questData->currentQuestIndex;
    }
    s.posts = static_cast<int>(account.totalPostBoxDataList->size());
    s.vault = account.safeData != nullptr ? static_cast<int>(account.safeData->size()) : 0;
    s.vaultSlots = account.safeCount;
    s.medals = account.totalMedalList != nullptr ? static_cast<int>(account.totalMedalList->size()) : 0;
    if (account.achievementData != nullptr)
        for (const auto& [type, a] : *account.achievementData)
            if (a != nullptr) s.achievementGrades += a->grade;
    return s;
}

// Makes the late-game account in the data folder (which should be empty) and waits for its save.
// True when every character reached its slot count and the save is written.
inline bool makeLateGameAccount(const std::string& folder) {
    using namespace late_game;
    PlayedField game(BusyField::World_1, folder);
    game.frames(2);
    if (!game.untilPlayersLoaded()) return false;
    auto& account = *DataManager::currentGameData;
    const CharacterManager::CharacterType jobs[] = {CharacterManager::CharacterType::Warrior, CharacterManager::CharacterType::Archer,
                                                    CharacterManager::CharacterType::Wizard};
    for (int c = static_cast<int>(account.characterDataList->size()); c < CharacterManager::maxCharacterSlotCount; ++c)
        CharacterManager::createCharacter(jobs[c % 3], "Veteran" + std::to_string(c));
    int n = 0;
    int c = 0;
    bool full = true;
    for (const auto& [slot, record] : *account.characterDataList) {
        account.currentPlayingCharacterIndex = slot;
        character(*record, 60 + 28 * c, n);
        full = full && InventoryManager::getTotalInventoryCount(*record) == kLateGameSlots;
        ++c;
    }
    // Account-wide: medals, achievements, the mailbox, the vault (filled by the highest character:
    // the vault takes items from level 80 and the third job on).
    for (const auto& [slot, record] : *account.characterDataList) account.currentPlayingCharacterIndex = slot;
    for (int m = 0; m < count<MedalManagerTypes::MedalType>(); ++m) MedalManager::obtainMedal(static_cast<MedalManagerTypes::MedalType>(m));
    for (int a = 0; a < count<AchievementManagerTypes::AchievementType>(); ++a) {
        const auto type = static_cast<AchievementManagerTypes::AchievementType>(a);
        AchievementManager::setAchievementValue(type, 1.0e9);
        for (int g = 0; g < 10; ++g) AchievementManager::completeAchievement(type);
    }
    for (int p = 0; p < kLateGamePosts; ++p)
        PostBoxManager::addPost("POST_TITLE_" + std::to_string(p % 5), "POST_DESCRIPTION_" + std::to_string(p % 4),
                                ItemManagerTypes::ItemData(static_cast<GameResourcesManagerTypes::GameResourceType>(p % 3), 10.0 * (p + 1)), false);
    const auto first = CharacterManager::currentCharacterRecord();
    if (first == nullptr) return false;
    for (int s = static_cast<int>(account.safeCount); s < kLateGameVault; s += SafeManager::minSafeCount) {
        SafeManager::extensionSafe(SafeManager::minSafeCount, "NOT_ENOUGH_PLACE_FOR_SAFE");
        answerDialogs();
    }
    for (int v = 0; v < kLateGameVault && static_cast<int>(account.safeData->size()) < account.safeCount; ++v) {
        std::shared_ptr<DataManager::InventoryData> item;
        auto firstFree = [&item](const auto& list) {
            for (const auto& stack : list)
                if (stack != nullptr && SafeManager::isCanPushToSafe(*stack) && SafeManager::getSafeData(*stack) == nullptr) {
                    item = stack;
                    return;
                }
        };
        if (v % 2 == 0)
            firstFree(*first->etcInventoryData);
        else
            firstFree(*first->consumableInventoryData);
        if (item == nullptr) break;
        SafeManager::pushToSafe(item, 1);
        answerDialogs();
    }
    // The stacks the vault took a unit of are topped up again, so every inventory stays full.
    fill(*first, n);
    DataManager::saveData(true);
    game.frames(2);
    return DataManager::waitForSaves() && full;
}

}  // namespace test

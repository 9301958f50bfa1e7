/*
 * Tests how AIManager makes simulated players and registers, equips, renames, saves and reloads
 * them. Most tests call createAIPlayerData through a small wrapper, then compare the returned
 * record with AIManager's static tables, the account's name list and the files on disk. Equipment
 * is checked by replacing the item string readers with a fake that records what it is asked to
 * read, or by leaving the real readers in place. This state is static and outlives a test, so the
 * fixture clears it before each test and removes its hooks afterwards. Files are written by
 * another thread, so a test waits for the saves before it looks at one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/debug_manager.h"
#include "core/i18n_manager.h"
#include "core/multi_tasking_manager.h"
#include "core/record/enum_names.h"
#include "core/util/util_serialize.h"
#include "data/save_records.h"
#include "data/save_store.h"
#include "engine/io/files.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/inventory_manager.h"
#include "items/weapon_manager.h"
#include "skills/skill_manager.h"
#include "support/ingame_scene_fixture.h"
#include "ui/windows/ui_window_loading_ingame_scene.h"

namespace {

using Field = FieldManagerTypes::FieldType;
using Job = CharacterManagerTypes::CharacterType;
using Skin = CharacterSkinManagerTypes::CharacterSkinType;
using Grade = InventoryManagerTypes::Grade;
using Amplification = EquipmentAmplificationManagerTypes::EquipmentAmplicationGradeType;
using WeaponKind = WeaponManagerTypes::WeaponTypeData;
using ArmorKind = ArmorManagerTypes::ArmorTypeData;
using AccessoryKind = AccessoryManagerTypes::AccessoryTypeData;
using Record = AIManager::CharacterDataRef;

// An empty field between two colons is kept, but an empty one at the end is lost: "a::b" gives
// three parts, "a:b:" gives two, and an empty text gives none. The field count checked in read()
// depends on this.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ':');) parts.push_back(part);
    return parts;
}

// Throws for an unknown name instead of falling back to a default, so a misspelt field in an item
// string cannot pass as a valid piece. E has to be written at the call because it cannot be
// deduced from the argument.
template <class E>
E member(const std::string& name) {
    const auto value = record::enumFromName<E>(name);
    if (!value) throw std::runtime_error("no member " + name);
    return *value;
}

// Reads the item strings into pieces as the item services are to (the class, kind, attribute,
// level, reinforcement, grade and amplification of the seven fields) and keeps every string read.
// With throwOnWeapon the weapon's string does not parse.
class ItemStringFake {
public:
    std::vector<std::string> strings;
    bool throwOnWeapon = false;
    bool noAccessories = false;

    void install() {
        // The readers are given in the order weapon, armour, accessory. Each captures this, so
        // they have to be taken out again before the fake is destroyed, which TearDown does.
        AIManager::setItemStringReaders({
            [this](Job job, const std::string& text) -> std::shared_ptr<DataManager::WeaponInventoryData> {
                // Throws before read(), so a weapon string that fails is not kept in strings.
                if (throwOnWeapon) throw std::runtime_error("the item string does not parse");
                const auto f = read(text);
                EXPECT_EQ(f[0], "MyWeapon");
                // The weapon class comes from the job, not from the string, whose first field is
                // the fixed word MyWeapon. Grade::None here is a placeholder that finish()
                // overwrites with the sixth field.
                auto piece = std::make_shared<DataManager::WeaponInventoryData>(WeaponManager::getWeaponClassTypeByCharacterType(job),
                                                                                member<WeaponKind::WeaponType>(f[1]),
                                                                                member<WeaponKind::WeaponAttributeType>(f[2]), Grade::None);
                return finish(piece, f);
            },
            [this](const std::string& text) -> std::shared_ptr<DataManager::ArmorInventoryData> {
                const auto f = read(text);
                auto piece = std::make_shared<DataManager::ArmorInventoryData>(member<ArmorKind::ArmorSlotType>(f[0]),
                                                                               member<ArmorKind::ArmorType>(f[1]),
                                                                               member<ArmorKind::ArmorAttributeType>(f[2]), Grade::None);
                return finish(piece, f);
            },
            [this](const std::string& text) -> std::shared_ptr<DataManager::AccessoryInventoryData> {
                // The string is read before the null return, so a pass still counts ten strings
                // when no accessory is made.
                const auto f = read(text);
                if (noAccessories) return nullptr;
                auto piece = std::make_shared<DataManager::AccessoryInventoryData>(
                    member<AccessoryKind::AccessorySlotType>(f[0]), member<AccessoryKind::AccessoryType>(f[1]),
                    member<AccessoryKind::AccessoryAttributeType>(f[2]), Grade::None);
                return finish(piece, f);
            },
        });
    }

    // The strings of the last pass (the last ten read).
    std::vector<std::vector<std::string>> lastPass() const {
        std::vector<std::vector<std::string>> pass;
        // The size is tested before subtracting because it is unsigned and would wrap round below
        // ten. With 30 strings the loop starts at 20; with 7 it starts at 0 and returns all of
        // them.
        for (std::size_t i = strings.size() >= 10 ? strings.size() - 10 : 0; i < strings.size(); ++i) pass.push_back(split(strings[i]));
        return pass;
    }

private:
    std::vector<std::string> read(const std::string& text) {
        strings.push_back(text);
        const auto f = split(text);
        // EXPECT records the failure but carries on, and ASSERT cannot be used in a function that
        // returns a value. The throw below is what keeps the callers from indexing f[6] in a
        // shorter list.
        EXPECT_EQ(f.size(), 7u) << text;
        if (f.size() != 7) throw std::runtime_error("not seven fields: " + text);
        return f;
    }
    template <class Piece>
    static std::shared_ptr<Piece> finish(std::shared_ptr<Piece> piece, const std::vector<std::string>& f) {
        // Fields 3 to 6 are level, reinforcement, grade and amplification, the same four for all
        // kinds of piece, which is why one template serves the three readers.
        piece->level = std::stoi(f[3]);
        piece->reinforcementLevel = std::stoi(f[4]);
        piece->currentGrade = member<Grade>(f[5]);
        piece->currentAmplificationGradeType = member<Amplification>(f[6]);
        // The tests match a piece to the record's equipped slots by itemIndex, so it is set before
        // the piece is handed back.
        InventoryManager::setItemIndex(*piece, false);
        return piece;
    }
};

// The in-game scene with its simulated players' start-up done, no fixed players and no players yet.
class AICreateTest : public test::IngameSceneTest {
protected:
    // The frame has to run before the assertions, which need the start-up to be over. The fixed
    // list is emptied because a fixed player's field counts as lacking until that very player
    // covers it. The seed is set last, so draws made during start-up do not shift the ones a test
    // sees. A failed ASSERT here makes gtest skip the test body.
    void SetUp() override {
        IngameSceneTest::SetUp();
        frames(1);
        ai = AIManager::instance();
        ASSERT_NE(ai, nullptr);
        ASSERT_TRUE(AIManager::isLoadedAllUserNPCData);
        AIManager::totalFixedAIDataList.clear();
        MultiTaskingManager::totalTaskList().clear();
        engine::Random::setSeed(7);
    }
    // The readers point into this fixture and the fault hook can refer to a test's local variable,
    // so both are removed here too, which also covers a test that left early on a failed ASSERT.
    void TearDown() override {
        AIManager::setItemStringReaders({});
        SaveStore::setFaultHook(nullptr);
        IngameSceneTest::TearDown();
    }

    static DataManager::GameData& account() { return *DataManager::currentGameData; }
    // Returns the account's live list, not a copy, so each comparison sees the names as they are
    // at that moment.
    static const std::vector<std::string>& listed() { return *account().totalUserNPCList; }
    // Job::None and Skin::None mean "not given", and that matters: for a name already known it
    // selects the rename, and for the first two fields a missing skin changes the starting field.
    static Record make(Field field, const std::string& name, Job job = Job::None, Skin skin = Skin::None) {
        return AIManager::createAIPlayerData(field, true, name, job, skin);
    }
    // Every field's target is out of reach, so new players are dressed pass after pass.
    static void strongestTargets() {
        // Bound by reference so that a map created here lands in the account itself; with a copy
        // of the pointer the new map would be lost.
        auto& floors = account().maxNPCFighitingPowerData;
        if (floors == nullptr) floors = std::make_shared<record::OrderedMap<Field, double>>();
        for (int f = 0; f < static_cast<int>(Field::Length); ++f) (*floors)[static_cast<Field>(f)] = 1e300;
    }
    // The files are written off the frame: one is looked at once the writer is done.
    static bool hasFile(const std::string& name) {
        // Without the wait the answer would depend on how far the writer thread had come.
        DataManager::waitForSaves();
        return engine::Files::exists(AIManager::getGameDataPath(name));
    }
    static std::string fileText(const std::string& name) {
        // A file that cannot be read gives an empty text instead of an error.
        DataManager::waitForSaves();
        return engine::Files::readAll(AIManager::getGameDataPath(name)).value_or("");
    }
    // Every field but those given is covered by a bare record that has no file.
    static void coverAllBut(const std::set<Field>& lacking) {
        // The records go straight into totalAIPlayerData and not into the account's name list, so
        // listed() shows just the players a test really makes. The name carries the field's
        // number: field 3 is covered by Cover3, and some tests use these names.
        for (int f = 0; f < static_cast<int>(Field::Length); ++f) {
            const auto field = static_cast<Field>(f);
            if (lacking.count(field) != 0) continue;
            auto record = std::make_shared<DataManager::CharacterData>(Job::Warrior, "Cover" + std::to_string(f));
            record->createdField = field;
            AIManager::totalAIPlayerData[record->characterName] = record;
        }
    }
    static void runTasks() {
        auto& tasks = MultiTaskingManager::totalTaskList();
        while (!tasks.empty()) {
            // The task is moved out and popped before it runs, so it may add to the list without
            // disturbing the loop. Tasks added this way are run as well.
            auto task = std::move(tasks.front());
            tasks.pop_front();
            task();
        }
    }
    // A missing list, a missing entry and a null entry all count as locked.
    static bool isUnlocked(const DataManager::CharacterData& record, SkillManager::SkillType skill) {
        if (record.skillDataList == nullptr) return false;
        const auto found = record.skillDataList->find(skill);
        return found != record.skillDataList->end() && found->second != nullptr && found->second->isUnlocked;
    }
    // Asks for exactly one entry, so a record listed twice in a field fails just as an absent one
    // does.
    static bool isStaying(const Record& record, Field field) {
        const auto& staying = AIManager::fieldStayingData[field];
        return std::count(staying.begin(), staying.end(), record) == 1;
    }
    // A new record ready to be dressed.
    static std::shared_ptr<DataManager::CharacterData> bare(Job job = Job::Warrior) {
        // The record is not registered with AIManager, so createAIEquipment can be tried on it
        // alone.
        auto record = std::make_shared<DataManager::CharacterData>(job, "Dummy");
        DataManager::refreshCharacterData(*record);
        // The largest signed 32-bit number, so the size of the inventory does not limit the
        // pieces.
        record->inventorySlotCount = 2147483647;
        return record;
    }
    // Draws that give the listed values first, then the engine's.
    static std::function<int(int, int)> scripted(std::vector<int> first) {
        // std::function copies its lambda, so the queue is held by a shared pointer: all copies
        // use up the same values, and none starts again from the first.
        auto queue = std::make_shared<std::vector<int>>(std::move(first));
        return [queue](int min, int max) {
            if (queue->empty()) return engine::Random::range(min, max);
            const int value = queue->front();
            queue->erase(queue->begin());
            // The upper bound is exclusive, as in the message's bracket. A value out of range
            // marks the test as failed but is still returned, so the run goes on.
            EXPECT_TRUE(value >= min && value < max) << value << " outside [" << min << ", " << max << ")";
            return value;
        };
    }

    AIManager* ai = nullptr;
    ItemStringFake items;
};

TEST_F(AICreateTest, TheFieldsMonsterLevelGivesTheJobTierItsSkillsAndTheMonstersMet) {
    struct Case {
        Field field;
        std::int64_t lowest, highest;
        int tier;
    };
    // The level lies within a band of three around the field's monsters: field 31 gives 30 to 32
    // and tier 2, field 81 gives 80 to 82 and tier 3.
    for (const Case& c : {Case{Field::Field1_2, 1, 3, 1}, Case{static_cast<Field>(31), 30, 32, 2}, Case{static_cast<Field>(81), 80, 82, 3}}) {
        SCOPED_TRACE(record::enumName(c.field));
        const Record record = make(c.field, "Tier" + std::to_string(c.tier), Job::Wizard, Skin::Normal);
        ASSERT_NE(record, nullptr);
        EXPECT_GE(record->characterLevel, c.lowest);
        EXPECT_LE(record->characterLevel, c.highest);
        EXPECT_EQ(record->jobIndex, c.tier);
        // The unlocks are paid from the level's gold: below level 4 it does not buy every skill of tier 1.
        for (int tier = 1; tier <= 3; ++tier)
            for (const auto skill : SkillManager::getCharacterTotalSkillType(Job::Wizard, tier, true))
                if (tier > c.tier || c.tier > 1) {
                    // For the tier 2 player the skills of tiers 1 and 2 must be unlocked and those
                    // of tier 3 locked. For the tier 1 player just tiers 2 and 3 are looked at,
                    // and both must be locked.
                    EXPECT_EQ(isUnlocked(*record, skill), tier <= c.tier) << record::enumName(skill);
                }
        // Holds for tier 1 as well: however little gold the level gives, at least one skill must
        // be usable.
        EXPECT_FALSE(SkillManager::getCanUseSkillList(*record, true).empty());
        EXPECT_EQ(record->skillPoint, record->characterLevel * 50);
        const bool meets = c.tier > 1;
        EXPECT_EQ(!record->monsterCollectionData->empty(), meets);
        EXPECT_EQ(!record->petDataList->empty(), meets);
        EXPECT_EQ(!record->soulStoneData->empty(), meets);
        for (const auto& [monster, entry] : *record->monsterCollectionData) {
            // The monster's enum number is compared with a quarter of the level: at level 32 the
            // numbers must be below 8, at level 80 below 20.
            EXPECT_LT(static_cast<std::int64_t>(monster), record->characterLevel / 4);
            EXPECT_TRUE(entry->isUnlocked);
        }
        if (meets) {
            EXPECT_NE(record->equippedPetType, MonsterManagerTypes::MonsterType::None);
        }
        EXPECT_EQ(record->currentAutoLevel(), 16);
        EXPECT_EQ(record->createdField, c.field);
        EXPECT_FALSE(record->isMine);
        EXPECT_TRUE(hasFile(record->characterName));
    }
}

// createdField keeps the field that was asked for even when the player starts elsewhere, so a
// player made for World_1 may stand on Field1_2 and still belong to World_1.
TEST_F(AICreateTest, PlayersOfTheFirstTwoFieldsStartOnField1_2Or1_3UnlessTheirSkinIsGiven) {
    struct Case {
        Field field;
        Skin skin;
    };
    int n = 0;
    for (const Case& c : {Case{Field::World_1, Skin::None}, Case{Field::Field1_1, Skin::None}, Case{Field::World_1, Skin::Normal},
                          Case{Field::Field1_1, Skin::Zeus}}) {
        // The starting field may be either of two, so each case is repeated. The counter n keeps
        // the names distinct, since a name used twice would rename the first record instead of
        // making a new one.
        for (int repeat = 0; repeat < 4; ++repeat) {
            const Record record = make(c.field, "Start" + std::to_string(++n), Job::None, c.skin);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->createdField, c.field);
            if (c.skin == Skin::None) {
                EXPECT_TRUE(record->currentFieldType == Field::Field1_2 || record->currentFieldType == Field::Field1_3)
                    << record::enumName(record->currentFieldType);
            } else {
                EXPECT_EQ(record->currentFieldType, c.field);
                EXPECT_EQ(record->currentEquippedSkin(), c.skin);
            }
            EXPECT_TRUE(isStaying(record, record->currentFieldType));
        }
    }
}

TEST_F(AICreateTest, TheFirstDrawsMakeEveryItemLegendOrFixTheArmourTypeOrAttribute) {
    struct Case {
        const char* name;
        // The draws are in hundredths of a percent: 200 is 2.00 and still counts as L, 1499 is
        // 14.99 and falls below 15, 2999 is 29.99 and falls below 30. A 9999 misses its range. The
        // third value is an index, where 2 picks the type King and 1 the attribute Cure.
        std::vector<int> draws;  // L, R, then the fixed armour type or attribute
        std::function<void(const std::vector<std::string>& fields, bool isArmour)> check;
    };
    for (const Case& c : {
             Case{"L at 2 or below: every item Legend", {200, 9999},
                  [](const std::vector<std::string>& f, bool) { EXPECT_EQ(f[1], "Legend"); }},
             Case{"R below 15: one armour type", {9999, 1499, 2},
                  [](const std::vector<std::string>& f, bool isArmour) {
                      if (isArmour) {
                          EXPECT_EQ(f[1], "King");
                      }
                  }},
             Case{"R from 15 to 30: one armour attribute", {9999, 2999, 1},
                  [](const std::vector<std::string>& f, bool isArmour) {
                      if (isArmour) {
                          EXPECT_EQ(f[2], "Cure");
                      }
                  }},
         }) {
        SCOPED_TRACE(c.name);
        // The fake is shared by the three cases, so strings left from one would be checked against
        // the rule of the next.
        items.strings.clear();
        items.install();
        const auto record = bare();
        AIManager::createAIEquipment(*record, 1e300, scripted(c.draws));
        // Twenty strings are two passes. The scripted values are drawn once at the start, so this
        // shows that their effect lasts beyond the first pass.
        ASSERT_GE(items.strings.size(), 20u);
        for (const auto& text : items.strings) {
            const auto f = split(text);
            // The first field names the slot, which is how armour is told from the weapon and the
            // accessories.
            const bool isArmour = f[0] == "Helmet" || f[0] == "Armor" || f[0] == "Cape" || f[0] == "Boots";
            c.check(f, isArmour);
        }
    }
}

TEST_F(AICreateTest, EachPlaceHoldsOnePieceAndALaterPieceReplacesTheEarlier) {
    items.install();
    const auto record = bare(Job::Archer);
    AIManager::createAIEquipment(*record, 1e300);
    ASSERT_GT(items.strings.size(), 10u);
    // A pass reads one weapon, four armour and five accessory strings. More than ten strings
    // together with inventories of 1, 4 and 5 pieces show that later passes replace pieces and do
    // not add to them.
    EXPECT_EQ(items.strings.size() % 10, 0u);
    ASSERT_EQ(record->weaponInventoryData->size(), 1u);
    ASSERT_EQ(record->armorInventoryData->size(), 4u);
    ASSERT_EQ(record->accessoryInventoryData->size(), 5u);
    // What the inventories hold is the last pass's pieces, each worn in its place.
    const auto last = items.lastPass();
    EXPECT_EQ(last[0][0], "MyWeapon");
    EXPECT_EQ(record->equippedWeaponDataIndex, record->weaponInventoryData->front()->itemIndex);
    EXPECT_EQ(record->weaponInventoryData->front()->currentWeaponType->currentWeaponClassType, WeaponKind::WeaponClassType::Bow);
    // Listed in the order in which the armour inventory is filled, so index i means the same place
    // in both.
    const std::vector<std::int64_t> armourSlots{record->equippedHelmetDataIndex, record->equippedArmorDataIndex, record->equippedCapeDataIndex,
                                                record->equippedBootsDataIndex};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& piece = (*record->armorInventoryData)[i];
        EXPECT_EQ(armourSlots[i], piece->itemIndex);
        // The weapon's string is first in the pass, so armour piece i belongs to string 1 + i.
        EXPECT_EQ(std::string(record::enumName(piece->currentArmorType->currentSlotType)), last[1 + i][0]);
        EXPECT_TRUE(piece->isEquipped);
    }
    // Which of the two rings or earrings goes into which slot is left open, so the indexes are
    // compared as a set. Two slots holding the same piece would shrink the set below the five
    // expected at the end.
    std::set<std::int64_t> accessorySlots{record->equippedRingData1Index, record->equippedRingData2Index, record->equippedEarringData1Index,
                                          record->equippedEarringData2Index, record->equippedNecklaceDataIndex};
    for (const auto& piece : *record->accessoryInventoryData) EXPECT_EQ(accessorySlots.count(piece->itemIndex), 1u);
    EXPECT_EQ(accessorySlots.size(), 5u);
}

TEST_F(AICreateTest, AnUnreachableTargetEndsWithTheHighestProperties) {
    items.install();
    const auto record = bare();
    AIManager::createAIEquipment(*record, 1e300);
    // Staying under the pass limit shows that the making stopped because nothing was left to
    // raise, not because it ran out of passes.
    ASSERT_LT(items.strings.size(), 10u * AIManager::kMaxEquipmentPasses);
    const std::string top = ":" + std::to_string(InventoryManager::getEquipmentMaxLevel()) + ":" +
                            std::to_string(InventoryManager::getReinforcementMaxLevel()) + ":SR:Legendary";
    for (const auto& text : items.lastPass()) {
        const auto end = text[3] + ":" + text[4] + ":" + text[5] + ":" + text[6];
        EXPECT_EQ(":" + end, top);
    }
    // The pass before the last could still raise something.
    const auto before = split(items.strings[items.strings.size() - 11]);
    EXPECT_NE(":" + before[3] + ":" + before[4] + ":" + before[5] + ":" + before[6], top);
    for (const auto& piece : *record->armorInventoryData) {
        EXPECT_EQ(piece->currentGrade, Grade::SR);
        EXPECT_EQ(piece->currentAmplificationGradeType, Amplification::Legendary);
    }
}

// The fake is not installed here, so the strings go through the real item services.
TEST_F(AICreateTest, TheItemServicesReadersMakeAndWearThePiecesOfTheStrings) {
    const auto record = bare(Job::Wizard);
    AIManager::createAIEquipment(*record, 1e300);
    ASSERT_EQ(record->weaponInventoryData->size(), 1u);
    ASSERT_EQ(record->armorInventoryData->size(), 4u);
    ASSERT_EQ(record->accessoryInventoryData->size(), 5u);
    const auto& weapon = record->weaponInventoryData->front();
    EXPECT_EQ(weapon->currentWeaponType->currentWeaponClassType, WeaponKind::WeaponClassType::Ord);
    EXPECT_EQ(record->equippedWeaponDataIndex, weapon->itemIndex);
    // The three kinds of piece share this base type, which lets one loop check the properties they
    // have in common.
    std::vector<std::shared_ptr<DataManager::EquipmentInventoryData>> pieces{weapon};
    pieces.insert(pieces.end(), record->armorInventoryData->begin(), record->armorInventoryData->end());
    pieces.insert(pieces.end(), record->accessoryInventoryData->begin(), record->accessoryInventoryData->end());
    std::set<std::int64_t> indexes;
    // Out of reach, the last pass made every piece with the highest properties.
    for (const auto& piece : pieces) {
        EXPECT_TRUE(piece->isEquipped);
        EXPECT_EQ(piece->level, InventoryManager::getEquipmentMaxLevel());
        EXPECT_EQ(piece->reinforcementLevel, InventoryManager::getReinforcementMaxLevel());
        EXPECT_EQ(piece->currentGrade, Grade::SR);
        EXPECT_EQ(piece->currentAmplificationGradeType, Amplification::Legendary);
        EXPECT_EQ(piece->totalAmplificationStatList->size(), 4u);
        indexes.insert(piece->itemIndex);
    }
    EXPECT_EQ(indexes.size(), 10u);
    const std::set<std::int64_t> worn{record->equippedHelmetDataIndex,   record->equippedArmorDataIndex,     record->equippedCapeDataIndex,
                                      record->equippedBootsDataIndex,    record->equippedNecklaceDataIndex,  record->equippedEarringData1Index,
                                      record->equippedEarringData2Index, record->equippedRingData1Index,     record->equippedRingData2Index,
                                      record->equippedWeaponDataIndex};
    // Equal sets of ten show both directions at once: each slot points to a piece in the
    // inventories, and no piece is left unworn.
    EXPECT_EQ(worn, indexes);
}

// A null piece affects its own place alone: the weapon and armour are still made, and the empty
// necklace slot keeps the index -1.
TEST_F(AICreateTest, APlaceWhoseItemStringGivesNoPieceStaysEmpty) {
    items.noAccessories = true;
    items.install();
    const auto record = bare();
    AIManager::createAIEquipment(*record, 1e300);
    EXPECT_EQ(record->weaponInventoryData->size(), 1u);
    EXPECT_EQ(record->armorInventoryData->size(), 4u);
    EXPECT_TRUE(record->accessoryInventoryData->empty());
    EXPECT_EQ(record->equippedNecklaceDataIndex, -1);
}

// A known name without a fixed player's job and skin renames the record to the first free name of
// "1"s: another player's, an own character's and a listed name are passed over.
TEST_F(AICreateTest, ARenameTakesNoNameInUseAndTheFriendFollows) {
    const Record aren = make(Field::Field1_5, "Aren");
    const Record other = make(Field::Field1_6, "Aren1");
    ASSERT_NE(aren, nullptr);
    ASSERT_NE(other, nullptr);
    // Taken before the rename, to show afterwards that the file of the player whose name was
    // passed over has not been overwritten.
    const std::string otherFile = fileText("Aren1");
    auto own = std::make_shared<DataManager::CharacterData>(Job::Warrior, "Aren11");
    (*account().characterDataList)[0] = own;
    DataManager::refreshCharacterData(*own);
    account().friendList->push_back(std::make_shared<DataManager::FriendData>(DataManager::FriendData{std::string("Aren")}));

    // The search goes Aren1 (the other player), Aren11 (the own character), Aren111 (free). The
    // same record comes back under the new name, so pointers held elsewhere stay valid.
    const Record renamed = make(Field::Field1_7, "Aren");
    ASSERT_EQ(renamed, aren);
    EXPECT_EQ(aren->characterName, "Aren111");
    EXPECT_EQ(aren->createdField, Field::Field1_7);
    EXPECT_EQ(AIManager::getAIPlayerData("Aren"), nullptr);
    EXPECT_EQ(AIManager::getAIPlayerData("Aren1"), other);
    EXPECT_EQ(AIManager::getAIPlayerData("Aren111"), aren);
    // The old name leaves the list and the new one is added at the end, so the order changes from
    // Aren, Aren1 to Aren1, Aren111.
    EXPECT_EQ(listed(), (std::vector<std::string>{"Aren1", "Aren111"}));
    EXPECT_EQ(fileText("Aren1"), otherFile);
    EXPECT_TRUE(hasFile("Aren111"));
    EXPECT_EQ(account().friendList->front()->userName, std::optional<std::string>("Aren111"));
    EXPECT_EQ(AIManager::totalAIPlayerData.size(), 2u);
}

TEST_F(AICreateTest, AFixedPlayerOverAnExistingNameConvertsItInPlace) {
    items.install();
    strongestTargets();
    const Record velka = make(Field::Field1_4, "Velka", Job::Archer, Skin::Normal);
    ASSERT_NE(velka, nullptr);
    ASSERT_FALSE(velka->weaponInventoryData->empty());
    // The name, field, job and skin have to match the later call: with a fixed player's job and
    // skin a known name is converted, without them it would be renamed.
    AIManager::totalFixedAIDataList[Field::Field1_11] = {"Velka", Field::Field1_11, Job::Warrior, Skin::Sparta};
    const auto lacking = AIManager::getLackingFieldList();
    ASSERT_NE(std::find(lacking.begin(), lacking.end(), Field::Field1_11), lacking.end());
    // Copied now, because the conversion changes currentFieldType on this same record.
    const Field before = velka->currentFieldType;

    const Record converted = make(Field::Field1_11, "Velka", Job::Warrior, Skin::Sparta);
    ASSERT_EQ(converted, velka);
    EXPECT_EQ(velka->characterType, Job::Warrior);
    EXPECT_EQ(velka->currentEquippedSkin(), Skin::Sparta);
    EXPECT_EQ(velka->createdField, Field::Field1_11);
    EXPECT_EQ(velka->currentFieldType, Field::Field1_11);
    // The archer already carried a weapon, so a sword here shows that the conversion equips the
    // record again for its new job.
    EXPECT_EQ(WeaponManager::getWeaponData(*velka, velka->equippedWeaponDataIndex)->currentWeaponType->currentWeaponClassType,
              WeaponKind::WeaponClassType::Sword);
    EXPECT_TRUE(isStaying(velka, Field::Field1_11));
    EXPECT_FALSE(isStaying(velka, before));
    EXPECT_EQ(listed(), std::vector<std::string>{"Velka"});
    EXPECT_EQ(AIManager::totalAIPlayerData.size(), 1u);
    EXPECT_TRUE(AIManager::isCoveringCreatedField(*velka));
    const auto now = AIManager::getLackingFieldList();
    EXPECT_EQ(std::find(now.begin(), now.end(), Field::Field1_11), now.end());
}

TEST_F(AICreateTest, AListedNameWithoutARecordIsMadeAnewAndListedOnce) {
    *account().totalUserNPCList = {"Cora"};
    // The name is in the account's list but has no record, so this takes the path of a new player
    // and must not append the name a second time.
    const Record cora = make(Field::Field2_1, "Cora", Job::Wizard, Skin::Zeus);
    ASSERT_NE(cora, nullptr);
    EXPECT_EQ(AIManager::getAIPlayerData("Cora"), cora);
    EXPECT_EQ(listed(), std::vector<std::string>{"Cora"});
    EXPECT_TRUE(hasFile("Cora"));
}

// The run makes the lacking fields' players one task at a time, with the progress on the loading
// window; names come from the pool (names in use dropped) and then from a base and a number.
TEST_F(AICreateTest, TheRunMakesEachLackingFieldsPlayerWithTheProgressShown) {
    auto& window = scene().createObject("Loading", scene().find("Canvas")).addComponent<UIWindowLoadingIngameScene>();
    auto& text = scene().createObject("Text", &window.gameObject()).addComponent<engine::ui::Text>();
    auto& bar = scene().createObject("Bar", &window.gameObject()).addComponent<engine::ui::Image>();
    window.progressText = &text;
    window.progressBar = &bar;
    // Takes the first numbered name, so the names made up after the pool runs out have to start at
    // Traveler2.
    auto own = std::make_shared<DataManager::CharacterData>(Job::Warrior, "Traveler1");
    (*account().characterDataList)[0] = own;
    DataManager::refreshCharacterData(*own);
    coverAllBut({Field::Field1_2, Field::Field1_9, Field::Field2_11, Field::Field3_3});
    AIManager::totalFixedAIDataList[Field::Field2_11] = {"Orrin", Field::Field2_11, Job::Archer, Skin::Pirate};
    // Cover3 is already used by one of the covering records, so the pool really offers Brin alone.
    CharacterManager::totalAvailableCharacterNameList = {"Cover3", "Brin"};
    AIManager::isLoadedAllUserNPCData = false;
    int ended = 0;

    ai->createNewAIData([&] { ++ended; });
    EXPECT_EQ(ai->totalProgress, 4);
    // Four tasks for the four lacking fields and one more that ends the run.
    EXPECT_EQ(MultiTaskingManager::totalTaskList().size(), 5u);
    const std::string title = I18NManager::Get("NEW_AI_USER_CREATING");
    // If the key itself came back as the text, the progress checks below would still pass, so that
    // is ruled out first.
    EXPECT_NE(title, "NEW_AI_USER_CREATING");
    MultiTaskingManager::totalTaskList().front()();
    MultiTaskingManager::totalTaskList().pop_front();
    // One of four players is done: 1 / 4 gives 25% in the text and 0.25 on the bar.
    EXPECT_EQ(text.text(), title + " 25%");
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.25f);
    runTasks();

    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(AIManager::isLoadedAllUserNPCData);
    EXPECT_FALSE(ai->stopCreate);
    EXPECT_EQ(ai->currentProgress, 4);
    EXPECT_EQ(text.text(), title + " 100%");
    // The names follow the order of the fields: Brin for Field1_2, Traveler2 for Field1_9, the
    // fixed Orrin for Field2_11 and Traveler3 for Field3_3. Orrin uses up neither a pool name nor
    // a number.
    EXPECT_EQ(listed(), (std::vector<std::string>{"Brin", "Traveler2", "Orrin", "Traveler3"}));
    EXPECT_EQ(AIManager::getAIPlayerData("Brin")->createdField, Field::Field1_2);
    EXPECT_EQ(AIManager::getAIPlayerData("Orrin")->currentEquippedSkin(), Skin::Pirate);
    EXPECT_TRUE(CharacterManager::totalAvailableCharacterNameList.empty());
    EXPECT_FALSE(AIManager::isShouldCreateAIData());
}

TEST_F(AICreateTest, ANullResultStopsTheMakingButTheLastTaskStillRuns) {
    auto& window = scene().createObject("Loading", scene().find("Canvas")).addComponent<UIWindowLoadingIngameScene>();
    auto& bar = scene().createObject("Bar", &window.gameObject()).addComponent<engine::ui::Image>();
    window.progressBar = &bar;
    coverAllBut({Field::Field1_2, Field::Field1_9, Field::Field1_10});
    CharacterManager::totalAvailableCharacterNameList = {"Aren", "Brin", "Cora"};
    items.throwOnWeapon = true;
    items.install();
    // Targets out of reach make sure the new player is dressed at all, so that the failing weapon
    // reader is reached.
    strongestTargets();
    AIManager::isLoadedAllUserNPCData = false;
    int ended = 0;

    ai->createNewAIData([&] { ++ended; });
    runTasks();
    EXPECT_TRUE(ai->stopCreate);
    // The first of three players fails and counts as one step; the tasks after it no longer
    // advance the count. The bar still ends full, and the callback still runs once, so whoever
    // waits for the run is not left hanging.
    EXPECT_EQ(ai->currentProgress, 1);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(AIManager::isLoadedAllUserNPCData);
    // A player that could not be made leaves neither a listed name nor a record behind.
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(AIManager::getAIPlayerData("Aren"), nullptr);
    // The reader's exception does not reach the caller: it becomes a null result and a log line
    // with the name, the field and the reason.
    const std::string log = engine::Files::readAll(DebugManager::logFilePath()).value_or("");
    EXPECT_NE(log.find("The simulated player Aren of Field1_2 could not be made: the item string does not parse"), std::string::npos) << log;
}

// Each player made with its save forces a save of the account; handed over in a burst, as a first
// start makes them, they cost one or two writes of the account (the first, unless the writer thread
// had not taken it up before the next replaced it, and the newest), and each player's file is
// written.
TEST_F(AICreateTest, PlayersMadeInABurstCostTwoWritesOfTheAccount) {
    // Lets earlier saves finish before the hook is set, so they are not counted.
    DataManager::waitForSaves();
    // Atomic because the hook runs on the writer thread while the test runs on this one.
    std::atomic<int> accountWrites{0};
    SaveStore::setFaultHook([&accountWrites](SaveStore::WriteStep step) {
        // One step stands for a whole write, so a write that goes through several steps is counted
        // once.
        if (step == SaveStore::WriteStep::Verify) ++accountWrites;
        return SaveStore::Fault::None;
    });
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) {
        names.push_back("Maker" + std::to_string(i));
        ASSERT_NE(make(Field::Field1_1, names.back()), nullptr);
    }
    // All writes must be over before the count is read and before the hook, which refers to a
    // local variable, is removed.
    DataManager::waitForSaves();
    SaveStore::setFaultHook(nullptr);
    EXPECT_GE(accountWrites, 1);
    EXPECT_LE(accountWrites, 2);
    for (const std::string& name : names) EXPECT_TRUE(hasFile(name)) << name;
    std::string error;
    const auto saved = decodeSave(engine::Files::readAll(DataManager::getGameDataPath()).value_or(""), error);
    ASSERT_NE(saved, nullptr) << error;
    // The writes that were skipped lose nothing: the newest one holds all twenty names in the
    // order they were made.
    EXPECT_EQ(*saved->totalUserNPCList, names);
}

TEST_F(AICreateTest, WithNoLackingFieldTheRunReturnsAtOnce) {
    coverAllBut({});
    // Matches the covering record for field 11 in name, job and skin, so the field counts as
    // covered by its fixed player.
    AIManager::totalFixedAIDataList[Field::Field1_11] = {"Cover11", Field::Field1_11, Job::Warrior, Skin::Normal};
    EXPECT_FALSE(AIManager::isShouldCreateAIData());
    int ended = 0;
    ai->createNewAIData([&] { ++ended; });
    EXPECT_TRUE(MultiTaskingManager::totalTaskList().empty());
    // The callback is not called when there is nothing to make, so a caller has to ask
    // isShouldCreateAIData first and not wait for it.
    EXPECT_EQ(ended, 0);
    // A fixed player's field is covered only by that player's name, job and skin.
    AIManager::totalFixedAIDataList[Field::Field1_11].skinType = Skin::Zeus;
    EXPECT_EQ(AIManager::getLackingFieldList(), std::vector<Field>{Field::Field1_11});
}

TEST_F(AICreateTest, MadePlayersComeBackTheSameFromTheirFiles) {
    items.install();
    strongestTargets();
    std::map<std::string, std::string> made;
    for (const auto& [field, name] : std::vector<std::pair<Field, std::string>>{{Field::Field1_1, "Aren"}, {Field::Field2_5, "Brin"},
                                                                                   {static_cast<Field>(90), "Cora"}}) {
        const Record record = make(field, name);
        ASSERT_NE(record, nullptr);
        // The text is taken straight after the making, before anything else can change the record.
        made[name] = Util::SerializeToText(record);
    }
    // With the records gone from memory, whatever the load brings back has to come from the files.
    AIManager::totalAIPlayerData.clear();
    AIManager::loadAllAIPlayerData();
    ASSERT_EQ(AIManager::totalAIPlayerData.size(), 3u);
    for (const auto& [name, text] : made) {
        const Record loaded = AIManager::getAIPlayerData(name);
        ASSERT_NE(loaded, nullptr) << name;
        EXPECT_EQ(Util::SerializeToText(loaded), text) << name;
    }
    // Loading must neither list the names again nor change their order.
    EXPECT_EQ(listed(), (std::vector<std::string>{"Aren", "Brin", "Cora"}));
}

}  // namespace

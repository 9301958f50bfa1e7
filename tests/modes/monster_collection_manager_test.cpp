/*
 * Checks how hunts build up a character's monster collection, how booty and hunts unlock an entry,
 * what an unlocked kind is worth and when the collection window redraws. Apart from the window
 * test, the tests run through tables of cases, and a case that needs a record gets a fresh one, so
 * no counts carry over. Hunts and unlocks write to the entry in the record, the unlock also takes
 * booty from the same record's inventory, and the queries read both. The window test needs a scene
 * with its own components.
 */
#include "modes/monster_collection_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "characters/character_manager.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "monsters/monster_manager.h"
#include "support/headless_fixture.h"
#include "support/recording_saves.h"
#include "support/stand_in_call_log_fixture.h"
#include "ui/items/ui_window_monster_collection.h"

namespace {

using MCM = MonsterCollectionManager;
using MT = MCM::MonsterType;

TEST(MonsterCollectionManager, RaidBossesNeedLessBooty) {
    struct Case {
        MT monster;
        int booty;
    };
    // Five kinds ask for 15 pieces and the others listed for 800. Mushroom and AggressiveMushroom
    // stand beside KingMushroom to show that the exact kind decides, not the family it belongs to.
    for (const Case& c : {Case{MT::KingMushroom, 15}, Case{MT::SteelMammoth, 15}, Case{MT::KingScorpion, 15},
                          Case{MT::KingHermitCrab, 15}, Case{MT::KingSlime, 15}, Case{MT::Mushroom, 800},
                          Case{MT::RhinocerosBeetle, 800}, Case{MT::AggressiveMushroom, 800}, Case{MT::WildGinseng, 800}})
        EXPECT_EQ(MCM::getCollectionRequireBootyCount(c.monster), c.booty) << static_cast<int>(c.monster);
}

TEST(MonsterCollectionManager, HuntsCountIntoTheRecordAndStopAtTheIntLimits) {
    struct Case {
        int start;
        int value;
        int expected;
    };
    // INT_MAX - 1 plus 1 lands exactly on the limit, INT_MAX plus INT_MAX stays there, and INT_MIN
    // + 1 with -5 stops at INT_MIN; a plain int sum would overflow in the last two, which C++
    // leaves undefined. A negative value takes hunts away, so 5 and -2 give 3, and the count has
    // no floor at zero.
    for (const Case& c : {Case{0, 1, 1}, Case{998, 2, 1000}, Case{INT_MAX - 1, 1, INT_MAX}, Case{INT_MAX, INT_MAX, INT_MAX},
                          Case{5, -2, 3}, Case{INT_MIN + 1, -5, INT_MIN}}) {
        DataManager::CharacterData record;
        // The starting count goes in as an ordinary increase on an empty record, so the INT_MIN +
        // 1 row also covers a negative first increase.
        MCM::increaseCollection(record, MT::Beetle, c.start);
        MCM::increaseCollection(record, MT::Beetle, c.value, true);
        ASSERT_NE(MCM::getMonsterCollectionData(record, MT::Beetle), nullptr);
        EXPECT_EQ(MCM::getMonsterCollectionData(record, MT::Beetle)->huntCount, c.expected) << c.start << " + " << c.value;
        // Hunts by themselves leave the entry locked, even INT_MAX of them, because the unlock is
        // a separate call.
        EXPECT_FALSE(MCM::getMonsterCollectionData(record, MT::Beetle)->isUnlocked);
        EXPECT_EQ(MCM::getMonsterCollectionData(record, MT::Mushroom), nullptr) << "other kinds get no entry";
    }

    DataManager::CharacterData withoutMap;
    // The record holds its collection through a pointer that may be null. Reading then finds no
    // entry, while the first increase makes both the map and the entry, which starts at the 4
    // hunts given.
    withoutMap.monsterCollectionData = nullptr;
    EXPECT_EQ(MCM::getMonsterCollectionData(withoutMap, MT::Beetle), nullptr);
    MCM::increaseCollection(withoutMap, MT::Beetle, 4);
    ASSERT_NE(MCM::getMonsterCollectionData(withoutMap, MT::Beetle), nullptr);
    EXPECT_EQ(MCM::getMonsterCollectionData(withoutMap, MT::Beetle)->huntCount, 4);
}

// Without force an unlock needs the booty and the hunts; forced it needs neither. Either way it
// makes the entry and takes the booty it needs (what there is of it).
TEST(MonsterCollectionManager, AnUnlockNeedsBootyAndHuntsUnlessForced) {
    using Etc = InventoryManagerTypes::InventoryEtcItemType;
    struct Case {
        const char* name;
        MT monster;
        int booty;
        int hunts;
        bool force;
        bool unlocked;
        // Booty left after the call. 850 less the 800 needed leaves 50, and 17 less 15 leaves 2. A
        // refused unlock takes nothing, so 799 stays 799. The forced one finds 10, takes those and
        // ends at 0, not below.
        int left;
    };
    for (const Case& c : {Case{"enough", MT::Beetle, 850, 1000, false, true, 50}, Case{"short of hunts", MT::Beetle, 850, 999, false, false, 850},
                          Case{"short of booty", MT::Beetle, 799, 1000, false, false, 799}, Case{"no booty", MT::Beetle, 0, 1000, false, false, 0},
                          Case{"a raid boss", MT::KingSlime, 17, 20, false, true, 2}, Case{"forced", MT::Beetle, 10, 0, true, true, 0}}) {
        SCOPED_TRACE(c.name);
        DataManager::CharacterData record;
        // The choice covers just the two kinds in this table. A row with a third kind would be
        // stocked with king slime booty, so such a row needs this line extended.
        const Etc booty = c.monster == MT::Beetle ? Etc::Booty_Beetle : Etc::Booty_KingSlime;
        // With no booty the inventory is left untouched, so the count read at the end must be 0
        // for an item that was never obtained.
        if (c.booty > 0) {
            ASSERT_TRUE(InventoryManager::obtainEtcItem(record, booty, c.booty, false, true));
        }
        // The forced row has 0 hunts and skips this, so its entry can come from unlockCollection
        // alone.
        if (c.hunts > 0) MCM::increaseCollection(record, c.monster, c.hunts);
        MCM::unlockCollection(record, c.monster, c.force);
        ASSERT_NE(MCM::getMonsterCollectionData(record, c.monster), nullptr);
        EXPECT_EQ(MCM::getMonsterCollectionData(record, c.monster)->isUnlocked, c.unlocked);
        EXPECT_EQ(MCM::isCollectionUnlockedMonster(record, c.monster), c.unlocked);
        EXPECT_EQ(InventoryManager::getEtcItemCount(record, booty), c.left);
    }
}

// The unlock is read back from the record's entry, and an unlocked entry is worth 10 % of the
// main stat for a raid boss, 1 % for any other kind.
TEST(MonsterCollectionManager, AnUnlockedEntryCountsWithItsKindsBonus) {
    struct Case {
        MT monster;
        double bonus;
    };
    for (const Case& c : {Case{MT::KingMushroom, 10.0}, Case{MT::KingSlime, 10.0}, Case{MT::Mushroom, 1.0}, Case{MT::WildGinseng, 1.0}}) {
        SCOPED_TRACE(static_cast<int>(c.monster));
        DataManager::CharacterData record;
        EXPECT_FALSE(MCM::isCollectionUnlockedMonster(record, c.monster)) << "no entry";
        MCM::increaseCollection(record, c.monster, 5);
        EXPECT_FALSE(MCM::isCollectionUnlockedMonster(record, c.monster)) << "an entry still locked";
        // Forced, because five hunts and no booty do not meet the ordinary conditions for any of
        // these kinds.
        MCM::unlockCollection(record, c.monster, true);
        EXPECT_TRUE(MCM::isCollectionUnlockedMonster(record, c.monster));
        EXPECT_FALSE(MCM::isCollectionUnlockedMonster(record, MT::Beetle)) << "another kind";
        // The value is in percent and is asked by kind alone. No record is passed, so the number
        // does not tell whether anyone has the entry unlocked.
        EXPECT_DOUBLE_EQ(MCM::getCollectionIncreaseStatValue(c.monster), c.bonus);
    }
    DataManager::CharacterData withoutMap;
    withoutMap.monsterCollectionData = nullptr;
    EXPECT_FALSE(MCM::isCollectionUnlockedMonster(withoutMap, MT::Mushroom));
}

// An entry can be unlocked when it exists, is locked and both the hunts and the booty are there;
// the hunts keep counting after the unlock.
TEST(MonsterCollectionManager, AnEntryCanBeCollectedWithItsHuntsAndBooty) {
    using Etc = InventoryManagerTypes::InventoryEtcItemType;
    struct Case {
        const char* name;
        MT monster;
        int booty;
        // A value of -1 means that no hunt is recorded at all, which leaves the record without an
        // entry.
        int hunts;
        bool can;
    };
    // The rows sit on both sides of each limit: 999 and 1000 hunts, 799 and 800 booty, and for a
    // raid boss 19 and 20 hunts, 14 and 15 booty. In the row with 5000 hunts and 799 booty, a
    // surplus of one does not make up for a lack of the other.
    for (const Case& c : {Case{"999 hunts", MT::Mushroom, 800, 999, false}, Case{"1000 hunts", MT::Mushroom, 800, 1000, true},
                          Case{"799 booty", MT::Mushroom, 799, 5000, false}, Case{"no entry", MT::Mushroom, 800, -1, false},
                          Case{"a raid boss", MT::KingSlime, 15, 20, true}, Case{"a raid boss, 19 hunts", MT::KingSlime, 15, 19, false},
                          Case{"a raid boss, 14 booty", MT::KingSlime, 14, 20, false}}) {
        SCOPED_TRACE(c.name);
        DataManager::CharacterData record;
        // The booty is looked up from the monster here, so a new row needs no change to this line.
        const Etc booty = MonsterManager::getMonsterBooty(c.monster);
        if (c.booty > 0) {
            ASSERT_TRUE(InventoryManager::obtainEtcItem(record, booty, c.booty, false, true));
        }
        if (c.hunts >= 0) MCM::increaseCollection(record, c.monster, c.hunts);
        EXPECT_EQ(MCM::isCanCollect(record, c.monster), c.can);
        EXPECT_FALSE(MCM::isCanCollect(record, MT::Beetle)) << "another kind";
        if (!c.can) continue;
        // What isCanCollect allows, the unforced unlock must carry out. The rows that get here
        // hold exactly what is needed, 800 of 800 or 15 of 15, so nothing is left over.
        MCM::unlockCollection(record, c.monster, false);
        EXPECT_FALSE(MCM::isCanCollect(record, c.monster)) << "unlocked";
        EXPECT_EQ(InventoryManager::getEtcItemCount(record, booty), 0);
        MCM::increaseCollection(record, c.monster, 1, true);
        EXPECT_EQ(MCM::getMonsterCollectionData(record, c.monster)->huntCount, c.hunts + 1) << "hunts go on after the unlock";
        EXPECT_TRUE(MCM::isCollectionUnlockedMonster(record, c.monster));
    }
}

// The open collection window is redrawn for the player's own hunts and unlocks only.
class MonsterCollectionWindowTest : public test::HeadlessTest {};

TEST_F(MonsterCollectionWindowTest, OwnHuntsAndUnlocksRedrawTheOpenWindow) {
    scene().createObject("Managers").addComponent<CharacterManager>();
    scene().createObject("Saves").addComponent<test::RecordingSaves>();
    auto& window = scene().createObject("Collection").addComponent<UIWindowMonsterCollection>();
    // Counts one exact line of the log and passes over whatever else the calls write there.
    const auto redraws = [](const test::StandInCallLogFixture& log) {
        return std::count(log.calls().begin(), log.calls().end(), "UIWindowMonsterCollection::refreshUI(false)");
    };
    DataManager::CharacterData mine;
    mine.isMine = true;
    DataManager::CharacterData other;
    {
        // This log lives in a block of its own and is gone before the next one opens, so the calls
        // made with the window closed cannot enter the later counts.
        test::StandInCallLogFixture log;
        MCM::increaseCollection(mine, MT::Mushroom, 1, true);
        MCM::unlockCollection(mine, MT::Mushroom, true);
        EXPECT_EQ(redraws(log), 0) << "a closed window";
    }
    window.open();
    // Opened after window.open(), so a redraw made by the opening itself is not counted.
    test::StandInCallLogFixture log;
    MCM::increaseCollection(other, MT::Mushroom, 1, false);
    MCM::unlockCollection(other, MT::Mushroom, true);
    // A hunt needs two things to redraw: a record with isMine set and true as the last argument.
    // This call has the first and not the second. The unlock takes no such argument and goes by
    // the record.
    MCM::increaseCollection(mine, MT::Mushroom, 1, false);
    EXPECT_EQ(redraws(log), 0) << "another's record, or a hunt not told as own";
    // Mushroom was already unlocked in this record while the window was closed. Beetle has no
    // entry yet, so both the hunt and the unlock that follow change something.
    MCM::increaseCollection(mine, MT::Beetle, 1, true);
    EXPECT_EQ(redraws(log), 1);
    MCM::unlockCollection(mine, MT::Beetle, true);
    EXPECT_EQ(redraws(log), 2);
}

}  // namespace

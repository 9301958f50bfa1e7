/*
 * Checks how equipment grows through InventoryManager: level-up from consumed material, promotion
 * to the next grade, reinforcement by chance, and awakening with its reset. The tests share one
 * fixture that adds windows, a save recorder and call logs to a scene, then read back the
 * character record, the dialogs, the analytics and the recorded calls. Random outcomes are made
 * exact by placing known seeds in a piece's own streams, where each draw moves the seed on by one.
 * Many tests are tables of cases run in a loop, so the lists and counters a case touches are set
 * again before the next case. The last test runs the same steps on two copies read from one save
 * and expects equal results.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "core/cached_manager.h"
#include "core/i18n_manager.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "core/util/util_serialize.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "online/plugin_manager.h"
#include "online/server_manager.h"
#include "support/inventory_fixture.h"
#include "support/recording_saves.h"
#include "support/stand_in_call_log_fixture.h"
#include "ui/items/ui_window_equipment_result.h"
#include "ui/items/ui_window_forge.h"
#include "ui/items/ui_window_shop.h"

namespace {

using Inventory = InventoryManager;
using Grade = InventoryManagerTypes::Grade;
using Etc = InventoryManagerTypes::InventoryEtcItemType;
using Stat = StatManagerTypes::StatType;
using Random = DataManager::RandomData;
using Character = DataManager::CharacterData;
using Piece = DataManager::EquipmentInventoryData;
using WeaponKind = WeaponManagerTypes::WeaponTypeData;
using ArmorKind = ArmorManagerTypes::ArmorTypeData;
using Skin = CharacterSkinManagerTypes::CharacterSkinType;

// Seeds whose first draw of getRandomValue (0, 100) is the roll in the name.
constexpr int kRoll0 = 121285;
// 10 and 10.001 stand on either side of the blacksmith's double-step limit: a roll of exactly 10
// still gives the second level, 10.001 does not.
constexpr int kRoll10 = 204161;
constexpr int kRoll10_001 = 78990;
// The same kind of pair for the blacksmith's save after a failure: 30 still saves the level,
// 30.001 no longer does.
constexpr int kRoll30 = 111834;
constexpr int kRoll30_001 = 17770;
// Exactly on an own try's 50 % chance. The comparison is strict, so this roll fails where the
// blacksmith's limits would accept an equal value.
constexpr int kRoll50 = 19263;
// A simulated player's row chance of 50 succeeds at 54.999 and fails at 55.001, so these two seeds
// enclose the raised limit.
constexpr int kRoll54_999 = 35756;
constexpr int kRoll55_001 = 57671;
// The highest roll used here. It fails against ordinary chances but must still succeed against a
// chance of 100.
constexpr int kRoll99_999 = 91519;

TEST(GrowthSeeds, EachSeedFirstRollsItsName) {
    // The outcome tests trust the constants by name, so a change to the generator shows up here
    // first. If it does, new seeds have to be found before the other failures mean anything.
    for (const auto& [seed, roll] : std::vector<std::pair<int, double>>{{kRoll0, 0.0}, {kRoll10, 10.0}, {kRoll10_001, 10.001}, {kRoll30, 30.0},
                                                                       {kRoll30_001, 30.001}, {kRoll50, 50.0}, {kRoll54_999, 54.999},
                                                                       {kRoll55_001, 55.001}, {kRoll99_999, 99.999}})
        EXPECT_DOUBLE_EQ(Random(seed).getRandomValue(0, 100), roll) << seed;
}

// The English texts and balance, the own warrior "Velor" as the current character, saves, dialogs,
// analytics and the stand-ins' calls recorded, and the windows the growth opens.
class GrowthTest : public test::InventoryTest {
protected:
    // The base fixture comes first because the scene and the recording dialog come from it. Both
    // logs start last, so calls made while the windows and managers are created do not appear in
    // what a test reads.
    void SetUp() override {
        InventoryTest::SetUp();
        scene().createObject("Characters").addComponent<CharacterManager>();
        saves = &scene().createObject("Saves").addComponent<test::RecordingSaves>();
        forge = &scene().createObject("Forge").addComponent<UIWindowForge>();
        shop = &scene().createObject("Shop").addComponent<UIWindowShop>();
        result = &scene().createObject("Result").addComponent<UIWindowEquipmentResult>();
        scene().createObject("Cached").addComponent<CachedManager>();
        scene().createObject("Resources").addComponent<GameResourcesManager>();
        PluginManager::startEventLog();
        log.emplace();
    }
    // Undone in reverse: the call log and the event log end before the base fixture takes down
    // what they were recording.
    void TearDown() override {
        log.reset();
        PluginManager::stopEventLog();
        InventoryTest::TearDown();
    }

    // A sword of the grade and level held by the record.
    static std::shared_ptr<DataManager::WeaponInventoryData> sword(Character& record, Grade grade, int level) {
        // The caller and the record share one object. Tests can therefore change the returned
        // piece after it is in the inventory, and compare pointers to see whether that very piece
        // was kept or consumed.
        auto piece = std::make_shared<DataManager::WeaponInventoryData>(WeaponKind::WeaponClassType::Sword, WeaponKind::WeaponType::Ice,
                                                                        WeaponKind::WeaponAttributeType::Will, grade);
        piece->level = level;
        Inventory::setItemIndex(*piece, false);
        record.weaponInventoryData->push_back(piece);
        return piece;
    }
    // The armor counterpart of sword, needed where the slot matters, such as which kind of stone a
    // promotion takes.
    static std::shared_ptr<DataManager::ArmorInventoryData> helmet(Character& record, Grade grade, int level) {
        auto piece = std::make_shared<DataManager::ArmorInventoryData>(ArmorKind::ArmorSlotType::Helmet, ArmorKind::ArmorType::Demon,
                                                                       ArmorKind::ArmorAttributeType::Cure, grade);
        piece->level = level;
        Inventory::setItemIndex(*piece, false);
        record.armorInventoryData->push_back(piece);
        return piece;
    }
    // Goes through the manager instead of pushing to the list, so the stack is built the way
    // getEtcItemCount later reads it.
    static void give(Character& record, Etc kind, int count) { Inventory::obtainEtcItem(record, kind, count, false, true); }
    // Another player's record. Clearing isMine sends the growth code down the path without
    // dialogs, and the emptied lists make every later size and count start from zero. Gold is left
    // to the caller, which sets it where a price is paid.
    static std::shared_ptr<Character> simulated() {
        auto record = std::make_shared<Character>(CharacterManagerTypes::CharacterType::Warrior, "Aren");
        record->isMine = false;
        record->weaponInventoryData->clear();
        record->armorInventoryData->clear();
        record->etcInventoryData->clear();
        return record;
    }
    // Appends an equipped skin without taking off others, so a test that reuses a record clears
    // characterSkinDataList first.
    static void wearSkin(Character& record, Skin skin) {
        auto data = std::make_shared<DataManager::CharacterSkinData>();
        data->skinType = skin;
        data->isEquipped = true;
        record.characterSkinDataList->push_back(data);
    }
    // Returns a reference to the account's counter, so a test can both assign and read it.
    // Diamonds are checked here rather than on the character record.
    static std::int64_t& diamonds() { return DataManager::currentGameData->diamond; }
    // A live row of the shared balance table, not a copy: changing successChance changes the next
    // try. Rows are read by the level being reached, so a try from 5 uses row 6.
    static BalanceManager::ReinforcementData& reinforcementRow(int level) { return *BalanceManager::getReinforcementData(level); }

    // The keys of the dialogs opened since the last call; the recording dialog is closed again.
    std::vector<std::string> takeDialogs() {
        // Copied before the clear, because the recording dialog goes on collecting into the same
        // vector.
        std::vector<std::string> keys = dialog->keys;
        dialog->keys.clear();
        // Closing matters as much as clearing: a dialog left open would make the next message
        // appear elsewhere, as the awakening test shows with its second dialog.
        dialog->close(true);
        return keys;
    }
    // The analytics actions sent, with their labels.
    static std::vector<std::string> events() {
        std::vector<std::string> found;
        // Action and label are joined by one space, so an expected entry such as "Reinforcement
        // 4530" checks both at once, in the order sent.
        for (const auto& event : PluginManager::loggedEvents) found.push_back(event.action + " " + event.label);
        return found;
    }
    // Filtering by prefix lets a test check one manager's calls in order and ignore the calls of
    // the others.
    std::vector<std::string> callsStarting(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : log->calls())
            if (call.starts_with(prefix)) found.push_back(call);
        return found;
    }

    // This and the three windows below point to components living on scene objects; the fixture
    // does not own them.
    test::RecordingSaves* saves = nullptr;
    UIWindowForge* forge = nullptr;
    UIWindowShop* shop = nullptr;
    UIWindowEquipmentResult* result = nullptr;
    // Optional so that recording can begin at the end of SetUp and start afresh in mid-test:
    // emplace destroys the old log and begins an empty one.
    std::optional<test::StandInCallLogFixture> log;
};

// ---- level-up ----

TEST_F(GrowthTest, MaterialAndNeedFollowTheGradeTables) {
    const auto aren = simulated();
    struct Case {
        std::string name;
        // Wrapped in a function so that calls to different overloads, by record, by piece or by
        // grade, fit in one table. Each runs in the loop at the end, when the pieces are fully set
        // up.
        std::function<double()> value;
        double expected;
    };
    auto c1 = std::make_shared<DataManager::WeaponInventoryData>(WeaponKind::WeaponClassType::Sword, WeaponKind::WeaponType::Ice,
                                                                 WeaponKind::WeaponAttributeType::Will, Grade::C);
    // Copies of c1 that differ in grade and level alone, so a different result can come from
    // nothing else.
    auto a5 = std::make_shared<DataManager::WeaponInventoryData>(*c1);
    a5->currentGrade = Grade::A;
    a5->level = 5;
    auto sr30 = std::make_shared<DataManager::WeaponInventoryData>(*c1);
    sr30->currentGrade = Grade::SR;
    sr30->level = 30;
    auto noGrade = std::make_shared<DataManager::WeaponInventoryData>(*c1);
    noGrade->currentGrade = Grade::None;
    // Scrolls carry no level. Without a grade they are worth nothing; with one they are worth the
    // grade's base less one level step.
    const DataManager::EtcInventoryData stack(Etc::WeaponReinforcementScroll, 3);
    DataManager::EtcInventoryData gradedStack(Etc::WeaponReinforcementScroll, 3);
    gradedStack.currentGrade = Grade::B;
    // Material experience is a grade base plus a step for each level above 1: SR at level 30 gives
    // 28147.6 + 29 * 1755. Level 0 therefore falls one step below the base, 562.9 - 110.5 for B.
    // An own character gets 0.4 of the full amount, 728 * 0.4 = 291.2. The need grows the same
    // way: C asks 100 at level 1 and 130 at level 2.
    const std::vector<Case> cases = {
        {"C level 1 for the own character", [&] { return Inventory::getCalculatedLevelUpMaterialExp(*me, *c1); }, 291.2},
        {"C level 1 for the current character", [&] { return Inventory::getCalculatedLevelUpMaterialExp(*c1); }, 291.2},
        {"C level 1 for a simulated player", [&] { return Inventory::getCalculatedLevelUpMaterialExp(*aren, *c1); }, 728.0},
        {"A level 5", [&] { return Inventory::getCalculatedLevelUpMaterialExp(*me, *a5); }, 2083.9},
        {"SR level 30", [&] { return Inventory::getCalculatedLevelUpMaterialExp(*me, *sr30); }, 28147.6 + 29 * 1755.0},
        {"a piece without a grade", [&] { return Inventory::getCalculatedLevelUpMaterialExp(*me, *noGrade); }, 0.0},
        {"a stack without a grade", [&] { return Inventory::getCalculatedLevelUpMaterialExp(*me, stack); }, 0.0},
        {"a B stack counts level 0", [&] { return Inventory::getCalculatedLevelUpMaterialExp(*me, gradedStack); }, 562.9 - 110.5},
        {"need of C level 1", [&] { return Inventory::getEquipmentLevelUpTotalExp(Grade::C, 1); }, 100.0},
        {"need of C level 2", [&] { return Inventory::getEquipmentLevelUpTotalExp(Grade::C, 2); }, 130.0},
        {"need of B level 29", [&] { return Inventory::getEquipmentLevelUpTotalExp(Grade::B, 29); }, 2160.0},
        {"need of SR level 30 by the piece", [&] { return Inventory::getEquipmentLevelUpTotalExp(*sr30); }, 5000.0 + 29 * 2000.0},
        {"need of no grade", [&] { return Inventory::getEquipmentLevelUpTotalExp(Grade::None, 5); }, 0.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.value(), c.expected, 1e-9) << c.name;
}

// One level-up's price, level and experience left.
TEST_F(GrowthTest, LevelUpPaysForTheMaterialAndRisesWhileTheExperienceCoversTheNeed) {
    struct Case {
        std::string name;
        bool own;
        Grade grade;
        int level;
        // Experience already on the base. It is added to the material's before the first need is
        // compared, but does not raise the price.
        double storedExp;
        std::vector<std::pair<Grade, int>> material;
        double price;
        int newLevel;
        double expLeft;
    };
    // The price is 0.9 of the material's experience: 291.2 * 0.9 = 262.08. In the first case 291.2
    // pays 100 and then 130, and the remaining 61.2 is below the 160 needed at level 3, so the
    // base stops there. The simulated player's 728 also pays 160 and 190 and stops at level 5 with
    // 148 left.
    const std::vector<Case> cases = {
        {"C on C: 100 then 130", true, Grade::C, 1, 0.0, {{Grade::C, 1}}, 262.08, 3, 61.2},
        {"a simulated player's 728", false, Grade::C, 1, 0.0, {{Grade::C, 1}}, 655.2, 5, 728.0 - 100 - 130 - 160 - 190},
        // 5000 on a level-29 B: 2160 to reach 30, then the level-30 need of 2230 is taken once more.
        {"past the top level", true, Grade::B, 29, 5000.0 - 291.2, {{Grade::C, 1}}, 262.08, 30, 610.0},
        // 2385.1 on an S: 1000 for level 2, then short of the 1800 for level 3.
        {"two materials add up", true, Grade::S, 1, 10.0, {{Grade::A, 5}, {Grade::C, 1}}, (2083.9 + 291.2) * 0.9, 2,
         10.0 + 2083.9 + 291.2 - 1000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto record = c.own ? me : simulated();
        // The own record is the same object in several cases, so pieces from the case before have
        // to go or the final size check would count them.
        record->weaponInventoryData->clear();
        record->gold = 10000.0;
        const auto base = sword(*record, c.grade, c.level);
        base->currentExp = c.storedExp;
        Inventory::InventoryDataList material;
        // Material is placed in the record's own inventory as well as in the selection, since
        // pieces the record does not hold are skipped.
        for (const auto& [grade, level] : c.material) material.push_back(sword(*record, grade, level));
        ASSERT_TRUE(Inventory::levelUpEquipment(*record, base, material));
        EXPECT_NEAR(record->gold, 10000.0 - c.price, 1e-9);
        EXPECT_EQ(base->level, c.newLevel);
        EXPECT_NEAR(base->currentExp, c.expLeft, 1e-9);
        ASSERT_EQ(record->weaponInventoryData->size(), 1u) << "the material is gone";
        // Compares pointers: the base is raised in place and not replaced by a new piece.
        EXPECT_EQ(record->weaponInventoryData->at(0), base);
        EXPECT_TRUE(takeDialogs().empty());
    }
}

// An own level-up reports, redraws the forge on the base, saves, sounds and spawns its effect; a
// simulated player's only counts the daily quest.
TEST_F(GrowthTest, AnOwnLevelUpReportsAndSavesASimulatedOneOnlyCountsTheDailyQuest) {
    me->gold = 1000.0;
    const auto base = sword(*me, Grade::C, 1);
    // Opened without a piece, so finding the base in currentInventoryData afterwards shows that
    // the level-up itself put it there.
    forge->openForge(UIWindowForge::ForgeType::LevelUp, nullptr);
    ASSERT_TRUE(Inventory::levelUpEquipment(*me, base, {sword(*me, Grade::C, 1), sword(*me, Grade::C, 1)}));
    // Two C pieces give 582.4 experience and cost 0.9 of it, 524.16, which is the label sent. The
    // achievement and the daily quest below count pieces of material instead, hence 2.
    EXPECT_EQ(events(), std::vector<std::string>{"EquipmentLevelUp 524.16"});
    EXPECT_EQ(callsStarting("AchievementManager::"),
              std::vector<std::string>{"AchievementManager::increaseAchievementValue(UseMaterialForEquipmentLevelUp, 2.000000)"});
    EXPECT_EQ(callsStarting("DailyQuestManager::"), std::vector<std::string>{"DailyQuestManager::increaseQuestValue(Velor, EquipmentLevelUp, 2.000000)"});
    EXPECT_EQ(forge->currentForgeType, UIWindowForge::ForgeType::LevelUp);
    EXPECT_EQ(forge->currentInventoryData, base);
    EXPECT_EQ(saves->forcedSaves(), 1);

    // All three recorders are emptied here, because the simulated half expects nothing from two of
    // them and one call from the third.
    PluginManager::loggedEvents.clear();
    log.emplace();
    saves->saves.clear();
    const auto aren = simulated();
    aren->gold = 1000.0;
    const auto theirs = sword(*aren, Grade::C, 1);
    ASSERT_TRUE(Inventory::levelUpEquipment(*aren, theirs, {sword(*aren, Grade::C, 1)}));
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(callsStarting("AchievementManager::").empty());
    EXPECT_EQ(callsStarting("DailyQuestManager::"), std::vector<std::string>{"DailyQuestManager::increaseQuestValue(Aren, EquipmentLevelUp, 1.000000)"});
    EXPECT_TRUE(saves->saves.empty());
}

// Only the character's own pieces that are not the base, not worn and not listed before count; the
// rest is skipped and kept, and a selection of only those is no selection.
TEST_F(GrowthTest, TheSelectionCountsOnlyFreeOwnPiecesOnce) {
    me->gold = 1000.0;
    const auto base = sword(*me, Grade::C, 1);
    const auto worn = sword(*me, Grade::C, 1);
    // Wearing is what excludes this piece; in grade and level it equals the usable material.
    worn->isEquipped = true;
    const auto material = sword(*me, Grade::C, 1);
    const auto others = simulated();
    // Held by another record, so it may not be consumed even though the caller passes it in.
    const auto foreign = sword(*others, Grade::C, 1);
    give(*me, Etc::WeaponReinforcementScroll, 2);
    const auto stack = me->etcInventoryData->at(0);

    // One entry for each reason to be skipped: the base itself, a worn piece, a stack of scrolls,
    // another record's piece and a null pointer.
    const Inventory::InventoryDataList skipped = {base, worn, stack, foreign, nullptr};
    // Tried one at a time first, so that a reason that stopped working is not hidden by the
    // others. SCOPED_TRACE prints the index of the entry that failed.
    for (std::size_t i = 0; i < skipped.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Inventory::levelUpEquipment(*me, base, {skipped[i]}));
        EXPECT_EQ(takeDialogs(), std::vector<std::string>{"NO_SELECTED_ANY_EQUIPMENT"});
    }
    // Together they must still count as an empty selection, with the same message and no gold
    // taken.
    EXPECT_FALSE(Inventory::levelUpEquipment(*me, base, skipped));
    EXPECT_EQ(takeDialogs(), std::vector<std::string>{"NO_SELECTED_ANY_EQUIPMENT"});
    EXPECT_DOUBLE_EQ(me->gold, 1000.0);

    Inventory::InventoryDataList selection = skipped;
    selection.push_back(material);
    // Listed twice on purpose. Counted twice it would cost 524.16 and lift the base to level 5
    // instead of 3.
    selection.push_back(material);
    ASSERT_TRUE(Inventory::levelUpEquipment(*me, base, selection));
    EXPECT_NEAR(me->gold, 1000.0 - 262.08, 1e-9) << "the material counted once";
    EXPECT_EQ(base->level, 3);
    // Equal by pointer and in order: the material is gone and the two remaining pieces keep their
    // places.
    EXPECT_EQ(*me->weaponInventoryData, (std::vector<std::shared_ptr<DataManager::WeaponInventoryData>>{base, worn}));
    EXPECT_EQ(Inventory::getEtcItemCount(*me, Etc::WeaponReinforcementScroll), 2);
    EXPECT_EQ(others->weaponInventoryData->size(), 1u);
    EXPECT_EQ(worn->level, 1);
}

// Every refusal changes nothing; the own character sees its message, a simulated player nothing.
TEST_F(GrowthTest, RefusalsChangeNothingAndOnlyTheOwnCharacterSeesWhy) {
    // This message is a formatted text and not a plain key, so the expected string is built with
    // the same format and item name.
    const std::string stoneShort = Util::Format(I18NManager::Get("NOT_ENOUGH_SOMETHING"), Inventory::getEtcItemName(Etc::WeaponPromotionStone));
    // Makes sure the format really inserted the stone's name; otherwise the comparison below could
    // pass on a text that does not say what is missing.
    ASSERT_NE(stoneShort.find(Inventory::getEtcItemName(Etc::WeaponPromotionStone)), std::string::npos);
    struct Case {
        std::string name;
        Grade grade;
        int level;
        double gold;
        int stones;
        bool promote;  // else a level-up with one C material (none with noMaterial)
        bool noMaterial;
        std::string message;
    };
    // Each row fails for one reason and has enough of the rest. Level-up gold is 0.01 under the
    // 262.08 price. Five stones are too few for C while six get as far as the gold check, where
    // 4999 is not enough. Promotion needs level 30, so 29 is refused despite plenty of stones and
    // gold.
    const std::vector<Case> cases = {
        {"no selection", Grade::C, 1, 1e6, 0, false, true, "NO_SELECTED_ANY_EQUIPMENT"},
        {"level 30", Grade::C, 30, 1e6, 0, false, false, "EQUIPMENT_MAX_LEVEL"},
        {"level-up gold short", Grade::C, 1, 262.07, 0, false, false, "NOT_ENOUGH_GOLD"},
        {"promotion at level 29", Grade::C, 29, 1e6, 100, true, false, "PROMOTION_LEVEL_DESCRIPTION"},
        {"promotion of SR", Grade::SR, 30, 1e6, 100, true, false, "CANNOT_PROMOTION"},
        {"stones short", Grade::C, 30, 1e6, 5, true, false, stoneShort},
        {"promotion gold short", Grade::C, 30, 4999.0, 6, true, false, "NOT_ENOUGH_GOLD"},
    };
    // The whole table runs twice with the same expectations on the record; what differs is whether
    // a message is shown.
    for (const bool own : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + (own ? " (own)" : " (simulated)"));
            const auto record = own ? me : simulated();
            record->weaponInventoryData->clear();
            record->etcInventoryData->clear();
            record->gold = c.gold;
            const auto base = sword(*record, c.grade, c.level);
            // An arbitrary nonzero mark, so that a refusal which reset the stored experience would
            // be noticed.
            base->currentExp = 7.0;
            if (c.stones > 0) give(*record, Etc::WeaponPromotionStone, c.stones);
            // The C material is created inside the call, after the base, and stays in the
            // inventory when the level-up is refused. That is why the size check further down
            // expects two pieces for those rows and one for the others.
            const bool done = c.promote ? Inventory::promotionEquipment(*record, base)
                                        : Inventory::levelUpEquipment(*record, base,
                                                                      c.noMaterial ? Inventory::InventoryDataList{}
                                                                                   : Inventory::InventoryDataList{sword(*record, Grade::C, 1)});
            EXPECT_FALSE(done);
            EXPECT_DOUBLE_EQ(record->gold, c.gold);
            EXPECT_EQ(base->level, c.level);
            EXPECT_EQ(base->currentGrade, c.grade);
            EXPECT_DOUBLE_EQ(base->currentExp, 7.0);
            EXPECT_EQ(record->weaponInventoryData->size(), c.promote || c.noMaterial ? 1u : 2u);
            EXPECT_EQ(Inventory::getEtcItemCount(*record, Etc::WeaponPromotionStone), c.stones);
            // takeDialogs also closes the dialog, so each case starts without the message of the
            // one before.
            EXPECT_EQ(takeDialogs(), own ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        }
    }
    // Checked once after all cases: a single report or save from any refusal would remain in these
    // lists.
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(saves->saves.empty());
}

// ---- promotion ----

TEST_F(GrowthTest, PromotionTakesTheTargetRowsStonesAndGoldAndStartsAgainAtLevel1) {
    // Exactly the price of going from S to R. Ending at 0 shows that gold equal to the price is
    // enough.
    me->gold = 30000.0;
    const auto piece = helmet(*me, Grade::S, 30);
    piece->currentExp = 123.0;
    // One stone more than the ten taken, so the check sees a count reduced and not merely an
    // emptied stack.
    give(*me, Etc::ArmorPromotionStone, 11);
    // A large stock of the other kind, which must stay at 100: the stone is chosen by the piece's
    // slot.
    give(*me, Etc::WeaponPromotionStone, 100);
    ASSERT_TRUE(Inventory::promotionEquipment(*me, piece));
    EXPECT_EQ(piece->currentGrade, Grade::R);
    EXPECT_EQ(piece->level, 1);
    EXPECT_DOUBLE_EQ(piece->currentExp, 123.0) << "promotion keeps the stored experience";
    EXPECT_DOUBLE_EQ(me->gold, 0.0);
    EXPECT_EQ(Inventory::getEtcItemCount(*me, Etc::ArmorPromotionStone), 1);
    EXPECT_EQ(Inventory::getEtcItemCount(*me, Etc::WeaponPromotionStone), 100);
    EXPECT_EQ(events(), std::vector<std::string>{"EquipmentPromotion 30000"});
    // The result window receives the grades and stats from before and after, so the old values
    // have to be captured before the piece is changed.
    EXPECT_EQ(result->m_targetEquipment, piece);
    EXPECT_TRUE(result->m_isSuccess);
    EXPECT_EQ(result->m_beforeGrade, Grade::S);
    EXPECT_EQ(result->m_afterGrade, Grade::R);
    EXPECT_EQ(result->m_extraDescription, I18NManager::Get("SUCCESS_PROMOTION"));
    ASSERT_NE(result->m_beforeStat, nullptr);
    ASSERT_NE(result->m_afterStat, nullptr);
    EXPECT_EQ(saves->forcedSaves(), 1);

    // Each equipment slot has its own stone. Etc items cannot be promoted and map to None.
    for (const auto& [slot, stone] : {std::pair{InventoryManagerTypes::InventorySlotType::Weapon, Etc::WeaponPromotionStone},
                                      std::pair{InventoryManagerTypes::InventorySlotType::Armor, Etc::ArmorPromotionStone},
                                      std::pair{InventoryManagerTypes::InventorySlotType::Accessory, Etc::AccessoryPromotionStone},
                                      std::pair{InventoryManagerTypes::InventorySlotType::Etc, Etc::None}})
        EXPECT_EQ(Inventory::getEquipmentPromotionStoneType(slot), stone);
}

// ---- reinforcement ----

// One try's outcome by the piece's own streams, on rows whose chance the case sets.
TEST_F(GrowthTest, ReinforcementOutcomesFollowThePiecesStreams) {
    const int top = Inventory::getReinforcementMaxLevel();
    // The table builds its top cases from this value, so a changed maximum stops the test here
    // instead of giving confusing level differences.
    ASSERT_EQ(top, 20);
    struct Case {
        std::string name;
        int from;
        double chance;
        int roll;  // seed of reinforcementRandom
        bool protect = false;
        bool ai = false;
        // Zero means the stream is not under test. The loop then uses seed 5, and with both at
        // zero the skin is not worn, so neither stream may move.
        int smithSuccess = 0;  // seeds of the Blacksmith streams; the skin is worn when either is set
        int smithProtect = 0;
        int to = 0;
        bool success = false;
        // Protection is paid on an ordinary failure and on a success alike, but not when the
        // blacksmith saves the level, so this does not simply follow protect.
        bool diamondsTaken = false;
        // Key of the extra text in the result window; empty where the window shows none or, for a
        // simulated player, is not touched.
        std::string text;
    };
    // A failure costs one level but never goes below 0. A success gives one level, or two with the
    // blacksmith, capped at the maximum: 19 with a double step ends at 20, not 21. Chance 0 fails
    // even on a roll of 0, because 0 is not below 0, and chance 100 succeeds at 99.999.
    const std::vector<Case> cases = {
        {"a failure at 0 stays 0", 0, 0.0, kRoll50, false, false, 0, 0, 0, false, false, "FAIL_REINFORCEMENT"},
        {"an unprotected failure at 5", 5, 50.0, kRoll50, false, false, 0, 0, 4, false, false, "FAIL_REINFORCEMENT"},
        {"a protected failure at 5", 5, 50.0, kRoll50, true, false, 0, 0, 5, false, true, "FAIL_REINFORCEMENT_PROTECTED"},
        {"a protected success", 5, 50.0, kRoll0, true, false, 0, 0, 6, true, true, ""},
        {"a blacksmith save at 30", 5, 50.0, kRoll50, true, false, kRoll99_999, kRoll30, 5, false, false,
         "REINFORCEMENT_FAIL_BUT_PROTECTED_BY_BLACK_SMITH"},
        {"no blacksmith save at 30.001", 5, 50.0, kRoll50, false, false, kRoll99_999, kRoll30_001, 4, false, false, "FAIL_REINFORCEMENT"},
        {"a blacksmith double step at 10", 5, 50.0, kRoll0, false, false, kRoll10, kRoll0, 7, true, false,
         "SUCCESS_REINFORCEMENT_FOR_BLACK_SMITH"},
        {"no double step at 10.001", 5, 50.0, kRoll0, false, false, kRoll10_001, kRoll0, 6, true, false, ""},
        {"a double step at the maximum - 1 ends at the maximum", top - 1, 50.0, kRoll0, false, false, kRoll0, kRoll0, top, true, false,
         "SUCCESS_REINFORCEMENT_FOR_BLACK_SMITH"},
        {"a simulated player's 50 % at 54.999", 5, 50.0, kRoll54_999, false, true, 0, 0, 6, true, false, ""},
        {"a simulated player's 50 % at 55.001", 5, 50.0, kRoll55_001, false, true, 0, 0, 4, false, false, ""},
        {"chance 100 at 99.999", 5, 100.0, kRoll99_999, false, false, 0, 0, 6, true, false, ""},
        {"chance 0 at 0", 5, 0.0, kRoll0, false, false, 0, 0, 4, false, false, "FAIL_REINFORCEMENT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto record = c.ai ? simulated() : me;
        record->etcInventoryData->clear();
        // The own record keeps its skins between cases, and a blacksmith left on would add draws
        // to cases that expect none.
        record->characterSkinDataList->clear();
        if (c.smithSuccess != 0 || c.smithProtect != 0) wearSkin(*record, Skin::Blacksmith);
        // The row of the level being reached. Price, scrolls and protection cost are taken from it
        // too, so the test does not depend on the numbers in the balance data.
        BalanceManager::ReinforcementData& row = reinforcementRow(c.from + 1);
        row.successChance = c.chance;
        // Each payment leaves a known rest, 5 gold, 3 diamonds and 1 scroll, so a charge that is
        // missing, doubled or of the wrong size shows up.
        record->gold = row.reinforcementPrice + 5.0;
        diamonds() = row.protectDecreaseReinforcementLevelPrice + 3;
        give(*record, Etc::WeaponReinforcementScroll, row.requireScrollCount + 1);
        const auto piece = sword(*record, Grade::C, 1);
        piece->reinforcementLevel = c.from;
        // The three streams are separate. Fixing each one lets a case decide the main roll and the
        // blacksmith's roll independently.
        piece->reinforcementRandom = Random(c.roll);
        piece->blackSmithSuccessRandom = Random(c.smithSuccess != 0 ? c.smithSuccess : 5);
        piece->blackSmithProtectRandom = Random(c.smithProtect != 0 ? c.smithProtect : 5);
        const bool blacksmith = c.smithSuccess != 0 || c.smithProtect != 0;
        // A mark that a window update would overwrite; finding it again shows that the window was
        // left alone.
        result->m_extraDescription = "unset";

        ASSERT_TRUE(Inventory::reinforcementEquipment(*record, piece, c.protect, c.ai));
        EXPECT_EQ(piece->reinforcementLevel, c.to);
        EXPECT_DOUBLE_EQ(record->gold, 5.0);
        EXPECT_EQ(Inventory::getEtcItemCount(*record, Etc::WeaponReinforcementScroll), 1);
        EXPECT_EQ(diamonds(), c.diamondsTaken ? 3 : row.protectDecreaseReinforcementLevelPrice + 3);
        // One draw moves the seed by one, so this proves that the main stream was used exactly
        // once, whatever the outcome.
        EXPECT_EQ(piece->reinforcementRandom.seed, c.roll + 1);
        // The blacksmith draws only while the skin is worn, and only the outcome's stream.
        const int successDraws = blacksmith && c.success ? 1 : 0;
        const int protectDraws = blacksmith && !c.success ? 1 : 0;
        EXPECT_EQ(piece->blackSmithSuccessRandom.seed, (c.smithSuccess != 0 ? c.smithSuccess : 5) + successDraws);
        EXPECT_EQ(piece->blackSmithProtectRandom.seed, (c.smithProtect != 0 ? c.smithProtect : 5) + protectDraws);
        EXPECT_EQ(piece->currentGrade, Grade::C);
        EXPECT_EQ(piece->level, 1);
        if (c.ai) {
            EXPECT_EQ(result->m_extraDescription, "unset") << "no result window for a simulated player";
        } else {
            EXPECT_EQ(result->m_targetEquipment, piece);
            EXPECT_EQ(result->m_isSuccess, c.success);
            EXPECT_EQ(result->m_beforeReinforcementLevel, c.from);
            EXPECT_EQ(result->m_afterReinforcementLevel, c.to);
            EXPECT_EQ(result->m_extraDescription, c.text.empty() ? std::string() : I18NManager::Get(c.text));
        }
        // The own record is reused, so the piece is dropped before the next case adds its own.
        record->weaponInventoryData->clear();
    }
}

// What an own try reports: the analytics, achievements, the cloud lock and the forced save.
TEST_F(GrowthTest, AnOwnTryReportsLocksTheCloudCopyAndSaves) {
    // The lock is opened explicitly, so the false value checked later must come from the try.
    DataManager::setAvailableStateLoadFromCloud(true, DataManager::CloudLoadErrorType::None);
    wearSkin(*me, Skin::Blacksmith);
    // Row 6 serves a try from level 5. A roll of 0 succeeds at 50 %, and the blacksmith's roll of
    // 10 just passes, giving level 7.
    reinforcementRow(6).successChance = 50.0;
    me->gold = 1e6;
    diamonds() = 1000;
    give(*me, Etc::WeaponReinforcementScroll, 50);
    const auto piece = sword(*me, Grade::C, 1);
    piece->reinforcementLevel = 5;
    piece->reinforcementRandom = Random(kRoll0);
    piece->blackSmithSuccessRandom = Random(kRoll10);
    ASSERT_TRUE(Inventory::reinforcementEquipment(*me, piece, true, false));
    // Level labels differ by event: the blacksmith's carries the level before the try, 5, and the
    // success event the level reached, 7.
    EXPECT_EQ(events(), (std::vector<std::string>{"Reinforcement 4530", "TryReinforcement_BlackSmithSuccess 5", "BecomeReinforcementSuccessLevel 7",
                                                  "ReinforcementProtect 60"}));
    EXPECT_EQ(callsStarting("AchievementManager::"),
              std::vector<std::string>{"AchievementManager::increaseAchievementValue(ReinforcementSuccess, 1.000000)"});
    EXPECT_FALSE(DataManager::currentGameData->isCanLoadFromCloud);
    EXPECT_EQ(DataManager::currentGameData->canNotCloudLoadReasonCode, DataManager::CloudLoadErrorType::Reinforcement);
    EXPECT_EQ(saves->forcedSaves(), 1);

    PluginManager::loggedEvents.clear();
    log.emplace();
    // Both rolls at 99.999: the try fails and the blacksmith does not save it, so the piece drops
    // from 7 to 6. Without protection no protect event may follow.
    piece->reinforcementRandom = Random(kRoll99_999);
    piece->blackSmithProtectRandom = Random(kRoll99_999);
    ASSERT_TRUE(Inventory::reinforcementEquipment(*me, piece, false, false));
    EXPECT_EQ(piece->reinforcementLevel, 6);
    EXPECT_EQ(events(), (std::vector<std::string>{"Reinforcement 4550", "BecomeReinforcementFailLevel 6"}));
    EXPECT_EQ(callsStarting("AchievementManager::"),
              std::vector<std::string>{"AchievementManager::increaseAchievementValue(ReinforcementFail, 1.000000)"});
}

// Refused tries draw nothing and take nothing: the maximum before anything, the protection's
// diamonds before the scrolls, then the scrolls and the gold.
TEST_F(GrowthTest, RefusedTriesDrawAndTakeNothing) {
    const int top = Inventory::getReinforcementMaxLevel();
    struct Case {
        std::string name;
        int from;
        bool protect;
        // How far each resource lies below what the row asks; 0 means exactly enough. Several can
        // be short together, and the message then shows which check comes first.
        std::int64_t diamondsShort;  // below the row's protection price by this
        int scrollsShort;
        double goldShort;
        std::string message;
    };
    // The first row lacks everything yet reports the maximum. The second lacks diamonds and
    // scrolls and reports diamonds. The third has one diamond too few as well, which does not
    // matter without protection. The last has enough for the protection and the scrolls, so it
    // also shows that neither is taken before the gold check fails.
    const std::vector<Case> cases = {
        {"at the maximum", top, true, 1, 1, 1.0, "EQUIPMENT_MAX_REINFORCEMENT_LEVEL"},
        {"too few diamonds, before the scrolls", 3, true, 1, 1, 0.0, "NOT_ENOUGH_DIAMOND"},
        {"too few scrolls", 3, false, 1, 1, 0.0,
         Util::Format(I18NManager::Get("NOT_ENOUGH_SOMETHING"), Inventory::getEtcItemName(Etc::WeaponReinforcementScroll))},
        {"too little gold", 3, true, 0, 0, 0.01, "NOT_ENOUGH_GOLD"},
    };
    for (const bool own : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + (own ? " (own)" : " (simulated)"));
            const auto record = own ? me : simulated();
            record->etcInventoryData->clear();
            // At the maximum there is no next level, so the row is held at the last one to give
            // the case amounts to fall short of.
            const BalanceManager::ReinforcementData& row = reinforcementRow(std::min(c.from + 1, top));
            record->gold = row.reinforcementPrice - c.goldShort;
            const std::int64_t held = row.protectDecreaseReinforcementLevelPrice - c.diamondsShort;
            diamonds() = held;
            // The record has a diamond field of its own. It gets the same amount as the account,
            // so the simulated runs are short in both places.
            record->diamond = held;
            // A row that asks for a single scroll would leave 0 here; nothing is given then, and
            // the count check uses the same lower limit of 0.
            if (row.requireScrollCount - c.scrollsShort > 0) give(*record, Etc::WeaponReinforcementScroll, row.requireScrollCount - c.scrollsShort);
            const auto piece = sword(*record, Grade::C, 1);
            piece->reinforcementLevel = c.from;
            // A roll of 0 would normally succeed, so a refusal that went on to the roll would show
            // in both the level and the seed.
            piece->reinforcementRandom = Random(kRoll0);
            EXPECT_FALSE(Inventory::reinforcementEquipment(*record, piece, c.protect, !own));
            EXPECT_EQ(piece->reinforcementLevel, c.from);
            EXPECT_EQ(piece->reinforcementRandom.seed, kRoll0);
            EXPECT_DOUBLE_EQ(record->gold, row.reinforcementPrice - c.goldShort);
            EXPECT_EQ(diamonds(), held);
            EXPECT_EQ(Inventory::getEtcItemCount(*record, Etc::WeaponReinforcementScroll), std::max(row.requireScrollCount - c.scrollsShort, 0));
            EXPECT_EQ(takeDialogs(), own ? std::vector<std::string>{c.message} : std::vector<std::string>{});
            record->weaponInventoryData->clear();
        }
    }
    EXPECT_TRUE(events().empty());
}

// The missing-diamond question shows the price and its OK opens the shop's diamond tab.
TEST_F(GrowthTest, TheMissingDiamondQuestionOpensTheDiamondShop) {
    // Gold and scrolls are plentiful, so the missing diamonds are the only thing left to refuse
    // the protected try.
    me->gold = 1e6;
    diamonds() = 0;
    give(*me, Etc::WeaponReinforcementScroll, 50);
    const auto piece = sword(*me, Grade::C, 1);
    piece->reinforcementLevel = 9;
    EXPECT_FALSE(Inventory::reinforcementEquipment(*me, piece, true, false));
    ASSERT_EQ(dialog->keys, std::vector<std::string>{"NOT_ENOUGH_DIAMOND"});
    // The type with an OK handler matters: a plain notice could not lead the player on to the
    // shop.
    EXPECT_EQ(dialog->currentDialogType(), UIWindowDialog::DialogType::ValueDelegateOKAndCancelUI);
    dialog->OnClickYes();
    EXPECT_EQ(callsStarting("UIWindowShop::openUI"), std::vector<std::string>{"UIWindowShop::openUI(Diamond)"});
}

TEST_F(GrowthTest, TheSuccessRollComparesBelowTheNextRowsChance) {
    // The call below passes level 2 and must read row 3. Other rows keep their own chances, so
    // reading the wrong row is likely to show.
    reinforcementRow(3).successChance = 50.0;
    struct Case {
        int seed;
        bool ai;
        bool success;
    };
    // The same seed, 54.999, succeeds for a simulated player and fails for an own one, so the
    // difference comes from the flag and not from the roll.
    for (const Case& c : {Case{kRoll50, false, false}, Case{kRoll0, false, true}, Case{kRoll54_999, true, true}, Case{kRoll55_001, true, false},
                          Case{kRoll54_999, false, false}}) {
        // A bare piece in no inventory is enough, because the roll uses nothing but the stream,
        // the given level and the flag.
        Piece piece;
        piece.reinforcementRandom = Random(c.seed);
        EXPECT_EQ(Inventory::tryReinforcementRandom(piece, 2, c.ai), c.success) << c.seed << (c.ai ? " simulated" : " own");
        EXPECT_EQ(piece.reinforcementRandom.seed, c.seed + 1);
    }
}

// ---- awakening ----

TEST_F(GrowthTest, AwakeningDrawsTheAmountThenTheStatAndItsResetPostsAConsolation) {
    ServerManager::userID = "user-7";
    // Exactly the price, and one scroll below, so that a successful awakening leaves both at zero.
    me->gold = Inventory::awakenPrice;
    give(*me, Etc::AwakenScroll, 1);
    const auto piece = sword(*me, Grade::C, 1);
    constexpr int seed = 4242;
    piece->awakenRandom = Random(seed);
    const auto& rows = *BalanceManager::currentBalanceData()->awakenData;
    ASSERT_FALSE(rows.empty());
    // Fresh streams repeat the expected draws without moving the piece's own. The first draw, from
    // seed, is the amount between 0 and 100; the second, from seed + 1, picks the row. Swapping
    // the two would give every piece a different awakening from the same save.
    const double amount = Random(seed).getRandomValue(0, 100);
    const auto index = static_cast<std::size_t>(Random(seed + 1).getRandomValue(0, static_cast<int>(rows.size())));

    ASSERT_TRUE(Inventory::awakenEquipment(*me, piece));
    ASSERT_TRUE(Inventory::isAwakenOn(piece.get()));
    EXPECT_DOUBLE_EQ(piece->awakenData->amount, amount);
    EXPECT_EQ(piece->awakenData->statType, rows.at(index)->statType);
    EXPECT_EQ(piece->awakenRandom.seed, seed + 2);
    EXPECT_DOUBLE_EQ(me->gold, 0.0);
    EXPECT_EQ(Inventory::getEtcItemCount(*me, Etc::AwakenScroll), 0);
    // Built now and kept as a string, because the reset event must carry the same label after the
    // reset has already removed awakenData.
    const std::string label = "Type : " + std::string(record::enumName(piece->awakenData->statType)) + " / Value : " +
                              Util::Format("{0:N0}", amount) + " / ID : user-7";
    EXPECT_EQ(events(), std::vector<std::string>{"TryAwaken " + label});
    EXPECT_FALSE(DataManager::currentGameData->isCanLoadFromCloud);
    EXPECT_EQ(DataManager::currentGameData->canNotCloudLoadReasonCode, DataManager::CloudLoadErrorType::Awaken);
    // The window holds the piece's own awakening object, compared here by pointer.
    EXPECT_EQ(result->m_awakenData, piece->awakenData);
    EXPECT_EQ(saves->forcedSaves(), 1);

    // A second try is refused before anything is taken.
    me->gold = Inventory::awakenPrice;
    // This scroll is not used by the refused try and stays in the inventory; the awakening at the
    // end of the test consumes it.
    give(*me, Etc::AwakenScroll, 1);
    EXPECT_FALSE(Inventory::awakenEquipment(*me, piece));
    EXPECT_EQ(takeDialogs(), std::vector<std::string>{"AWAKEN_EQUIPMENT_ALREADY"});
    EXPECT_DOUBLE_EQ(me->gold, Inventory::awakenPrice);
    EXPECT_EQ(piece->awakenRandom.seed, seed + 2);

    // Cancel takes nothing; OK takes 10,000,000 and posts one BossRaidDifficulty5.
    const auto& posts = DataManager::currentGameData->totalPostBoxDataList;
    // The post box may already hold entries, so the test compares with this size instead of
    // expecting an empty list.
    const std::size_t postsBefore = posts->size();
    me->gold = Inventory::awakenResetPrice;
    Inventory::resetAwaken(*me, piece);
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"AWAKEN_RESET_DESCIPRION"});
    // The charge belongs to the OK handler. Asking the question alone, or answering no, leaves
    // gold, awakening and post box as they were.
    dialog->OnClickNo();
    EXPECT_TRUE(Inventory::isAwakenOn(piece.get()));
    EXPECT_DOUBLE_EQ(me->gold, Inventory::awakenResetPrice);
    EXPECT_EQ(posts->size(), postsBefore);
    takeDialogs();

    PluginManager::loggedEvents.clear();
    saves->saves.clear();
    // The question stays open while its OK runs, so the done notice comes on a second dialog.
    auto& question = scene().createObject("Question").addComponent<test::RecordingDialog>();
    question.install();
    Inventory::resetAwaken(*me, piece);
    ASSERT_EQ(question.keys, std::vector<std::string>{"AWAKEN_RESET_DESCIPRION"});
    question.OnClickYes();
    // takeDialogs reads the fixture's dialog, not the question, so this finds the notice on the
    // dialog that was free while the question was still open.
    EXPECT_EQ(takeDialogs(), std::vector<std::string>{"AWAKEN_RESET_DONE"});
    EXPECT_FALSE(Inventory::isAwakenOn(piece.get()));
    // The data object itself is gone, not just marked as empty, so later code has to expect null
    // here.
    EXPECT_EQ(piece->awakenData, nullptr);
    EXPECT_DOUBLE_EQ(me->gold, 0.0);
    EXPECT_EQ(events(), std::vector<std::string>{"ResetAwaken " + label});
    ASSERT_EQ(posts->size(), postsBefore + 1);
    // Valid because the assertion above stops the test unless exactly one entry was added.
    const auto& post = posts->back();
    EXPECT_EQ(post->title, I18NManager::Get("AWAKEN_RESET_REWARD_TITLE"));
    EXPECT_EQ(post->description, I18NManager::Get("AWAKEN_RESET_REWARD_DESCRIPTION"));
    ASSERT_NE(post->rewardData, nullptr);
    EXPECT_EQ(post->rewardData->consumableType, InventoryManagerTypes::InventoryConsumableItemType::BossRaidDifficulty5);
    EXPECT_DOUBLE_EQ(post->rewardData->realValue, 1.0);
    EXPECT_EQ(saves->forcedSaves(), 1);
    // The call log has run since SetUp, so a count of one also shows that neither the awakening
    // nor the cancelled question refreshed the forge.
    EXPECT_EQ(callsStarting("UIWindowForge::refreshForge").size(), 1u);

    // A later awakening continues the stream.
    me->gold = Inventory::awakenPrice;
    // The reset did not restart the stream: after seed and seed + 1, this awakening draws from
    // seed + 2 and seed + 3. Resetting therefore cannot bring back the same result.
    ASSERT_TRUE(Inventory::awakenEquipment(*me, piece));
    EXPECT_DOUBLE_EQ(piece->awakenData->amount, Random(seed + 2).getRandomValue(0, 100));
    EXPECT_EQ(piece->awakenRandom.seed, seed + 4);
}

TEST_F(GrowthTest, AwakeningRefusalsTakeAndDrawNothing) {
    const auto piece = sword(*me, Grade::C, 1);
    piece->awakenRandom = Random(77);
    struct Case {
        std::string name;
        int scrolls;
        double gold;
        bool emptyRows;
        std::vector<std::string> dialogs;
    };
    // Gold is one below the price in the second row. The third has everything but no rows to draw
    // from, and is refused without a dialog and before the scroll or gold is taken.
    const std::vector<Case> cases = {
        {"no scroll", 0, 1e8, false, {"NOT_ENOUGH_AWAKEN_SCROLL"}},
        {"gold short", 1, Inventory::awakenPrice - 1, false, {"NOT_ENOUGH_GOLD"}},
        {"no awaken rows", 1, 1e8, true, {}},
    };
    // A copy of the shared pointer keeps the real rows alive while the balance data points to an
    // empty list; they are put back after the loop.
    const auto rows = BalanceManager::currentBalanceData()->awakenData;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        me->etcInventoryData->clear();
        if (c.scrolls > 0) give(*me, Etc::AwakenScroll, c.scrolls);
        me->gold = c.gold;
        BalanceManager::currentBalanceData()->awakenData =
            c.emptyRows ? std::make_shared<std::vector<std::shared_ptr<BalanceManager::AwakenData>>>() : rows;
        EXPECT_FALSE(Inventory::awakenEquipment(*me, piece));
        EXPECT_FALSE(Inventory::isAwakenOn(piece.get()));
        EXPECT_EQ(piece->awakenRandom.seed, 77);
        EXPECT_DOUBLE_EQ(me->gold, c.gold);
        EXPECT_EQ(Inventory::getEtcItemCount(*me, Etc::AwakenScroll), c.scrolls);
        EXPECT_EQ(takeDialogs(), c.dialogs);
    }
    BalanceManager::currentBalanceData()->awakenData = rows;
    // A simulated player is refused silently; the reset of a piece without awakening says so.
    const auto aren = simulated();
    EXPECT_FALSE(Inventory::awakenEquipment(*aren, sword(*aren, Grade::C, 1)));
    // The dialog list read next must hold this one message, so it also proves that the simulated
    // player's refusal just before added none.
    Inventory::resetAwaken(*me, piece);
    EXPECT_EQ(takeDialogs(), std::vector<std::string>{"NO_AWAKEN_EQUIPMENT"});
    EXPECT_TRUE(events().empty());
}

// The reset's OK checks again: a piece no longer awakened or no longer held is not charged.
TEST_F(GrowthTest, TheResetsOKChecksThePieceAgain) {
    // The piece changes between the question and its answer, so the check made before asking is
    // not enough and OK has to repeat it.
    for (const bool sold : {false, true}) {
        SCOPED_TRACE(sold ? "sold while asked" : "awakening gone while asked");
        me->weaponInventoryData->clear();
        const auto piece = sword(*me, Grade::C, 1);
        piece->awakenData = std::make_shared<DataManager::AwakenData>();
        // A stat other than None is what counts as awakened, so the piece qualifies for the
        // question without a real draw.
        piece->awakenData->statType = Stat::GoldGain;
        me->gold = Inventory::awakenResetPrice;
        const std::size_t posts = DataManager::currentGameData->totalPostBoxDataList->size();
        Inventory::resetAwaken(*me, piece);
        ASSERT_EQ(dialog->keys, std::vector<std::string>{"AWAKEN_RESET_DESCIPRION"});
        // Two ways to become invalid: the piece leaves the inventory although this test still
        // holds it, or it stays there with its awakening emptied.
        if (sold) Inventory::removeInventoryData(*me, piece, false);
        else piece->awakenData->statType = Stat::None;
        dialog->OnClickYes();
        // The gold would have covered the reset, so an unchanged amount means that the repeated
        // check stopped it.
        EXPECT_DOUBLE_EQ(me->gold, Inventory::awakenResetPrice);
        EXPECT_EQ(DataManager::currentGameData->totalPostBoxDataList->size(), posts);
        EXPECT_EQ(takeDialogs(), std::vector<std::string>{"AWAKEN_RESET_DESCIPRION"}) << "no done dialog";
    }
}

TEST_F(GrowthTest, TheAwakeningValueIsItsRowsRangeAtTheAmount) {
    auto row = std::make_shared<BalanceManager::AwakenData>();
    row->statType = Stat::GoldGain;
    row->minValue = 10.0;
    row->maxValue = 30.0;
    // A second row for the same stat with a different minimum. The first match must win: at amount
    // 50 this row would give 64.5 instead of 20.
    auto later = std::make_shared<BalanceManager::AwakenData>(*row);
    later->minValue = 99.0;
    BalanceManager::currentBalanceData()->awakenData =
        std::make_shared<std::vector<std::shared_ptr<BalanceManager::AwakenData>>>(std::vector{row, later});
    struct Case {
        Stat stat;
        double amount;
        double value;
    };
    // The amount is a percentage of the way from minimum to maximum: 10 + (30 - 10) * 50 / 100 =
    // 20, with 0 and 100 giving the two ends. A stat without a row, and None, give 0.
    for (const Case& c : {Case{Stat::GoldGain, 50.0, 20.0}, Case{Stat::GoldGain, 0.0, 10.0}, Case{Stat::GoldGain, 100.0, 30.0},
                          Case{Stat::ExtraHP, 50.0, 0.0}, Case{Stat::None, 50.0, 0.0}}) {
        Piece piece;
        piece.awakenData = std::make_shared<DataManager::AwakenData>();
        piece.awakenData->statType = c.stat;
        piece.awakenData->amount = c.amount;
        EXPECT_DOUBLE_EQ(Inventory::getAwakenValue(piece), c.value) << record::enumName(c.stat) << " " << c.amount;
    }
    // A piece that was never awakened has no data object and must give 0 instead of reading
    // through null.
    EXPECT_DOUBLE_EQ(Inventory::getAwakenValue(Piece()), 0.0);
    EXPECT_FALSE(Inventory::isAwakenOn(nullptr));
}

// ---- repeating from a save ----

// Two copies of one saved account, read back through the record byte form, reinforce and awaken
// alike.
TEST_F(GrowthTest, TwoCopiesOfASaveReinforceAndAwakenAlike) {
    // Enough for twelve tries and one awakening on each copy; a refusal for lack of gold would end
    // the test early.
    me->gold = 5e7;
    give(*me, Etc::WeaponReinforcementScroll, 200);
    give(*me, Etc::AwakenScroll, 1);
    const auto piece = sword(*me, Grade::C, 1);
    for (Random* stream : {&piece->reinforcementRandom, &piece->awakenRandom, &piece->blackSmithSuccessRandom, &piece->blackSmithProtectRandom})
        stream->getRandomValue(0, 1);  // seeded now, as a played piece is
    wearSkin(*me, Skin::Blacksmith);
    // Saved once, before any try, with the stream positions included. Both rounds start from this
    // state, so nothing done in the first may reach the second.
    nrbf::MemoryStream saved = Util::SerializeToStream(me);

    std::vector<std::string> outcomes;
    for (int copy = 0; copy < 2; ++copy) {
        auto read = Util::DeserializeFromStream(saved);
        ASSERT_TRUE(read.ok()) << read.error().message();
        const auto record = read.value().as<Character>();
        ASSERT_NE(record, nullptr);
        // Set so that the tries below run as an own character's. The record then takes the
        // account's first place, so code that looks up the current character finds this copy and
        // not the original.
        record->isMine = true;
        (*DataManager::currentGameData->characterDataList)[0] = record;
        const auto ownPiece = record->weaponInventoryData->at(0);
        std::string outcome;
        // The level after each try goes into the text, so two runs that differ in the middle and
        // meet again at the end still count as different.
        for (int i = 0; i < 12; ++i) {
            ASSERT_TRUE(Inventory::reinforcementEquipment(*record, ownPiece, false, false));
            outcome += std::to_string(ownPiece->reinforcementLevel) + " ";
        }
        ASSERT_TRUE(Inventory::awakenEquipment(*record, ownPiece));
        outcome += std::string(record::enumName(ownPiece->awakenData->statType)) + " " + std::to_string(ownPiece->awakenData->amount);
        outcomes.push_back(outcome);
        // Leaves no dialog of the first copy behind when the second one starts.
        takeDialogs();
    }
    EXPECT_EQ(outcomes[0], outcomes[1]);
}

}  // namespace

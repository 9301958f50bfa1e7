// The HUD and the windows of the in-game scene: each is there and registered, instance() finds it,
// it opens and closes, and the calls it records come back from the call log with their arguments.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/character_manager.h"
#include "data/save_records.h"
#include "items/weapon_manager.h"
#include "support/ingame_scene_fixture.h"
#include "support/scene_windows.h"
#include "support/stand_in_call_log_fixture.h"
#include "ui/framework/ui_window_manager.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/items/inventory_item_information_ui.h"
#include "ui/items/ui_window_achievement.h"
#include "ui/items/ui_window_buy_inventory.h"
#include "ui/items/ui_window_daily_quest.h"
#include "ui/items/ui_window_daily_reward.h"
#include "ui/items/ui_window_equipment_result.h"
#include "ui/items/ui_window_forge.h"
#include "ui/items/ui_window_inventory.h"
#include "ui/items/ui_window_item_result.h"
#include "ui/items/ui_window_job_quest.h"
#include "ui/items/ui_window_monster_collection.h"
#include "ui/items/ui_window_pet.h"
#include "ui/items/ui_window_post_box.h"
#include "ui/items/ui_window_quest.h"
#include "ui/items/ui_window_select_sell_item.h"
#include "ui/items/ui_window_shop.h"
#include "ui/items/ui_window_soul_stone.h"
#include "ui/windows/ui_window_boss_raid_entry.h"
#include "ui/windows/ui_window_boss_raid_ranking_reward.h"
#include "ui/windows/ui_window_chalange_top_entry.h"
#include "ui/windows/ui_window_character_information.h"
#include "ui/windows/ui_window_converstation.h"
#include "ui/windows/ui_window_dungeon_entry.h"
#include "ui/windows/ui_window_fever.h"
#include "ui/windows/ui_window_loading.h"
#include "ui/windows/ui_window_lunar_event.h"
#include "ui/windows/ui_window_result.h"
#include "ui/windows/ui_window_skill.h"
#include "ui/windows/ui_window_tutorial.h"
#include "ui/windows/ui_window_world_map.h"
#include "units/character_object.h"

namespace {

using Field = FieldManager::FieldType;
using Grade = InventoryManagerTypes::Grade;
using Strings = std::vector<std::string>;
using WeaponKind = WeaponManager::WeaponTypeData;

// Starts each test with a warrior already playing in the first town. The two frames run before the
// test body, so the scene's windows can be looked up from its first line.
class IngameSceneWindowsTest : public test::IngameSceneTest {
protected:
    void SetUp() override {
        IngameSceneTest::SetUp();
        record = playWarrior(Field::World_1, "Velor");
        frames(2);
    }
    // The registered window of that class, or nullptr.
    static UIWindow* registered(std::string_view className) {
        // The list is shared by all windows and its references can be empty, so each one is tested
        // before use. Names are compared for equality, so a derived window with a class name of
        // its own is not found under its base's name.
        for (const auto& ref : UIWindowManager::m_totalUIWindowList())
            if (UIWindow* window = ref.get(); window != nullptr && window->className() == className) return window;
        return nullptr;
    }
    // The played character's own record, kept so that a test can change it behind the scene's back
    // or compare it with what a window holds.
    std::shared_ptr<DataManager::CharacterData> record;
};

// One window of the scene: its class, its instance(), the calls made to it, what they record and
// what it keeps afterwards.
struct WindowCase {
    // Serves both as the key for finding the window and as the expected name of its game object.
    std::string_view name;
    // A function rather than a pointer, so the lookup happens when the case runs and not while the
    // table is being built.
    std::function<UIWindow*()> instance;
    std::function<void()> calls;
    // The exact log after the calls, in order. An empty list is a check too: the calls must then
    // leave no line at all.
    Strings recorded;
    // Runs after the calls and before the window is opened and closed, so it sees the state the
    // calls left.
    std::function<void()> kept;
};

// Lets a case be written against its own window class and still fit in one table. The typed
// functions are wrapped in untyped ones that look the window up again through W::instance() each
// time they run.
template <class W>
WindowCase windowCase(std::function<void(W&)> calls, Strings recorded, std::function<void(W&)> kept = {}) {
    return {W::staticClassName(),
            [] { return static_cast<UIWindow*>(W::instance()); },
            [calls] { calls(*W::instance()); },
            std::move(recorded),
            [kept] {
                // Most windows have nothing to check afterwards and pass no function. Calling an
                // empty std::function throws, hence the test.
                if (kept) kept(*W::instance());
            }};
}

// The table only describes the calls; nothing touches a window until the loop at the end runs the
// cases in order. Each case finds its window, makes the calls, compares the log, checks the kept
// state and finally opens and closes the window, so every window is left closed.
TEST_F(IngameSceneWindowsTest, EveryWindowIsInTheSceneOpensClosesAndRecordsItsCalls) {
    auto piece = std::make_shared<DataManager::WeaponInventoryData>(WeaponKind::WeaponClassType::Sword, WeaponKind::WeaponType::Ice,
                                                                    WeaponKind::WeaponAttributeType::Will, Grade::C);
    // The log shows a piece by this index, which is why 7 stands in the expected lines. The level
    // 4 and the grade C are looked for later in the equipment result.
    piece->itemIndex = 7;
    piece->reinforcementLevel = 4;
    auto awakening = std::make_shared<DataManager::AwakenData>();
    awakening->statType = StatManagerTypes::StatType::PhysicalDamage;
    auto dungeon = std::make_shared<DataManager::DungeonData>();
    dungeon->worldType = WorldManagerTypes::WorldType::Rirozu;
    dungeon->dungeonIndex = 3;
    const UnitManager::StatData stat;
    engine::Sprite banner;
    // The log shows a sprite by its name, so it needs one that can be recognised.
    banner.name = "Banner";
    const auto bannerSprite = std::make_shared<const engine::Sprite>(banner);
    UIWindowItemResult::ResultData row;
    row.count = 5;
    row.nameString = "five";

    // Many of these functions capture the locals above by reference, so the table must not outlive
    // this test body.
    const std::vector<WindowCase> cases{
        windowCase<UIWindowIngame>(
            [&](UIWindowIngame& w) {
                w.openNewFieldEntry(bannerSprite, "Rirozu");
                w.playObtainEquipmentEffect(piece);
                w.refreshBossRaidObject();
                w.refreshChalangeTopObject();
                w.refreshDungeonObject(true);
                w.refreshDungeonHuntDescription();
                w.refreshDailyQuest();
                w.refreshDailyReward();
                w.refreshEventState();
                w.refreshFever(false);
            },
            {"UIWindowIngame::openNewFieldEntry(Banner, Rirozu)", "UIWindowIngame::playObtainEquipmentEffect(7)",
             "UIWindowIngame::refreshBossRaidObject()", "UIWindowIngame::refreshChalangeTopObject()",
             "UIWindowIngame::refreshDungeonObject(true)", "UIWindowIngame::refreshDungeonHuntDescription()",
             "UIWindowIngame::refreshDailyQuest()", "UIWindowIngame::refreshDailyReward()", "UIWindowIngame::refreshEventState()",
             "UIWindowIngame::refreshFever(false)"}),
        windowCase<UIWindowBossRaidEntry>(
            [](UIWindowBossRaidEntry& w) {
                w.openBossRaidUI();
                w.refreshUI(true, false);
            },
            {"UIWindowBossRaidEntry::openBossRaidUI()", "UIWindowBossRaidEntry::refreshUI(true, false)"}),
        windowCase<UIWindowBossRaidRankingReward>([](UIWindowBossRaidRankingReward& w) { w.openUI(); }, {},
                                                  [](UIWindowBossRaidRankingReward& w) {
                                                      // Opening leaves no line in the log, so the rows it
                                                      // filled are the evidence: four tiers, the first
                                                      // asking for difficulty 30, and the last not yet
                                                      // received.
                                                      ASSERT_EQ(w.tierRows.size(), 4u);
                                                      EXPECT_EQ(w.tierRows[0].tier, 1);
                                                      EXPECT_EQ(w.tierRows[0].requireDifficulty, 30);
                                                      EXPECT_FALSE(w.tierRows[3].isReceived);
                                                  }),
        windowCase<UIWindowFever>([](UIWindowFever& w) { w.refreshUI(); }, {"UIWindowFever::refreshUI()"}),
        windowCase<UIWindowLunarEvent>([](UIWindowLunarEvent&) {}, {}),
        windowCase<UIWindowResult>([&](UIWindowResult& w) { w.openResultUI(dungeon, true, false); },
                                   {"UIWindowResult::openResultUI(Rirozu, 3, true, false)"},
                                   [&](UIWindowResult& w) {
                                       // The window keeps the very dungeon it was given, not an
                                       // equal copy, and arrives at the Dungeon mode without being
                                       // passed one. In the log the same dungeon appears as its
                                       // world and index, Rirozu and 3.
                                       EXPECT_EQ(w.m_currentDungeonData, dungeon);
                                       EXPECT_EQ(w.m_targetGameMode, GameManagerTypes::GameModeType::Dungeon);
                                   }),
        windowCase<UIWindowConverstation>([](UIWindowConverstation& w) { w.openConversation(NPCManagerTypes::NPCType::Juno); },
                                          {"UIWindowConverstation::openConversation(Juno)"},
                                          [](UIWindowConverstation& w) {
                                              EXPECT_EQ(w.m_targetNPC, NPCManagerTypes::NPCType::Juno);
                                              EXPECT_EQ(w.conversationIndex, 0);
                                          }),
        windowCase<UIWindowSkill>([](UIWindowSkill& w) { w.openSkillUI(); }, {"UIWindowSkill::openSkillUI()"}),
        windowCase<UIWindowWorldMap>([](UIWindowWorldMap& w) { w.openWorldMapUI(); }, {"UIWindowWorldMap::openWorldMapUI()"}),
        windowCase<UIWindowTutorial>([](UIWindowTutorial& w) { w.openTutorial(); }, {}),
        windowCase<UIWindowLoading>([](UIWindowLoading& w) { w.openLoadingUI(); }, {}),
        windowCase<UIWindowDungeonEntry>([](UIWindowDungeonEntry& w) { w.openDungeonEntry(); }, {}),
        windowCase<UIWindowChalangeTopEntry>([](UIWindowChalangeTopEntry& w) { w.openChalangeTopEntryUI(); }, {}),
        windowCase<UIWindowCharacterInformation>(
            [&](UIWindowCharacterInformation& w) { w.openCharacterInformation(record, stat, true); }, {},
            [&](UIWindowCharacterInformation& w) { EXPECT_EQ(w.targetCharacterData, record); }),
        windowCase<InventoryItemInformationUI>(
            [&](InventoryItemInformationUI& w) {
                // The refresh takes no argument, so the piece has to be set first. The 7 in the
                // log is read from it.
                w.currentInventoryData = piece;
                w.refreshInformationUI();
            },
            {"InventoryItemInformationUI::refreshInformationUI(7)"}),
        windowCase<UIWindowAchievement>([](UIWindowAchievement& w) { w.refreshUI(true); }, {"UIWindowAchievement::refreshUI(true)"}),
        windowCase<UIWindowBuyInventory>([](UIWindowBuyInventory& w) { w.openBuyInventory(); },
                                         {"UIWindowBuyInventory::openBuyInventory()"}),
        windowCase<UIWindowDailyQuest>([](UIWindowDailyQuest& w) { w.refreshUI(); }, {"UIWindowDailyQuest::refreshUI()"}),
        windowCase<UIWindowEquipmentResult>(
            [&](UIWindowEquipmentResult& w) {
                // The last two arguments choose the overload: numbers are reinforcement levels,
                // here 4 falling to 3 after a failure, and grades are a promotion, here C to B.
                // Neither log line shows the two stats.
                w.openItemLottery(piece, false, stat, stat, "failed", 4, 3);
                w.openItemLottery(piece, true, stat, stat, "promoted", Grade::C, Grade::B);
                w.openAwakenResult(piece, awakening);
            },
            {"UIWindowEquipmentResult::openItemLottery(7, false, failed, 4, 3)",
             "UIWindowEquipmentResult::openItemLottery(7, true, promoted, C, B)",
             "UIWindowEquipmentResult::openAwakenResult(7, PhysicalDamage)"},
            [&](UIWindowEquipmentResult& w) {
                // Only the last of the three calls shows here. The promotion before it passed B as
                // the new grade, yet m_afterGrade is C, the piece's own, and m_beforeStat is null
                // although both earlier calls passed stats.
                EXPECT_EQ(w.m_targetEquipment, piece);
                EXPECT_EQ(w.m_awakenData, awakening);
                EXPECT_EQ(w.m_beforeReinforcementLevel, 4) << "the awakening keeps the piece's level";
                EXPECT_EQ(w.m_afterGrade, Grade::C) << "and its grade";
                EXPECT_EQ(w.m_beforeStat, nullptr);
            }),
        windowCase<UIWindowJobQuest>([](UIWindowJobQuest& w) { w.refreshUI(); }, {"UIWindowJobQuest::refreshUI()"}),
        windowCase<UIWindowMonsterCollection>([](UIWindowMonsterCollection& w) { w.refreshUI(false); },
                                              {"UIWindowMonsterCollection::refreshUI(false)"}),
        windowCase<UIWindowPostBox>([](UIWindowPostBox& w) { w.refreshUI(); }, {"UIWindowPostBox::refreshUI()"}),
        windowCase<UIWindowQuest>([](UIWindowQuest& w) { w.openQuestUI(NPCManagerTypes::NPCType::Obue, true); },
                                  {"UIWindowQuest::openQuestUI(Obue, true)"},
                                  [](UIWindowQuest& w) {
                                      EXPECT_EQ(w.m_targetNPC, NPCManagerTypes::NPCType::Obue);
                                      EXPECT_TRUE(w.m_justRewardViwe);
                                  }),
        windowCase<UIWindowSelectSellItem>([](UIWindowSelectSellItem& w) { w.refreshUI(); }, {"UIWindowSelectSellItem::refreshUI()"}),
        windowCase<UIWindowSoulStone>(
            [](UIWindowSoulStone& w) {
                // The first call selects Rirozu. The second passes None, which the log records as
                // given but which does not replace the selected world.
                w.openSoulStoneUI(false, WorldManagerTypes::WorldType::Rirozu);
                w.openSoulStoneUI(true, WorldManagerTypes::WorldType::None);
            },
            {"UIWindowSoulStone::openSoulStoneUI(false, Rirozu)", "UIWindowSoulStone::openSoulStoneUI(true, None)"},
            [](UIWindowSoulStone& w) { EXPECT_EQ(w.currentSelectedWorldType, WorldManagerTypes::WorldType::Rirozu) << "a redraw keeps the world"; }),
        windowCase<UIWindowInventory>(
            [](UIWindowInventory& w) {
                // Three calls must give exactly three lines, so opening a tab may not log a slot
                // or inventory refresh of its own.
                w.openTab(InventoryManagerTypes::InventorySlotType::Armor);
                w.refreshSlots();
                w.refreshInventory();
            },
            {"UIWindowInventory::openTab(Armor)", "UIWindowInventory::refreshSlots()", "UIWindowInventory::refreshInventory()"},
            [](UIWindowInventory& w) { EXPECT_EQ(w.currentInventorySlotType, InventoryManagerTypes::InventorySlotType::Armor); }),
        windowCase<UIWindowForge>(
            [&](UIWindowForge& w) {
                // The two calls leave a single line. Its LevelUp must come from the type given to
                // openForge, because refreshForge takes no argument.
                w.openForge(UIWindowForge::ForgeType::LevelUp, piece);
                w.refreshForge();
            },
            {"UIWindowForge::refreshForge(LevelUp)"}),
        windowCase<UIWindowItemResult>(
            [&](UIWindowItemResult& w) {
                // The number in the log is the length of the list, not a count of items: the two
                // pieces give 2, and the single row gives 1 although its own count is 5. The
                // second call must also empty the list of pieces that the first one filled.
                w.openItemLottery(std::vector<std::shared_ptr<DataManager::InventoryData>>{piece, piece});
                w.openItemLottery(std::vector<UIWindowItemResult::ResultData>{row});
            },
            {"UIWindowItemResult::openItemLottery(2)", "UIWindowItemResult::openItemLottery(1)"},
            [](UIWindowItemResult& w) {
                ASSERT_EQ(w.resultDataList.size(), 1u);
                EXPECT_EQ(w.resultDataList[0].nameString, "five");
                EXPECT_TRUE(w.resultInventoryDataList.empty());
            }),
        windowCase<UIWindowShop>(
            [](UIWindowShop& w) {
                // The refresh names no category, so Game can only still be there from the opening
                // call.
                w.openUI(ShopManager::ShopCategoryType::Game);
                w.refreshUI(true);
            },
            {"UIWindowShop::openUI(Game)", "UIWindowShop::refreshUI(true)"},
            [](UIWindowShop& w) { EXPECT_EQ(w.currentCategoryType, ShopManager::ShopCategoryType::Game) << "the shop keeps its tab"; }),
        windowCase<UIWindowDailyReward>([](UIWindowDailyReward& w) { w.refreshUI(); }, {"UIWindowDailyReward::refreshUI()"}),
        windowCase<UIWindowPet>([](UIWindowPet& w) { w.openPetUI(MonsterManagerTypes::MonsterType::Mushroom); },
                                {"UIWindowPet::openPetUI(Mushroom)"},
                                [](UIWindowPet& w) { EXPECT_EQ(w.m_initialPetType, MonsterManagerTypes::MonsterType::Mushroom); }),
    };

    // The HUD's starting state has to be read before the loop, because the first case closes it.
    UIWindowIngame* hud = UIWindowIngame::instance();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->isOpen.value_or(false)) << "the HUD is open from the start of play";
    EXPECT_FALSE(hud->isPopupUI);
    EXPECT_FALSE(hud->isAllBlockUI);

    test::StandInCallLogFixture log;
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        UIWindow* window = registered(c.name);
        ASSERT_NE(window, nullptr) << "not registered in the scene";
        EXPECT_EQ(window->gameObject().name(), c.name);
        EXPECT_EQ(c.instance(), window);
        // Starting the log anew for each case keeps the lines of earlier windows out of the
        // comparison.
        StandInCallLog::start();
        c.calls();
        // Compared before the window is opened and closed below, so anything those two steps log
        // does not count against the case.
        EXPECT_EQ(log.calls(), c.recorded);
        c.kept();
        window->open(true);
        // An unset isOpen must fail both checks, so the fallback is the wrong answer each time:
        // false here, where open is expected, and true after closing, where closed is expected.
        EXPECT_TRUE(window->isOpen.value_or(false));
        EXPECT_TRUE(window->gameObject().activeSelf());
        window->close(false);
        EXPECT_FALSE(window->isOpen.value_or(true));
        EXPECT_FALSE(window->gameObject().activeSelf());
    }
}

// A HUD that counts the fighting-power redraws, which every stat refresh of the own character asks for.
class CountingHud : public UIWindowIngame {
    VELOR_CLASS(CountingHud)
public:
    // Counts instead of drawing, which makes a stat refresh visible to the test as a number.
    void refreshFightingPowerText() override { ++refreshes; }
    int refreshes = 0;
};

// The counter stands in for the recomputation, and the character's level shows that it used fresh
// data. The window is closed before any opening, then opened once and closed three times, and only
// the first close after the opening may count.
TEST_F(IngameSceneWindowsTest, ClosingTheEquipmentResultRecomputesTheCharactersStatsOnce) {
    // The scene's own HUD goes first, so that redraws asked of the HUD reach the counting one put
    // in its place.
    test::removeSceneWindow<UIWindowIngame>(scene());
    auto& hud = scene().createObject("CountingHud").addComponent<CountingHud>();
    hud.open(true);
    CharacterObject* character = hero();
    ASSERT_NE(character, nullptr);
    UIWindowEquipmentResult* window = UIWindowEquipmentResult::instance();
    ASSERT_NE(window, nullptr);
    window->close(true);
    EXPECT_EQ(hud.refreshes, 0) << "closing a closed result recomputes nothing";

    const auto piece = std::make_shared<DataManager::WeaponInventoryData>();
    // The numbers 0 and 1 select the overload for reinforcement levels. Any piece will do, since
    // only the closing matters here.
    window->openItemLottery(piece, true, UnitManager::StatData(), UnitManager::StatData(), "", 0, 1);
    EXPECT_EQ(hud.refreshes, 0) << "opening recomputes nothing";
    // Only the record is changed and the character is not told, so its level can catch up by these
    // 10 only if closing recomputes from the record.
    record->characterLevel += 10;
    window->close(false);
    EXPECT_EQ(hud.refreshes, 1);
    EXPECT_EQ(character->unitLevel, record->characterLevel) << "the stats follow the record";
    // The result is already closed, so closing it again must leave the count at 1, whichever flag
    // is passed.
    window->close(false);
    window->close(true);
    EXPECT_EQ(hud.refreshes, 1);
}

}  // namespace

// Using consumables: each kind reaching its effect, what is consumed and what endAction hears; the
// difficulty scrolls, the town scroll and the megaphone with its walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "characters/level_start.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "data/save_records.h"
#include "engine/util/random.h"
#include "items/inventory_manager.h"
#include "items/megaphone_walk.h"
#include "monsters/pet_manager.h"
#include "online/plugin_manager.h"
#include "online/server_manager.h"
#include "support/ingame_scene_fixture.h"
#include "support/recording_dialog.h"
#include "support/stand_in_call_log_fixture.h"
#include "core/util/util_format.h"
#include "ui/windows/ui_window_boss_raid_entry.h"
#include "units/character_object.h"
#include "units/unit_manager.h"
#include "world/field_manager.h"

namespace {

using Consumable = InventoryManager::InventoryConsumableItemType;
using Field = FieldManager::FieldType;
using Monster = MonsterManagerTypes::MonsterType;
using Record = std::shared_ptr<DataManager::CharacterData>;

// ---- the megaphone's walk on small field rows ----

// Fields 0..n-1 in a row: the ones in open are open, the ones in towns are towns.
items::MegaphoneFields row(int n, const std::vector<int>& open, const std::vector<int>& towns) {
    // Fields are compared by their numeric value, so the plain ints in the lists stand for the
    // field values themselves.
    const auto has = [](const std::vector<int>& list, Field f) { return std::find(list.begin(), list.end(), static_cast<int>(f)) != list.end(); };
    items::MegaphoneFields fields;
    // The last field answers with itself and isOpen false. In a row of three, the step from 1
    // gives 2 and the step from 2 gives 2 again, not open. A closed field is still returned as the
    // new position, which lets a walk pass over it.
    fields.next = [n, open, has](Field f, bool& isOpen) {
        const int to = std::min(static_cast<int>(f) + 1, n - 1);
        isOpen = to != static_cast<int>(f) && has(open, static_cast<Field>(to));
        return static_cast<Field>(to);
    };
    // The mirror of next: field 0 is the end here and answers with itself, not open.
    fields.prev = [open, has](Field f, bool& isOpen) {
        const int to = std::max(static_cast<int>(f) - 1, 0);
        isOpen = to != static_cast<int>(f) && has(open, static_cast<Field>(to));
        return static_cast<Field>(to);
    };
    fields.isTown = [towns, has](Field f) { return has(towns, f); };
    // Open towns are listed here as well, so the code that looks for a destination has to sort
    // them out through isTown.
    for (const int f : open) fields.openFields.push_back(static_cast<Field>(f));
    return fields;
}

// Gives a draw function that repeats the values in a circle and keeps its own position between
// calls. The list must not be empty, since the position is taken modulo its size.
std::function<int()> draws(std::vector<int> values) {
    return [values = std::move(values), at = std::size_t{0}]() mutable { return values[at++ % values.size()]; };
}

TEST(MegaphoneWalk, EndsOnTheFirstOpenFieldThatIsNeitherTownNorCurrent) {
    struct Case {
        const char* what;
        items::MegaphoneFields fields;
        Field current;
        std::vector<int> draws;
        Field expected;
    };
    // An odd draw steps to the next field and an even one to the previous. In the second row the
    // walk starts at 1, 4 leads to the town 0, 3 leads back to 1, which is the current field, and
    // the last 3 ends it on 2. In the third row 1 leads to the closed field 2 and the second 1 to
    // field 3.
    const std::vector<Case> cases{
        // 0 town, 1 current, 2 open hunting field.
        {"odd goes next", row(3, {0, 1, 2}, {0}), Field(1), {7}, Field(2)},
        {"even goes back to the town, which is passed", row(3, {0, 1, 2}, {0}), Field(1), {4, 3, 3}, Field(2)},
        {"a closed field is walked over", row(4, {0, 1, 3}, {0}), Field(1), {1, 1}, Field(3)},
        {"the walk stays at the end of the row", row(3, {0, 1, 2}, {0}), Field(2), {2, 2, 2, 1}, Field(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(items::hasMegaphoneDestination(c.current, c.fields));
        EXPECT_EQ(items::walkMegaphoneField(c.current, c.fields, draws(c.draws)), c.expected);
    }
}

TEST(MegaphoneWalk, WithoutAnyDestinationNoWalkStartsAndALongWalkGivesUp) {
    // Only the current field open, or only it and towns.
    EXPECT_FALSE(items::hasMegaphoneDestination(Field(1), row(3, {1}, {})));
    EXPECT_FALSE(items::hasMegaphoneDestination(Field(1), row(3, {0, 1}, {0})));
    // A destination the draws never reach: the walk stops at its cap.
    int steps = 0;
    // Every draw is 0 and so even: the walk goes from 1 to the town 0 and stays there, because the
    // field before 0 is 0 again. Field 2 is a valid destination, yet it is not reached. One draw
    // is taken per step, so the counter equals the cap when the walk gives up with Field::None.
    const auto counted = [&steps] {
        ++steps;
        return 0;
    };
    EXPECT_EQ(items::walkMegaphoneField(Field(1), row(3, {0, 1, 2}, {0}), counted), Field::None);
    EXPECT_EQ(steps, items::kMaxMegaphoneSteps);
}

// ---- using consumables in the in-game scene ----

// The account's own level-150 warrior playing Field1_1 with recorded dialogs and stand-in calls.
class UseConsumableTest : public test::IngameSceneTest {
protected:
    // The order matters: the base scene comes first, the recording dialog is installed before
    // anything can ask a question, and the character is in the list and chosen as the playing one
    // before the field is started. The hero's unit exists only after playField, hence the
    // assertion behind it.
    void SetUp() override {
        IngameSceneTest::SetUp();
        dialog = &scene().createObject("Dialog").addComponent<test::RecordingDialog>();
        dialog->install();
        frames(1);
        auto& list = *DataManager::currentGameData->characterDataList;
        me = std::make_shared<DataManager::CharacterData>(CharacterManager::CharacterType::Warrior, "Velor");
        // The list and the fixture share this record, so what the game changes on it is visible
        // through me. Its position 0 has to match the playing index set below.
        list[0] = me;
        DataManager::refreshCharacterData(*me);
        LevelStart::applyProgress(*me, 150);
        DataManager::currentGameData->currentPlayingCharacterIndex = 0;
        IngameScene::playField(Field::Field1_1, parts);
        ASSERT_NE(hero(), nullptr);
        frames(2);
        // Seeded after the scene has run its frames, so that draws made during the start do not
        // shift the sequence. The money pouch test sets the same seed again to repeat its draw.
        engine::Random::setSeed(7);
        // Stacks made from here on seed their streams from a fixed sequence: the material chest draws
        // the same material every run, not now and then one of the kinds the table counts later.
        DataManager::RandomData::setSeedSource([word = 0u]() mutable { return word += 0x9E3779B9u; });
        PluginManager::startEventLog();
    }
    // The seed source, the event log and the party list are static and outlive the fixture, so
    // they are put back here, before the base class takes the scene down.
    void TearDown() override {
        DataManager::RandomData::setSeedSource({});
        PluginManager::stopEventLog();
        AIManager::currentPartyCharacterList.clear();
        IngameSceneTest::TearDown();
    }
    // Adds the stack with the slot limit ignored, so a test can give items without counting
    // places. The assertion sits in a void helper: on failure it leaves this function, not the
    // calling test.
    void give(const Record& target, Consumable item, int count) {
        DataManager::RandomData random;
        ASSERT_TRUE(InventoryManager::obtainConsumableItem(*target, item, count, false, true, random));
    }
    // Counts on the playing character only; tests that use another character's item ask
    // InventoryManager about that record directly.
    int held(Consumable item) const { return InventoryManager::getConsumableItemCount(*me, item); }
    // Uses the item and tells what endAction heard (nothing when it was not called).
    std::optional<bool> use(Consumable item, int count, const Record& target = nullptr) {
        // An empty optional means endAction was not called, which differs from its being called
        // with false. The callback writes to this local, so the answer covers what happens before
        // useConsumableItem returns.
        std::optional<bool> heard;
        InventoryManager::useConsumableItem(target ? *target : *me, item, [&heard](bool r) { heard = r; }, count);
        return heard;
    }
    // Searches from the back of the list, where the newest dialogs are, and skips empty and closed
    // entries. The result is null when no dialog is open.
    UIWindowDialog* newestOpenDialog() {
        auto& all = UIWindowDialog::dialogInstances();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (UIWindowDialog* d = it->get(); d != nullptr && d->isOpen == true) return d;
        return nullptr;
    }
    // A list that does not exist counts as an empty post box.
    std::size_t posts() const {
        const auto& list = DataManager::currentGameData->totalPostBoxDataList;
        return list ? list->size() : 0;
    }

    test::StandInCallLogFixture calls;
    // Points at a component that belongs to the fixture's scene; it is not owned here.
    test::RecordingDialog* dialog = nullptr;
    Record me;
};

TEST_F(UseConsumableTest, EachKindReachesItsEffectAndConsumesWhatItSays) {
    // At half health the potion has something to restore, so its row can report a real use.
    hero()->currentHP = hero()->maxHP / 2;
    struct Case {
        Consumable item;
        int give;
        int use;
        // All rows share one character, so this is the count after the rows before it too. The
        // last energy drink row gives nothing and finds the 1 left by the earlier one.
        int left;
        std::optional<bool> heard;
    };
    // The count asked is not what every kind consumes: three starter potions asked for take just
    // one and leave 2, while two chests asked for take both and leave 1 of 3. The world map scroll
    // opens its window and stays in the inventory. Asking for 3 with 2 held, for 0 or for -1
    // changes nothing and leaves endAction uncalled.
    const std::vector<Case> cases{
        {Consumable::StarterHPPotion, 3, 3, 2, true},
        {Consumable::PetStone_Mushroom, 1, 1, 0, std::nullopt},
        {Consumable::WeaponChest_C, 3, 2, 1, std::nullopt},
        {Consumable::MaterialChest, 1, 1, 0, std::nullopt},
        {Consumable::KingSlime_TearOfGoddess, 2, 1, 1, std::nullopt},
        {Consumable::WorldMapWarpScroll, 1, 1, 1, std::nullopt},
        {Consumable::EnergyDrink, 2, 1, 1, true},
        {Consumable::DDuckguk2019, 2, 1, 1, std::nullopt},
        // Too few held, or no count at all: nothing.
        {Consumable::SeniorHPPotion, 2, 3, 2, std::nullopt},
        {Consumable::SeniorMPPotion, 2, 0, 2, std::nullopt},
        {Consumable::EnergyDrink, 0, -1, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(record::enumName(c.item)) + " x " + std::to_string(c.use));
        // Rows with nothing to give skip this step, since give asserts that something was
        // obtained.
        if (c.give > 0) give(me, c.item, c.give);
        EXPECT_EQ(use(c.item, c.use), c.heard);
        EXPECT_EQ(held(c.item), c.left);
    }
    // The counts alone would not show that an effect happened, so the pet, the world map call and
    // the posted reward are checked separately after the table.
    EXPECT_NE(PetManager::getPetData(*me, Monster::Mushroom), nullptr);
    EXPECT_NE(std::find(calls.calls().begin(), calls.calls().end(), "UIWindowWorldMap::openWorldMapUI()"), calls.calls().end());
    // The soup posted its reward.
    EXPECT_EQ(posts(), 1u);
}

TEST_F(UseConsumableTest, AnOwnedPetStoneOnlyAsksAndOkOpensThePetWindowOnThatPet) {
    PetManager::obtainPet(*me, Monster::Clam);
    give(me, Consumable::PetStone_Clam, 1);
    // A copy of the pet's data, not a pointer to it: the level read after the use has to be
    // compared with the value from before.
    const auto before = *PetManager::getPetData(*me, Monster::Clam);
    EXPECT_EQ(use(Consumable::PetStone_Clam, 1), std::nullopt);
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"DIALOG_USE_DUPLICATED_PET_STONE"});
    EXPECT_EQ(held(Consumable::PetStone_Clam), 1);
    // The OK leads to the pet window and does nothing else: the stone is still held and the pet
    // keeps its level.
    dialog->OnClickYes();
    EXPECT_EQ(held(Consumable::PetStone_Clam), 1);
    EXPECT_EQ(PetManager::getPetData(*me, Monster::Clam)->level, before.level);
    EXPECT_NE(std::find(calls.calls().begin(), calls.calls().end(), "UIWindowPet::openPetUI(Clam)"), calls.calls().end());
}

TEST_F(UseConsumableTest, TheMoneyPouchPostsItsUnroundedGoldAndIsUsedUp) {
    give(me, Consumable::Money, 2);
    // The reward goes to the post box instead of straight to the character, and endAction is not
    // called.
    EXPECT_EQ(use(Consumable::Money, 1), std::nullopt);
    EXPECT_EQ(held(Consumable::Money), 1);
    ASSERT_EQ(posts(), 1u);
    const auto& post = DataManager::currentGameData->totalPostBoxDataList->back();
    EXPECT_EQ(post->title, I18NManager::Get("LUNAR_MONEY_TITLE"));
    EXPECT_EQ(post->description, I18NManager::Get("LUNAR_MONEY_DESCRIPTION"));
    ASSERT_NE(post->rewardData, nullptr);
    EXPECT_EQ(post->rewardData->gameResourceType, GameResourcesManagerTypes::GameResourceType::Gold);
    const double gold = post->rewardData->itemValue();
    EXPECT_GE(gold, 1000.0);
    EXPECT_LE(gold, 200000.0);
    // The same engine seed draws the same amount, which is not a whole number.
    engine::Random::setSeed(7);
    // The pouch made the first engine draw after the seed in SetUp, so setting 7 again and drawing
    // from the same range gives the same number. Another engine draw placed before it in the
    // pouch's path would break this comparison.
    EXPECT_DOUBLE_EQ(gold, static_cast<double>(engine::Random::range(1000.0f, 200000.0f)));
    // The cast to a whole number and back drops any fraction, so the two differ only when the gold
    // was not rounded.
    EXPECT_NE(gold, static_cast<double>(static_cast<long long>(gold)));
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"LUNAR_EVENT_REWARD_USE_DESCRIPTION"});
}

TEST_F(UseConsumableTest, TheSkillResetScrollIsUsedOnlyWhenTheResetIsConfirmed) {
    give(me, Consumable::ResetSkillPoint, 2);
    // Using the scroll merely opens a question. It appears as a dialog window of its own, not in
    // the recorded keys, which is why the test looks for the newest open one.
    use(Consumable::ResetSkillPoint, 1);
    UIWindowDialog* asked = newestOpenDialog();
    ASSERT_NE(asked, nullptr);
    // Declining keeps both scrolls. The second use asks again, and only the confirmation takes
    // one, from 2 to 1.
    asked->OnClickNo();
    EXPECT_EQ(held(Consumable::ResetSkillPoint), 2);
    use(Consumable::ResetSkillPoint, 1);
    asked = newestOpenDialog();
    ASSERT_NE(asked, nullptr);
    asked->OnClickYes();
    EXPECT_EQ(held(Consumable::ResetSkillPoint), 1);

    // Another character's scroll cannot reset the playing character's skills.
    auto other = std::make_shared<DataManager::CharacterData>(CharacterManager::CharacterType::Archer, "Other");
    give(other, Consumable::ResetSkillPoint, 1);
    // Comparing the pointers shows that no further question was opened for the other character;
    // the pointer may be null when none was open.
    const UIWindowDialog* before = newestOpenDialog();
    use(Consumable::ResetSkillPoint, 1, other);
    EXPECT_EQ(newestOpenDialog(), before);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*other, Consumable::ResetSkillPoint), 1);
}

TEST_F(UseConsumableTest, AnEnergyDrinkOfACharacterWithoutAUnitDoesNothing) {
    // This record is not put on the field, so there is no unit for the drink to act on. The drink
    // has to stay and endAction stays silent.
    auto other = std::make_shared<DataManager::CharacterData>(CharacterManager::CharacterType::Archer, "Nobody");
    give(other, Consumable::EnergyDrink, 1);
    EXPECT_EQ(use(Consumable::EnergyDrink, 1, other), std::nullopt);
    EXPECT_EQ(InventoryManager::getConsumableItemCount(*other, Consumable::EnergyDrink), 1);
}

TEST_F(UseConsumableTest, DifficultyScrollsLowerEveryRaidRecordOfTheCurrentCharacter) {
    struct Case {
        Consumable scroll;
        std::vector<int> clears;
        std::vector<int> left;
    };
    // The first scroll takes 10 from every record and stops at 0: 7 gives 0, 12 gives 2 and 10
    // gives 0. The second takes 100,000, which clears even a record of exactly that many. The
    // numbers in the scroll names are not the amounts taken.
    const std::vector<Case> cases{
        {Consumable::BossRaidDifficulty5, {7, 12, 10}, {0, 2, 0}},
        {Consumable::BossRaidDifficulty10, {7, 12, 100000}, {0, 0, 0}},
    };
    // The ID becomes part of the logged label checked below. It is static, so the test empties it
    // again at the end.
    ServerManager::userID = "user-42";
    UIWindowBossRaidEntry* entry = UIWindowBossRaidEntry::instance();
    ASSERT_NE(entry, nullptr);
    // The window is open before any scroll is used, because the test also expects the scroll to
    // refresh it.
    entry->openBossRaidUI();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(record::enumName(c.scroll)));
        // Each row starts with its own raid records; leftovers from the row before would add
        // entries to the result.
        me->totalBossRaidDataList->clear();
        for (const int clears : c.clears) {
            auto raid = std::make_shared<DataManager::BossRaidData>();
            raid->realClearCount = clears;
            me->totalBossRaidDataList->push_back(raid);
        }
        // The checks below expect exactly one event and one dialog key, so what the previous row
        // left has to go first.
        PluginManager::loggedEvents.clear();
        dialog->keys.clear();
        give(me, c.scroll, 1);
        EXPECT_EQ(use(c.scroll, 1), std::nullopt);
        EXPECT_EQ(held(c.scroll), 0);
        std::vector<int> left;
        for (const auto& raid : *me->totalBossRaidDataList) left.push_back(raid->realClearCount);
        EXPECT_EQ(left, c.left);
        ASSERT_EQ(PluginManager::loggedEvents.size(), 1u);
        const bool all = c.scroll == Consumable::BossRaidDifficulty10;
        // The label is put together here from the hero's current stats and the level 150 given in
        // SetUp. N0 writes the power without decimals and with group separators, as in the 100,000
        // of the dialog text.
        const double power = UnitManager::getCalculatedFightingPower(hero()->currentStat, false);
        std::string label = all ? "Is Reset All : True" : "Is Reset All : False";
        label += " / Level : 150 / Combat Power : ";
        label += Util::Format("{0:N0}", power);
        label += " / ID : user-42";
        EXPECT_EQ(PluginManager::loggedEvents[0].label, label);
        ASSERT_EQ(dialog->keys.size(), 1u);
        EXPECT_EQ(dialog->keys[0], Util::Format(I18NManager::Get("BOSS_RAID_DECREASED_DIFFICULTY"), all ? "100,000" : "10"));
        // The open entry window reads its ranking again.
        EXPECT_EQ(calls.calls().back(), "UIWindowBossRaidEntry::refreshUI(true, false)");
        dialog->OnClickYes();
    }
    ServerManager::userID.clear();
}

TEST_F(UseConsumableTest, ADifficultyScrollIsRefusedWithNothingUsedWhenTheRaidIsOutOfReach) {
    // SetUp made the character level 150; at 79 the raid entry is refused. The refusal has to come
    // before any change, so the scroll, the clear count of 7 and the event log are all checked to
    // be as they were.
    me->characterLevel = 79;
    auto raid = std::make_shared<DataManager::BossRaidData>();
    raid->realClearCount = 7;
    me->totalBossRaidDataList->push_back(raid);
    give(me, Consumable::BossRaidDifficulty10, 1);
    use(Consumable::BossRaidDifficulty10, 1);
    EXPECT_EQ(dialog->keys, std::vector<std::string>{"CANNOT_USE_WHO_CANNOT_ENTRY_BOSS_RAID"});
    EXPECT_EQ(held(Consumable::BossRaidDifficulty10), 1);
    EXPECT_EQ(raid->realClearCount, 7);
    // The log is not cleared in this test, so it has to be empty when SetUp starts it.
    EXPECT_TRUE(PluginManager::loggedEvents.empty());
}

TEST_F(UseConsumableTest, TheTownScrollAsksWithTheTownsNameAndOkWarpsThere) {
    give(me, Consumable::TownScroll, 1);
    use(Consumable::TownScroll, 1);
    // The name is built with the same flags and colour as the question uses, since the whole text
    // is compared and a different tag would fail it.
    const std::string name = Util::plantColorTag(FieldManager::getFieldName(Field::World_1, false, false, true), "#EDC942");
    EXPECT_EQ(dialog->keys, std::vector<std::string>{Util::Format(I18NManager::Get("WARP_TO_BEST_CLOSEST_TOWN"), name)});
    // Asking costs nothing: the scroll is still held while the question is open and is taken when
    // OK is pressed, together with the move to the town.
    EXPECT_EQ(held(Consumable::TownScroll), 1);
    dialog->OnClickYes();
    EXPECT_EQ(held(Consumable::TownScroll), 0);
    EXPECT_EQ(me->currentFieldType, Field::World_1);
}

TEST_F(UseConsumableTest, TheTownScrollCannotWarpOutsideTheFieldModeOrWithoutATown) {
    give(me, Consumable::TownScroll, 1);
    // Each use breaks one condition only: first the character is on no field in field mode, then
    // on a valid field in dungeon mode. Both give the same message and keep the scroll.
    me->currentFieldType = Field::None;
    use(Consumable::TownScroll, 1);
    me->currentFieldType = Field::Field1_1;
    GameManager::currentGameMode = GameManager::GameModeType::Dungeon;
    use(Consumable::TownScroll, 1);
    // The mode is static, so it is set back before the checks and does not follow into later
    // tests.
    GameManager::currentGameMode = GameManager::GameModeType::Field;
    EXPECT_EQ(dialog->keys, (std::vector<std::string>{"CANNOT_WARP", "CANNOT_WARP"}));
    EXPECT_EQ(held(Consumable::TownScroll), 1);
}

// Simulated players on the player's field, placed as the game places them.
class MegaphoneTest : public UseConsumableTest {
protected:
    // Registers the record by name in both the AI player map and the user list before asking the
    // AI manager to refresh it. The playing character's field is used, so the refresh can place a
    // unit beside the hero.
    Record simulated(const std::string& name) {
        auto r = std::make_shared<DataManager::CharacterData>(CharacterManager::CharacterType::Warrior, name);
        r->isMine = false;
        r->currentFieldType = Field::Field1_1;
        // A target is set on purpose, so that a test can see the megaphone clear it to
        // Field::None.
        r->targetMoveFieldType = Field::Field1_5;
        AIManager::totalAIPlayerData[name] = r;
        DataManager::currentGameData->totalUserNPCList->push_back(name);
        AIManager::instance()->refreshAICharacter(r, false);
        return r;
    }
    // The others on the field now.
    std::vector<Record> othersOnField() const {
        std::vector<Record> list;
        // Each playing character comes with its unit; entries without a record and the account's
        // own characters are left out. The list holds shared pointers, so the records can still be
        // read after their characters have left the field.
        for (const auto& [record, unit] : CharacterManager::instance()->totalPlayingCharacterList)
            if (record != nullptr && !record->isMine) list.push_back(record);
        return list;
    }
    // Adds up what was reported to the achievement. Without any report the result is -1, which
    // keeps "not reported" apart from a report of 0.
    double megaphoneCount() const {
        double total = 0.0;
        bool seen = false;
        for (const std::string& call : calls.calls()) {
            const std::string head = "AchievementManager::increaseAchievementValue(UseMegaphone, ";
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the call begins with head.
            if (call.rfind(head, 0) != 0) continue;
            // What remains is the number and the closing bracket, as in "2)"; stod stops reading
            // at the bracket.
            total += std::stod(call.substr(head.size()));
            seen = true;
        }
        return seen ? total : -1.0;
    }
};

TEST_F(MegaphoneTest, EveryoneOutsideThePartyIsSentToTheNextOpenHuntingField) {
    simulated("Ann");
    simulated("Bob");
    // Taken before the megaphone is used, because afterwards nobody is left on the field to list.
    // At least two are expected, not exactly two, so others placed there do not disturb the test.
    const std::vector<Record> before = othersOnField();
    ASSERT_GE(before.size(), 2u);
    give(me, Consumable::Megaphone, 2);
    EXPECT_EQ(use(Consumable::Megaphone, 1), std::optional<bool>(true));
    EXPECT_EQ(held(Consumable::Megaphone), 1);
    // Field1_1 lies between the town and Field1_2, the first field a walk can end on.
    for (const Record& r : before) {
        SCOPED_TRACE(r->characterName);
        EXPECT_EQ(r->currentFieldType, Field::Field1_2);
        EXPECT_EQ(r->targetMoveFieldType, Field::None);
    }
    EXPECT_TRUE(othersOnField().empty());
    // The achievement rises by the number of characters sent away, not by one for each megaphone.
    EXPECT_DOUBLE_EQ(megaphoneCount(), static_cast<double>(before.size()));
}

TEST_F(MegaphoneTest, APartyHoldingEveryoneKeepsThemAndTheMegaphoneIsStillUsed) {
    simulated("Ann");
    const std::vector<Record> before = othersOnField();
    // With everyone in the party nobody can be sent away. The use still counts: endAction hears
    // true, the megaphone is gone and the achievement gets a report of 0. TearDown empties this
    // static list.
    AIManager::currentPartyCharacterList = before;
    give(me, Consumable::Megaphone, 1);
    EXPECT_EQ(use(Consumable::Megaphone, 1), std::optional<bool>(true));
    EXPECT_EQ(held(Consumable::Megaphone), 0);
    for (const Record& r : before) EXPECT_EQ(r->currentFieldType, Field::Field1_1);
    EXPECT_DOUBLE_EQ(megaphoneCount(), 0.0);
}

TEST_F(MegaphoneTest, OutsideTheFieldModeAndInATownItIsRefusedAndKept) {
    give(me, Consumable::Megaphone, 1);
    GameManager::currentGameMode = GameManager::GameModeType::Dungeon;
    EXPECT_EQ(use(Consumable::Megaphone, 1), std::nullopt);
    GameManager::currentGameMode = GameManager::GameModeType::Field;
    // The mode is back to field here, so the town is the only reason left for the refusal.
    me->currentFieldType = Field::World_1;
    EXPECT_EQ(use(Consumable::Megaphone, 1), std::nullopt);
    me->currentFieldType = Field::Field1_1;
    EXPECT_EQ(dialog->keys, (std::vector<std::string>{"ONLY_CAN_USE_MEGAPHON_ON_FIELD_MODE", "CAN_NOT_USE_MEGAPHONE_ON_TOWN"}));
    EXPECT_EQ(held(Consumable::Megaphone), 1);
    // The value -1 shows that no report was made at all, unlike the party case above, which
    // reports 0.
    EXPECT_DOUBLE_EQ(megaphoneCount(), -1.0);
}

TEST(UseCountQuestion, OnlyAChestHeldMoreThanOnceAsksForUpToTen) {
    DataManager::CharacterData record(CharacterManagerTypes::CharacterType::Warrior, "Velor");
    // Begins with an empty list, whatever the constructor may have put there.
    record.consumableInventoryData->clear();
    struct Case {
        Consumable item;
        int held;
        bool ask;
        int max;
        int preset;
    };
    // The upper limit is 10 even when fewer are held, and the preset is the smaller of the held
    // count and 10: 25 held gives 10, 4 held gives 4. A single chest, or any number of potions, is
    // not asked about and has 1 for every count.
    for (const Case c : {Case{Consumable::WeaponChest_S, 25, true, 10, 10}, Case{Consumable::MaterialChest, 4, true, 10, 4},
                         Case{Consumable::ArmorChest_B, 1, false, 1, 1}, Case{Consumable::StarterHPPotion, 30, false, 1, 1}}) {
        SCOPED_TRACE(std::string(record::enumName(c.item)));
        // The record is shared by all rows, so the stack of the row before has to go.
        record.consumableInventoryData->clear();
        record.consumableInventoryData->push_back(std::make_shared<DataManager::ConsumableInventoryData>(c.item, c.held));
        const auto question = InventoryManager::getUseCountQuestion(record, c.item);
        EXPECT_EQ(question.isAsk, c.ask);
        EXPECT_EQ(question.minCount, 1);
        EXPECT_EQ(question.maxCount, c.max);
        EXPECT_EQ(question.presetCount, c.preset);
    }
}

TEST(LotteryChest, TheChestKindsAreTheEquipmentChestsTheMaterialChestAndTheSummonStones) {
    std::vector<int> chests;
    // Goes through every value below Length, so a kind added to the enum is tested as well.
    for (int value = 0; value < static_cast<int>(Consumable::Length); ++value)
        if (InventoryManager::isLotteryChest(static_cast<Consumable>(value))) chests.push_back(value);
    std::vector<int> expected;
    // The expected kinds are raw enum values: 6 to 33 and nine single ones, 37 together. Inserting
    // an enumerator before one of them shifts the numbers and fails the test. Both lists rise in
    // value, so they compare without sorting.
    for (int value = 6; value <= 33; ++value) expected.push_back(value);
    for (const int value : {91, 101, 102, 109, 110, 111, 112, 113, 114}) expected.push_back(value);
    EXPECT_EQ(chests, expected);
}

}  // namespace

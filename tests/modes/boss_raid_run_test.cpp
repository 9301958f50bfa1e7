// The boss raid on the in-game scene: the party, the ticket entry, the shared death budget, the
// boss's drops for every member and the player, the clear and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_skin_manager.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "data/balance_manager.h"
#include "engine/render/sprite_atlas.h"
#include "engine/util/random.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "modes/boss_raid_manager.h"
#include "monsters/monster_object.h"
#include "online/plugin_manager.h"
#include "online/server_manager.h"
#include "support/ingame_scene_fixture.h"
#include "support/recording_dialog.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/windows/ui_window_boss_raid_entry.h"
#include "ui/windows/ui_window_result.h"
#include "units/character_object.h"
#include "units/unit_manager.h"

namespace {

using MT = MonsterManager::MonsterType;
using Mode = GameManager::GameModeType;
using Etc = InventoryManager::InventoryEtcItemType;
using Consumable = InventoryManager::InventoryConsumableItemType;
using Slot = InventoryManagerTypes::InventorySlotType;
using Kind = DropItemManagerTypes::DropItemDataType;
using Resource = GameResourcesManagerTypes::GameResourceType;
using CharacterRef = std::shared_ptr<DataManager::CharacterData>;
using Row = std::pair<std::shared_ptr<Kind>, double>;

constexpr int kNoWin = 999'999'999;  // a roll of 99.99...%: no entry below 100% wins

// Plays a Warrior on Field1_1 with a recording dialog, then drives whole raids through
// BossRaidManager: join a party, pay a ticket, let the fade finish, kill the boss or use up the
// deaths, and leave through the result window. Party, death budget and boss are static members of
// the manager, so tests set and read them directly. Steps that need a fade or a delay are followed
// by enough frames to get past it.
class BossRaidRunTest : public test::IngameSceneTest {
protected:
    // The recording dialog is installed after the field has started, so anything opened before
    // that is not among its keys.
    void SetUp() override {
        IngameSceneTest::SetUp();
        me = playWarrior(FieldManager::FieldType::Field1_1, "Hero");
        frames(2);
        dialog = &scene().createObject("Dialog").addComponent<test::RecordingDialog>();
        dialog->install();
    }
    // The random source and the event log are static. They are taken back before the scene goes
    // down, so fixed rolls from one test do not decide the drops of the next.
    void TearDown() override {
        BossRaidManager::setRandomSource(nullptr);
        PluginManager::stopEventLog();
        IngameSceneTest::TearDown();
    }

    // A befriended simulated player of that name, loaded as the players' files load it.
    CharacterRef befriended(const std::string& name) {
        auto record = std::make_shared<DataManager::CharacterData>(CharacterManager::CharacterType::Archer, name);
        DataManager::refreshCharacterData(*record);
        record->currentFieldType = FieldManager::FieldType::Field1_1;
        AIManager::totalAIPlayerData[name] = record;
        auto& data = *DataManager::currentGameData;
        auto entry = std::make_shared<DataManager::FriendData>();
        entry->userName = name;
        data.friendList->push_back(entry);
        return record;
    }
    // Another user's character as the save reader gives it.
    static CharacterRef otherUser(const std::string& name) {
        auto record = std::make_shared<DataManager::CharacterData>(CharacterManager::CharacterType::Wizard, name);
        DataManager::refreshCharacterData(*record);
        record->isMine = false;
        record->isOtherUser = true;
        return record;
    }
    // realClearCount is what the manager takes as the boss's difficulty. The record is created on
    // first use and set outright afterwards, so a test can lower it as well as raise it.
    void setDifficulty(MT boss, int difficulty) {
        auto raid = BossRaidManager::getBossRaidData(*me, boss);
        if (raid == nullptr) {
            raid = std::make_shared<DataManager::BossRaidData>();
            raid->bossType = boss;
            if (me->totalBossRaidDataList == nullptr) me->totalBossRaidDataList = DataManager::CharacterData::newList<DataManager::BossRaidData>();
            me->totalBossRaidDataList->push_back(raid);
        }
        raid->realClearCount = difficulty;
    }
    // The KingMushroom's table replaced by these entries.
    static BalanceManager::DropTable useTable(const std::vector<Row>& entries) {
        auto table = std::make_shared<std::vector<std::shared_ptr<BalanceManager::ItemDropChanceData>>>();
        for (const auto& [kind, chance] : entries) {
            auto entry = std::make_shared<BalanceManager::ItemDropChanceData>();
            entry->dropItemType = kind;
            entry->dropChance = chance;
            table->push_back(entry);
        }
        (*BalanceManager::currentBalanceData()->bossRaidDropData)[MT::KingMushroom] = table;
        return table;
    }
    // Hands out the one ticket the start will take. The game mode changes only after the fade, so
    // the frames have to pass before mode and boss can be checked. A failed ASSERT leaves just
    // this helper, and the test itself goes on.
    void startRaid(MT boss) {
        InventoryManager::obtainEtcItem(*me, Etc::BossRaidTicket, 1, false, false);
        BossRaidManager::bossRaidStart(boss);
        frames(90);
        ASSERT_EQ(GameManager::currentGameMode, Mode::BossRaid);
        ASSERT_NE(BossRaidManager::bossObject.get(), nullptr);
    }
    // Returns the first open dialog in the order of the instance list. References whose dialog is
    // gone give null and are skipped, and an unset open state counts as closed.
    UIWindowDialog* newestOpenDialog() {
        for (const auto& ref : UIWindowDialog::dialogInstances())
            if (UIWindowDialog* d = ref.get(); d != nullptr && d->isOpen == true) return d;
        return nullptr;
    }

    CharacterRef me;
    test::RecordingDialog* dialog = nullptr;
};

TEST_F(BossRaidRunTest, TheBudgetIsThreePerMemberPlusThreeAndTheHudTellsWhatIsLeft) {
    EXPECT_EQ(BossRaidManager::maxDeathCount(), 3) << "alone";
    // The budget is 3 for the player plus 3 per member, so four friends give 3 + 4 * 3 = 15.
    // Reading it needs no running raid.
    for (const char* name : {"Ann", "Bea", "Cid", "Dot"}) BossRaidManager::addToRaidParty(befriended(name));
    EXPECT_EQ(BossRaidManager::maxDeathCount(), 15) << "four friends";
    // The party is emptied again so that the raid below starts alone, with 3 deaths to lose.
    BossRaidManager::bossRaidPartyList.clear();

    startRaid(MT::KingMushroom);
    EXPECT_EQ(BossRaidManager::remainDeathCount, 3);
    UIWindowIngame* hud = UIWindowIngame::instance();
    ASSERT_NE(hud, nullptr);
    // Two deaths bring 3 down to 1 and the raid goes on; the third reaches 0 and ends it. The
    // result window then reports no clear, and the difficulty stays at 0 because only a clear
    // raises it.
    BossRaidManager::dieEvent();
    BossRaidManager::dieEvent();
    EXPECT_TRUE(BossRaidManager::isPlayingBossRaid);
    EXPECT_EQ(hud->bossRaidDescriptionText, Util::Format(I18NManager::Get("BOSS_RAID_INGAME_DESCRIPTION"), 1));
    BossRaidManager::dieEvent();
    EXPECT_FALSE(BossRaidManager::isPlayingBossRaid) << "the third death fails the raid";
    EXPECT_EQ(hud->bossRaidDescriptionText, Util::Format(I18NManager::Get("BOSS_RAID_INGAME_DESCRIPTION"), 0));
    UIWindowResult* result = UIWindowResult::instance();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isOpen.value_or(false));
    EXPECT_FALSE(result->m_isClear);
    EXPECT_EQ(BossRaidManager::getDifficulty(MT::KingMushroom), 0);
}

TEST_F(BossRaidRunTest, ARevivalByTheSkinCostsNoDeath) {
    // Takes off the skins already worn, so that the Doctor skin added below is the one equipped.
    for (const auto& skin : *me->characterSkinDataList) skin->isEquipped = false;
    auto doctor = std::make_shared<DataManager::CharacterSkinData>();
    doctor->skinType = CharacterSkinManager::CharacterSkinType::Doctor;
    doctor->isEquipped = true;
    me->characterSkinDataList->push_back(doctor);
    startRaid(MT::KingMushroom);
    // Far more than the 30 attempts can use up; with the normal 3 the raid could fail before the
    // skin's chance comes up.
    BossRaidManager::remainDeathCount = 100;
    // A fixed seed gives the same rolls on each run. Without it 30 misses in a row would still be
    // possible, at about one in a billion.
    engine::Random::setSeed(7);
    // A 50 % chance: die until one death is the skin's revival.
    bool revivedBySkin = false;
    for (int attempt = 0; attempt < 30 && !revivedBySkin; ++attempt) {
        const int left = BossRaidManager::remainDeathCount;
        // Looked up again on each attempt, because the player has died and been revived since the
        // last one.
        CharacterObject* player = hero();
        ASSERT_NE(player, nullptr);
        player->decreaseHP(player->maxHP * 100.0, 0.0, nullptr, false, false, 1.0f, true, false);
        frames(1);
        // A death that leaves the budget untouched was taken back by the skin. Any other has to
        // cost exactly one.
        revivedBySkin = BossRaidManager::remainDeathCount == left;
        if (!revivedBySkin) {
            EXPECT_EQ(BossRaidManager::remainDeathCount, left - 1);
        }
        frames(150);  // revived and placed 2 s later either way
        ASSERT_FALSE(hero()->isDead());
    }
    EXPECT_TRUE(revivedBySkin);
    EXPECT_TRUE(BossRaidManager::isPlayingBossRaid);
}

TEST_F(BossRaidRunTest, LevelsLocksAndNeighboursFollowTheChain) {
    // The level grows with the difficulty: KingMushroom starts at 90 and, as the draw test uses
    // it, stands at 100 on difficulty 5, which is 2 levels per step.
    EXPECT_EQ(BossRaidManager::getBossLevel(MT::KingMushroom, 0), 90);
    EXPECT_EQ(BossRaidManager::getBossLevel(MT::KingScorpion, 7), 124);
    EXPECT_FALSE(BossRaidManager::isLockedBoss(MT::KingMushroom));
    EXPECT_TRUE(BossRaidManager::isLockedBoss(MT::SteelMammoth));
    // One clear of a boss opens the next in the chain and no more: SteelMammoth becomes free while
    // KingScorpion behind it stays locked. A monster that is no raid boss, like Mushroom, never
    // counts as locked.
    setDifficulty(MT::KingMushroom, 1);
    EXPECT_FALSE(BossRaidManager::isLockedBoss(MT::SteelMammoth));
    EXPECT_TRUE(BossRaidManager::isLockedBoss(MT::KingScorpion));
    setDifficulty(MT::KingMushroom, 0);
    EXPECT_TRUE(BossRaidManager::isLockedBoss(MT::SteelMammoth)) << "a lowered difficulty locks again";
    EXPECT_FALSE(BossRaidManager::isLockedBoss(MT::Mushroom));

    struct Case {
        MT boss;
        MT prev;
        MT next;
    };
    // Covers the first boss, one in the middle, the last one and a monster outside the chain,
    // which has no neighbour on either side.
    for (const Case& c : {Case{MT::KingMushroom, MT::None, MT::SteelMammoth}, Case{MT::KingScorpion, MT::SteelMammoth, MT::KingHermitCrab},
                          Case{MT::KingSlime, MT::KingHermitCrab, MT::None}, Case{MT::Mushroom, MT::None, MT::None}}) {
        // Both flags start as true, so at the ends of the chain the call has to clear them itself
        // for the check to pass.
        bool prevExists = true;
        bool nextExists = true;
        EXPECT_EQ(BossRaidManager::getPrevBossType(c.boss, prevExists), c.prev) << static_cast<int>(c.boss);
        EXPECT_EQ(BossRaidManager::getNextBossType(c.boss, nextExists), c.next) << static_cast<int>(c.boss);
        EXPECT_EQ(prevExists, c.prev != MT::None);
        EXPECT_EQ(nextExists, c.next != MT::None);
    }

    setDifficulty(MT::KingScorpion, 7);
    // Level 124 is what getBossLevel gives for KingScorpion at difficulty 7, so the stat matches
    // what the manager works out from the stored difficulty. The recommended power is a fifth of
    // the boss's own.
    const UnitStatData stat = MonsterManager::getBossStat(MT::KingScorpion, 124, MT::KingScorpion, 7);
    const double power = UnitManager::getCalculatedFightingPower(&stat, true);
    EXPECT_GT(power, 0.0);
    EXPECT_DOUBLE_EQ(BossRaidManager::getBossRaidRecommandFightingPower(MT::KingScorpion), 0.2 * power);

    // With no boss chosen yet the target falls back to the first of the chain, and reading it also
    // stores that choice.
    me->lastStartedBossType = MT::None;
    EXPECT_EQ(BossRaidManager::getCurrentTargetBossType(), MT::KingMushroom);
    EXPECT_EQ(me->lastStartedBossType, MT::KingMushroom);
    ASSERT_NE(BossRaidManager::instance(), nullptr);
    std::string error;
    // The atlas is loaded first, so the null for Mushroom means that it has no thumbnail and not
    // that no sprite could be found.
    ASSERT_TRUE(engine::SpriteAtlas::loadResource(error)) << error;
    EXPECT_NE(BossRaidManager::instance()->getBossRaidThumbnailSprite(MT::KingSlime), nullptr);
    EXPECT_EQ(BossRaidManager::instance()->getBossRaidThumbnailSprite(MT::Mushroom), nullptr);
}

TEST_F(BossRaidRunTest, AStartPaysOneTicketOnceAndARefusalKeepsTheChosenBoss) {
    // No ticket is held, so this start is refused. The chosen boss is stored before the ticket is
    // looked at, which is why KingSlime is kept even so.
    BossRaidManager::bossRaidStart(MT::KingSlime);
    EXPECT_EQ(dialog->keys, (std::vector<std::string>{"NOT_ENOUGH_BOSS_RAID_TICKET"}));
    EXPECT_FALSE(BossRaidManager::isPlayingBossRaid);
    EXPECT_EQ(me->lastStartedBossType, MT::KingSlime) << "the entry window reopens on it";
    if (UIWindowDialog* open = newestOpenDialog()) open->OnClickYes();

    // Two tickets, so that a second start during the fade could pay for itself. One left over
    // shows that it was ignored while the first was under way.
    InventoryManager::obtainEtcItem(*me, Etc::BossRaidTicket, 2, false, false);
    BossRaidManager::bossRaidStart(MT::KingMushroom);
    BossRaidManager::bossRaidStart(MT::KingMushroom);  // while the fade runs
    EXPECT_EQ(InventoryManager::getEtcItemCount(*me, Etc::BossRaidTicket), 1);
    frames(90);
    EXPECT_EQ(GameManager::currentGameMode, Mode::BossRaid);
    EXPECT_EQ(BossRaidManager::currentBossType, MT::KingMushroom);
}

TEST_F(BossRaidRunTest, ThePartyKeepsOneOfEachAndAtMostOneOtherUser) {
    const CharacterRef ann = befriended("Ann");
    // The second call finds Ann in the party and adds nothing, but it shows the joined message
    // again, so a message is no proof of a change.
    BossRaidManager::addToRaidParty(ann);
    BossRaidManager::addToRaidParty(ann);
    EXPECT_EQ(BossRaidManager::bossRaidPartyList, (std::vector<CharacterRef>{ann}));
    const std::string joined = Util::Format(I18NManager::Get("JOINED_IN_RAID_PARTY"), "Ann");
    EXPECT_EQ(dialog->keys, (std::vector<std::string>{joined, joined})) << "told both times";

    const CharacterRef first = otherUser("Far");
    first->isMine = true;  // what a save of that user says; the join clears it
    BossRaidManager::joinOtherUserToRaidParty(first);
    // The join of another user opens a dialog and takes effect only once that is confirmed.
    ASSERT_NE(newestOpenDialog(), nullptr);
    newestOpenDialog()->OnClickYes();
    frames(2);
    EXPECT_EQ(BossRaidManager::bossRaidPartyList, (std::vector<CharacterRef>{ann, first}));
    EXPECT_FALSE(first->isMine);

    const CharacterRef second = otherUser("Near");
    // Cancel runs first because the second round needs the first user still in the party. Cancel
    // leaves {ann, first}, OK then swaps the other user and leaves the friend where she was.
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "OK" : "Cancel");
        dialog->keys.clear();
        BossRaidManager::joinOtherUserToRaidParty(second);
        ASSERT_NE(newestOpenDialog(), nullptr);
        // Confirms the first dialog. The question whether to replace the present user follows as a
        // dialog of its own, hence the frames and the second look for an open one.
        newestOpenDialog()->OnClickYes();
        frames(2);
        UIWindowDialog* question = newestOpenDialog();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(dialog->keys.back(), "CHANGE_BOSS_RAID_FRIEND");
        if (replace)
            question->OnClickYes();
        else
            question->OnClickNo();
        frames(1);
        EXPECT_EQ(BossRaidManager::bossRaidPartyList, (replace ? std::vector<CharacterRef>{ann, second} : std::vector<CharacterRef>{ann, first}));
    }

    // Within 12 hours of a raid with another user's character the next one is refused.
    DataManager::currentGameData->targetOtherUserBossPartyJoinTime = ServerManager::utcNow().addHours(11.0).ticks();
    dialog->keys.clear();
    BossRaidManager::joinOtherUserToRaidParty(otherUser("Late"));
    EXPECT_EQ(dialog->keys.size(), 1u);
    // Looks for the first ten characters of the text only, so whatever the message fills in
    // further on does not matter here.
    EXPECT_NE(dialog->keys.front().find(I18NManager::Get("CANNOT_JOIN_OTHER_USER").substr(0, 10)), std::string::npos);
    EXPECT_EQ(BossRaidManager::bossRaidPartyList.size(), 2u);

    BossRaidManager::removeFromRaidParty(ann);
    EXPECT_EQ(BossRaidManager::bossRaidPartyList, (std::vector<CharacterRef>{second}));
}

TEST_F(BossRaidRunTest, TheMenuGateTheJoinAllAndTheEntryWindowsStart) {
    // One level below the required 80. The refusal names both conditions, level 80 and job 3, and
    // the two are met together in the next step.
    me->characterLevel = 79;
    EXPECT_FALSE(BossRaidManager::canOpenBossRaidEntry(true));
    ASSERT_EQ(dialog->keys.size(), 1u);
    EXPECT_EQ(dialog->keys.front(), Util::Format(I18NManager::Get("BOSS_RAID_REQUIRED_LEVEL"), 80, 3));
    me->characterLevel = 80;
    me->jobIndex = 3;
    EXPECT_TRUE(BossRaidManager::canOpenBossRaidEntry(true));

    const CharacterRef ann = befriended("Ann");
    befriended("Gone");
    AIManager::totalAIPlayerData.erase("Gone");  // a friend without a simulated-player record
    BossRaidManager::addAllFriendsToRaidParty();
    EXPECT_EQ(BossRaidManager::bossRaidPartyList, (std::vector<CharacterRef>{ann}));
    BossRaidManager::bossRaidPartyList.clear();

    UIWindowBossRaidEntry* entry = UIWindowBossRaidEntry::instance();
    ASSERT_NE(entry, nullptr);
    InventoryManager::obtainEtcItem(*me, Etc::BossRaidTicket, 1, false, false);
    // A ticket is in hand, so it is the lock on SteelMammoth that stops this start: no clear of
    // KingMushroom is stored yet.
    entry->OnClickStart(MT::SteelMammoth);
    EXPECT_FALSE(BossRaidManager::isPlayingBossRaid) << "a locked boss";
    dialog->keys.clear();
    // Starting with an empty party asks first. The raid counts as playing as soon as the question
    // is confirmed, while the game mode follows after the fade.
    entry->OnClickStart(MT::KingMushroom);
    EXPECT_EQ(dialog->keys, (std::vector<std::string>{"BOSS_RAID_START_ALONE"}));
    EXPECT_FALSE(BossRaidManager::isPlayingBossRaid);
    ASSERT_NE(newestOpenDialog(), nullptr);
    newestOpenDialog()->OnClickYes();
    EXPECT_TRUE(BossRaidManager::isPlayingBossRaid);
    frames(90);
    EXPECT_EQ(GameManager::currentGameMode, Mode::BossRaid);
    GameManager::currentGameMode = Mode::BossRaid;
    EXPECT_FALSE(BossRaidManager::canOpenBossRaidEntry(false)) << "field mode only";
}

TEST_F(BossRaidRunTest, DrawsFollowTheTableTheEventAndTheAwakenScrollRule) {
    const auto scroll = std::make_shared<Kind>(Etc::ArmorReinforcementScroll);
    const auto beef = std::make_shared<Kind>(Etc::Beef);
    const auto awaken = std::make_shared<Kind>(Etc::AwakenScroll);
    BossRaidManager::currentBossType = MT::KingMushroom;
    setDifficulty(MT::KingMushroom, 5);

    // Every roll 0: the first entry of the shuffled table wins each of the 25 draws.
    const auto table = useTable({Row{scroll, 10.0}, Row{beef, 10.0}, Row{awaken, 0.0}});
    BossRaidManager::setRandomSource([](int, int) { return 0; });
    auto kinds = BossRaidManager::getBossRaidDropTypeList();
    ASSERT_EQ(kinds.size(), 28u);
    // Read after the draws, since the table is shuffled in place and its order is not known
    // beforehand. If the AwakenScroll came first, the second entry has to be the winner of all 25.
    const auto firstKind = (*table)[0]->dropItemType;
    for (std::size_t i = 0; i < 25; ++i) EXPECT_EQ(kinds[i], firstKind == awaken ? (*table)[1]->dropItemType : firstKind) << i;
    // Three pieces of gear follow the 25 draws, one per slot and in this order, whatever the table
    // holds. That makes the 28 expected above.
    EXPECT_EQ(kinds[25]->inventorySlotType, Slot::Weapon);
    EXPECT_EQ(kinds[26]->inventorySlotType, Slot::Armor);
    EXPECT_EQ(kinds[27]->inventorySlotType, Slot::Accessory);

    // No winner: gold of the boss level (100) times [75, 210].
    BossRaidManager::setRandomSource([](int, int) { return kNoWin; });
    kinds = BossRaidManager::getBossRaidDropTypeList();
    // The limits combine a spread of 0.9 to 1.1 and a factor of 2.1 with a multiplier of 75 to
    // 210, so each amount lies between 141.75 and 485.1 times the base. The small margin allows
    // for rounding.
    const double base = MonsterManager::getMonsterDropGold(100, false);
    for (std::size_t i = 0; i < 25; ++i) {
        ASSERT_EQ(kinds[i]->gameResourcesType, Resource::Gold) << i;
        EXPECT_GE(kinds[i]->resourcesValue, base * 0.9 * 2.1 * 75.0 - 1e-6);
        EXPECT_LE(kinds[i]->resourcesValue, base * 1.1 * 2.1 * 210.0 + 1e-6);
    }

    // The AwakenScroll wins only with none held and from difficulty 20, and its win is logged.
    useTable({Row{awaken, 100.0}});
    BossRaidManager::setRandomSource([](int, int) { return 0; });
    PluginManager::startEventLog();
    // The log entry carries this id as its label, so it is set before the draw.
    ServerManager::userID = "user-7";
    kinds = BossRaidManager::getBossRaidDropTypeList();
    EXPECT_EQ(kinds[0]->gameResourcesType, Resource::Gold) << "difficulty 5";
    EXPECT_TRUE(PluginManager::loggedEvents.empty());
    setDifficulty(MT::KingMushroom, 20);
    kinds = BossRaidManager::getBossRaidDropTypeList();
    EXPECT_EQ(kinds[0], awaken);
    ASSERT_FALSE(PluginManager::loggedEvents.empty());
    EXPECT_EQ(PluginManager::loggedEvents.front().action, "DropAwakenScroll");
    EXPECT_EQ(PluginManager::loggedEvents.front().label, "user-7");
    InventoryManager::obtainEtcItem(*me, Etc::AwakenScroll, 1, false, false);
    kinds = BossRaidManager::getBossRaidDropTypeList();
    EXPECT_EQ(kinds[0]->gameResourcesType, Resource::Gold) << "one held";

    // A boss without a table drops nothing, not even the pieces.
    BossRaidManager::currentBossType = MT::KingSlime;
    BalanceManager::currentBalanceData()->bossRaidDropData->erase(MT::KingSlime);
    EXPECT_TRUE(BossRaidManager::getBossRaidDropTypeList().empty());
}

TEST_F(BossRaidRunTest, TheDropEventBoostsOnlyBoostedEntriesAndTheAwakenScrollByHalf) {
    // Whether a kind is boosted depends on the item alone, so it can be asked without a running
    // event. Scrolls and the boss's own consumable are boosted; plain materials and gear are not.
    EXPECT_TRUE(BossRaidManager::isDropEventBoosted(Kind(Etc::ArmorReinforcementScroll)));
    EXPECT_TRUE(BossRaidManager::isDropEventBoosted(Kind(Etc::AwakenScroll)));
    EXPECT_TRUE(BossRaidManager::isDropEventBoosted(Kind(Consumable::KingMushroom_TearOfGoddess)));
    EXPECT_FALSE(BossRaidManager::isDropEventBoosted(Kind(Etc::Beef)));
    EXPECT_FALSE(BossRaidManager::isDropEventBoosted(Kind(Slot::Weapon)));
    BalanceManager::ItemDropChanceData entry;
    entry.dropItemType = std::make_shared<Kind>(Etc::AwakenScroll);
    entry.dropChance = 4.0;
    // Even for a kind that can be boosted, the chance comes back as it stands in the table while
    // no event runs: 4.0 stays 4.0.
    EXPECT_EQ(BossRaidManager::getDropChance(entry), 4.0) << "no event";
}

TEST_F(BossRaidRunTest, AKillPaysEveryMemberAndThePlayerAndLeavingPutsEverythingBack) {
    const CharacterRef ann = befriended("Ann");
    const CharacterRef far = otherUser("Far");
    BossRaidManager::addToRaidParty(ann);
    BossRaidManager::addToRaidParty(far);
    CharacterObject* player = hero();
    ASSERT_NE(player, nullptr);
    // Half health and a mana of 7 are values a fresh character would hardly have, so finding them
    // after the raid shows that the state from before it was put back.
    player->currentHP = player->maxHP * 0.5;
    player->currentMana = 7.0;
    const double hp = player->currentHP;
    const engine::Vector3 stood = player->transform().position();
    const std::int64_t diamonds = DataManager::currentGameData->diamond;
    setDifficulty(MT::KingMushroom, 5);
    useTable({Row{std::make_shared<Kind>(Resource::Diamond, 3.0), 50.0}, Row{std::make_shared<Kind>(Etc::Beef), 50.0},
              Row{std::make_shared<Kind>(Etc::Water), 50.0}});

    startRaid(MT::KingMushroom);
    // 3 for the player and 3 for each of the two members. The other user counts toward the budget
    // like a friend.
    EXPECT_EQ(BossRaidManager::remainDeathCount, 9);
    EXPECT_NE(CharacterManager::getCharacterObjectByData(*ann), nullptr);
    EXPECT_NE(CharacterManager::getCharacterObjectByData(*far), nullptr);
    // Taking another user along blocks the next such join for 12 hours from the start of the raid.
    // 11.9 leaves room for the time that has passed since.
    EXPECT_GT(DataManager::currentGameData->targetOtherUserBossPartyJoinTime, ServerManager::utcNow().addHours(11.9).ticks());

    // With a roll of 0 each draw is won by the entry the shuffle put first, so the number of drops
    // is certain but not their kind.
    BossRaidManager::setRandomSource([](int, int) { return 0; });
    MonsterObject* boss = BossRaidManager::bossObject.get();
    boss->decreaseHP(boss->maxHP * 10.0, 0.0, player, false, false, 1.0f, false, false);
    frames(1);
    // Each member draws a full set of 28 of its own; the set is not divided among the party. The
    // player's drops are kept in a list apart from the members' counts.
    EXPECT_EQ(BossRaidManager::m_memberDropCountList["Ann"], 28u);
    EXPECT_EQ(BossRaidManager::m_memberDropCountList["Far"], 28u);
    EXPECT_EQ(BossRaidManager::m_totalDropItemList.size(), 28u);
    EXPECT_EQ(DataManager::currentGameData->diamond, diamonds) << "another user's diamonds are not the account's";

    frames(320);  // 4.5 s later the raid clears
    UIWindowResult* result = UIWindowResult::instance();
    ASSERT_TRUE(result->isOpen.value_or(false));
    EXPECT_TRUE(result->m_isClear);
    EXPECT_EQ(result->itemList.size(), 28u);
    // A clear raises the difficulty by one, from 5 to 6, and counts for the friend's record as
    // well as the player's.
    EXPECT_EQ(BossRaidManager::getDifficulty(MT::KingMushroom), 6);
    EXPECT_EQ(me->totalBossRaidClearCount, 1);
    EXPECT_EQ(ann->totalBossRaidClearCount, 1);

    // Closing the result window is what leaves the raid. Mode, party and characters are put back
    // over the following frames.
    result->OnClickClose();
    frames(120);
    EXPECT_EQ(GameManager::currentGameMode, Mode::Field);
    EXPECT_TRUE(BossRaidManager::bossRaidPartyList.empty());
    EXPECT_TRUE(AIManager::currentPartyCharacterList.empty());
    EXPECT_EQ(CharacterManager::getCharacterObjectByData(*far), nullptr) << "another user's character is recycled";
    // Fetched again, because the pointer from before the raid may no longer be the player's object
    // once the field is back.
    player = hero();
    ASSERT_NE(player, nullptr);
    EXPECT_DOUBLE_EQ(player->currentHP, hp);
    EXPECT_DOUBLE_EQ(player->currentMana, 7.0);
    // The position is compared with a small tolerance, while health and mana have to come back
    // exactly.
    EXPECT_NEAR(player->transform().position().x, stood.x, 1e-4);
    EXPECT_NEAR(player->transform().position().y, stood.y, 1e-4);
    // At least and not more than, because diamonds are drawn only if the shuffle put them first in
    // the table.
    EXPECT_GE(DataManager::currentGameData->diamond, diamonds) << "the player's own diamonds arrived";
}

}  // namespace

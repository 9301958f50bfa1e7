/*
 * Pins the numbers, names and rules that a range of managers offers to the rest of the program,
 * from enumeration values to monster levels, leaderboard scores and party prompts. Plain tests
 * call static functions, some after filling the shared game data, and those that write manager or
 * game data statics start with a reset. Fixture tests put recording subclasses into a headless
 * scene and watch which hook or dialog is reached, and when. The recorded lists are compared
 * whole, so an extra call fails just as a missing one does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/game_manager.h"
#include "engine/core/static_reset.h"
#include "engine/time/clock.h"
#include "engine/util/random.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/equipment_amplification_manager.h"
#include "items/inventory_manager.h"
#include "items/shop_manager.h"
#include "modes/achievement_manager.h"
#include "modes/boss_raid_manager.h"
#include "modes/chalange_top_manager.h"
#include "modes/daily_quest_manager.h"
#include "modes/daily_reward_manager.h"
#include "modes/dungeon_manager.h"
#include "modes/fever_manager.h"
#include "modes/medal_manager.h"
#include "modes/npc_manager.h"
#include "modes/quest_manager.h"
#include "modes/tutorial_manager.h"
#include "monsters/monster_manager.h"
#include "online/ads_manager.h"
#include "online/platform_manager.h"
#include "online/plugin_manager.h"
#include "online/server_manager.h"
#include "platform/url_opener.h"
#include "skills/buff_manager.h"
#include "items/weapon_manager.h"
#include "skills/skill_manager.h"
#include "support/headless_fixture.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/items/ui_window_inventory.h"
#include "ui/items/ui_window_shop.h"
#include "ui/windows/ui_window_character_information.h"
#include "ui/windows/ui_window_create_character.h"
#include "ui/windows/ui_window_detail_stat.h"
#include "ui/windows/ui_window_die.h"
#include "ui/windows/ui_window_friend.h"
#include "ui/windows/ui_window_loading_ingame_scene.h"
#include "ui/windows/ui_window_party.h"
#include "ui/windows/ui_window_select_character.h"
#include "ui/windows/ui_window_skill.h"
#include "ui/windows/ui_window_world_map.h"
#include "world/world_manager.h"

namespace {

// One name of an enumeration with the value other parts rely on.
struct Anchor {
    // A view and not a copy; the names passed in are string literals, which live as long as the
    // program.
    std::string_view name;
    int value;
    int expected;
};

// Builds one row from a name and the number expected for it. E has to be written out at the call
// because no argument carries the type.
template <class E>
Anchor anchor(std::string_view name, int expected) {
    const auto parsed = record::enumFromName<E>(name);
    // An unknown name becomes -999, which no row expects. It then fails as an ordinary mismatch
    // printed with its name, and the remaining rows still run.
    return Anchor{name, parsed ? static_cast<int>(*parsed) : -999, expected};
}

TEST(NeighbourEnumerations, NamesHaveTheValuesOtherPartsUse) {
    // Rows of different enumerations fit into one list because anchor reduces them to plain
    // numbers. A Length row guards the end of its enumeration: MonsterType has KingSlime at 54 and
    // Length at 55, so a kind added before them shifts both.
    for (const Anchor& a : {
             anchor<SkillManager::SkillType>("SwordMastery1", 10),
             anchor<SkillManager::SkillType>("BowMastery1", 22),
             anchor<SkillManager::SkillType>("BowMastery2", 26),
             anchor<SkillManager::SkillType>("OrbOfSpell", 30),
             anchor<SkillManager::SkillType>("OrdMastery1", 34),
             anchor<SkillManager::SkillType>("Heal", 35),
             anchor<SkillManager::SkillType>("OrdMastery2", 38),
             anchor<SkillManager::SkillType>("Length", 42),
             anchor<BuffManager::BuffType>("ChargedSmash", 0),
             anchor<BuffManager::BuffType>("WeakPoint", 0),
             anchor<BuffManager::BuffType>("AdditionalBlow", 2),
             anchor<MonsterManager::MonsterType>("KingMushroom", 10),
             anchor<MonsterManager::MonsterType>("KingHermitCrab", 43),
             anchor<MonsterManager::MonsterType>("KingSlime", 54),
             anchor<MonsterManager::MonsterType>("Length", 55),
             anchor<MonsterManager::BossRaidSkillType>("Heal", 1),
             anchor<CharacterManager::InputType>("Skill", 9),
             anchor<CharacterSkinManager::CharacterSkinType>("Zeus", 14),
             anchor<InventoryManager::InventoryConsumableItemType>("StarterMPPotion", 1),
             anchor<InventoryManager::InventoryConsumableItemType>("PetStone_Mushroom", 34),
             anchor<InventoryManager::InventoryConsumableItemType>("PetStone_KingSlime", 88),
             anchor<InventoryManager::InventoryConsumableItemType>("TownScroll", 89),
             anchor<InventoryManager::InventoryConsumableItemType>("WorldMapWarpScroll", 90),
             anchor<InventoryManager::InventoryConsumableItemType>("KingMushroom_TearOfGoddess", 104),
             anchor<InventoryManager::InventoryConsumableItemType>("KingSlime_TearOfGoddess", 108),
             anchor<InventoryManager::InventoryConsumableItemType>("Length", 120),
             anchor<InventoryManager::InventoryEtcItemType>("Booty_Mushroom", 7),
             anchor<InventoryManager::InventoryEtcItemType>("SoulStone_KingSlime", 116),
             anchor<InventoryManager::InventoryEtcItemType>("EquipmentAmplificationStone", 117),
             anchor<InventoryManager::InventoryEtcItemType>("Jewelry", 123),
             anchor<InventoryManager::InventoryEtcItemType>("Length", 131),
             anchor<InventoryManager::Grade>("SR", 5),
             anchor<InventoryManager::InventorySlotType>("Etc", 4),
             anchor<ShopManager::ShopCategoryType>("Battle", 6),
             anchor<AdsManager::AdsType>("WorldMapWarp", 3),
             anchor<AdsManager::AdsResponseType>("Fail", 1),
             anchor<PlatformManager::LeaderBoardType>("FightingPower", 0),
             anchor<ServerManager::APIType>("CloudSave", 4),
             anchor<ServerManager::APIType>("GetGameInformation", 7),
             anchor<ServerManager::PlatformType>("iOS", 1),
             anchor<QuestManager::QuestType>("MoveToField", 6),
             anchor<DailyQuestManager::DailyQuestType>("UseFever", 8),
             anchor<TutorialManager::TutorialType>("Portal", 5),
             anchor<TutorialManager::TutorialType>("Skill", 7),
             anchor<TutorialManager::TutorialType>("AmplificationEquipment", 26),
             anchor<NPCManager::NPCType>("DiasiusCrystal", 39),
             anchor<MedalManager::MedalType>("BlackSmith", 9),
             anchor<AchievementManager::AchievementType>("Die", 8),
             anchor<AchievementManager::AchievementType>("RefusalParty", 47),
             anchor<FeverManager::FeverType>("Fatman", 5),
             anchor<FieldManager::FieldType>("Field1_1", 1),
             anchor<FieldManager::FieldType>("World_2", 23),
             anchor<FieldManager::FieldType>("Field5_22", 114),
             anchor<WorldManager::WorldType>("ChalangeTop", 1000),
         }) {
        EXPECT_EQ(a.value, a.expected) << a.name;
    }
}

TEST(NeighbourServices, BossMonstersAreExactlyTheFiveRaidBosses) {
    std::vector<int> bosses;
    // The scan goes from -1 to 55, one past each end of the real kinds, so values that name no
    // monster must answer false as well.
    for (int type = -1; type <= 55; ++type)
        if (MonsterManager::isBossMonster(static_cast<MonsterManager::MonsterType>(type))) bosses.push_back(type);
    // The bosses sit 11 apart, from 10 to 10 + 4 * 11 = 54. Inserting a monster kind would move
    // those behind it.
    EXPECT_EQ(bosses, (std::vector<int>{10, 21, 32, 43, 54}));
}

TEST(NeighbourServices, SkeletonSkinNames) {
    using Skin = CharacterSkinManager::CharacterSkinType;
    using Job = CharacterManager::CharacterType;
    // The normal skin is named after the job with 01 added. The two special skins tried here use
    // the enumerator in lower case without the job, as BrokenRobot becoming brokenrobot shows.
    EXPECT_EQ(CharacterSkinManager::getCharacterSkinNameForSpine(Job::Warrior, Skin::Normal), "warrior01");
    EXPECT_EQ(CharacterSkinManager::getCharacterSkinNameForSpine(Job::Wizard, Skin::Normal), "wizard01");
    EXPECT_EQ(CharacterSkinManager::getCharacterSkinNameForSpine(Job::Archer, Skin::Zeus), "zeus");
    EXPECT_EQ(CharacterSkinManager::getCharacterSkinNameForSpine(Job::Archer, Skin::BrokenRobot), "brokenrobot");
}

TEST(NeighbourServices, WorldMusicNames) {
    EXPECT_EQ(WorldManager::getWorldBGMName(WorldManager::WorldType::Rirozu), "bgm_rirozu");
    // The boss raid answers with the tower's music, so the name can't be derived from the world's
    // own name in every case.
    EXPECT_EQ(WorldManager::getWorldBGMName(WorldManager::WorldType::BossRaid), "bgm_chalangetop");
}

TEST(NeighbourServices, AnEmptyPartyHoldsNobodyNotEvenTheCurrentCharacter) {
    engine::StaticReset::resetAll();
    auto me = std::make_shared<DataManager::CharacterData>();
    (*DataManager::currentGameData->characterDataList)[0] = me;
    DataManager::currentGameData->currentPlayingCharacterIndex = 0;
    // The list decides first: while it is empty, even the character being played is not in a
    // party. Once somebody else joins, the played character counts as a member although the list
    // holds just the other one.
    EXPECT_FALSE(AIManager::isInParty(*me));
    auto member = std::make_shared<DataManager::CharacterData>();
    AIManager::currentPartyCharacterList.push_back(member);
    EXPECT_TRUE(AIManager::isInParty(*me));
    EXPECT_TRUE(AIManager::isInParty(*member));
    // This record is built the same way as the member and is still not in the party, so looking
    // alike is not enough.
    EXPECT_FALSE(AIManager::isInParty(DataManager::CharacterData{}));
    engine::StaticReset::resetAll();
}

TEST(NeighbourServices, TheBlankCurrentCharacterIsOneSharedRecord) {
    engine::StaticReset::resetAll();
    // With no character chosen the call hands out a blank record, not null. Repeated calls give
    // the same object, so a change made through one pointer is seen by whoever asks later.
    const auto blank = CharacterManager::currentCharacterGameData();
    EXPECT_EQ(blank, CharacterManager::currentCharacterGameData());
    EXPECT_EQ(blank->currentFieldType, FieldManager::FieldType::World_1);
    // The field manager agrees with the blank record, so there is a valid current field before a
    // character is chosen.
    EXPECT_EQ(FieldManager::currentFieldType(), FieldManager::FieldType::World_1);
}

TEST(NeighbourServices, TheCommunityPageIsRecordedNotOpened) {
    platform::RecordingUrlOpener opener;
    // The recorder is a local object, so the current opener has to be set back to null before the
    // test ends, or the static would point at a dead object.
    platform::UrlOpener::setCurrent(&opener);
    PluginManager::openCommunity();
    platform::UrlOpener::setCurrent(nullptr);
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{PluginManager::communityUrl}));
}

TEST(NeighbourServices, TheServerClockIsNineHoursAheadOfUtc) {
    // A frozen clock lets both readings below come from the same instant. With a running clock the
    // time between the two calls would add to the difference, and an exact comparison could fail.
    const auto fixed = engine::Time::UtcClock::time_point(std::chrono::seconds(1'700'000'000));
    engine::Time::setUtcSource([fixed] { return fixed; });
    const engine::DateTime utc = ServerManager::utcNow();
    const engine::DateTime server = ServerManager::now();
    // Takes the frozen source out again before the check, so it does not stay in force for later
    // tests.
    engine::Time::setUtcSource(nullptr);
    EXPECT_EQ(server.ticks() - utc.ticks(), 9 * engine::TimeSpan::TicksPerHour);
}

}  // namespace

namespace {

using Monster = MonsterManager::MonsterType;
using Field = FieldManager::FieldType;

TEST(NeighbourServices, MonsterLevelsStayWithinOneOfTheFieldAndAboveZero) {
    // The fixed seed makes the draws repeatable. With 300 draws from at most three levels, both
    // ends of the range can be expected to turn up.
    engine::Random::setSeed(7);
    for (const Field field : {Field::World_1, Field::Field1_1, Field::Field3_5}) {
        const auto base = static_cast<std::int64_t>(field);
        std::set<std::int64_t> seen;
        for (int i = 0; i < 300; ++i) seen.insert(MonsterManager::getMonsterLevel(field, false));
        // The set is sorted, so its first and last elements are the lowest and highest level
        // drawn. Field1_1 has the number 1: its lower end would be 0 and is lifted to 1, and its
        // upper end is 2.
        EXPECT_EQ(*seen.begin(), std::max<std::int64_t>(base - 1, 1)) << base;
        EXPECT_EQ(*seen.rbegin(), base + 1) << base;
        // With true the level is the upper end of the range, so it is 2 for Field1_1.
        EXPECT_EQ(MonsterManager::getMonsterLevel(field, true), base + 1);
    }
}

TEST(NeighbourServices, MonsterKindsOfAField) {
    struct Case {
        Field field;
        std::vector<Monster> kinds;
    };
    // Vectors compare element by element, so the order of the kinds matters too. None and Length
    // name no field and give an empty list, which a caller has to expect before picking from it.
    for (const Case& c : {
             Case{Field::World_1, {Monster::Mushroom, Monster::PoisonMushroom}},
             Case{Field::Field1_1, {Monster::Mushroom, Monster::PoisonMushroom}},
             Case{Field::Field1_4, {Monster::PoisonMushroom, Monster::LeafSlime}},
             Case{Field::Field1_21, {Monster::RhinocerosBeetle}},
             Case{Field::Field2_4, {Monster::PrimitiveMan_BronzeKnife, Monster::PrimitiveMan_SteelSpear}},
             Case{Field::None, {}},
             Case{Field::Length, {}},
         }) {
        EXPECT_EQ(MonsterManager::getMonsterTypeListByField(c.field), c.kinds) << static_cast<int>(c.field);
    }
    const auto whole = MonsterManager::getMonsterTypeListByField(Field::Field5_22);
    // Stops the test on a wrong size, since front and back must not be called on an empty list. Of
    // the ten kinds, the two ends stand in for the whole order.
    ASSERT_EQ(whole.size(), 10u);
    EXPECT_EQ(whole.front(), Monster::AggressiveMushroom);
    EXPECT_EQ(whole.back(), Monster::WildGinseng);
}

TEST(NeighbourServices, DungeonStageTemplateNames) {
    // The stage number goes in as it is, without a shift to a count from zero: stage 2 ends in _2.
    EXPECT_EQ(DungeonManager::getDungeonStageFieldTemplateName(WorldManager::WorldType::Rirozu, 2), "@Dungeon_Rirozu_2");
    EXPECT_EQ(DungeonManager::getDungeonStageFieldTemplateName(WorldManager::WorldType::Cruzna, 3), "@Dungeon_Cruzna_3");
}

TEST(NeighbourServices, MaxQuestIndexIsTheSmallestIntWithoutQuests) {
    engine::StaticReset::resetAll();
    // Without quests there is no maximum, and the smallest int is returned in its place. A caller
    // has to test for it before subtracting, because that would overflow.
    EXPECT_EQ(QuestManager::getMaxQuestIndex(), std::numeric_limits<int>::min());
    // The largest index is in the middle, so neither the first nor the last character's quest
    // would pass for the answer.
    for (int index : {12, 40, 7}) {
        auto c = std::make_shared<DataManager::CharacterData>();
        c->questData = std::make_shared<DataManager::QuestData>(DataManager::QuestData{index});
        auto& list = *DataManager::currentGameData->characterDataList;
        // The size before the insertion serves as the key, so the three characters get consecutive
        // keys and none replaces another.
        list[static_cast<int>(list.size())] = c;
    }
    EXPECT_EQ(QuestManager::getMaxQuestIndex(), 40);
    engine::StaticReset::resetAll();
}

TEST(NeighbourServices, LeaderboardScoresOnlyForTheLinkedSignedInAccount) {
    engine::StaticReset::resetAll();
    // The first two calls are dropped, one for lack of a sign-in and one because the account is a
    // guest despite the sign-in. The third meets both conditions and is the one entry recorded.
    PlatformManager::setLeaderBoard(PlatformManager::LeaderBoardType::FightingPower, 10.0);
    PlatformManager::isSignedInWithLinkedAccount = true;
    ServerManager::isGuest = true;
    PlatformManager::setLeaderBoard(PlatformManager::LeaderBoardType::FightingPower, 20.0);
    ServerManager::isGuest = false;
    PlatformManager::setLeaderBoard(PlatformManager::LeaderBoardType::FightingPower, 1234.9);
    ASSERT_EQ(PlatformManager::reportedScores.size(), 1u);
    // The fraction is cut off and not rounded: 1234.9 is reported as 1234, not 1235.
    EXPECT_EQ(PlatformManager::reportedScores[0].second, 1234);
    engine::StaticReset::resetAll();
}

// The recorders are created by addComponent without constructor arguments, so they reach the log
// through this pointer. It is set from SetUp to TearDown of ModeServicesTest and null otherwise.
test::Log* gLog = nullptr;

// Replaces the end of a dungeon with a line in the log. The base is not called, so the test sees
// when the end arrives without its effects.
class RecordingDungeon : public DungeonManager {
    VELOR_CLASS(RecordingDungeon)
public:
    void dungeonEnd(bool isClear) override { gLog->add(std::string("dungeonEnd ") + (isClear ? "clear" : "leave")); }
};

// Does for the tower what the recorder above does for the dungeon; the different prefix shows
// which of the two managers was told to end.
class RecordingTower : public ChalangeTopManager {
    VELOR_CLASS(RecordingTower)
public:
    void chalangeTopEnd(bool isClear) override { gLog->add(std::string("towerEnd ") + (isClear ? "clear" : "leave")); }
};

class ModeServicesTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Set before the recorders are added, so that a hook called from then on finds a log.
        gLog = &log;
        engine::GameObject& managers = scene().createObject("Managers");
        managers.addComponent<GameManager>();
        // The recorders stand in for the two mode managers. The static clear functions have to
        // reach these instances for the overridden hooks to be seen.
        managers.addComponent<RecordingDungeon>();
        managers.addComponent<RecordingTower>();
    }
    void TearDown() override {
        // The log is a member and goes away with the fixture, so the global pointer must not
        // outlast it.
        gLog = nullptr;
        HeadlessTest::TearDown();
    }
    test::Log log;
};

TEST_F(ModeServicesTest, LeavingADungeonOrTowerEndsItOnceOneSecondLater) {
    // playing points to a manager's static flag and clear to its static function, which lets both
    // modes go through the same steps.
    struct Case {
        bool* playing;
        void (*clear)(bool);
        std::string expected;
    };
    for (const Case& c : {Case{&DungeonManager::isPlayingDungeon, &DungeonManager::dungeonClear, "dungeonEnd leave"},
                          Case{&ChalangeTopManager::isPlayingChalangeTop, &ChalangeTopManager::chalangeTopClear, "towerEnd leave"}}) {
        SCOPED_TRACE(c.expected);
        log.clear();
        c.clear(false);  // nothing runs
        *c.playing = true;
        // The flag drops at once while the hook is still to come. The flag is also the guard: the
        // next call finds it false and schedules nothing, so a single line reaches the log.
        c.clear(false);
        EXPECT_FALSE(*c.playing);
        c.clear(false);  // already ended
        // 50 frames fall short of the second and 70 go past it. The log must be empty at the first
        // point and hold exactly one line at the second.
        frames(50);
        EXPECT_TRUE(log.lines.empty());
        frames(20);
        EXPECT_EQ(log.lines, (std::vector<std::string>{c.expected}));
    }
}

TEST_F(ModeServicesTest, AdvertsAnswerAFrameLaterWithTheScriptedResult) {
    std::vector<AdsManager::AdsResponseType> answers;
    AdsManager::scriptedResponse = AdsManager::AdsResponseType::Fail;
    // The callback holds a reference to a local vector, which works because the answer arrives
    // before the test ends. It has not run yet when showAds returns; one frame has to pass.
    AdsManager::showAds(AdsManager::AdsType::WorldMapWarp, [&answers](AdsManager::AdsResponseType r) { answers.push_back(r); });
    EXPECT_TRUE(answers.empty());
    frames(1);
    EXPECT_EQ(answers, (std::vector<AdsManager::AdsResponseType>{AdsManager::AdsResponseType::Fail}));

    // With the GameManager inactive the answer comes within the call itself, and it is Fail
    // although Success was scripted. Callers therefore have to cope with the callback running
    // before showAds returns.
    GameManager::instance()->gameObject().setActive(false);
    AdsManager::scriptedResponse = AdsManager::AdsResponseType::Success;
    AdsManager::showAds(AdsManager::AdsType::Rebirth, [&answers](AdsManager::AdsResponseType r) { answers.push_back(r); });
    // Stops the test if the second answer is missing, because it is read by index next.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], AdsManager::AdsResponseType::Fail);
}

}  // namespace

namespace {

TEST(NeighbourServices, EquipmentTypeDescriptorsCompareAndHashByValue) {
    using Weapon = WeaponManager::WeaponTypeData;
    // Separate objects: the first two have equal fields, the third differs in the attribute alone.
    const auto a = std::make_shared<Weapon>(Weapon::WeaponClassType::Bow, Weapon::WeaponType::Magic, Weapon::WeaponAttributeType::Snipe);
    const auto b = std::make_shared<Weapon>(Weapon::WeaponClassType::Bow, Weapon::WeaponType::Magic, Weapon::WeaponAttributeType::Snipe);
    const auto c = std::make_shared<Weapon>(Weapon::WeaponClassType::Bow, Weapon::WeaponType::Magic, Weapon::WeaponAttributeType::Will);
    EXPECT_TRUE(*a == *b);
    EXPECT_FALSE(*a == *c);
    // The functors for pointer keys have to look through the pointer. The standard hash and
    // equality of shared_ptr go by address and would tell two equal descriptors apart.
    record::KeyHash<std::shared_ptr<Weapon>> hash;
    record::KeyEqual<std::shared_ptr<Weapon>> equal;
    EXPECT_EQ(hash(a), hash(b));
    EXPECT_TRUE(equal(a, b));
    EXPECT_FALSE(equal(a, c));

    using Armor = ArmorManager::ArmorTypeData;
    using Accessory = AccessoryManager::AccessoryTypeData;
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // argument at the commas inside the braces.
    EXPECT_TRUE((Armor{Armor::ArmorSlotType::Cape, Armor::ArmorType::Hero, Armor::ArmorAttributeType::Cure} ==
                 Armor{Armor::ArmorSlotType::Cape, Armor::ArmorType::Hero, Armor::ArmorAttributeType::Cure}));
    EXPECT_FALSE((Accessory{Accessory::AccessorySlotType::Ring, Accessory::AccessoryType::Gold, Accessory::AccessoryAttributeType::Dark} ==
                  Accessory{}));
    EXPECT_EQ(record::enumName(EquipmentAmplificationManager::EquipmentAmplicationGradeType::Legendary), "Legendary");
    // Nested types are joined with a plus sign starting from the outermost class, not with the
    // double colon of C++.
    EXPECT_EQ(record::EnumInfo<Weapon::WeaponClassType>::typeName, "WeaponManager+WeaponTypeData+WeaponClassType");
}

}  // namespace

namespace {

// Notes the key and then lets the base dialog do its work, so the question really opens and the
// yes and no buttons have actions to run. The actions are moved on because they are not needed
// here afterwards.
class RecordingPartyDialog : public UIWindowDialog {
    VELOR_CLASS(RecordingPartyDialog)
public:
    void openDialogUI(const std::string& key, DialogType type, Action yes, Action no, GameResourceType valueType,
                      const std::string& value, bool isI18N) override {
        keys.push_back(key);
        UIWindowDialog::openDialogUI(key, type, std::move(yes), std::move(no), valueType, value, isI18N);
    }
    std::vector<std::string> keys;
};

// Sets the scene for party questions: a recording dialog, one known friend and helpers to build
// and read a party. The dialog belongs to the scene, and the fixture just keeps a pointer to it.
class PartyGateTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        dialog = &scene().createObject("Dialog").addComponent<RecordingPartyDialog>();
        // The recording dialog is the free instance the dialog operations reuse.
        dialog->isOpen = false;
        UIWindowDialog::dialogInstances().emplace_back(dialog);
        // The account knows one friend by name. Party members in these tests are records with
        // nothing but a name set, so the name is what separates a friend from a stranger.
        DataManager::currentGameData->friendList->push_back(
            std::make_shared<DataManager::FriendData>(DataManager::FriendData{"Friend"}));
    }
    static std::shared_ptr<DataManager::CharacterData> member(std::string name) {
        auto c = std::make_shared<DataManager::CharacterData>();
        c->characterName = std::move(name);
        return c;
    }
    // Names in list order, so a test can compare the whole party without holding on to the
    // records.
    std::vector<std::string> partyNames() const {
        std::vector<std::string> names;
        for (const auto& m : AIManager::currentPartyCharacterList) names.push_back(m->characterName);
        return names;
    }
    RecordingPartyDialog* dialog = nullptr;
};

TEST_F(PartyGateTest, AFriendsOnlyPartyChangesFieldAtOnce) {
    for (const std::vector<std::string>& party : {std::vector<std::string>{}, std::vector<std::string>{"Friend"}}) {
        AIManager::currentPartyCharacterList.clear();
        for (const auto& name : party) AIManager::currentPartyCharacterList.push_back(member(name));
        // The count must be 1 as soon as the call returns, so the change is neither put off nor
        // asked about. An empty party behaves like one made up of friends.
        int runs = 0;
        AIManager::OnChangeField([&runs] { ++runs; }, false);
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(dialog->keys.empty());
    }
}

TEST_F(PartyGateTest, StrangersInThePartyAskFirst) {
    // partyAfterOk is who remains when the player agrees; a refusal leaves the party as it was.
    struct Case {
        bool isChangeMode;
        std::string key;
        std::vector<std::string> partyAfterOk;
    };
    // An ordinary field change sends the stranger away and keeps the friend. A change of mode
    // breaks up the whole party, the friend included.
    for (const Case& c : {Case{false, "DIALOG_CHANGE_FIELD_FOR_PARTY", {"Friend"}},
                          Case{true, "DIALOG_PARTY_BREAK_AWAKY_FOR_CHANGE_MODE", {}}}) {
        SCOPED_TRACE(c.key);
        for (const bool ok : {false, true}) {
            dialog->keys.clear();
            // Built anew for each answer, because agreeing in an earlier round has shortened or
            // emptied the list.
            AIManager::currentPartyCharacterList = {member("Friend"), member("Stranger")};
            int runs = 0;
            AIManager::OnChangeField([&runs] { ++runs; }, c.isChangeMode);
            EXPECT_EQ(dialog->keys, (std::vector<std::string>{c.key}));
            // The question is open but unanswered, so the action must not have run yet. Agreeing
            // runs it once and refusing drops it.
            EXPECT_EQ(runs, 0);
            if (ok)
                dialog->OnClickYes();
            else
                dialog->OnClickNo();
            EXPECT_EQ(runs, ok ? 1 : 0);
            EXPECT_EQ(partyNames(), ok ? c.partyAfterOk : (std::vector<std::string>{"Friend", "Stranger"}));
        }
    }
}

TEST(NeighbourServices, PlayTimeRewardNeedsTwoHours) {
    engine::StaticReset::resetAll();
    // The timer is in seconds, and two hours are 2 * 60 * 60 = 7200. One second less is refused,
    // while reaching the limit exactly is enough.
    DataManager::currentGameData->dailyRewardTimer = 7199.0;
    EXPECT_FALSE(DailyRewardManager::isCanGetReward());
    DataManager::currentGameData->dailyRewardTimer = 7200.0;
    EXPECT_TRUE(DailyRewardManager::isCanGetReward());
    engine::StaticReset::resetAll();
}

}  // namespace

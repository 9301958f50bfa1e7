#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/ai_item_services.h"
#include "characters/character_manager.h"
#include "core/cached_manager.h"
#include "core/record/enum_names.h"
#include "core/util/util_serialize.h"
#include "data/save_records.h"
#include "engine/render/sprite_atlas.h"
#include "items/armor_manager.h"
#include "items/equipment_amplification_manager.h"
#include "online/plugin_manager.h"
#include "support/inventory_fixture.h"
#include "support/recording_saves.h"
#include "support/stand_in_call_log_fixture.h"
#include "ui/items/ui_window_forge.h"
#include "ui/items/ui_window_shop.h"
#include "units/character_object.h"

namespace {

using Amp = EquipmentAmplificationManager;
using Grade = Amp::EquipmentAmplicationGradeType;
using Stat = StatManagerTypes::StatType;
using Etc = InventoryManagerTypes::InventoryEtcItemType;
using Random = DataManager::RandomData;
using ArmorKind = ArmorManagerTypes::ArmorTypeData;

// Seeds whose first draw of getRandomValue (0, 100) is the roll in the name.
constexpr int kRoll0 = 121285;
constexpr int kRoll0_799 = 99933;
constexpr int kRoll0_8 = 83052;
constexpr int kRoll1_599 = 105575;
constexpr int kRoll1_6 = 27583;
constexpr int kRoll7_999 = 225214;
constexpr int kRoll8 = 12021;
constexpr int kRoll99_999 = 91519;

double firstRoll(int seed) { return Random(seed).getRandomValue(0, 100); }

// A new helmet (no grade, no lines) whose amplification stream has that seed.
std::shared_ptr<DataManager::ArmorInventoryData> helmet(int seed, Grade grade = Grade::None) {
    auto piece = std::make_shared<DataManager::ArmorInventoryData>(ArmorKind::ArmorSlotType::Helmet, ArmorKind::ArmorType::Demon,
                                                                   ArmorKind::ArmorAttributeType::Cure, InventoryManagerTypes::Grade::S);
    piece->amplificationRandom = Random(seed);
    piece->currentAmplificationGradeType = grade;
    return piece;
}

// The lowest and highest value grade of a grade's lines.
std::pair<int, int> valueRange(Grade grade) {
    switch (grade) {
        case Grade::Epic: return {1, 2};
        case Grade::Unique: return {1, 3};
        case Grade::Legendary: return {2, 4};
        default: return {1, 1};
    }
}

// Every line fits its grade: the count, a stat of the grade's pool, a value grade in range and
// the untouched line grade.
void expectLinesOf(const DataManager::EquipmentInventoryData& piece, Grade grade) {
    ASSERT_NE(piece.totalAmplificationStatList, nullptr);
    EXPECT_EQ(piece.currentAmplificationGradeType, grade);
    EXPECT_EQ(static_cast<int>(piece.totalAmplificationStatList->size()), Amp::getAplificationStatCount(grade));
    const auto pool = Amp::getTotalAmplificationStatType(grade);
    const auto [lo, hi] = valueRange(grade);
    for (const auto& line : *piece.totalAmplificationStatList) {
        EXPECT_NE(std::find(pool.begin(), pool.end(), line->statType), pool.end()) << record::enumName(line->statType);
        EXPECT_GE(line->valueGrade, lo);
        EXPECT_LE(line->valueGrade, hi);
        EXPECT_EQ(line->currentGradeType, Grade::Rare);
    }
}

// The English texts and balance, an own warrior "Velor" as the current character, saves and dialogs
// recorded, the character manager, the forge, the shop, the cache and the amplification manager in
// the scene, analytics and the stand-ins' calls recorded.
class AmplificationTest : public test::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        characters = &scene().createObject("Characters").addComponent<CharacterManager>();
        saves = &scene().createObject("Saves").addComponent<test::RecordingSaves>();
        forge = &scene().createObject("Forge").addComponent<UIWindowForge>();
        shop = &scene().createObject("Shop").addComponent<UIWindowShop>();
        cached = &scene().createObject("Cached").addComponent<CachedManager>();
        amplification = &scene().createObject("Amplification").addComponent<EquipmentAmplificationManager>();
        PluginManager::startEventLog();
        log.emplace();
    }
    void TearDown() override {
        log.reset();
        InventoryTest::TearDown();
    }

    void giveStones(DataManager::CharacterData& record, int count) {
        record.etcInventoryData->push_back(std::make_shared<DataManager::EtcInventoryData>(Etc::EquipmentAmplificationStone, count));
    }
    static int stones(const DataManager::CharacterData& record) {
        return InventoryManager::getEtcItemCount(record, Etc::EquipmentAmplificationStone);
    }
    // The labels of the BecomeAmplificationGrade events sent.
    static std::vector<std::string> gradeEvents() {
        std::vector<std::string> labels;
        for (const auto& event : PluginManager::loggedEvents) {
            EXPECT_EQ(event.category, "EquipmentAmplification");
            if (event.action == "BecomeAmplificationGrade") labels.push_back(event.label);
        }
        return labels;
    }
    // The achievement calls recorded, in order.
    std::vector<std::string> achievements() const {
        std::vector<std::string> found;
        for (const std::string& call : log->calls())
            if (call.starts_with("AchievementManager::")) found.push_back(call);
        return found;
    }

    CharacterManager* characters = nullptr;
    test::RecordingSaves* saves = nullptr;
    UIWindowForge* forge = nullptr;
    UIWindowShop* shop = nullptr;
    CachedManager* cached = nullptr;
    EquipmentAmplificationManager* amplification = nullptr;
    std::optional<test::StandInCallLogFixture> log;
};

TEST(AmplificationSeeds, EachSeedFirstRollsItsName) {
    for (const auto& [seed, roll] : std::vector<std::pair<int, double>>{{kRoll0, 0.0}, {kRoll0_799, 0.799}, {kRoll0_8, 0.8}, {kRoll1_599, 1.599},
                                                                       {kRoll1_6, 1.6}, {kRoll7_999, 7.999}, {kRoll8, 8.0}, {kRoll99_999, 99.999}})
        EXPECT_DOUBLE_EQ(firstRoll(seed), roll) << seed;
}

// A try on a new piece always gives Rare with one line of value grade 1, spending one grade draw, a
// stat draw and a value draw of the piece's stream, the stat at the drawn position of Rare's pool.
TEST_F(AmplificationTest, AFirstTryGivesRareWithOneLineOfValueGrade1) {
    const auto pool = Amp::getTotalAmplificationStatType(Grade::Rare);
    for (const int seed : {kRoll0, kRoll99_999, 1, 777}) {
        SCOPED_TRACE(seed);
        me->etcInventoryData->clear();
        giveStones(*me, 1);
        const auto piece = helmet(seed);
        ASSERT_TRUE(Amp::tryAmplification(*me, piece, Grade::None));
        expectLinesOf(*piece, Grade::Rare);
        ASSERT_EQ(piece->totalAmplificationStatList->size(), 1u);
        EXPECT_EQ(piece->totalAmplificationStatList->at(0)->valueGrade, 1);
        EXPECT_EQ(piece->totalAmplificationStatList->at(0)->statType,
                  pool[static_cast<std::size_t>(Random(seed + 1).getRandomValue(0, 15))]);
        EXPECT_EQ(piece->amplificationRandom.seed, seed + 3);
        EXPECT_EQ(stones(*me), 0);
    }
}

// The grade draw against the rolled chance: just below it the piece rises one grade with its
// lines, at it the grade stays; each try spends one grade draw and two draws a line.
TEST_F(AmplificationTest, AGradeDrawBelowTheRolledChanceRaisesOneGrade) {
    struct Case {
        Grade from;
        int seed;
        Grade to;
    };
    for (const Case& c : {Case{Grade::None, kRoll0, Grade::Rare}, Case{Grade::Rare, kRoll7_999, Grade::Epic}, Case{Grade::Rare, kRoll8, Grade::Rare},
                          Case{Grade::Epic, kRoll1_599, Grade::Unique}, Case{Grade::Epic, kRoll1_6, Grade::Epic},
                          Case{Grade::Unique, kRoll0_799, Grade::Legendary}, Case{Grade::Unique, kRoll0_8, Grade::Unique},
                          Case{Grade::Rare, kRoll99_999, Grade::Rare}}) {
        SCOPED_TRACE(std::string(record::enumName(c.from)) + " with " + std::to_string(firstRoll(c.seed)));
        const auto piece = helmet(c.seed, c.from);
        EXPECT_EQ(Amp::changeAmplificationOption(piece, Grade::None), piece);
        expectLinesOf(*piece, c.to);
        EXPECT_EQ(piece->amplificationRandom.seed, c.seed + 1 + 2 * Amp::getAplificationStatCount(c.to));
        auto probe = helmet(c.seed);
        EXPECT_EQ(Amp::getRandomGradeType(*probe, c.from), c.to);
        EXPECT_EQ(probe->amplificationRandom.seed, c.seed + 1);
    }
}

// A Legendary piece keeps its grade without a grade draw: its first draw picks the first line's
// stat, and it gets four lines of value grade 2 to 4.
TEST_F(AmplificationTest, ALegendaryPieceKeepsItsGradeWithoutAGradeDraw) {
    const auto pool = Amp::getTotalAmplificationStatType(Grade::Legendary);
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        const auto piece = helmet(seed, Grade::Legendary);
        Amp::changeAmplificationOption(piece, Grade::None);
        expectLinesOf(*piece, Grade::Legendary);
        EXPECT_EQ(piece->amplificationRandom.seed, seed + 8);
        EXPECT_EQ(piece->totalAmplificationStatList->at(0)->statType, pool[static_cast<std::size_t>(Random(seed).getRandomValue(0, 22))]);
        auto probe = helmet(seed);
        EXPECT_EQ(Amp::getRandomGradeType(*probe, Grade::Legendary), Grade::Legendary);
        EXPECT_EQ(probe->amplificationRandom.seed, seed);
    }
}

// A fixed grade (an item code string's) draws its lines at once, without a grade draw, a stone or
// a save, and may lie below the current grade; a record that is no equipment is left alone.
TEST_F(AmplificationTest, AFixedGradeDrawsItsLinesAtOnceWithoutAStone) {
    const auto unique = helmet(kRoll7_999);
    EXPECT_EQ(Amp::changeAmplificationOption(unique, Grade::Unique), unique);
    expectLinesOf(*unique, Grade::Unique);
    EXPECT_EQ(unique->amplificationRandom.seed, kRoll7_999 + 6);
    const auto lowered = helmet(5, Grade::Legendary);
    Amp::changeAmplificationOption(lowered, Grade::Rare);
    expectLinesOf(*lowered, Grade::Rare);
    EXPECT_TRUE(saves->saves.empty());
    EXPECT_TRUE(log->calls().empty());
    EXPECT_TRUE(PluginManager::loggedEvents.empty());

    const auto stack = std::make_shared<DataManager::EtcInventoryData>(Etc::EquipmentAmplificationStone, 3);
    EXPECT_EQ(Amp::changeAmplificationOption(stack, Grade::Unique), nullptr);
    EXPECT_EQ(Amp::changeAmplificationOption(nullptr, Grade::Unique), nullptr);
    // A missing line list is made.
    const auto bare = helmet(9);
    bare->totalAmplificationStatList = nullptr;
    Amp::changeAmplificationOption(bare, Grade::Epic);
    expectLinesOf(*bare, Grade::Epic);
}

// Line counts and value-grade ranges per grade: every value of the range is drawn over many
// seeds and none outside it.
TEST_F(AmplificationTest, LineCountsAndValueGradesFollowTheGrade) {
    struct Case {
        Grade grade;
        int lines;
        int maxValue;
    };
    for (const Case& c : {Case{Grade::None, 0, 1}, Case{Grade::Rare, 1, 1}, Case{Grade::Epic, 2, 2}, Case{Grade::Unique, 3, 3},
                          Case{Grade::Legendary, 4, 4}, Case{Grade::Length, 0, 4}}) {
        SCOPED_TRACE(record::enumName(c.grade));
        EXPECT_EQ(Amp::getAplificationStatCount(c.grade), c.lines);
        EXPECT_EQ(Amp::getMaxStatValueGrade(c.grade), c.maxValue);
        if (c.lines == 0) continue;
        const auto [lo, hi] = valueRange(c.grade);
        std::vector<int> seen(Amp::statValueMaxGrade + 1, 0);
        for (int seed = 1; seed <= 300; ++seed) {
            auto piece = helmet(seed);
            const int value = Amp::getRandomStatValueGrade(*piece, c.grade);
            ASSERT_GE(value, lo);
            ASSERT_LE(value, hi);
            ++seen[static_cast<std::size_t>(value)];
            EXPECT_EQ(piece->amplificationRandom.seed, seed + 1);
        }
        for (int value = lo; value <= hi; ++value) EXPECT_GT(seen[static_cast<std::size_t>(value)], 0) << value;
    }
    EXPECT_EQ(Amp::statValueMaxGrade, 4);
}

// The pools: Rare's 15 in order with ExtraMagicalArmor at positions 4 and 8 (drawn twice as often),
// each higher grade the one below followed by its own stats; None none.
TEST(AmplificationTables, EachGradeHasItsPoolInOrder) {
    const std::vector<Stat> rare = {Stat::ExtraPhysicalDamage, Stat::ExtraMagicalDamage, Stat::ExtraPhysicalArmor, Stat::ExtraMagicalArmor,
                                    Stat::ExtraHP, Stat::ExtraMana, Stat::ExtraAttackSpeed, Stat::ExtraMagicalArmor, Stat::ExtraHPHeal,
                                    Stat::ExtraManaHeal, Stat::SkillCooltimeDecrease, Stat::SkillManaConsumptionDecrease,
                                    Stat::PotionValueIncreases, Stat::ExtraMoveSpeed, Stat::ExtraDamageForNormalMonster};
    EXPECT_EQ(Amp::getTotalAmplificationStatType(Grade::Rare), rare);
    EXPECT_EQ(std::count(rare.begin(), rare.end(), Stat::ExtraMagicalArmor), 2);
    struct Case {
        Grade grade;
        Grade below;
        std::vector<Stat> added;
    };
    for (const Case& c : {Case{Grade::Epic, Grade::Rare, {Stat::CriticalChance, Stat::GoldGain, Stat::ItemDropChance}},
                          Case{Grade::Unique, Grade::Epic, {Stat::ExtraCriticalDamage, Stat::LifeSteal}},
                          Case{Grade::Legendary, Grade::Unique, {Stat::ExtraDamageForBoss, Stat::ArmorPenetration}}}) {
        SCOPED_TRACE(record::enumName(c.grade));
        auto expected = Amp::getTotalAmplificationStatType(c.below);
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(Amp::getTotalAmplificationStatType(c.grade), expected);
    }
    const std::vector<std::pair<Grade, std::size_t>> sizes = {{Grade::None, 0}, {Grade::Rare, 15}, {Grade::Epic, 18}, {Grade::Unique, 20},
                                                              {Grade::Legendary, 22}, {Grade::Length, 0}};
    for (const auto& [grade, size] : sizes) EXPECT_EQ(Amp::getTotalAmplificationStatType(grade).size(), size) << record::enumName(grade);
}

// The worth of one value grade of each pool stat, a line's value and its "%"; other stats are worth 0.
TEST(AmplificationTables, ValuesPerValueGrade) {
    const std::vector<std::pair<Stat, double>> worth = {
        {Stat::ExtraPhysicalDamage, 3},    {Stat::ExtraMagicalDamage, 3}, {Stat::ExtraPhysicalArmor, 3},          {Stat::ExtraMagicalArmor, 3},
        {Stat::ExtraHP, 3},                {Stat::ExtraMana, 3},          {Stat::ExtraAttackSpeed, 2.5},          {Stat::ExtraHPHeal, 5},
        {Stat::ExtraManaHeal, 5},          {Stat::SkillCooltimeDecrease, 1}, {Stat::SkillManaConsumptionDecrease, 1.5},
        {Stat::PotionValueIncreases, 3},   {Stat::ExtraMoveSpeed, 1.5},   {Stat::ExtraDamageForNormalMonster, 5}, {Stat::CriticalChance, 1.5},
        {Stat::GoldGain, 3},               {Stat::ItemDropChance, 2.5},   {Stat::ExtraCriticalDamage, 4},         {Stat::LifeSteal, 0.05},
        {Stat::ExtraDamageForBoss, 5},     {Stat::ArmorPenetration, 1.5}, {Stat::PhysicalDamage, 0},              {Stat::ExtraEXP, 0},
        {Stat::None, 0}};
    for (const auto& [stat, value] : worth) {
        EXPECT_DOUBLE_EQ(Amp::getAmplificationStatValuePerAValueGrade(stat), value) << record::enumName(stat);
        EXPECT_DOUBLE_EQ(Amp::getAmplificationStatValue(stat, 3), 3 * value) << record::enumName(stat);
        EXPECT_EQ(Amp::getAmplificationStatTailString(stat), "%");
    }
    // Every pool stat has a worth.
    for (const Stat stat : Amp::getTotalAmplificationStatType(Grade::Legendary))
        EXPECT_GT(Amp::getAmplificationStatValuePerAValueGrade(stat), 0.0) << record::enumName(stat);
    EXPECT_DOUBLE_EQ(Amp::getAmplificationStatValue(Stat::ExtraDamageForBoss, 4), 20.0);
    EXPECT_DOUBLE_EQ(Amp::getAmplificationStatValue(Stat::LifeSteal, 2), 0.1);
}

// The forge shows 10 / 2 / 1 % while the roll succeeds below 8 / 1.6 / 0.8 (the draw tests above);
// None and Legendary show 0.
TEST(AmplificationTables, ShownGradeUpChances) {
    const std::vector<std::pair<Grade, double>> shown = {{Grade::None, 0},   {Grade::Rare, 10},     {Grade::Epic, 2},
                                                         {Grade::Unique, 1}, {Grade::Legendary, 0}, {Grade::Length, 0}};
    for (const auto& [grade, chance] : shown) EXPECT_DOUBLE_EQ(Amp::getGradeUpChance(grade), chance) << record::enumName(grade);
}

// Names and colours per grade, and the sprites: the manager's own for Rare to Legendary (from the
// atlas), the cache's defaults otherwise.
TEST_F(AmplificationTest, NamesColoursAndSpritesPerGrade) {
    std::string error;
    ASSERT_TRUE(engine::SpriteAtlas::loadResource(error)) << error;
    amplification->setDefaultSprites();
    cached->defaultFrameImage = engine::Sprites::find("GradeFrame_C");
    cached->defaultBackgroundImage = engine::Sprites::find("GradeBackground_C");
    ASSERT_NE(cached->defaultFrameImage, nullptr);
    struct Case {
        Grade grade;
        std::string name;
        engine::Color colour;
        std::string frame;
        std::string background;
    };
    for (const Case& c : {Case{Grade::Rare, "Rare", engine::Color::bytes(76, 137, 200), "AmplificationFrame_Rare", "AmplificationBackground_Rare"},
                          Case{Grade::Epic, "Epic", engine::Color::bytes(128, 109, 187), "AmplificationFrame_Epic", "AmplificationBackground_Epic"},
                          Case{Grade::Unique, "Unique", engine::Color::bytes(234, 191, 23), "AmplificationFrame_Unique",
                               "AmplificationBackground_Unique"},
                          Case{Grade::Legendary, "Legendary", engine::Color::bytes(220, 74, 35), "AmplificationFrame_Legendary",
                               "AmplificationBackground_Legendary"},
                          Case{Grade::None, "", {0, 0, 0, 0}, "GradeFrame_C", "GradeBackground_C"},
                          Case{Grade::Length, "", {0, 0, 0, 0}, "GradeFrame_C", "GradeBackground_C"}}) {
        SCOPED_TRACE(record::enumName(c.grade));
        EXPECT_EQ(Amp::getAmplificationGradeName(c.grade), c.name);
        EXPECT_EQ(Amp::getAmplificationGradeColor(c.grade), c.colour);
        const auto frame = Amp::getAmplificationFrameSprite(c.grade);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame, engine::Sprites::find(c.frame));
        EXPECT_EQ(Amp::getAmplificationBackgroundSprite(c.grade), engine::Sprites::find(c.background));
    }
    EXPECT_EQ(engine::Color::bytes(76, 137, 200).a, 1.0f);
    I18NManager::ChangeLanguage(I18NManager::LanguageType::Korean);
    EXPECT_EQ(Amp::getAmplificationGradeName(Grade::Legendary), "레전더리");
}

// An own try: one stone taken, TryAmplification counted, the grade event and achievement only for a
// new grade (none for Rare's achievement), the forge reopened only when open, the save forced.
TEST_F(AmplificationTest, AnOwnTryReportsANewGradeAndSaves) {
    struct Case {
        const char* name;
        Grade from;
        int seed;
        bool forgeOpen;
        std::vector<std::string> events;
        std::vector<std::string> gradeAchievements;
    };
    const std::vector<Case> cases = {
        {"new piece", Grade::None, kRoll0, false, {"Rare"}, {}},
        {"Rare to Epic", Grade::Rare, kRoll7_999, true, {"Epic"}, {"GetEpicAmplificationGrade"}},
        {"Rare kept", Grade::Rare, kRoll8, true, {}, {}},
        {"Epic to Unique", Grade::Epic, kRoll1_599, false, {"Unique"}, {"GetUniqueAmplificationGrade"}},
        {"Unique to Legendary", Grade::Unique, kRoll0_799, true, {"Legendary"}, {"GetLegendAmplificationGrade"}},
        {"Legendary kept", Grade::Legendary, kRoll0, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        me->etcInventoryData->clear();
        giveStones(*me, 2);
        forge->close(true);
        forge->currentForgeType = UIWindowForge::ForgeType::LevelUp;
        if (c.forgeOpen) forge->open();
        saves->saves.clear();
        PluginManager::startEventLog();
        log.emplace();
        const auto piece = helmet(c.seed, c.from);
        me->armorInventoryData->push_back(piece);

        ASSERT_TRUE(Amp::tryAmplification(*me, piece, Grade::None));
        EXPECT_EQ(stones(*me), 1);
        EXPECT_EQ(gradeEvents(), c.events);
        std::vector<std::string> expected = {"AchievementManager::increaseAchievementValue(TryAmplification, 1.000000)"};
        for (const std::string& grade : c.gradeAchievements)
            expected.push_back("AchievementManager::increaseAchievementValue(" + grade + ", 1.000000)");
        EXPECT_EQ(achievements(), expected);
        EXPECT_EQ(saves->saves, std::vector<bool>{true});
        EXPECT_EQ(forge->isOpen.value_or(false), c.forgeOpen);
        EXPECT_EQ(forge->currentForgeType, c.forgeOpen ? UIWindowForge::ForgeType::Amplification : UIWindowForge::ForgeType::LevelUp);
        if (c.forgeOpen) {
            EXPECT_EQ(forge->currentInventoryData, piece);
        }
        EXPECT_TRUE(dialog->keys.empty());
    }
}

// A simulated player's try takes the stone and draws the lines, and nothing else: no achievement,
// event, forge, save or dialog; the players' item services reach it.
TEST_F(AmplificationTest, ASimulatedTryTakesTheStoneAndDrawsTheLinesOnly) {
    auto other = std::make_shared<DataManager::CharacterData>(CharacterManagerTypes::CharacterType::Archer, "Aren");
    other->isMine = false;
    giveStones(*other, 2);
    forge->open();
    forge->currentForgeType = UIWindowForge::ForgeType::LevelUp;
    const auto piece = helmet(kRoll7_999, Grade::Rare);
    other->armorInventoryData->push_back(piece);
    ASSERT_TRUE(Amp::tryAmplification(*other, piece, Grade::None));
    expectLinesOf(*piece, Grade::Epic);
    EXPECT_EQ(stones(*other), 1);
    AIItemServices services;
    ASSERT_TRUE(services.tryAmplification(*other, piece));
    EXPECT_EQ(stones(*other), 0);
    // The second try from Epic: one grade draw and two draws a line of the grade it gave.
    EXPECT_EQ(piece->amplificationRandom.seed, kRoll7_999 + 5 + 1 + 2 * Amp::getAplificationStatCount(piece->currentAmplificationGradeType));
    EXPECT_TRUE(log->calls().empty()) << log->calls().front();
    EXPECT_TRUE(PluginManager::loggedEvents.empty());
    EXPECT_TRUE(saves->saves.empty());
    EXPECT_EQ(forge->currentForgeType, UIWindowForge::ForgeType::LevelUp);
    EXPECT_TRUE(dialog->keys.empty());
}

// Without a stone (no stack, a count of 0 or below) nothing is taken and the piece is unchanged; the
// own character is asked, and OK opens the shop on Game; a simulated player is not asked. A record
// that is no equipment is ignored without a question.
TEST_F(AmplificationTest, WithoutAStoneNothingChangesAndOnlyTheOwnCharacterIsAsked) {
    struct Case {
        const char* name;
        std::optional<int> stack;
        bool isMine;
    };
    for (const Case& c : {Case{"own, no stack", std::nullopt, true}, Case{"own, 0", 0, true}, Case{"own, -2", -2, true},
                          Case{"simulated, no stack", std::nullopt, false}, Case{"simulated, 0", 0, false}}) {
        SCOPED_TRACE(c.name);
        me->isMine = c.isMine;
        me->etcInventoryData->clear();
        if (c.stack) giveStones(*me, *c.stack);
        dialog->keys.clear();
        dialog->close(true);
        shop->close(true);
        log.emplace();
        const auto piece = helmet(kRoll7_999, Grade::Rare);
        piece->totalAmplificationStatList->push_back(std::make_shared<Amp::EquipmentAmplicationStatData>());

        EXPECT_FALSE(Amp::tryAmplification(*me, piece, Grade::None));
        EXPECT_EQ(piece->currentAmplificationGradeType, Grade::Rare);
        EXPECT_EQ(piece->totalAmplificationStatList->size(), 1u);
        EXPECT_EQ(piece->amplificationRandom.seed, kRoll7_999);
        EXPECT_EQ(stones(*me), c.stack.value_or(0));
        EXPECT_TRUE(saves->saves.empty());
        EXPECT_TRUE(PluginManager::loggedEvents.empty());
        if (!c.isMine) {
            EXPECT_TRUE(dialog->keys.empty());
            EXPECT_TRUE(log->calls().empty());
            continue;
        }
        ASSERT_EQ(dialog->keys, std::vector<std::string>{"NOT_ENOUGH_EQUIPMENT_AMPLIFICATION_STONE"});
        EXPECT_EQ(dialog->currentDialogType(), UIWindowDialog::DialogType::DelegateOKAndCancelUI);
        EXPECT_TRUE(log->calls().empty()) << "no achievement";
        dialog->OnClickYes();
        EXPECT_EQ(log->calls(), std::vector<std::string>{"UIWindowShop::openUI(Game)"});
        EXPECT_EQ(shop->currentCategoryType, ShopManager::ShopCategoryType::Game);
        EXPECT_TRUE(shop->isOpen.value_or(false));
    }
    me->isMine = true;
    dialog->keys.clear();
    me->etcInventoryData->clear();
    giveStones(*me, 1);
    EXPECT_FALSE(Amp::tryAmplification(*me, me->etcInventoryData->back(), Grade::None));
    EXPECT_FALSE(Amp::tryAmplification(*me, nullptr, Grade::None));
    EXPECT_EQ(stones(*me), 1);
    EXPECT_TRUE(dialog->keys.empty());
}

// A spawned character's stats are rebuilt after a try, with the worn piece's new line.
TEST_F(AmplificationTest, ASpawnedCharacterRefreshesItsStats) {
    engine::GameObject& object = scene().createObject("Velor");
    object.setActive(false);
    auto& character = object.addComponent<CharacterObject>();
    character.currentCharacterData = me;
    character.isMine = true;
    characters->totalPlayingCharacterList[me] = &character;
    const auto piece = helmet(kRoll7_999, Grade::Rare);
    me->armorInventoryData->push_back(piece);
    ArmorManager::equipArmor(*me, ArmorKind::ArmorSlotType::Helmet, piece);
    ASSERT_TRUE(piece->isEquipped);
    giveStones(*me, 1);
    const auto before = character.currentStat;
    ASSERT_TRUE(Amp::tryAmplification(*me, piece, Grade::None));
    ASSERT_NE(character.currentStat, before);
    const auto now = CharacterManager::getCharacterStat(*me);
    for (const auto& line : *piece->totalAmplificationStatList)
        EXPECT_DOUBLE_EQ(character.currentStat->getValue(line->statType), now.getValue(line->statType)) << record::enumName(line->statType);
}

// A save read back repeats the try exactly: the older copy of the record draws the same grade and
// lines as the record did.
TEST_F(AmplificationTest, AnOlderSaveRepeatsTheTry) {
    const auto piece = helmet(kRoll7_999, Grade::Rare);
    me->armorInventoryData->push_back(piece);
    giveStones(*me, 1);
    nrbf::MemoryStream older = Util::SerializeToStream(me);
    ASSERT_TRUE(Amp::tryAmplification(*me, piece, Grade::None));
    auto read = Util::DeserializeFromStream(older);
    ASSERT_TRUE(read.ok()) << read.error().message();
    const auto copy = read.value().as<DataManager::CharacterData>();
    ASSERT_NE(copy, nullptr);
    copy->isMine = true;
    const std::shared_ptr<DataManager::InventoryData> copiedPiece = copy->armorInventoryData->at(0);
    ASSERT_TRUE(Amp::tryAmplification(*copy, copiedPiece, Grade::None));
    const auto& again = *copy->armorInventoryData->at(0);
    EXPECT_EQ(again.currentAmplificationGradeType, Grade::Epic);
    EXPECT_EQ(again.amplificationRandom.seed, piece->amplificationRandom.seed);
    ASSERT_EQ(again.totalAmplificationStatList->size(), piece->totalAmplificationStatList->size());
    for (std::size_t i = 0; i < piece->totalAmplificationStatList->size(); ++i) {
        EXPECT_EQ(again.totalAmplificationStatList->at(i)->statType, piece->totalAmplificationStatList->at(i)->statType);
        EXPECT_EQ(again.totalAmplificationStatList->at(i)->valueGrade, piece->totalAmplificationStatList->at(i)->valueGrade);
    }
    EXPECT_EQ(stones(*copy), 0);
}

}  // namespace

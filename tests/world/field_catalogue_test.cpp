/*
 * Checks the lookups that order the fields, group them into worlds, name them and tell whether
 * they are open to the player. Fields form one chain in which a town is followed by 22 numbered
 * fields before the next world begins. Whether a field is open depends on quest progress, which is
 * read from the static game data, so tests that need it first install an account of their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "data/save_records.h"
#include "support/headless_fixture.h"
#include "world/field_manager.h"
#include "world/world_manager.h"

namespace {

using Field = FieldManager::FieldType;
using World = WorldManager::WorldType;

// An account whose characters stand at the given quest indexes; the first is the current one.
class FieldCatalogueTest : public test::HeadlessTest {
protected:
    // Builds a new account on each call and replaces the former one, so no quest progress carries
    // over between cases. Keys follow the vector's order and index 0 is made current.
    void setQuests(const std::vector<int>& questIndexes) {
        auto data = std::make_shared<DataManager::GameData>();
        for (std::size_t i = 0; i < questIndexes.size(); ++i) {
            auto character = std::make_shared<DataManager::CharacterData>();
            character->questData = std::make_shared<DataManager::QuestData>();
            character->questData->currentQuestIndex = questIndexes[i];
            (*data->characterDataList)[static_cast<int>(i)] = character;
        }
        data->currentPlayingCharacterIndex = 0;
        DataManager::currentGameData = data;
    }
};

TEST_F(FieldCatalogueTest, TheChainRunsThroughTheWorldsAndStopsAtBothEndsWithItsFlag) {
    setQuests({1});
    bool flag = true;
    EXPECT_EQ(FieldManager::getNextField(Field::Field1_22, flag), Field::World_2);
    EXPECT_EQ(flag, FieldManager::isAvailableField(Field::World_2));
    EXPECT_EQ(FieldManager::getPrevField(Field::World_2), Field::Field1_22);
    // Set to true before the call, so that the false found afterwards must have been written by
    // it. At the start of the chain the same field comes back, at its end Length does, and the
    // flag is false for both.
    flag = true;
    EXPECT_EQ(FieldManager::getPrevField(Field::World_1, flag), Field::World_1);
    EXPECT_FALSE(flag);
    flag = true;
    EXPECT_EQ(FieldManager::getNextField(Field::Field5_22, flag), Field::Length);
    EXPECT_FALSE(flag);
    EXPECT_FALSE(FieldManager::isAvailableField(Field::None));
    EXPECT_FALSE(FieldManager::isAvailableField(Field::Length));
}

// A world takes 23 places: its town has index 0 and its last field index 22, after which the next
// town starts at 0 again. None and Length belong to no block and give no town and index 0. Worlds
// without such a block, such as BossRaid, have no town, and the two counted here have zero fields.
TEST_F(FieldCatalogueTest, TownsWorldsAndIndexesFollowTheBlocksOfTwentyThree) {
    struct Case {
        Field field;
        Field town;
        int index;
        bool isTown;
    };
    for (const Case& c : {Case{Field::World_1, Field::World_1, 0, true}, Case{Field::Field1_22, Field::World_1, 22, false},
                          Case{Field::World_2, Field::World_2, 0, true}, Case{Field::World_4, Field::World_4, 0, true},
                          Case{Field::Field4_22, Field::World_4, 22, false}, Case{Field::Field5_22, Field::World_5, 22, false},
                          Case{Field::None, Field::None, 0, false}, Case{Field::Length, Field::None, 0, false}}) {
        SCOPED_TRACE(static_cast<int>(c.field));
        EXPECT_EQ(FieldManager::getClosestTown(c.field), c.town);
        EXPECT_EQ(FieldManager::getFieldIndexForWorld(c.field), c.index);
        EXPECT_EQ(FieldManager::isTown(c.field), c.isTown);
    }
    EXPECT_EQ(FieldManager::calculateWorldTypeToFieldTown(World::Demos), Field::World_3);
    EXPECT_EQ(FieldManager::calculateWorldTypeToFieldTown(World::BossRaid), Field::None);
    EXPECT_EQ(FieldManager::calculateWorldTypeToFieldTown(World::ChalangeTop), Field::None);
    EXPECT_EQ(FieldManager::getFieldTotalCount(World::Cruzna), 23);
    EXPECT_EQ(FieldManager::getFieldTotalCount(World::ChalangeTop), 0);
    EXPECT_EQ(FieldManager::getFieldTotalCount(World::None), 0);
    EXPECT_EQ(FieldManager::getFieldPrafabName(Field::Field1_3), "@Field1_3");
}

// Field3_4 lies in Demos, but in boss raid mode the lookup answers BossRaid if its second argument
// allows it. In field mode that argument makes no difference.
TEST_F(FieldCatalogueTest, TheGameModeDecidesTheWorldWhenAllowed) {
    GameManager::currentGameMode = GameManager::GameModeType::BossRaid;
    EXPECT_EQ(WorldManager::getWorldType(Field::Field3_4, true), World::BossRaid);
    EXPECT_EQ(WorldManager::getWorldType(Field::Field3_4, false), World::Demos);
    GameManager::currentGameMode = GameManager::GameModeType::Field;
    EXPECT_EQ(WorldManager::getWorldType(Field::Field3_4, true), World::Demos);
}

TEST_F(FieldCatalogueTest, AvailabilityFollowsTheQuestProgress) {
    struct Case {
        std::vector<int> quests;  // current character first
        bool rirozu, trabian, later;
    };
    // In {10, 78} the second character's 78 opens the later worlds, while Trabian stays closed
    // because it is open only where the current character stands at 40. {40, 20} closes Rirozu,
    // and a 78 on the account opens it again in {40, 78}.
    for (const Case& c : {Case{{1, 35}, true, false, false}, Case{{40, 20}, false, true, false}, Case{{40, 78}, true, true, true},
                          Case{{10, 78}, true, false, true}}) {
        SCOPED_TRACE(::testing::PrintToString(c.quests));
        setQuests(c.quests);
        for (Field f : {Field::World_1, Field::Field1_7, Field::Field1_22}) EXPECT_EQ(FieldManager::isAvailableField(f), c.rirozu);
        for (Field f : {Field::World_2, Field::Field2_22}) EXPECT_EQ(FieldManager::isAvailableField(f), c.trabian);
        for (Field f : {Field::World_3, Field::Field4_1, Field::Field5_22}) EXPECT_EQ(FieldManager::isAvailableField(f), c.later);
    }
}

// The first flag adds the colour and size tags. The second puts the field on a line of its own
// instead of after a colon, and the third drops the world's name. A town is shown by its world's
// name even with the third flag set.
TEST_F(FieldCatalogueTest, FieldNamesTakeTheirFlags) {
    auto& texts = scene().createObject("Texts").addComponent<I18NManager>();
    ASSERT_TRUE(texts.startLoadI18NDataFromDocs(nullptr)) << I18NManager::loadError();
    I18NManager::ChangeLanguage(I18NManager::LanguageType::English);
    const std::string demos = I18NManager::Get("WORLD_NAME_3");
    const std::string trabian = I18NManager::Get("WORLD_NAME_2");
    const std::string valley = I18NManager::Get("FIELD_NAME_2_5");
    // Checked first, because with empty texts the comparisons below could agree without showing
    // anything.
    ASSERT_EQ(trabian, "Trabian");
    ASSERT_FALSE(valley.empty());
    EXPECT_EQ(FieldManager::getFieldName(Field::World_3, true, true, true), "<color=#FFC600>" + demos + "</color>");
    EXPECT_EQ(FieldManager::getFieldName(Field::Field2_5, false, true, false), trabian + " " + valley);
    EXPECT_EQ(FieldManager::getFieldName(Field::Field2_5, true, true, false),
              "<color=#FFC600>" + trabian + "</color>\n<size=18>" + valley + "</size>");
    EXPECT_EQ(FieldManager::getFieldName(Field::Field2_5, true, false, false),
              "<color=#FFC600>" + trabian + "</color> : <size=18>" + valley + "</size>");
    EXPECT_EQ(FieldManager::getFieldName(Field::Field2_5, true, false, true), valley);
}

TEST_F(FieldCatalogueTest, AFieldWithoutMonstersRecommendsNothing) {
    EXPECT_EQ(FieldManager::getFieldRecommandFightingPower(Field::None), 0.0);
}

}  // namespace

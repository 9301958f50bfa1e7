// Walks the shipped main quest chain as a character would meet it: at every index (the current and
// the account's highest) the quest's NPCs are present and stand in an open field, its target fields
// are open, its monsters live where it sends the player, the mini-boss and field-boss quests come
// when those appear, every quest is one that something counts, and its rewards and texts exist.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "core/i18n_manager.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "engine/resources/resources.h"
#include "modes/npc_manager.h"
#include "modes/quest_manager.h"
#include "monsters/monster_manager.h"
#include "support/compiled_balance_fixture.h"
#include "world/field_manager.h"
#include "world/field_template.h"
#include "world/field_template_loader.h"

namespace {

using Quest = QuestManager::QuestType;
using Field = FieldManager::FieldType;
using NPC = NPCManager::NPCType;
using Monster = MonsterManager::MonsterType;

// The NPC types that are away while the current index is 34..89, and that stretch.
bool isAwayNPC(NPC npc, int index) { return static_cast<int>(npc) >= 0 && static_cast<int>(npc) <= 4 && index >= 34 && index <= 89; }

// Loads the texts, indexes where each NPC is placed and puts one character in play. The chain test
// moves that character from quest to quest and asks the managers what is open, through static
// calls that see the state set here.
class QuestChainContent : public test::CompiledBalanceTest {
protected:
    // The base set-up runs first, before the scene and the game data are touched. The ASSERTs are
    // fatal, and googletest skips the test body after a fatal failure in SetUp, so no test runs on
    // half-loaded data.
    void SetUp() override {
        CompiledBalanceTest::SetUp();
        auto& texts = scene().createObject("Texts").addComponent<I18NManager>();
        ASSERT_TRUE(texts.startLoadI18NDataFromDocs({})) << I18NManager::loadError();
        const auto text = engine::Resources::loadText(FieldTemplateLoader::kResourceName);
        ASSERT_TRUE(text.has_value()) << "the resource FieldTemplates was not built";
        std::vector<std::string> errors;
        // Templates carry field names, not enum values, so each is matched against the names of
        // the fields below Length; a template that matches none adds no placements. An NPC type
        // placed twice in one field is listed twice, which the count for quest 36 relies on.
        for (const FieldTemplate& f : FieldTemplate::parse("FieldTemplates", *text, errors))
            for (int i = 0; i < static_cast<int>(Field::Length); ++i)
                if (record::enumName(static_cast<Field>(i)) == f.name)
                    for (const FieldTemplate::Npc& n : f.npcs) placements[n.type].push_back(static_cast<Field>(i));
        ASSERT_TRUE(errors.empty()) << errors.front();
        // The list and the fixture share this one object, so a quest index written through me is
        // what code reading the current character sees. The slot filled here and the playing index
        // set below must agree.
        me = std::make_shared<DataManager::CharacterData>(CharacterManagerTypes::CharacterType::Warrior, "Velor");
        (*DataManager::currentGameData->characterDataList)[0] = me;
        DataManager::currentGameData->currentPlayingCharacterIndex = 0;
    }

    // Where the NPC can be met now: a placement in the row's fixed field (any field without one)
    // that is open; "" when it can, else what is wrong.
    std::string whereToMeet(NPC npc, Field fixed, int index) const {
        const std::string name(record::enumName(npc));
        if (npc == NPC::None) return "no NPC";
        // Being away outranks any placement: at index 34 an NPC type with value 0 to 4 is refused
        // even if its field is open, while at 33 or 90 the search below decides.
        if (isAwayNPC(npc, index)) return name + " is away";
        const auto found = placements.find(npc);
        if (found == placements.end()) return name + " stands nowhere";
        // One fitting open field is enough. Whether a field is open follows the game's current
        // state, not the index argument, so a caller must set the character's quest to match
        // before calling.
        for (const Field f : found->second)
            if ((fixed == Field::None || f == fixed) && FieldManager::isAvailableField(f)) return {};
        return name + " stands in no open field" + (fixed != Field::None ? " " + std::string(record::enumName(fixed)) : "");
    }
    // Whether the monster lives on some field open now.
    static bool livesOnAnOpenField(Monster monster) {
        for (int i = 0; i < static_cast<int>(Field::Length); ++i) {
            const auto field = static_cast<Field>(i);
            const auto kinds = MonsterManager::getMonsterTypeListByField(field);
            // The field must both be open and list the monster, so a monster found on closed
            // fields alone gives false.
            if (FieldManager::isAvailableField(field) && std::find(kinds.begin(), kinds.end(), monster) != kinds.end()) return true;
        }
        return false;
    }
    static void expectText(const std::string& key) {
        EXPECT_TRUE(I18NManager::ContainsKey(key)) << key;
        for (const auto language : {I18NManager::LanguageType::Korean, I18NManager::LanguageType::English})
            EXPECT_FALSE(I18NManager::Get(key, language).empty()) << key;
    }

    std::map<NPC, std::vector<Field>> placements;
    std::shared_ptr<DataManager::CharacterData> me;
};

TEST_F(QuestChainContent, TheChainCanBePlayedThroughTheWorldGates) {
    const auto& table = *BalanceManager::currentBalanceData()->questDataDictionary;
    // The table size serves as the last index, which holds only when the keys run from 1 without a
    // gap. With keys 1, 2 and 4 the size is 3, the lookup of 3 finds no row and the test stops
    // there.
    const int last = static_cast<int>(table.size());
    // Serves two checks: a quest type missing here is reported as counted by nothing, and a listed
    // one names the description key that must exist.
    static const std::map<Quest, std::string> keys = {
        {Quest::Hunt, "QUEST_DESCRIPTION_HUNT_4"}, {Quest::CollectEtcItem, "QUEST_DESCRIPTION_COLLECT_BOOTY_1"},
        {Quest::ConversationNPC, "QUEST_DESCRIPTION_CONVERSATION_1"}, {Quest::EquipWeapon, "QUEST_DESCRIPTION_EQUIP_WEAPON"},
        {Quest::MoveToField, "QUEST_DESCRIPTION_MOVE_TO_FIELD"}, {Quest::SpawnBoss, "QUEST_DESCRIPTION_SPAWN_BOSS"},
        {Quest::CollectConsumableItem, "QUEST_DESCRIPTION_COLLECT_CONSUMABLE"}, {Quest::HuntMiniBoss, "QUEST_DESCRIPTION_HUNT_MINI_BOSS"},
    };
    expectText("MAIN");
    for (const char* key : {"QUEST_DESCRIPTION_HUNT_1", "QUEST_DESCRIPTION_HUNT_2", "QUEST_DESCRIPTION_HUNT_3", "QUEST_DESCRIPTION_SOUL_1",
                            "QUEST_DESCRIPTION_GOLD_1", "QUEST_DESCRIPTION_GOLD_2", "NEXT_UPDATE"})
        expectText(key);

    for (int index = 1; index <= last; ++index) {
        SCOPED_TRACE("quest " + std::to_string(index));
        const auto row = BalanceManager::getQuestData(index);
        ASSERT_NE(row, nullptr) << "a gap in the chain";
        // Must come before the checks below, since field and spawn availability are asked without
        // an index and follow the character's progress.
        me->questData = std::make_shared<DataManager::QuestData>(DataManager::QuestData{index});
        expectText("QUEST_NAME_" + std::to_string(index));
        // The closing row only announces more to come, so it is checked for that text and skips
        // the reward, NPC and target checks.
        if (index == last) {
            EXPECT_FALSE(QuestManager::isPlayableQuest(row.get())) << "the chain ends with a closing row";
            EXPECT_EQ(QuestManager::getCurrentQuestDescription(), I18NManager::Get("NEXT_UPDATE"));
            continue;
        }
        // Something must count it, or the chain stalls there.
        ASSERT_TRUE(keys.contains(row->questType)) << record::enumName(row->questType) << " is counted by nothing";
        expectText(keys.at(row->questType));
        ASSERT_NE(row->rewardIDList, nullptr);
        EXPECT_FALSE(row->rewardIDList->empty());
        for (const std::string& id : *row->rewardIDList) EXPECT_NE(BalanceManager::getItemRewardData(id), nullptr) << id;

        // Quest 36's client waits in Field1_1, where quests 35 and 36 place the character; Rirozu
        // closes as quest 36 becomes current, with the character still there.
        const auto client = whereToMeet(row->clientNpcType, row->fixedNPCFieldType, index);
        if (index == 35) {
            // Reported at a first-town NPC, quest 35 would leave the character in a world that closes.
            EXPECT_EQ(row->fixedNPCFieldType, Field::Field1_1);
            EXPECT_EQ(row->clientNpcType, BalanceManager::getQuestData(36)->clientNpcType);
        }
        if (index == 36) {
            EXPECT_EQ(row->fixedNPCFieldType, Field::Field1_1);
            EXPECT_TRUE(std::ranges::count(placements[row->clientNpcType], Field::Field1_1) == 1) << "the client stands in Field1_1";
            // Steps back to 35 so that the open fields are those of the arrival, with 35 passed to
            // match. The index then returns to 36, because the target and spawn checks below
            // depend on it.
            me->questData->currentQuestIndex = 35;
            EXPECT_EQ(whereToMeet(row->clientNpcType, row->fixedNPCFieldType, 35), "") << "open while the character arrives";
            me->questData->currentQuestIndex = 36;
        } else {
            EXPECT_EQ(client, "") << "client";
        }
        if (row->questType == Quest::ConversationNPC) {
            EXPECT_EQ(whereToMeet(row->targetNPCType, row->fixedNPCFieldType, index), "") << "target";
        }

        // The types that can send the player to a field. A target of None names no particular
        // field and is allowed, except for MoveToField, which would have no destination.
        const bool needsField = row->questType == Quest::MoveToField || row->questType == Quest::Hunt || row->questType == Quest::SpawnBoss ||
                                row->questType == Quest::HuntMiniBoss;
        if (needsField && row->targetFieldType != Field::None) {
            EXPECT_TRUE(FieldManager::isAvailableField(row->targetFieldType)) << record::enumName(row->targetFieldType) << " is closed";
        }
        if (row->questType == Quest::MoveToField) {
            EXPECT_NE(row->targetFieldType, Field::None);
        }
        if ((row->questType == Quest::Hunt || row->questType == Quest::HuntMiniBoss) && row->targetMonsterType != Monster::None) {
            if (row->targetFieldType != Field::None) {
                const auto kinds = MonsterManager::getMonsterTypeListByField(row->targetFieldType);
                EXPECT_NE(std::find(kinds.begin(), kinds.end(), row->targetMonsterType), kinds.end())
                    << record::enumName(row->targetMonsterType) << " does not live on " << record::enumName(row->targetFieldType);
            } else {
                EXPECT_TRUE(livesOnAnOpenField(row->targetMonsterType)) << record::enumName(row->targetMonsterType);
            }
        }
        if (row->questType == Quest::CollectEtcItem) {
            // The item is traced back to the monster that drops it, because the quest can only be
            // finished if that monster lives somewhere open at this index.
            const Monster owner = MonsterManager::getMonsterTypeByBooty(row->targetEtcItemType);
            ASSERT_NE(owner, Monster::None) << record::enumName(row->targetEtcItemType) << " is no booty";
            EXPECT_TRUE(livesOnAnOpenField(owner)) << record::enumName(owner) << " lives on no open field";
        }
        if (row->questType == Quest::HuntMiniBoss) {
            // The bound and the manager's answer are separate checks: 51 is the first index
            // allowed here, and the manager must agree while that quest is current.
            EXPECT_GT(index, 50) << "no mini-boss appears yet";
            EXPECT_TRUE(MonsterManager::isCanSpawnMiniBoss());
        }
        if (row->questType == Quest::SpawnBoss) {
            EXPECT_GT(index, 74) << "no field boss appears yet";
            EXPECT_TRUE(MonsterManager::isCanSpawnBoss());
        }
    }
}

// Every quest of the chain speaks 3 to 8 lines in both languages, and every focus tag names a real
// NPC or monster (a misspelt name would silently lose its speaker).
TEST_F(QuestChainContent, EveryQuestHasItsConversationLinesWithRealSpeakers) {
    const auto& rows = *BalanceManager::currentBalanceData()->questDataDictionary;
    // Group 1 is the kind of tag and group 2 the name: {f:KingSlime} gives f and KingSlime. A
    // monster name passes with f but not with npc, while an NPC name passes with either.
    const std::regex tag(R"(\{(f|npc):([^}]*)\})");
    for (const auto& [index, row] : rows) {
        SCOPED_TRACE("quest " + std::to_string(index));
        int count = 0;
        for (int k = 1; I18NManager::ContainsKey("QUEST_CONVERSATION_" + std::to_string(index) + "_" + std::to_string(k)); ++k) {
            const std::string key = "QUEST_CONVERSATION_" + std::to_string(index) + "_" + std::to_string(k);
            ++count;
            for (const auto language : {I18NManager::LanguageType::Korean, I18NManager::LanguageType::English}) {
                // Kept in a named variable because the regex iterator and its matches point into
                // it throughout the loop below.
                const std::string text = I18NManager::Get(key, language);
                EXPECT_FALSE(text.empty()) << key;
                for (std::sregex_iterator it(text.begin(), text.end(), tag), end; it != end; ++it) {
                    const std::string name = (*it)[2];
                    const bool isNPC = record::enumFromName<NPC>(name).has_value();
                    const bool isMonster = (*it)[1] == "f" && record::enumFromName<Monster>(name).has_value();
                    EXPECT_TRUE(isNPC || isMonster) << key << " names " << name;
                }
            }
        }
        EXPECT_GE(count, 3);
        EXPECT_LE(count, 8);
    }
    for (const char* key : {"QUEST_REQUIRE_LEVEL_DESCRCRIPTION", "NO_EXECUTE_AUTO_WHILE_QUEST_AUTO_ON"}) EXPECT_TRUE(I18NManager::ContainsKey(key));
}

}  // namespace

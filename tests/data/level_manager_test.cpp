/*
 * Checks the experience curve, gains and losses, level-ups and the chat they set off. Most tests
 * act on a character record through static functions: a gain is added to the record, is spent on
 * as many levels as it covers, and each level gained adds skill points. What else a level-up does
 * depends on the scene: a spawned character is healed and refreshed, the labels and the gauge
 * follow the character being played, monsters nearby are hit, and simulated players may speak. The
 * fixtures therefore build the record first and add scene objects only where a test needs them.
 * Chat tests also script the random seeds, so that who speaks is decided in advance.
 */
#include "data/level_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/i18n_data.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/ui/text.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "support/headless_fixture.h"
#include "support/listed_character.h"
#include "units/character_object.h"
#include "units/chat_bubble_object.h"
#include "units/chat_manager.h"

namespace {

using L = LevelManager;

TEST(LevelCurveTest, NeedAtItsKnots) {
    struct Case {
        std::int64_t level;
        double need;
    };
    // The expected needs follow 310 * (1 + (level - 1)^2.35 * level / 16). At level 1 the power
    // term is zero, which leaves 310; at level 2 it is 1 * 2 / 16, which gives 348.75. The
    // tolerance is relative because the needs grow from hundreds to nearly a billion.
    const Case cases[] = {
        {1, 310.0},
        {2, 348.75},
        {10, 310.0 * (1 + std::pow(9.0, 2.35) * 10 / 16)},
        {100, 310.0 * (1 + std::pow(99.0, 2.35) * 100 / 16)},
        {200, 310.0 * (1 + std::pow(199.0, 2.35) * 200 / 16)},
    };
    for (const Case& c : cases) EXPECT_NEAR(L::getExpForLevelUp(c.level), c.need, c.need * 1e-12) << c.level;
    EXPECT_EQ(L::getMaxLevel(), 200);
    // A tenth of the need at level 2: 348.75 / 10.
    EXPECT_DOUBLE_EQ(L::getExpByPercent(10, 2), 34.875);
}

// Counts the refreshes a level-up asks for. The overrides do not call the base class, so a test
// sees the requests without their effects on stats or health.
class RecordingCharacter : public CharacterObject {
    VELOR_CLASS(RecordingCharacter)
public:
    void refreshStat() override { ++statRefreshes; }
    void refreshHP() override { ++hpRefreshes; }
    int statRefreshes = 0;
    int hpRefreshes = 0;
};

// Puts a fresh record in the first character slot and makes it the one being played. The account
// and the test share that record, so a change made through either is seen by both.
class LevelManagerTest : public test::HeadlessTest {
protected:
    // The base set-up has to run first, since the account pointer is taken from the game data
    // right after it. The pointer does not own the account and is good only while that game data
    // stays in place.
    void SetUp() override {
        HeadlessTest::SetUp();
        account = DataManager::currentGameData.get();
        own = std::make_shared<DataManager::CharacterData>();
        own->isMine = true;
        (*account->characterDataList)[0] = own;
        account->currentPlayingCharacterIndex = 0;
    }
    // Gives a record a body in the scene: the object shares the record, gets empty stats of its
    // own and is listed on the field. A record without a name takes the object's name, by which
    // the chat tests later find its bubble.
    RecordingCharacter& spawn(const std::shared_ptr<DataManager::CharacterData>& record, const char* name) {
        RecordingCharacter& c = scene().createObject(name).addComponent<RecordingCharacter>();
        c.currentCharacterData = record;
        if (record->characterName.empty()) record->characterName = name;
        c.isMine = record->isMine;
        c.currentStat = std::make_shared<UnitManager::StatData>();
        test::listOnField(scene(), c);
        return c;
    }
    // Creates the component on first use, so tests that never call this run the static functions
    // with no manager in the scene.
    LevelManager& manager() {
        if (levels == nullptr) levels = &scene().createObject("LevelManager").addComponent<LevelManager>();
        return *levels;
    }
    engine::ui::Text& label(const char* name) { return scene().createObject(name).addComponent<engine::ui::Text>(); }

    DataManager::GameData* account = nullptr;
    std::shared_ptr<DataManager::CharacterData> own;
    LevelManager* levels = nullptr;
};

// 700 pays for level 1 (310) and level 2 (348.75) and leaves 41.25, short of the roughly 606 that
// level 3 needs. Two levels at 50 skill points each make 100. The calls without a record must
// agree, because this record is the one being played.
TEST_F(LevelManagerTest, GainsLevelUpAsOftenAsTheyCover) {
    L::increaseExp(*own, 700, false, false, false);
    EXPECT_EQ(own->characterLevel, 3);
    EXPECT_NEAR(own->exp, 41.25, 1e-9);
    EXPECT_EQ(own->skillPoint, 100);
    EXPECT_EQ(L::currentCharacterLevel(), 3);
    EXPECT_NEAR(L::currentExp(), 41.25, 1e-9);
    EXPECT_DOUBLE_EQ(L::getExpForLevelUp(), L::getExpForLevelUp(3));

    // Just below the need does not level up.
    DataManager::CharacterData other;
    L::increaseExp(other, 309.999, false, false, false);
    EXPECT_EQ(other.characterLevel, 1);
    EXPECT_EQ(other.skillPoint, 0);
}

// The step from 199 to 200 still pays its 50 skill points. What is left over is kept only if it is
// below the need of level 200, so the experience shown there cannot reach a full bar.
TEST_F(LevelManagerTest, TheMaximumLevelStopsGains) {
    const double need199 = L::getExpForLevelUp(199);
    const double need200 = L::getExpForLevelUp(200);
    struct Case {
        const char* what;
        double gain;
        double left;
    };
    const Case cases[] = {
        {"a remainder below need(200) stays", need199 + 5.0, 5.0},
        {"a remainder of need(200) or more is cleared", need199 + need200 + 5.0, 0.0},
    };
    for (const Case& c : cases) {
        DataManager::CharacterData record;
        record.characterLevel = 199;
        L::increaseExp(record, c.gain, false, false, false);
        EXPECT_EQ(record.characterLevel, 200) << c.what;
        EXPECT_NEAR(record.exp, c.left, 1e-6) << c.what;
        EXPECT_EQ(record.skillPoint, 50) << c.what;
        // 1e9 is more than the need of level 200, about 9.79e8, so it would buy another level if
        // the maximum did not stop it.
        L::increaseExp(record, 1e9, false, false, false);
        EXPECT_EQ(record.characterLevel, 200);
        EXPECT_NEAR(record.exp, c.left, 1e-6) << "gains at 200 add nothing";
    }
}

// Each bad amount goes through both the gain and the loss, and the record must come out unchanged.
// A NaN that got in would stay, as any sum with it is NaN again, and a negative loss would
// otherwise act as a gain.
TEST_F(LevelManagerTest, NonFiniteAndNegativeGainsAreRefused) {
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -50.0}) {
        DataManager::CharacterData record;
        record.exp = 10;
        L::increaseExp(record, bad, false, false, false);
        L::decreaseExp(record, bad, false);
        EXPECT_EQ(record.exp, 10.0) << bad;
        EXPECT_EQ(record.characterLevel, 1) << bad;
    }
}

// The played character is put at level 3 and the simulated one at 50, so a loss worked out from
// the wrong record shows: a tenth of the need is about 61 at level 3 but about 908,000 at level
// 50.
TEST_F(LevelManagerTest, LossUsesTheRecordsOwnLevelAndStopsAtZero) {
    own->characterLevel = 3;
    DataManager::CharacterData simulated;
    simulated.characterLevel = 50;
    simulated.exp = 1e7;
    L::decreaseExp(simulated, 10, false);
    EXPECT_NEAR(simulated.exp, 1e7 - L::getExpForLevelUp(50) / 10, 1e-6);

    // The loss is now far larger than the 5 points held. The experience stops at zero and the
    // level is kept.
    simulated.exp = 5;
    L::decreaseExp(simulated, 10, false);
    EXPECT_EQ(simulated.exp, 0.0);
    EXPECT_EQ(simulated.characterLevel, 50);
}

// The record is the played one and a label is registered, yet with no body on the field the health
// stays at 40 and the label stays empty. Only the level and the skill points change.
TEST_F(LevelManagerTest, AnUnspawnedCharacterGetsOnlyItsSkillPoints) {
    manager();
    levels->levelTexts.push_back(&label("Level"));
    own->hpProgress = 40;
    L::levelUp(*own, true);
    EXPECT_EQ(own->characterLevel, 2);
    EXPECT_EQ(own->skillPoint, 50);
    EXPECT_EQ(own->hpProgress, 40.0);
    EXPECT_EQ(levels->levelTexts[0]->text(), "");
}

// The same 700 points as in the plain gain test, now with a body and a HUD, so the end state is
// again level 3 with 41.25 left.
TEST_F(LevelManagerTest, ASpawnedOwnCharacterIsHealedAndTheHudFollows) {
    manager();
    auto& level = label("Level");
    auto& exp = label("Exp");
    auto& levelUpText = label("LevelUpText");
    auto& gauge = scene().createObject("Gauge").addComponent<engine::ui::Image>();
    levels->levelTexts.push_back(&level);
    levels->expTexts.push_back(&exp);
    levels->expGaugeImages.push_back(&gauge);
    levels->levelUpText = &levelUpText;
    RecordingCharacter& character = spawn(own, "Own");
    own->hpProgress = 40;
    own->manaProgress = 10;

    L::increaseExp(*own, 700, false, false, false);
    EXPECT_EQ(own->hpProgress, 100.0);
    EXPECT_EQ(own->manaProgress, 100.0);
    // One refresh of each kind for each of the two levels gained, not one for the whole gain.
    EXPECT_EQ(character.statRefreshes, 2);
    EXPECT_EQ(character.hpRefreshes, 2);
    EXPECT_EQ(level.text(), "Lv. 3");
    EXPECT_EQ(levelUpText.text(), "3");
    // 41.25 / 606.3 is 6.80%; the two amounts are shown without decimals.
    EXPECT_EQ(exp.text(), "Exp 6.80% <size=14><color=white>(41 / 606)</color></size>");
    EXPECT_NEAR(L::targetAmount(), 41.25 / L::getExpForLevelUp(3), 1e-6);

    // The gauge eases towards the target, and stands still while paused.
    frames(3);
    const float eased = L::targetAmountForLerp();
    EXPECT_GT(eased, 0.0f);
    EXPECT_LT(eased, L::targetAmount());
    EXPECT_FLOAT_EQ(gauge.fillAmount(), eased);
    // The pause flag is static and outlives the frames run here, so it is cleared again before the
    // gauge is given time to arrive.
    GameManager::isPause = true;
    frames(5);
    EXPECT_FLOAT_EQ(L::targetAmountForLerp(), eased);
    GameManager::isPause = false;
    frames(200);
    EXPECT_NEAR(L::targetAmountForLerp(), L::targetAmount(), 1e-4);
}

// The burst deals (30 physical + 10 magical) * 150% = 60. The character stands at the default
// position, so the monsters at 5.0 and 6.5 lie on either side of the reach.
TEST_F(LevelManagerTest, TheBurstHitsMonstersInReach) {
    RecordingCharacter& character = spawn(own, "Own");
    character.currentStat->setValue(StatManager::StatType::PhysicalDamage, 30);
    character.currentStat->setValue(StatManager::StatType::MagicalDamage, 10);
    character.currentStat->setValue(StatManager::StatType::CriticalDamage, 150);
    // The burst finds its targets through the monster list, so each monster is entered there as
    // well as in the scene.
    const auto monster = [&](const char* name, float x) -> MonsterObject& {
        MonsterObject& m = scene().createObject(name).addComponent<MonsterObject>();
        m.transform().setPosition({x, 0, 0});
        m.currentHP = m.maxHP = 1000;
        MonsterManager::totalCurrentFieldMonsterList.emplace_back(&m);
        return m;
    };
    MonsterObject& near = monster("Near", 5.0f);
    MonsterObject& far = monster("Far", 6.5f);
    L::levelUp(*own, true);
    EXPECT_DOUBLE_EQ(near.currentHP, 1000 - 60.0);
    EXPECT_DOUBLE_EQ(far.currentHP, 1000.0);
    // Without the effects nothing is hit.
    L::levelUp(*own, false);
    EXPECT_DOUBLE_EQ(near.currentHP, 1000 - 60.0);
}

// Adds texts, a bubble pool and scripted randomness to the level fixture. Each text differs by key
// and by language, so the words in a bubble tell which line was chosen and in whose language.
class LevelUpChatTest : public LevelManagerTest {
protected:
    void SetUp() override {
        LevelManagerTest::SetUp();
        I18NManager::I18NTable table;
        table["CHAT_USER_NPC_LEVEL_UP_SOMEONE_1"] = I18NManager::addLocalI18NData("축하1", "congrats1");
        table["CHAT_USER_NPC_LEVEL_UP_SOMEONE_2"] = I18NManager::addLocalI18NData("축하2", "congrats2");
        table["CHAT_USER_NPC_LEVEL_UP_THANKS_1"] = I18NManager::addLocalI18NData("고마워", "thanks");
        table["CHAT_USER_NPC_DO_NOT_GET_THAT"] = I18NManager::addLocalI18NData("뭐라고", "what");
        // The override has to be in place before the load below, which reads the table from it.
        engine::Resources::setOverride("I18NData", writeI18NData(table));
        I18NManager& i18n = scene().createObject("I18NManager").addComponent<I18NManager>();
        ASSERT_TRUE(i18n.startLoadI18NDataFromDocs(nullptr));
        engine::GameObject& managers = scene().createObject("Managers");
        managers.addComponent<GameManager>();
        managers.addComponent<ObjectPool>();
        managers.addComponent<ChatManager>();
        ObjectPool::CreatePool<ChatBubbleObject>(*engine::Templates::base("UI/@ChatBubble"), 3, false);
        // Draws from fresh streams read these seeds in turn.
        DataManager::RandomData::setSeedSource([this] { return seeds.empty() ? 1u : next(); });
    }
    void TearDown() override {
        // The seed source holds a pointer to this fixture, so it is taken out before the rest is
        // torn down.
        DataManager::RandomData::setSeedSource({});
        LevelManagerTest::TearDown();
    }
    // Needs a non-empty queue; the seed source checks that and falls back to 1 once the script is
    // used up.
    std::uint32_t next() {
        const std::uint32_t s = seeds.front();
        seeds.pop_front();
        return s;
    }
    std::shared_ptr<DataManager::CharacterData> simulated(I18NManager::LanguageType language) {
        auto r = std::make_shared<DataManager::CharacterData>();
        r->originLanguageType = language;
        return r;
    }
    // The seed word from which a fresh stream's first draw lies in [low, high].
    static std::uint32_t seedWithRoll(double low, double high) {
        // Works backwards from the wanted roll: first find a stream seed whose first draw lies in
        // the range, then a raw 32-bit word that is mapped to that seed. A seed for which no word
        // is found is passed over.
        for (int seed = 1; seed < 100000; ++seed) {
            DataManager::RandomData probe(seed);
            const double roll = probe.getRandomValue(0, 100);
            if (roll < low || roll > high) continue;
            // The seed range holds 2^29 - 1 values, so about eight of the 2^32 words share a seed.
            // Sixteen words around the expected place are tried, for seed 1 the words 0 to 15, and
            // the real mapping confirms the match.
            for (std::uint32_t u = 8u * static_cast<std::uint32_t>(seed - 1); u < 8u * static_cast<std::uint32_t>(seed) + 8u; ++u)
                if (DataManager::RandomData::uniform(u, 1, 536870911) == seed) return u;
        }
        ADD_FAILURE() << "no seed rolls in [" << low << ", " << high << "]";
        return 0;
    }
    // The line over a character's head, without its name.
    static std::string bubble(const char* name) {
        const ChatBubbleObject* b = ChatManager::bubbleOf(name);
        if (b == nullptr) return "(none)";
        const std::string prefix = std::string(name) + " : ";
        const std::string& text = b->chatText->text();
        // Text without the speaker's name in front comes back marked, so a comparison with the
        // bare line fails and shows what was there.
        return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : "(unnamed) " + text;
    }
    static std::size_t bubbles() { return ChatManager::totalChatBubbleObject.size(); }

    std::deque<std::uint32_t> seeds;
};

// The leveller and the friendly player share a language, so the reply is the thanks line. The
// leveller was only moving, so it also takes the chatting pose.
TEST_F(LevelUpChatTest, SimulatedPlayersCongratulateAndTheLevellerThanks) {
    auto leveller = simulated(I18NManager::LanguageType::English);
    RecordingCharacter& levelling = spawn(leveller, "Leveller");
    RecordingCharacter& friendly = spawn(simulated(I18NManager::LanguageType::English), "Friendly");
    spawn(simulated(I18NManager::LanguageType::Korean), "Silent");
    spawn(own, "Own");
    // The seeds are used in the order the players were spawned: the low roll makes the first one
    // speak and the high roll keeps the second quiet. The player's own character stands by and
    // adds no bubble.
    seeds = {seedWithRoll(0, 70), seedWithRoll(80, 99), 1};

    levelling.setState(StateManager::State::Move);
    L::levelUp(*leveller, true);
    EXPECT_EQ(levelling.currentState, StateManager::State::Chatting);
    ASSERT_EQ(bubbles(), 1u);
    EXPECT_EQ(ChatManager::bubbleOf("Friendly")->targetCharacter(), &friendly);
    EXPECT_TRUE(bubble("Friendly") == "congrats1" || bubble("Friendly") == "congrats2") << bubble("Friendly");

    frames(120);  // the thanks follow within 1.4 s
    ASSERT_EQ(bubbles(), 2u);
    EXPECT_EQ(ChatManager::bubbleOf("Leveller")->targetCharacter(), &levelling);
    EXPECT_EQ(bubble("Leveller"), "thanks");
}

// With the languages differing, the leveller still answers, but with the line for not having
// understood, in its own Korean. Being in the middle of an attack changes the pose, not the reply.
TEST_F(LevelUpChatTest, ASpeakerOfAnotherLanguageIsNotUnderstood) {
    auto leveller = simulated(I18NManager::LanguageType::Korean);
    RecordingCharacter& levelling = spawn(leveller, "Leveller");
    spawn(simulated(I18NManager::LanguageType::English), "Friendly");
    seeds = {seedWithRoll(0, 70), 1};
    levelling.setState(StateManager::State::Attack);  // busy: no chatting pose
    L::levelUp(*leveller, true);
    EXPECT_EQ(levelling.currentState, StateManager::State::Attack);
    frames(120);
    ASSERT_EQ(bubbles(), 2u);
    EXPECT_EQ(bubble("Leveller"), "뭐라고");
}

// The same wait that brings a simulated leveller's reply passes here, and the congratulation
// remains the only bubble.
TEST_F(LevelUpChatTest, TheOwnCharacterIsCongratulatedButNeverThanked) {
    spawn(own, "Own");
    spawn(simulated(I18NManager::LanguageType::English), "Friendly");
    // The own character's level-up is congratulated but never thanked.
    seeds = {seedWithRoll(0, 70)};
    L::levelUp(*own, true);
    frames(120);
    EXPECT_EQ(bubbles(), 1u);
    EXPECT_EQ(bubble("Own"), "(none)");
}

}  // namespace

/*
 * Tests the conversation window in two settings. The first uses a bare window and an NPC manager
 * that only counts refreshes, to show that the quest marks are refreshed once per opening and once
 * per real closing. The second plays a warrior in the game scene and checks which lines and
 * buttons a quest state gives, then follows accepting, the reward, the speaker's facing and a trip
 * to another world. Its tests put the quest state in place with setQuest before they open a
 * conversation.
 */
#include "ui/windows/ui_window_converstation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/i18n_manager.h"
#include "data/save_records.h"
#include "modes/npc_manager.h"
#include "modes/npc_object.h"
#include "modes/quest_manager.h"
#include "support/headless_fixture.h"
#include "support/ingame_scene_fixture.h"
#include "ui/items/ui_window_quest.h"
#include "units/character_object.h"
#include "world/field_manager.h"

namespace {

class CountingNPCManager : public NPCManager {
    VELOR_CLASS(CountingNPCManager)
public:
    // Replaces the real refresh with a count, so no NPC objects are needed in the scene.
    void refreshNPCBubble() override { ++refreshes; }
    int refreshes = 0;
};

class UIWindowConverstationTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        npcs = &scene().createObject("Managers").addComponent<CountingNPCManager>();
        window = &scene().createObject("UIWindowConverstation").addComponent<UIWindowConverstation>();
    }
    CountingNPCManager* npcs = nullptr;
    UIWindowConverstation* window = nullptr;
};

TEST_F(UIWindowConverstationTest, OpeningAndClosingRefreshEveryQuestMarkOnce) {
    window->close(true);
    EXPECT_EQ(npcs->refreshes, 0) << "closing a closed conversation refreshes nothing";

    // A leftover index of 3 proves that opening resets it, rather than finding it at 0 by chance.
    window->conversationIndex = 3;
    window->openConversation(NPCManagerTypes::NPCType::Juno);
    EXPECT_TRUE(window->isOpen.value_or(false));
    EXPECT_EQ(window->m_targetNPC, NPCManagerTypes::NPCType::Juno);
    EXPECT_EQ(window->conversationIndex, 0) << "a conversation opens on its first line";
    EXPECT_EQ(npcs->refreshes, 1) << "the marks hide while it is open";

    // One press of next ends this conversation, and that closing is the second refresh. The two
    // closes after it add none, whichever flag they pass.
    window->OnClickNext();
    EXPECT_FALSE(window->isOpen.value_or(true));
    EXPECT_EQ(npcs->refreshes, 2);
    window->close(false);
    window->close(true);
    EXPECT_EQ(npcs->refreshes, 2) << "a second close refreshes nothing";

    window->openConversation(NPCManagerTypes::NPCType::None);
    EXPECT_EQ(window->m_targetNPC, NPCManagerTypes::NPCType::None) << "a conversation without an NPC";
    EXPECT_EQ(npcs->refreshes, 3);
}

}  // namespace

namespace {

using NPC = NPCManagerTypes::NPCType;
using Button = UIWindowConverstation::ButtonType;
using Field = FieldManager::FieldType;

// A warrior called Hero in the first town, with the shipped quest chain and texts, in English.
class ConversationLinesTest : public test::IngameSceneTest {
protected:
    void SetUp() override {
        IngameSceneTest::SetUp();
        I18NManager::currentLanguage = I18NManager::LanguageType::English;
        me = playWarrior(Field::World_1, "Hero");
        frames(60);
        window = UIWindowConverstation::instance();
    }
    // Installs a whole new quest record instead of editing the old one, so a pointer to questData
    // taken earlier no longer shows the character's state. The tests read me->questData afresh for
    // this reason.
    void setQuest(int index, bool accepted, bool complete) {
        auto quest = std::make_shared<DataManager::QuestData>();
        quest->currentQuestIndex = index;
        quest->isAccepted = accepted;
        quest->isComplete = complete;
        me->questData = quest;
    }
    // The lines of the open window, the button after the last one and the first line's speaker.
    std::vector<std::string> lines() const {
        std::vector<std::string> texts;
        for (const auto& line : window->m_totalConversationList) texts.push_back(line.script);
        return texts;
    }
    // currentButton() depends on conversationIndex, so the index is moved to the last line, the
    // button read and the index put back. With four lines it goes to 3 and returns. An empty list
    // would give index -1, so callers check that there are lines first.
    Button lastButton() {
        const int index = window->conversationIndex;
        window->conversationIndex = static_cast<int>(window->m_totalConversationList.size()) - 1;
        const Button button = window->currentButton();
        window->conversationIndex = index;
        return button;
    }

    std::shared_ptr<DataManager::CharacterData> me;
    UIWindowConverstation* window = nullptr;
};

TEST_F(ConversationLinesTest, TheLinesAndTheLastButtonFollowTheQuestState) {
    struct Case {
        std::string name;
        int quest;
        bool accepted, complete;
        NPC npc;
        std::vector<std::string> lines;
        NPC firstSpeaker;
        Button last;
    };
    // Quest 2 at Obue shows the progression: not accepted gives the offer ending in Accept,
    // accepted gives only the offer's last line with Close, and complete gives the next quest's
    // first line with Reward. Quest 9 shows that the NPC matters as well, since the same complete
    // state ends in Reward at Obue but in Close at Juno.
    const Case cases[] = {
        {"below the level", 4, false, false, NPC::Farmer, {"Come back to me when you reach level 2."}, NPC::None, Button::Close},
        {"quest 1 offers all its lines", 1, false, false, NPC::Juno,
         {"Welcome, Hero! Welcome to our town.", "Could you make the trip to Rirozu Meadow 1?", "I will be right back.",
          "Head over to Rirozu Meadow 1."},
         NPC::Juno, Button::Accept},
        {"a later offer starts at line 2", 2, false, false, NPC::Obue,
         {"There are far too many Mushroom in Rirozu Meadow 2.", "So those are the ones blocking the road.", "All right, I will give it a try.",
          "Defeat 12 Mushroom in Rirozu Meadow 2 for me."},
         NPC::Obue, Button::Accept},
        {"under way: the last line", 2, true, false, NPC::Obue, {"Defeat 12 Mushroom in Rirozu Meadow 2 for me."}, NPC::Obue, Button::Close},
        {"complete: the next quest's first line", 2, true, true, NPC::Obue, {"Good, that is plenty. Well done."}, NPC::Obue, Button::Reward},
        {"a conversation quest at its target", 9, true, true, NPC::Obue, {"Thank you. That takes a weight off my mind."}, NPC::Obue,
         Button::Reward},
        {"a conversation quest back at its client", 9, true, true, NPC::Juno, {"Go and have a word with Obue."}, NPC::Juno, Button::Close},
        {"a stranger says its idle line", 2, false, false, NPC::Tams, {"They say strange sounds come from the woods."}, NPC::Tams,
         Button::Close},
        {"past the chain: the idle line", 121, false, false, NPC::Elio, {I18NManager::Get("NPC_DEFAULT_CONVERSATION_39")}, NPC::Elio,
         Button::Close},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Quest 4 wants level 2; the others are within reach.
        me->characterLevel = c.quest == 4 ? 1 : 10;
        setQuest(c.quest, c.accepted, c.complete);
        window->openConversation(c.npc);
        EXPECT_EQ(lines(), c.lines);
        ASSERT_FALSE(window->m_totalConversationList.empty());
        EXPECT_EQ(window->m_totalConversationList[0].focusNPCType, c.firstSpeaker);
        // A conversation of several lines opens on Next; with a single line the first is also the
        // last, so its final button shows at once.
        EXPECT_EQ(window->currentButton(), c.lines.size() > 1 ? Button::Next : c.last);
        EXPECT_EQ(lastButton(), c.last);
        window->close(true);
    }
}

TEST_F(ConversationLinesTest, AcceptTakesTheQuestAndRewardReopensWithTheNextOffer) {
    setQuest(1, false, false);
    window->openConversation(NPC::Juno);
    // Accepting closes the conversation, marks the quest as accepted and opens the quest card for
    // the same NPC, all before the card's own accept button is pressed.
    window->OnClickAccept();
    EXPECT_FALSE(window->isOpen.value_or(true));
    EXPECT_TRUE(me->questData->isAccepted);
    UIWindowQuest* card = UIWindowQuest::instance();
    ASSERT_TRUE(card->isOpen.value_or(false));
    EXPECT_EQ(card->m_targetNPC, NPC::Juno);
    card->onClickAcceptQuest();

    // One unit is enough to complete quest 1, which is why the next conversation with Juno offers
    // Reward.
    QuestManager::increaseQuestValue(*me, 1.0, true);
    window->openConversation(NPC::Juno);
    ASSERT_EQ(window->currentButton(), Button::Reward);
    window->OnClickReward();
    EXPECT_FALSE(window->isOpen.value_or(true));
    ASSERT_TRUE(card->isOpen.value_or(false));
    // Completing on the card moves the quest index to 2 and goes back to Juno. Quest 2 is offered
    // by another NPC, so Juno has only an idle line left.
    card->onClickComplete();
    EXPECT_EQ(me->questData->currentQuestIndex, 2);
    EXPECT_TRUE(window->isOpen.value_or(false)) << "the card reopens the conversation";
    EXPECT_EQ(window->m_targetNPC, NPC::Juno);
    EXPECT_EQ(lines(), std::vector<std::string>{I18NManager::Get("NPC_DEFAULT_CONVERSATION_1")}) << "quest 2 is Obue's";

    // With None as its NPC the card has no conversation to return to, unlike the card opened by
    // OnClickReward.
    card->openQuestUI(NPC::None, false);
    QuestManager::increaseQuestValue(*me, 1.0, true);
    // The conversation is still open from the reward step and must be closed first, or the check
    // below could not tell whether the card reopened it.
    window->close(true);
    card->onClickComplete();
    EXPECT_FALSE(window->isOpen.value_or(true)) << "a card opened elsewhere reopens nothing";
}

TEST_F(ConversationLinesTest, TheSpeakerTurnsTowardsThePlayerUntilTheConversationCloses) {
    setQuest(1, false, false);
    NPCObject* juno = NPCManager::getNPCObject(NPC::Juno);
    ASSERT_NE(juno, nullptr);
    // The hero stands 3 units to the left, then 3 to the right. For -3 Juno first faces right,
    // away from the hero, so opening has to turn her and closing has to turn her back; 3 is the
    // mirror case.
    for (const float side : {-3.0f, 3.0f}) {
        SCOPED_TRACE(side);
        const auto away = side < 0.0f ? MovingObject::Direction::Right : MovingObject::Direction::Left;
        juno->setDirection(away);
        hero()->transform().setPosition(juno->transform().position() + engine::Vector3{side, 0.0f, 0.0f});
        window->openConversation(NPC::Juno);
        EXPECT_NE(juno->currentDirection, away);
        window->close(false);
        EXPECT_EQ(juno->currentDirection, away) << "the facing is given back";
    }
}

TEST_F(ConversationLinesTest, QuestThirtySixTravelsToTheSecondWorldWhenLeavingItsSecondLine) {
    // This replaces the character that SetUp created, and me must follow it, because the level and
    // quest set below go into the record it points to.
    me = playWarrior(Field::Field1_1, "Hero");
    frames(60);
    me->characterLevel = 15;
    setQuest(36, false, false);
    window->openConversation(NPC::DiasiusCrystal);
    ASSERT_EQ(window->m_totalConversationList.size(), 7u);
    window->OnClickNext();
    ASSERT_EQ(window->conversationIndex, 1);
    // Leaving index 1 starts the trip instead of advancing. While m_isBlockNext is set the index
    // stays at 1, and the extra press below changes nothing.
    window->OnClickNext();
    EXPECT_TRUE(window->m_isBlockNext);
    EXPECT_EQ(window->conversationIndex, 1) << "the line waits for the trip";
    window->OnClickNext();
    EXPECT_EQ(window->conversationIndex, 1);
    // Waits frame by frame until the block lifts, but for 600 frames at most, so a trip that never
    // ends fails the checks below instead of hanging the test.
    for (int i = 0; i < 600 && window->m_isBlockNext; ++i) frames(1);
    frames(2);
    EXPECT_EQ(FieldManager::currentFieldType(), Field::World_2);
    EXPECT_EQ(window->conversationIndex, 2);
    EXPECT_EQ(window->currentLine(), "Wh-where am I... Trabian?");
    EXPECT_TRUE(me->questData->isComplete) << "entering the second world completes the move";
    while (window->currentButton() == Button::Next) window->OnClickNext();
    // The conversation opened with the quest neither accepted nor complete, yet it ends on Reward:
    // the last button follows the quest state during the conversation, not the state at its
    // opening.
    EXPECT_EQ(window->currentButton(), Button::Reward) << "the quest is reported at the end of its own conversation";
}

}  // namespace

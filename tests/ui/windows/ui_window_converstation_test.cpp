#include "ui/windows/ui_window_converstation.h"

#include <gtest/gtest.h>

#include "modes/npc_manager.h"
#include "support/headless_fixture.h"

namespace {

class CountingNPCManager : public NPCManager {
    VELOR_CLASS(CountingNPCManager)
public:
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

    window->conversationIndex = 3;
    window->openConversation(NPCManagerTypes::NPCType::Juno);
    EXPECT_TRUE(window->isOpen.value_or(false));
    EXPECT_EQ(window->m_targetNPC, NPCManagerTypes::NPCType::Juno);
    EXPECT_EQ(window->conversationIndex, 0) << "a conversation opens on its first line";
    EXPECT_EQ(npcs->refreshes, 1) << "the marks hide while it is open";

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

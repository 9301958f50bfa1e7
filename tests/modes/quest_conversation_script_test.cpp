// A conversation line read from its text: the focus tags, the goal and the character's name.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/rich_text.h"
#include "modes/quest_manager.h"
#include "support/headless_fixture.h"

namespace {

using NPC = QuestManager::NPCType;
using Monster = QuestManager::MonsterType;

class QuestConversationScriptTest : public test::HeadlessTest {};

// The {f:} form is looked for first, wherever it stands: "{npc:Obue}{f:Juno}Hi." focuses Juno and
// leaves the {npc:} tag in the script. The goal goes into every {0} with its thousands grouped, so
// 1200.0 reads 1,200 both times.
TEST_F(QuestConversationScriptTest, OneFocusTagIsReadAndCutThenTheGoalAndTheNameAreFilledIn) {
    struct Case {
        std::string name;
        std::string text;
        NPC npc;
        Monster monster;
        std::string script;
    };
    const Case cases[] = {
        {"{f:} naming an NPC", "{f:Juno}Hello.", NPC::Juno, Monster::None, "Hello."},
        {"{f:} naming a monster", "Look {f:Mushroom}there.", NPC::None, Monster::Mushroom, "Look there."},
        {"{npc:}", "{npc:Obue}Over here.", NPC::Obue, Monster::None, "Over here."},
        {"{npc} is the client", "{npc}Take this.", NPC::Inyou, Monster::None, "Take this."},
        {"{f:} before {npc:}: only the first kind is read", "{npc:Obue}{f:Juno}Hi.", NPC::Juno, Monster::None, "{npc:Obue}Hi."},
        {"an unknown name is dropped with its tag", "{f:Nobody}Who?", NPC::None, Monster::None, "Who?"},
        {"names are case-sensitive", "{npc:juno}Who?", NPC::None, Monster::None, "Who?"},
        {"a tag without its brace stays", "{npc:Juno says hi", NPC::None, Monster::None, "{npc:Juno says hi"},
        {"no tag: the character speaks", "I will go.", NPC::None, Monster::None, "I will go."},
        {"the goal in N0", "Defeat {0} of them, {0}!", NPC::None, Monster::None, "Defeat 1,200 of them, 1,200!"},
        {"the character's name", "Thanks, {user_name}.", NPC::None, Monster::None, "Thanks, Hero."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Inyou is passed as the client, so it may become the focus only through the bare {npc}
        // tag. Lines without a usable tag must give None and not fall back to the client.
        const auto line = QuestManager::readConversationLine(c.text, NPC::Inyou, 1200.0, "Hero");
        EXPECT_EQ(line.focusNPCType, c.npc);
        EXPECT_EQ(line.focusMonsterType, c.monster);
        EXPECT_EQ(line.script, c.script);
    }
}

// The name carries colour and size tags and a {0}, while the goal is 5. If the goal were filled in
// after the name, that {0} would turn into 5.
TEST_F(QuestConversationScriptTest, ANameCannotAddMarkupToALine) {
    const std::string name = "<color=#FF0000><size=90>Boss</size></color>{0}";
    const auto line = QuestManager::readConversationLine("Thanks, {user_name}.", NPC::None, 5.0, name);
    EXPECT_EQ(engine::ui::plainText(line.script), "Thanks, " + name + ".") << "the name reads as it was typed, {0} included";
    // The text alone does not settle it, so the runs are checked as well: none may have taken a
    // colour or size from the name.
    for (const auto& run : engine::ui::parseRichText(line.script)) {
        EXPECT_FALSE(run.color.has_value());
        EXPECT_FALSE(run.size.has_value());
    }
}

}  // namespace

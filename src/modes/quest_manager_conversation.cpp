// The conversation lines of the quest chain, read from the text tables.

#include <string>
#include <string_view>
#include <utility>

#include "characters/character_manager.h"
#include "core/i18n_manager.h"
#include "core/util/util_format.h"
#include "core/util/util_serialize.h"
#include "data/save_records.h"
#include "engine/ui/rich_text.h"
#include "modes/quest_manager.h"

namespace {

// Searching goes on behind the inserted text, so a replacement that contains the token is not
// replaced again. The token must not be empty: an empty one is found at any position and the loop
// would not end.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

// Cuts the first tag opened by opener out of the text and returns the name inside it; false (the
// text left as it is) when there is no such tag or it has no closing brace.
bool takeTag(std::string& text, std::string_view opener, std::string& name) {
    const std::size_t start = text.find(opener);
    if (start == std::string::npos) return false;
    const std::size_t end = text.find('}', start + opener.size());
    if (end == std::string::npos) return false;
    // Read before the erase, while the positions still fit the text: {f:Abc}Hi gives the name Abc
    // and leaves Hi.
    name = text.substr(start + opener.size(), end - start - opener.size());
    text.erase(start, end + 1 - start);
    return true;
}

}  // namespace

QuestManager::ConversationScriptData QuestManager::readConversationLine(std::string text, NPCType clientNpcType, double goal,
                                                                      const std::string& userName) {
    ConversationScriptData line;
    line.script = std::move(text);
    std::string name;
    // One tag kind is handled per line, in the order {f:, {npc:, {npc}; a tag of a later kind
    // stays in the text.
    if (line.script.find("{f:") != std::string::npos) {
        if (takeTag(line.script, "{f:", name)) {
            // The {f: form does not say whether it names an NPC or a monster, so the name is tried
            // as both.
            line.focusNPCType = Util::ToEnum(name, NPCType::None);
            line.focusMonsterType = Util::ToEnum(name, MonsterType::None);
        }
    } else if (line.script.find("{npc:") != std::string::npos) {
        if (takeTag(line.script, "{npc:", name)) line.focusNPCType = Util::ToEnum(name, NPCType::None);
    } else if (const std::size_t at = line.script.find("{npc}"); at != std::string::npos) {
        line.script.erase(at, 5);
        line.focusNPCType = clientNpcType;
    }
    // The goal goes in before the user's name, so a name containing {0} is shown as typed. The
    // name is escaped so that markup in it does not act in the line.
    replaceAll(line.script, "{0}", Util::Format("{0:N0}", goal));
    replaceAll(line.script, "{user_name}", engine::ui::escapeMarkup(userName));
    return line;
}

std::vector<QuestManager::ConversationScriptData> QuestManager::getQuestConversationScript(int questIndex) {
    const auto row = BalanceManager::getQuestData(questIndex);
    const auto record = CharacterManager::currentCharacterRecord();
    const std::string userName = record != nullptr ? record->characterName : std::string();
    std::vector<ConversationScriptData> lines;
    const std::string prefix = "QUEST_CONVERSATION_" + std::to_string(questIndex) + "_";
    // Keys are counted from 1 up to the first missing one, so a gap cuts the script short: with 1,
    // 2 and 4 present, two lines come back. Without a balance row the lines are still read, with
    // no client NPC and a goal of 0.
    for (int k = 1; I18NManager::ContainsKey(prefix + std::to_string(k)); ++k)
        lines.push_back(readConversationLine(I18NManager::Get(prefix + std::to_string(k)), row != nullptr ? row->clientNpcType : NPCType::None,
                                             row != nullptr ? row->questCompleteValue : 0.0, userName));
    return lines;
}

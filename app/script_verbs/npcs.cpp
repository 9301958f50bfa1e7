// The town NPCs: "expect-npc NPC shown|away" (the NPC of the loaded field is shown or away),
// "expect-quest-mark NPC NewQuest|Progressing|Complete|none" (the mark over it), "expect-conversation
// NPC|none" (the NPC the open conversation window was opened for; none: the window is closed) and
// "set-quest INDEX" (the current character gets a fresh record of that quest index; the loaded
// field's NPCs are shown again for it, as at a field load, and their marks refreshed).
#include "app/script_verbs/script_verbs.h"

#include <sstream>
#include <string>
#include <utility>

#include "characters/character_manager.h"
#include "core/record/enum_names.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "engine/render/sprite_renderer.h"
#include "modes/npc_manager.h"
#include "modes/npc_object.h"
#include "modes/quest_bubble_object.h"
#include "modes/quest_manager.h"
#include "ui/windows/ui_window_converstation.h"
#include "world/field_manager.h"
#include "world/field_object.h"

namespace {

using NPCType = NPCManagerTypes::NPCType;
using BubbleType = QuestManager::QuestBubbleType;

// Looks the word up among the enumerator names. None and Length are enumerators too, so the lookup
// alone would take them as NPCs; they are refused here and the caller reports an unknown name.
std::optional<NPCType> npcNamed(const std::string& name) {
    const auto type = record::enumFromName<NPCType>(name);
    if (!type || *type == NPCType::None || *type == NPCType::Length) return std::nullopt;
    return type;
}

// The NPC of that type in the loaded field (shown or away), or null.
NPCObject* fieldNPC(NPCType type) {
    // No manager, no loaded field and an NPC that is not in the field all end in the same null, so
    // the callers' "stands nowhere in the loaded field" covers these three cases.
    FieldManager* fields = FieldManager::instance();
    FieldObject* field = fields != nullptr ? fields->currentFieldObject.get() : nullptr;
    if (field == nullptr) return nullptr;
    // Entries may be null and are skipped; the first NPC of the type wins.
    for (const auto& ref : field->totalNPCObjectList)
        if (NPCObject* npc = ref.get(); npc != nullptr && npc->currentNPCType == type) return npc;
    return nullptr;
}

// The mark the NPC shows, read off its sprite.
std::string shownMark(const NPCObject& npc) {
    const QuestBubbleObject* bubble = npc.m_questBubbleObject.get();
    const engine::SpriteRenderer* image = bubble != nullptr ? bubble->questBubbleImage.get() : nullptr;
    // An inactive bubble counts as none whatever sprite it still carries.
    if (image == nullptr || !bubble->gameObject().activeInHierarchy()) return "none";
    const std::pair<BubbleType, const char*> marks[] = {
        {BubbleType::NewQuest, "NewQuest"}, {BubbleType::Progressing, "Progressing"}, {BubbleType::Complete, "Complete"}};
    // The mark is told by comparing sprites, not by a stored state, so the check follows what is
    // on screen. The null test keeps a bubble without a sprite from matching a mark whose own
    // sprite is missing.
    for (const auto& [type, markName] : marks)
        if (image->sprite() != nullptr && image->sprite() == QuestManager::getQuestBubbleSprite(type)) return markName;
    // Reached when an active bubble has no sprite or a foreign one. The text equals none of the
    // words a script may pass, so each expectation fails, "none" included.
    return "an unknown sprite";
}

}  // namespace

// Each handler returns an empty string when it passes and the failure text otherwise. The handlers
// capture nothing and look up field, window and character on each run, so they stay valid across
// field loads.
void ScriptVerbs::addNPCCommands() {
    engine::Script::addCommand("expect-npc", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        std::string state;
        // Both words are required; text after the second is not read.
        if (!(in >> name >> state) || (state != "shown" && state != "away")) return "expect-npc needs an NPC and shown or away (expect-npc Juno shown)";
        const auto type = npcNamed(name);
        if (!type) return "no NPC is called " + name;
        const NPCObject* npc = fieldNPC(*type);
        if (npc == nullptr) return name + " stands nowhere in the loaded field";
        // An NPC switched off through a parent object counts as away too.
        const std::string found = npc->gameObject().activeInHierarchy() ? "shown" : "away";
        return found == state ? std::string() : name + " is " + found + ", not " + state;
    });
    engine::Script::addCommand("expect-quest-mark", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        std::string mark;
        if (!(in >> name >> mark) || (mark != "NewQuest" && mark != "Progressing" && mark != "Complete" && mark != "none"))
            return "expect-quest-mark needs an NPC and NewQuest, Progressing, Complete or none (expect-quest-mark Juno NewQuest)";
        const auto type = npcNamed(name);
        if (!type) return "no NPC is called " + name;
        const NPCObject* npc = fieldNPC(*type);
        if (npc == nullptr) return name + " stands nowhere in the loaded field";
        const std::string found = shownMark(*npc);
        return found == mark ? std::string() : name + " shows " + found + ", not " + mark;
    });
    engine::Script::addCommand("expect-conversation", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        if (!(in >> name)) return "expect-conversation needs an NPC or none (expect-conversation Juno)";
        const UIWindowConverstation* window = UIWindowConverstation::instance();
        // An open flag that was never set reads as closed.
        const bool open = window != nullptr && window->isOpen.value_or(false);
        // The target is read only while the window is open, so an NPC left over from an earlier
        // conversation does not count.
        const std::string found = open ? std::string(record::enumName(window->m_targetNPC)) : "none";
        // A misspelled name gets its own message instead of a mismatch. "none" has to be let
        // through first, because npcNamed knows only real NPCs.
        if (name != "none" && !npcNamed(name)) return "no NPC is called " + name;
        return found == name ? std::string() : "the conversation is open for " + found + ", not " + name;
    });
    engine::Script::addCommand("set-quest", [](const std::string& args) -> std::string {
        int index = 0;
        // Text that is not a number, a number too big for int, zero and negatives are refused
        // before the record is touched.
        if (!(std::istringstream(args) >> index) || index < 1) return "set-quest needs a quest index from 1 (set-quest 34)";
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        // The whole record is replaced, not just its index, so nothing of the earlier quest's
        // progress carries over. It is in place before the refresh below, which is meant to show
        // the NPCs for the new quest.
        auto quest = std::make_shared<DataManager::QuestData>();
        quest->currentQuestIndex = index;
        record->questData = quest;
        FieldManager* fields = FieldManager::instance();
        NPCManager* npcs = NPCManager::instance();
        // Without a loaded field or an NPC manager only the refresh is skipped; the quest is set
        // and the command passes.
        if (FieldObject* field = fields != nullptr ? fields->currentFieldObject.get() : nullptr; field != nullptr && npcs != nullptr) {
            std::vector<NPCObject*> list;
            for (const auto& ref : field->totalNPCObjectList)
                if (NPCObject* npc = ref.get()) list.push_back(npc);
            // The NPCs come first and the marks second, so the marks are refreshed for the NPCs as
            // they now stand.
            npcs->refreshNPCList(list);
            npcs->refreshNPCBubble();
        }
        return {};
    });
}

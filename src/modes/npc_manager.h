#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/manager_singleton.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "modes/npc_manager_types.h"
#include "modes/quest_manager.h"
#include "world/field_manager_types.h"

class NPCObject;

// The town NPCs: where each stands in the fields, which are present at the current point of the
// quest chain, the NPCs of the loaded field and the touch that starts a conversation.
class NPCManager : public ManagerSingleton<NPCManager> {
    VELOR_CLASS(NPCManager)
public:
    using NPCType = NPCManagerTypes::NPCType;
    using FieldType = FieldManagerTypes::FieldType;

    // A touch reaches an NPC within this distance of its position raised by kTouchHeight; the
    // conversation opens kTalkDelay seconds later.
    static constexpr float kTouchRange = 1.2f;
    static constexpr float kTouchHeight = 0.55f;
    static constexpr float kTalkDelay = 0.31f;
    // What the screen-to-world conversion may add to a touch's distance.
    static constexpr float kTouchSlack = 0.001f;
    // The first five NPCs are away while the current quest index lies in this range.
    static constexpr int kAwayFirstQuestIndex = 34;
    static constexpr int kAwayLastQuestIndex = 89;

    // One placement of an NPC.
    struct NPCLocationData {
        NPCType npcType = NPCType::None;
        FieldType fieldType = FieldType::None;
        engine::Vector2 position{};
    };
    // Every placement of one NPC type, in field order.
    struct NPCLocationDataStruct {
        NPCType npcType = NPCType::None;
        std::vector<NPCLocationData> locationDataList;
    };

    // The placement table, one entry per type in the order the types are first met.
    std::vector<NPCLocationDataStruct> npcLocationDataList;
    // The NPCs of the loaded field.
    std::vector<engine::Ref<NPCObject>> totalNPCList;

    // Registers the manager, builds the placement table from the registered field templates and
    // indexes it by type.
    void onCreate() override;
    // Rebuilds the placement table from the field templates of fields 0..114, in order (fields
    // without a template are skipped), and its index by type.
    void findAllNPC();
    // Every game start shows the marks of the field just started (the field's start comes first).
    void startGame() override { refreshNPCBubble(); }

    // Makes the list the loaded field's NPCs and shows each (NPCObject::initNPC).
    virtual void refreshNPCList(const std::vector<NPCObject*>& npcList);
    // Refreshes the quest mark of every NPC of the current field object.
    virtual void refreshNPCBubble();
    // The touch of this frame: isTouched is set when a present NPC of the loaded field was in reach
    // of the first touch that began; its conversation opens kTalkDelay seconds later unless a
    // teleport was cast, the NPC is gone or the field changed meanwhile.
    virtual void npcTouchUpdate(bool& isTouched);

    // Whether the NPC is present at the current character's current quest index.
    static bool isAvailableNPC(NPCType npcType);
    // Whether the NPC is present at that quest index.
    static bool isAvailableNPC(NPCType npcType, int questIndex);
    // The NPC's display name: the text of "NPC_NAME_" + (type + 1).
    static std::string getNPCName(NPCType npcType);
    // The NPC's idle line: the text of "NPC_DEFAULT_CONVERSATION_" + (type + 1), spoken by the NPC.
    static QuestManager::ConversationScriptData getNPCDefaultConversation(NPCType npcType);
    // The present NPCs placed in the field, in table order; a type placed twice is listed twice.
    static std::vector<NPCType> getTotalAppearNPCTypeList(FieldType fieldType);
    // The type's placement in fixedFieldType (any field for None) whose field index is nearest to
    // fieldType, the earlier one on a tie; null when none qualifies.
    static const NPCLocationData* getNPCLocation(NPCType npcType, FieldType fieldType, FieldType fixedFieldType);
    // The first NPC of that type in the loaded field, or null.
    static NPCObject* getNPCObject(NPCType npcType);

private:
    void indexLocationData();

    std::map<NPCType, std::vector<NPCLocationData>> m_npcLocationDataDictionary;
};

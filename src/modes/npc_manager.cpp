// The placement table, presence, names and lines of the town NPCs, and the NPCs of the loaded field.
#include "modes/npc_manager.h"

#include <cstdlib>

#include "characters/character_manager.h"
#include "core/i18n_manager.h"
#include "core/record/enum_names.h"
#include "data/save_records.h"
#include "modes/npc_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/field_template_loader.h"

namespace {

// Enum values start at 0 but the text keys at 1, so Juno with the prefix "NPC_NAME_" gives
// "NPC_NAME_1".
std::string numberedKey(const char* prefix, NPCManagerTypes::NPCType npcType) {
    return prefix + std::to_string(static_cast<int>(npcType) + 1);
}

}  // namespace

void NPCManager::onCreate() {
    ManagerSingleton::onCreate();
    findAllNPC();
}

void NPCManager::findAllNPC() {
    // Emptied first so that a repeated call does not list each placement twice.
    npcLocationDataList.clear();
    for (int index = 0; index < static_cast<int>(FieldType::Length); ++index) {
        const auto fieldType = static_cast<FieldType>(index);
        // The enum's registered name is the lookup key. A template registered under a different
        // name is not found, and its NPCs silently stay out of the table.
        const auto field = FieldTemplateLoader::registeredTemplate(std::string(record::enumName(fieldType)));
        if (field == nullptr) continue;
        for (const FieldTemplate::Npc& npc : field->npcs) {
            // A linear search over a vector keeps the types in the order they are first met, which
            // the lists built from this table rely on.
            auto entry = std::find_if(npcLocationDataList.begin(), npcLocationDataList.end(),
                                      [&npc](const NPCLocationDataStruct& e) { return e.npcType == npc.type; });
            if (entry == npcLocationDataList.end()) {
                npcLocationDataList.push_back({npc.type, {}});
                // The iterator is taken anew because push_back may have moved the vector's
                // storage.
                entry = std::prev(npcLocationDataList.end());
            }
            entry->locationDataList.push_back({npc.type, fieldType, npc.position});
        }
    }
    // The index holds copies of the placements, so it has to be rebuilt after the table has
    // changed.
    indexLocationData();
}

void NPCManager::indexLocationData() {
    // Clearing the index invalidates the pointers that getNPCLocation has handed out.
    m_npcLocationDataDictionary.clear();
    for (const NPCLocationDataStruct& entry : npcLocationDataList) {
        auto& list = m_npcLocationDataDictionary[entry.npcType];
        list.insert(list.end(), entry.locationDataList.begin(), entry.locationDataList.end());
    }
}

void NPCManager::refreshNPCList(const std::vector<NPCObject*>& npcList) {
    // The list is replaced before any initNPC runs, so getNPCObject already searches the new
    // field's NPCs by then. Null entries are stored but not initialized.
    totalNPCList.assign(npcList.begin(), npcList.end());
    for (NPCObject* npc : npcList)
        if (npc != nullptr) npc->initNPC();
}

void NPCManager::refreshNPCBubble() {
    FieldManager* fields = FieldManager::instance();
    FieldObject* field = fields != nullptr ? fields->currentFieldObject.get() : nullptr;
    if (field == nullptr) return;
    // Walks the field object's own list rather than totalNPCList, so it does not depend on
    // refreshNPCList having run.
    for (const auto& ref : field->totalNPCObjectList)
        if (NPCObject* npc = ref.get()) npc->refreshQuestBubble();
}

bool NPCManager::isAvailableNPC(NPCType npcType) {
    const auto record = CharacterManager::currentCharacterRecord();
    // With no current character every NPC counts as present.
    if (record == nullptr) return true;
    return isAvailableNPC(npcType, QuestManager::getCurrentQuestData(*record)->currentQuestIndex);
}

bool NPCManager::isAvailableNPC(NPCType npcType, int questIndex) {
    // Relies on Juno to Childi being adjacent in the enum; a type inserted between them would be
    // sent away as well. Farmer is present at quest 33, away from 34 to 89 and back at 90, while
    // Pachitine is present throughout.
    const bool isFirstTownFive = npcType >= NPCType::Juno && npcType <= NPCType::Childi;
    return !isFirstTownFive || questIndex < kAwayFirstQuestIndex || questIndex > kAwayLastQuestIndex;
}

std::string NPCManager::getNPCName(NPCType npcType) { return I18NManager::Get(numberedKey("NPC_NAME_", npcType)); }

QuestManager::ConversationScriptData NPCManager::getNPCDefaultConversation(NPCType npcType) {
    QuestManager::ConversationScriptData line;
    line.focusNPCType = npcType;
    line.script = I18NManager::Get(numberedKey("NPC_DEFAULT_CONVERSATION_", npcType));
    return line;
}

std::vector<NPCManager::NPCType> NPCManager::getTotalAppearNPCTypeList(FieldType fieldType) {
    std::vector<NPCType> types;
    const NPCManager* self = instance();
    if (self == nullptr) return types;
    for (const NPCLocationDataStruct& entry : self->npcLocationDataList) {
        const auto found = self->m_npcLocationDataDictionary.find(entry.npcType);
        // Presence depends on the type and the quest, not on the place, so one test covers all
        // placements of the type.
        if (found == self->m_npcLocationDataDictionary.end() || !isAvailableNPC(entry.npcType)) continue;
        for (const NPCLocationData& location : found->second)
            if (location.fieldType == fieldType) types.push_back(entry.npcType);
    }
    return types;
}

const NPCManager::NPCLocationData* NPCManager::getNPCLocation(NPCType npcType, FieldType fieldType, FieldType fixedFieldType) {
    const NPCManager* self = instance();
    if (self == nullptr) return nullptr;
    const auto found = self->m_npcLocationDataDictionary.find(npcType);
    if (found == self->m_npcLocationDataDictionary.end()) return nullptr;
    const NPCLocationData* nearest = nullptr;
    int nearestGap = 0;
    for (const NPCLocationData& location : found->second) {
        if (fixedFieldType != FieldType::None && location.fieldType != fixedFieldType) continue;
        // Nearness is the difference of field indices, not a distance in the world. With
        // placements in fields 3 and 9, a search from field 7 compares gaps 4 and 2 and picks 9.
        // From field 6 both gaps are 3, and the strict comparison keeps the one in field 3.
        const int gap = std::abs(static_cast<int>(location.fieldType) - static_cast<int>(fieldType));
        if (nearest == nullptr || gap < nearestGap) {
            nearest = &location;
            nearestGap = gap;
        }
    }
    // Points into the manager's index, so it must not be kept across a call to findAllNPC.
    return nearest;
}

NPCObject* NPCManager::getNPCObject(NPCType npcType) {
    const NPCManager* self = instance();
    if (self == nullptr) return nullptr;
    // Activity is not tested, so an NPC that is away and hidden can be returned too.
    for (const auto& ref : self->totalNPCList)
        if (NPCObject* npc = ref.get(); npc != nullptr && npc->currentNPCType == npcType) return npc;
    return nullptr;
}

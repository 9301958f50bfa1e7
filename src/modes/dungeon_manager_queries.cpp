/*
 * Answers questions about dungeons without changing any state: which record belongs to a world and
 * index, which dungeon comes next, and what its texts and templates are called. getDungeonData is
 * the common lookup, and the current-dungeon and neighbour queries pass through it. Indexes count
 * from 1 towards callers and from 0 in the stored lists. The order of dungeons is by world value
 * first and by index within the world.
 */
#include <cctype>
#include <string>

#include "characters/character_manager.h"
#include "core/i18n_manager.h"
#include "core/record/enum_names.h"
#include "data/save_records.h"
#include "engine/scene/templates.h"
#include "modes/dungeon_manager.h"
#include "world/field_object.h"
#include "world/field_template_loader.h"

namespace {

// Length is used as the number of worlds, so the worlds are expected to run from 0 without a gap
// up to it.
constexpr int kWorldCount = static_cast<int>(WorldManager::WorldType::Length);

std::string upperWorldName(WorldManager::WorldType worldType) {
    std::string name(record::enumName(worldType));
    // std::toupper is undefined for negative values other than EOF, hence the step through
    // unsigned char.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

// Null without a character, and also after dungeonEnd, which sets the index to 0.
std::shared_ptr<DataManager::DungeonData> DungeonManager::currentDungeonData() {
    const auto record = CharacterManager::currentCharacterGameData();
    return record != nullptr ? getDungeonData(*record, currentWorldType, currentDungeonIndex) : nullptr;
}

std::shared_ptr<BalanceManager::DungeonData> DungeonManager::currentDungeonBalanceData() {
    return BalanceManager::getDungeonData(currentWorldType, currentDungeonIndex);
}

std::shared_ptr<DataManager::DungeonData> DungeonManager::getDungeonData(const DataManager::CharacterData& targetCharacterData,
                                                                         WorldManager::WorldType worldType, int index) {
    const auto& worlds = targetCharacterData.dungeonData;
    // The index has to be at least 1 before the subtraction below; 0 would wrap round to a huge
    // unsigned number.
    if (worlds == nullptr || index < 1) return nullptr;
    const auto found = worlds->find(worldType);
    if (found == worlds->end() || found->second == nullptr) return nullptr;
    const auto& list = *found->second;
    // In a list of 11, index 11 reads slot 10 and index 12 gives null. The slot itself may also
    // hold null, so callers check the result in either case.
    if (static_cast<std::size_t>(index - 1) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index - 1)];
}

std::shared_ptr<DataManager::DungeonData> DungeonManager::getCurrentClearTargetDungeonData(
    const DataManager::CharacterData& targetCharacterData) {
    const auto& worlds = targetCharacterData.dungeonData;
    if (worlds == nullptr) return nullptr;
    std::shared_ptr<DataManager::DungeonData> last;
    // Walks the worlds by number and not by the map's own order. With world 0 cleared and two
    // dungeons done in world 1, the answer is the third of world 1.
    for (int world = 0; world < kWorldCount; ++world) {
        const auto found = worlds->find(static_cast<WorldManager::WorldType>(world));
        if (found == worlds->end() || found->second == nullptr) continue;
        for (const auto& dungeon : *found->second) {
            if (dungeon == nullptr) continue;
            if (!dungeon->isClear) return dungeon;
            // Remembers the latest cleared dungeon, which becomes the answer if the walk finds
            // nothing open.
            last = dungeon;
        }
    }
    return last;
}

bool DungeonManager::isLockedDungeon(const DataManager::CharacterData& targetCharacterData, const DataManager::DungeonData& dungeonData) {
    if (dungeonData.isClear) return false;
    const auto target = getCurrentClearTargetDungeonData(targetCharacterData);
    // Compares addresses, not contents. The caller must pass the object held in this character's
    // own record; a copy with equal fields would count as locked.
    return target == nullptr || target.get() != &dungeonData;
}

std::shared_ptr<DataManager::DungeonData> DungeonManager::getPrevDungeonData(const DataManager::CharacterData& targetCharacterData,
                                                                             const DataManager::DungeonData& dungeonData) {
    if (isFirstDungeon(dungeonData)) return nullptr;
    // Index 1 steps back to the end of the world before: world 2, index 1 leads to world 1, index
    // 11. The check above keeps world 0 from stepping to -1.
    if (dungeonData.dungeonIndex <= 1)
        return getDungeonData(targetCharacterData, static_cast<WorldManager::WorldType>(static_cast<int>(dungeonData.worldType) - 1),
                              dungeonMaxStagePerWorld);
    return getDungeonData(targetCharacterData, dungeonData.worldType, dungeonData.dungeonIndex - 1);
}

std::shared_ptr<DataManager::DungeonData> DungeonManager::getNextDungeonData(const DataManager::CharacterData& targetCharacterData,
                                                                             const DataManager::DungeonData& dungeonData) {
    if (isLastDungeon(dungeonData)) return nullptr;
    // Index 11 rolls over to index 1 of the following world, so world 0, index 11 leads to world
    // 1, index 1.
    if (dungeonData.dungeonIndex >= dungeonMaxStagePerWorld)
        return getDungeonData(targetCharacterData, static_cast<WorldManager::WorldType>(static_cast<int>(dungeonData.worldType) + 1), 1);
    return getDungeonData(targetCharacterData, dungeonData.worldType, dungeonData.dungeonIndex + 1);
}

bool DungeonManager::isFirstDungeon(const DataManager::DungeonData& dungeonData) {
    return dungeonData.dungeonIndex <= 1 && static_cast<int>(dungeonData.worldType) < 1;
}

bool DungeonManager::isLastDungeon(const DataManager::DungeonData& dungeonData) {
    // The last world is the one with value 4. The bound is written out and not taken from
    // kWorldCount, so both have to agree when worlds are added.
    return dungeonData.dungeonIndex >= dungeonMaxStagePerWorld && static_cast<int>(dungeonData.worldType) > 3;
}

std::string DungeonManager::getDungeonTitleName(WorldManager::WorldType worldType, int index, int stage) {
    // The blank is part of the title even when no stage letters follow it.
    std::string title = I18NManager::Get("DUNGEON_NAME_" + upperWorldName(worldType) + "_" + std::to_string(index)) + " ";
    if (stage > 0) title += std::string(static_cast<std::size_t>(stage), 'I');
    return title;
}

std::string DungeonManager::getDungeonDescription(WorldManager::WorldType worldType, int index) {
    return I18NManager::Get("DUNGEON_DESCRIPTION_" + upperWorldName(worldType) + "_" + std::to_string(index));
}

std::string DungeonManager::getDungeonStageFieldPrefabName(WorldManager::WorldType worldType, int stage) {
    return "@Dungeon_" + std::string(record::enumName(worldType)) + "_" + std::to_string(stage);
}

int DungeonManager::getDungeonStageTotalMonsterSpawnerCount(const DataManager::DungeonData& dungeonData, int stage) {
    // substr(1) drops the leading @ before the loader turns the rest into a template name.
    const std::string name =
        FieldTemplateLoader::templateName(getDungeonStageFieldPrefabName(dungeonData.worldType, stage).substr(1));
    // Asked before the boss rule, so a boss stage without a template gives 0 and not 1.
    if (!engine::Templates::exists(name)) return 0;
    if (stage > 2) return 1;
    const engine::GameObject* base = engine::Templates::base(name);
    // Counts on the template itself, so no field has to be created; a template without a
    // FieldObject gives 0.
    const FieldObject* field = base != nullptr ? base->getComponent<FieldObject>() : nullptr;
    return field != nullptr ? static_cast<int>(field->totalMonsterSpawnerList.size()) : 0;
}

std::string DungeonManager::getDungeonFieldName(WorldManager::WorldType worldType, int index, int stage, int size) {
    // Two lines: the size tag covers the title alone, and the world's name keeps the size of the
    // label around it.
    return "<color=#FFC600>" + WorldManager::getWorldName(worldType) + "</color>" + "\n<size=" + std::to_string(size) + ">" +
           getDungeonTitleName(worldType, index, stage) + "</size>";
}

/*
 * Brings a field up and takes it down again. initField turns the baked lists into lookup maps,
 * switches the world and then sets up components, platforms, spawn points and portals; deInitField
 * handles the NPCs and components on the way out. The field type stored by initField decides the
 * portals in the field mode, while dungeon portals follow the dungeon's own state.
 */
#include "world/field_object.h"

#include "core/game_manager.h"
#include "core/util/util_scene.h"
#include "data/save_records.h"
#include "engine/util/random.h"
#include "modes/dungeon_manager.h"
#include "modes/npc_manager.h"
#include "modes/npc_object.h"
#include "monsters/monster_spawner.h"
#include "world/field_component_object.h"
#include "world/ground_object.h"
#include "world/world_manager.h"

namespace {
// Only the field mode derives the world from the field; a dungeon brings its own, and the tower
// and boss raid modes share one whatever the field type is.
WorldManager::WorldType worldOfArt(FieldManager::FieldType fieldType) {
    switch (GameManager::currentGameMode) {
        case GameManager::GameModeType::Field: return WorldManager::getWorldType(fieldType, false);
        case GameManager::GameModeType::Dungeon: return DungeonManager::currentWorldType;
        case GameManager::GameModeType::ChalangeTop:
        case GameManager::GameModeType::BossRaid: return WorldManager::WorldType::ChalangeTop;
        default: return WorldManager::WorldType::None;
    }
}
}  // namespace

void FieldObject::initField(FieldManager::FieldType fieldType) {
    if (NPCManager* npcs = NPCManager::instance()) {
        std::vector<NPCObject*> list;
        for (const auto& npc : totalNPCObjectList)
            if (NPCObject* n = npc.get()) list.push_back(n);
        npcs->refreshNPCList(list);
    }
    currentFieldType = fieldType;
    // The maps are filled with try_emplace, which keeps an existing entry, so without clearing
    // them a second init would keep stale routes.
    accessableMovableData.clear();
    accessablePathData.clear();
    areaGroundListData.clear();
    for (const GroundManager::GroundSavablePathData& entry : pathData) {
        const GroundObject* from = entry.currentGround.get();
        // Entries that name the same platform merge their routes here, whereas the movable list
        // below comes from the first such entry alone.
        auto& routes = accessablePathData[from];
        // A target listed twice keeps its first route.
        for (const auto& route : entry.pathDataList) routes.try_emplace(route.pathTargetGround.get(), route.pathData);
        accessableMovableData.try_emplace(from, entry.movableGroundList);
    }
    for (const FieldManager::FieldAreaData& area : areaData) areaGroundListData.try_emplace(area.areaIndex, area.includedGroundList);
    WorldManager::changeWorld(worldOfArt(fieldType));
    refreshComponent(false);
    if (GroundManager* grounds = GroundManager::instance()) grounds->refreshGroundObjectList(*this);
    // An empty slot is skipped but still uses up its index, so a spawner's index stays its
    // position in the list.
    for (std::size_t i = 0; i < totalMonsterSpawnerList.size(); ++i)
        if (MonsterSpawner* spawner = totalMonsterSpawnerList[i].get())
            spawner->initMonsterSpawner(static_cast<int>(i), this, GameManager::currentGameMode);
    isInitedField = true;
    // Needs currentFieldType from above, since the field mode looks up the neighbours of that
    // value.
    refreshPortal();
}

// The route and area maps and currentFieldType keep their contents; the next initField replaces
// them.
void FieldObject::deInitField() {
    for (const auto& npc : totalNPCObjectList)
        if (NPCObject* n = npc.get()) n->deInitNPC();
    isInitedField = false;
    refreshComponent(true);
}

void FieldObject::refreshComponent(bool clear) {
    for (const auto& component : totalFieldComponentList)
        if (FieldComponentObject* c = component.get()) c->refreshComponent(clear);
}

void FieldObject::refreshPortal() {
    const auto show = [](const engine::Ref<engine::GameObject>& portal, bool active) { Util::SetActiveSelf(portal.get(), active); };
    switch (GameManager::currentGameMode) {
        case GameManager::GameModeType::Field: {
            // Neighbouring fields are neighbouring values: from World_2 (23) the in-portal leads
            // to Field1_22 (22) and the out-portal to Field2_1 (24). At the two ends of the run
            // the check receives None or Length.
            const int current = static_cast<int>(currentFieldType);
            show(inPortal, FieldManager::isAvailableField(static_cast<FieldManager::FieldType>(current - 1)));
            show(outPortal, FieldManager::isAvailableField(static_cast<FieldManager::FieldType>(current + 1)));
            break;
        }
        case GameManager::GameModeType::Dungeon: {
            const auto dungeon = DungeonManager::currentDungeonData();
            if (dungeon != nullptr && dungeon->isClear) {
                show(inPortal, true);
                show(outPortal, true);
                // A cleared dungeon opens both ways, less the side that has no stage beyond it.
                if (DungeonManager::currentDungeonStage == 1)
                    show(inPortal, false);
                else if (DungeonManager::isCurrentBossStage())
                    show(outPortal, false);
            } else {
                // Until the dungeon is cleared there is no way back, and the way on waits for
                // isCanGoNextStage.
                show(inPortal, false);
                if (DungeonManager::isCurrentBossStage())
                    show(outPortal, false);
                else
                    show(outPortal, DungeonManager::isCanGoNextStage());
            }
            break;
        }
        case GameManager::GameModeType::ChalangeTop:
            show(inPortal, false);
            show(outPortal, false);
            break;
        default: break;
    }
}

MonsterSpawner* FieldObject::getRandomMonsterSpawner() const {
    if (totalMonsterSpawnerList.empty()) return nullptr;
    // The size is passed as the upper bound, so this relies on range excluding it. The chosen slot
    // may itself be empty, which gives null.
    return totalMonsterSpawnerList[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(totalMonsterSpawnerList.size())))].get();
}

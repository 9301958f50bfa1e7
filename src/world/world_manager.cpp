#include "world/world_manager.h"

#include <cctype>

#include "core/game_manager.h"
#include "engine/core/static_reset.h"
#include "modes/dungeon_manager.h"

namespace {
const bool resetRegistered = engine::StaticReset::add([] { WorldManager::m_prevLoadedWorldType = WorldManager::WorldType::None; });
}  // namespace

WorldManager::WorldType WorldManager::getWorldType(FieldManager::FieldType fieldType, bool changableForOtherMode) {
    if (changableForOtherMode) {
        switch (GameManager::currentGameMode) {
            case GameManager::GameModeType::Field: break;
            case GameManager::GameModeType::Dungeon: return DungeonManager::currentWorldType;
            case GameManager::GameModeType::ChalangeTop: return WorldType::ChalangeTop;
            case GameManager::GameModeType::BossRaid: return WorldType::BossRaid;
            default: return WorldType::Rirozu;
        }
    }
    const auto value = static_cast<std::int32_t>(fieldType);
    if (value < 0 || value >= static_cast<std::int32_t>(FieldManager::FieldType::Length)) return WorldType::None;
    return static_cast<WorldType>(value / 23);
}

WorldManager::WorldType WorldManager::currentWorldType() {
    return getWorldType(FieldManager::currentFieldType(), true);
}

void WorldManager::changeWorld(WorldType worldType) {
    if (worldType == m_prevLoadedWorldType) return;
    m_prevLoadedWorldType = worldType;
}

std::string WorldManager::getWorldBGMName(WorldType worldType) {
    if (worldType == WorldType::BossRaid) worldType = WorldType::ChalangeTop;
    std::string name(record::enumName(worldType));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "bgm_" + name;
}

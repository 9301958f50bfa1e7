/*
 * Passes a warp on only when quest auto-play does not refuse it and a current character record
 * exists; otherwise no warp starts.
 */
#include "ui/windows/ui_window_world_map.h"

#include "characters/character_manager.h"
#include "ui/hud/ui_window_ingame.h"
#include "world/field_manager.h"

void UIWindowWorldMap::onClickWarp(FieldManagerTypes::FieldType fieldType, bool isAdsWarp) {
    if (UIWindowIngame::isRefusedByQuestAutoPlay()) return;
    if (const auto record = CharacterManager::currentCharacterRecord()) FieldManager::warp(record, fieldType, isAdsWarp);
}

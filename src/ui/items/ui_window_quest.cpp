#include "ui/items/ui_window_quest.h"

#include "characters/character_manager.h"
#include "modes/quest_manager.h"

void UIWindowQuest::onClickComplete() {
    if (const auto record = CharacterManager::currentCharacterRecord()) QuestManager::questComplete(*record);
    close(false);
}

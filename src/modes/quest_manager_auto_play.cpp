// Quest auto-play: the switch, the decision of what to do for the current quest, the walks to its
// NPCs and the per-frame follow-up.

#include <cstdlib>
#include <string>

#include "characters/character_manager.h"
#include "core/debug_manager.h"
#include "core/game_manager.h"
#include "core/record/enum_names.h"
#include "data/level_manager.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "modes/npc_manager.h"
#include "modes/npc_object.h"
#include "modes/quest_manager.h"
#include "monsters/monster_manager.h"
#include "ui/windows/ui_window_converstation.h"
#include "units/character_object.h"
#include "world/field_manager.h"

namespace {

// Every run (and every test) starts with quest auto-play free to follow its switch.
const bool questAutoPlayReset = engine::StaticReset::add([] { QuestManager::isQuestAutoPlayHeld = false; });

using NPCType = QuestManager::NPCType;
using FieldType = QuestManager::FieldType;

// Null without a manager or without a current character, so callers have one check to make.
CharacterObject* currentCharacterObject() {
    const CharacterManager* characters = CharacterManager::instance();
    return characters != nullptr ? characters->currentCharacterObject() : nullptr;
}

void openConversationWithoutNPC() {
    if (UIWindowConverstation* window = UIWindowConverstation::instance()) window->openConversation(NPCType::None);
}

// Whether the conversation window is open for that NPC already (a story trip keeps it open).
bool isTalkingTo(NPCType npcType) {
    // An unset isOpen counts as closed, and a window open for another NPC doesn't count.
    const UIWindowConverstation* window = UIWindowConverstation::instance();
    return window != nullptr && window->isOpen.value_or(false) && window->m_targetNPC == npcType;
}

// Without a window the result is 0, the same as on the first line, so the story trip check treats
// both as a conversation not yet advanced.
int conversationLineIndex() {
    const UIWindowConverstation* window = UIWindowConverstation::instance();
    return window != nullptr ? window->conversationIndex : 0;
}

// Opens the conversation of the loaded field's NPC of that type; false (and a log line) when it is
// not there.
bool tryConversationWith(NPCType npcType) {
    NPCObject* npc = NPCManager::getNPCObject(npcType);
    if (npc == nullptr) {
        DebugManager::Log(std::string(record::enumName(npcType)) + " is not exist");
        return false;
    }
    npc->tryConversation();
    return true;
}

// Walks the current character to the NPC's placement; without one (a content fault, warned) quest
// auto-play is switched off and nothing walks. The conversation opens on arrival, or earlier when
// questAutoPlayUpdate meets the NPC on the way.
void walkToNPC(NPCType npcType, FieldType fixedField, bool switchOffOnArrival) {
    CharacterObject* character = currentCharacterObject();
    if (character == nullptr) return;
    const NPCManager::NPCLocationData* location = NPCManager::getNPCLocation(npcType, FieldManager::currentFieldType(), fixedField);
    if (location == nullptr) {
        DebugManager::LogWarning(std::string(record::enumName(npcType)) + " has no placement");
        // This decides again through questAutoPlayAction, which finds the switch off and stops, so
        // the missing placement isn't looked up over and over.
        QuestManager::setQuestAutoPlay(false);
        return;
    }
    // Set before the path starts, because both the arrival callback and questAutoPlayUpdate
    // recognise the walk by these fields.
    QuestManager::m_targetAutoPlayngNPCType = npcType;
    QuestManager::m_targetNPCFieldType = fixedField;
    QuestManager::m_isConversationAutoPlaying = true;
    CharacterManager::startPathFind(
        character, location->fieldType, location->position,
        [npcType, switchOffOnArrival] {
            // A later decision replaced this walk, or the NPC was met on the way.
            if (!QuestManager::m_isConversationAutoPlaying || QuestManager::m_targetAutoPlayngNPCType != npcType) return;
            // If the NPC isn't there, the walk stays marked and questAutoPlayUpdate goes on
            // looking for it.
            if (!tryConversationWith(npcType)) return;
            // A walk to the client leaves the switch on, so without this questAutoPlayUpdate would
            // still see a walk under way and open the conversation again.
            QuestManager::clearAutoConversation();
            if (switchOffOnArrival) QuestManager::setQuestAutoPlay(false);
        },
        nullptr, 0.0f, false, false);
}

// To the NPC who hands out (or takes in) the current quest.
void goToClientNPC() {
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return;
    const auto quest = QuestManager::getCurrentQuestData(*record);
    const auto row = BalanceManager::getQuestData(quest->currentQuestIndex);
    if (!QuestManager::isPlayableQuest(row.get())) return;
    const auto next = BalanceManager::getQuestData(quest->currentQuestIndex + 1);
    // Direct means the window opens on the spot, without a walk. That is the case when the next
    // quest has no client NPC; the last row has no next, so it isn't direct.
    bool isDirect = next != nullptr && next->clientNpcType == NPCType::None;
    // A travel quest with a client is still taken from that client in person: not yet accepted it
    // means a walk, and once accepted it may open directly.
    if (row->questType == QuestType::MoveToField && row->clientNpcType != NPCType::None) isDirect = isDirect && quest->isAccepted;
    // A quest already complete counts as accepted from here on. isDirect was worked out before
    // this change and keeps its result.
    if (quest->isComplete && !quest->isAccepted) {
        quest->isAccepted = true;
        DataManager::saveData(false);
    }
    if (isDirect || row->clientNpcType == NPCType::None) {
        openConversationWithoutNPC();
        return;
    }
    // The conversation is already running, so a new walk would only lead back to it.
    if (isTalkingTo(row->clientNpcType)) return;
    // The switch stays on after this arrival, so auto-play can carry on with the quest once it is
    // taken.
    walkToNPC(row->clientNpcType, row->fixedNPCFieldType, false);
}

// To the NPC a conversation quest sends the character to; auto-play ends there.
void goToTargetNPC(const BalanceManager::QuestData& row) {
    if (row.targetNPCType == NPCType::None) {
        openConversationWithoutNPC();
        QuestManager::setQuestAutoPlay(false);
        return;
    }
    if (isTalkingTo(row.targetNPCType)) return;
    walkToNPC(row.targetNPCType, row.fixedNPCFieldType, true);
}

}  // namespace

// From field 10, monsters in 7 and 12 give 12 (gap 2 against 3), and monsters in 7 and 13 give 7.
// The starting field wins with gap 0 if it has monsters itself.
QuestManager::FieldType QuestManager::getNearestHuntField(FieldType from,
                                                         const std::function<std::vector<MonsterType>(FieldType)>& monstersOf) {
    const int current = static_cast<int>(from);
    FieldType best = FieldType::None;
    int bestGap = 0;
    for (int index = 0; index < static_cast<int>(FieldType::Length); ++index) {
        const auto field = static_cast<FieldType>(index);
        if (monstersOf(field).empty()) continue;
        const int gap = std::abs(index - current);
        // The None test takes the first field found whatever its gap; without it the initial
        // bestGap of 0 would reject them all. The strict comparison keeps the lower index on a
        // tie.
        if (best == FieldType::None || gap < bestGap) {
            best = field;
            bestGap = gap;
        }
    }
    return best;
}

bool QuestManager::isQuestAutoPlay() {
    // Checked before the record, so the hold leaves the stored switch untouched and it applies
    // again once released.
    if (isQuestAutoPlayHeld) return false;
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return false;
    const auto quest = getCurrentQuestData(*record);
    if (!quest->isAutoPlayOn) return false;
    // Past the chain there is nothing to play.
    const auto row = BalanceManager::getQuestData(quest->currentQuestIndex);
    // With a required level of 5, level 4 gives false and level 5 true. The stored switch isn't
    // changed by a level too low.
    return isPlayableQuest(row.get()) && LevelManager::currentCharacterLevel() >= row->questRequireLevel;
}

void QuestManager::setQuestAutoPlay(bool value) {
    if (const auto record = CharacterManager::currentCharacterRecord()) {
        getCurrentQuestData(*record)->isAutoPlayOn = value;
        refreshIngameQuestObject();
    }
    // Comes after the store because the decision reads the switch back through isQuestAutoPlay. It
    // runs without a record too.
    CharacterManager::checkAutoPlayState();
}

void QuestManager::startGame() {
    const auto record = CharacterManager::currentCharacterRecord();
    // Writes the stored value back unchanged; the point is the new decision that setQuestAutoPlay
    // sets off.
    setQuestAutoPlay(record != nullptr && getCurrentQuestData(*record)->isAutoPlayOn);
}

// Doesn't stop the character. A path still running finds the flag cleared on arrival and its
// callback does nothing.
void QuestManager::clearAutoConversation() {
    m_targetAutoPlayngNPCType = NPCType::None;
    m_targetNPCFieldType = FieldType::None;
    m_isConversationAutoPlaying = false;
}

void QuestManager::questAutoPlayAction() {
    // Each decision starts without a walk, so an earlier one can't open its conversation unless
    // the same NPC is chosen again.
    clearAutoConversation();
    if (!isQuestAutoPlay()) {
        m_isPlayingQuestForComplete = false;
        return;
    }
    // During a change of map nothing new is started, and m_isPlayingQuestForComplete keeps its
    // value.
    if (CharacterManager::isMovingToNextMap || CharacterManager::isMovingToPrevMap) return;
    // Record and row need no null check below: isQuestAutoPlay returned true, which requires both.
    const auto record = CharacterManager::currentCharacterRecord();
    const auto quest = getCurrentQuestData(*record);
    const auto row = BalanceManager::getQuestData(quest->currentQuestIndex);

    if (quest->isComplete || !quest->isAccepted) {
        m_isPlayingQuestForComplete = false;
        // An accepted conversation quest is complete at once, so it is its target NPC, not the
        // client, that remains to be visited.
        if (quest->isComplete && quest->isAccepted && row->questType == QuestType::ConversationNPC) {
            goToTargetNPC(*row);
            return;
        }
        // The trip is made only before the conversation has moved past its first line; after that,
        // or on the field itself, the usual walk to the client applies.
        if (quest->currentQuestIndex == kStoryTripQuestIndex && conversationLineIndex() == 0 &&
            FieldManager::currentFieldType() != kStoryTripField) {
            // The story trip passes the gate of the closed first world.
            if (FieldManager* fields = FieldManager::instance())
                fields->goToField(kStoryTripField, true, [] {
                    if (isQuestAutoPlay() && !m_isConversationAutoPlaying) goToClientNPC();
                }, true);
            return;
        }
        goToClientNPC();
        return;
    }

    // Lets questAutoPlayUpdate notice when the goal is reached and decide again.
    m_isPlayingQuestForComplete = true;
    CharacterObject* character = currentCharacterObject();
    if (character == nullptr) return;
    switch (row->questType) {
    case QuestType::Hunt:
    case QuestType::HuntMiniBoss:
        CharacterManager::startAutoHunt(character, row->targetFieldType, row->targetMonsterType);
        break;
    case QuestType::CollectEtcItem:
        // The row names an item rather than a monster, so the monster to hunt is looked up from
        // its booty.
        CharacterManager::startAutoHunt(character, MonsterManager::getMonsterTypeByBooty(row->targetEtcItemType));
        break;
    case QuestType::SoulStone:
        CharacterManager::startAutoHunt(character, row->targetMonsterType);
        break;
    case QuestType::ConversationNPC:
        goToTargetNPC(*row);
        break;
    case QuestType::MoveToField:
        CharacterManager::startPathFind(character, row->targetFieldType, [] {}, false);
        break;
    case QuestType::SpawnBoss:
        if (const FieldType field = getNearestHuntField(FieldManager::currentFieldType(), MonsterManager::getMonsterTypeListByField);
            field != FieldType::None)
            CharacterManager::startAutoHunt(character, field);
        break;
    // Other types start no action here; completion is still watched, as the flag above is set.
    default:
        break;
    }
}

void QuestManager::questAutoPlayUpdate() {
    if (!BalanceManager::isLoaded || GameManager::currentGameState != GameManager::GameState::Playing) return;
    const auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr) return;
    // The switch is known to be on here, so this only triggers a new decision. That clears the
    // flag, so it happens once, except during a change of map, when it is tried again next frame.
    if (m_isPlayingQuestForComplete && isQuestAutoPlay() && getCurrentQuestData(*record)->isComplete) setQuestAutoPlay(isQuestAutoPlay());

    if (!m_isConversationAutoPlaying || m_targetAutoPlayngNPCType == NPCType::None) return;
    // An NPC tied to a fixed field must not be met elsewhere, even if one of the same type stands
    // on the way.
    if (m_targetNPCFieldType != FieldType::None && FieldManager::currentFieldType() != m_targetNPCFieldType) return;
    NPCObject* npc = NPCManager::getNPCObject(m_targetAutoPlayngNPCType);
    const CharacterObject* character = currentCharacterObject();
    if (npc == nullptr || character == nullptr) return;
    // Straight-line distance, ignoring depth: an offset of (1, 1.5) is about 1.8 and meets the
    // NPC, while (1.5, 1.5) is about 2.12 and doesn't yet.
    if ((npc->transform().position().xy() - character->transform().position().xy()).magnitude() > kMeetDistance) return;
    npc->tryConversation();
    // The path's own arrival callback then finds no walk and can't open the conversation a second
    // time.
    clearAutoConversation();
    // Switches off for a client walk too, unlike the arrival callback, which does so only for a
    // target NPC.
    setQuestAutoPlay(false);
}

/*
 * Runs a conversation as a list of lines and an index into it. openConversation picks the lines
 * from the state of the current quest, refreshConversation shows one and turns its speaker, and
 * OnClickNext moves on, sometimes only after a field trip has arrived. The button is not stored:
 * currentButton reads the quest again at each call, so it follows changes made while the window is
 * open. close gives the turned NPCs their old facing back.
 */
#include "ui/windows/ui_window_converstation.h"

#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "core/game_scene_manager.h"
#include "core/i18n_manager.h"
#include "core/stand_in_call_log.h"
#include "core/util/util_format.h"
#include "data/balance_manager.h"
#include "data/level_manager.h"
#include "data/save_records.h"
#include "modes/npc_manager.h"
#include "modes/npc_object.h"
#include "units/character_object.h"
#include "ui/items/ui_window_quest.h"
#include "world/field_manager.h"

namespace {

using Line = QuestManager::ConversationScriptData;
using NPCType = NPCManagerTypes::NPCType;

void refreshNPCBubbles() {
    if (NPCManager* npcs = NPCManager::instance()) npcs->refreshNPCBubble();
}

// The offer of a quest: all its lines but the first (the reply to the quest before), except for
// quest 1, which follows no quest.
std::vector<Line> offerLines(int questIndex) {
    std::vector<Line> lines = QuestManager::getQuestConversationScript(questIndex);
    // A script's first line belongs to the hand-in of the quest before. With lines a, b, c for
    // quest 5, replyLine(5) gives a when quest 4 is handed in, offerLines(5) gives b and c, and
    // lastLine(5) gives c. A script of one line leaves the offer empty, and openConversation then
    // falls back to the NPC's default line.
    if (questIndex != 1 && !lines.empty()) lines.erase(lines.begin());
    return lines;
}

// The line repeated while the quest is under way.
std::vector<Line> lastLine(int questIndex) {
    std::vector<Line> lines = QuestManager::getQuestConversationScript(questIndex);
    if (lines.size() > 1) lines.erase(lines.begin(), lines.end() - 1);
    return lines;
}

// The reply when the quest before questIndex is handed in.
std::vector<Line> replyLine(int questIndex) {
    std::vector<Line> lines = QuestManager::getQuestConversationScript(questIndex);
    if (lines.size() > 1) lines.resize(1);
    return lines;
}

// The current character's quest, its row (null past the chain) and whether its level is too low.
struct QuestState {
    std::shared_ptr<DataManager::QuestData> quest;
    std::shared_ptr<const BalanceManager::QuestData> row;
    bool isBelowLevel = false;
};

QuestState currentQuestState() {
    QuestState state;
    const auto record = CharacterManager::currentCharacterRecord();
    // quest stays null only on this path, so a non-null row implies a non-null quest;
    // openConversation and currentButton rely on that.
    if (record == nullptr) return state;
    state.quest = QuestManager::getCurrentQuestData(*record);
    state.row = BalanceManager::getQuestData(state.quest->currentQuestIndex);
    if (!QuestManager::isPlayableQuest(state.row.get())) state.row = nullptr;
    state.isBelowLevel = state.row != nullptr && LevelManager::currentCharacterLevel() < state.row->questRequireLevel;
    return state;
}

// A conversation without an NPC is quest auto-play's: it counts as the quest's own NPC.
bool isAtTarget(NPCType npc, const BalanceManager::QuestData& row) { return npc == NPCType::None || npc == row.targetNPCType; }

}  // namespace

void UIWindowConverstation::openConversation(NPCType npcType) {
    StandInCallLog::record("UIWindowConverstation::openConversation", npcType);
    m_targetNPC = npcType;
    conversationIndex = 0;
    m_isBlockNext = false;
    m_totalConversationList.clear();
    m_npcOriginDirectionData.clear();

    const QuestState state = currentQuestState();
    const BalanceManager::QuestData* row = state.row.get();
    // The quest's client NPC always counts, its target NPC only once the quest is accepted. Before
    // that the target speaks its default line and the button is Close.
    m_isQuest = row != nullptr && (npcType == NPCType::None || npcType == row->clientNpcType ||
                                   (state.quest->isAccepted && npcType == row->targetNPCType));
    if (m_isQuest) {
        const int index = state.quest->currentQuestIndex;
        // The level check comes first, so a character below the required level sees this one line
        // whatever the quest's progress; currentButton answers Close for the same state.
        if (state.isBelowLevel) {
            Line line;
            line.script = Util::Format(I18NManager::Get("QUEST_REQUIRE_LEVEL_DESCRCRIPTION"),
                                       Util::Format("{0:N0}", static_cast<double>(row->questRequireLevel)));
            m_totalConversationList.push_back(std::move(line));
        } else if (!state.quest->isAccepted) {
            m_totalConversationList = offerLines(index);
        } else if (row->questType == QuestType::ConversationNPC) {
            // For a talk quest, reaching the target is itself the goal, so isComplete is not read
            // here. The reply is stored as the first line of the next quest's script, hence index
            // + 1.
            m_totalConversationList = isAtTarget(npcType, *row) ? replyLine(index + 1) : lastLine(index);
        } else {
            m_totalConversationList = state.quest->isComplete ? replyLine(index + 1) : lastLine(index);
        }
    }
    // A quest without lines is a content error; its NPC still takes and hands in the quest.
    if (m_totalConversationList.empty()) m_totalConversationList.push_back(NPCManager::getNPCDefaultConversation(npcType));

    refreshConversation();
    open();
    refreshNPCBubbles();
}

std::string UIWindowConverstation::currentLine() const {
    if (conversationIndex < 0 || conversationIndex >= static_cast<int>(m_totalConversationList.size())) return {};
    return m_totalConversationList[static_cast<std::size_t>(conversationIndex)].script;
}

UIWindowConverstation::ButtonType UIWindowConverstation::currentButton() const {
    if (!m_isQuest) return ButtonType::Close;
    const QuestState state = currentQuestState();
    if (state.row == nullptr || state.isBelowLevel) return ButtonType::Close;
    // With three lines, indexes 0 and 1 give Next and index 2 falls through to the choice by quest
    // state.
    if (conversationIndex + 1 < static_cast<int>(m_totalConversationList.size())) return ButtonType::Next;
    const BalanceManager::QuestData& row = *state.row;
    const bool accepted = state.quest->isAccepted;
    if (row.questType == QuestType::ConversationNPC) {
        // The target is tested before the client NPC, so an accepted talk quest whose two NPCs are
        // the same gives Reward, not Close.
        if (isAtTarget(m_targetNPC, row)) return accepted ? ButtonType::Reward : ButtonType::Accept;
        if (m_targetNPC == row.clientNpcType) return accepted ? ButtonType::Close : ButtonType::Accept;
        return ButtonType::Close;
    }
    // Completion is tested before acceptance, so a complete quest gives Reward whatever isAccepted
    // says.
    if (state.quest->isComplete) return ButtonType::Reward;
    return accepted ? ButtonType::Close : ButtonType::Accept;
}

void UIWindowConverstation::OnClickNext() {
    if (!m_isQuest) {
        close(false);
        return;
    }
    // Stepping stops at the last line, where Accept, Reward or Close takes over; a click during a
    // trip is ignored too, so the line cannot advance twice.
    if (m_isBlockNext || conversationIndex + 1 >= static_cast<int>(m_totalConversationList.size())) return;
    const QuestState state = currentQuestState();
    if (state.quest != nullptr && state.quest->currentQuestIndex == QuestManager::kStoryTripQuestIndex &&
        conversationIndex == kStoryTripLine && FieldManager::currentFieldType() != kStoryTripWorld) {
        FieldManager* fields = FieldManager::instance();
        const engine::Ref<UIWindowConverstation> self = this;
        // Set before goToField, because the arrival callback steps on only while it finds the flag
        // set. A forced close or a newly opened conversation clears it, so a late arrival does not
        // advance those lines.
        m_isBlockNext = true;
        const bool going = fields != nullptr && fields->goToField(kStoryTripWorld, true, [self] {
            if (UIWindowConverstation* window = self.get(); window != nullptr && window->m_isBlockNext) {
                window->m_isBlockNext = false;
                window->stepToNextLine();
            }
        });
        // A refused trip (paused, stunned) leaves the line to be tried again.
        if (!going) m_isBlockNext = false;
        return;
    }
    stepToNextLine();
}

void UIWindowConverstation::OnClickAccept() {
    if (UIWindowQuest* card = UIWindowQuest::instance()) card->openQuestUI(m_targetNPC, false);
    // The quest is taken even when there is no quest card to open. The quest panel is redrawn
    // last, after the record has changed.
    if (const auto record = CharacterManager::currentCharacterRecord()) QuestManager::acceptQuest(*record);
    close(false);
    QuestManager::refreshIngameQuestObject();
}

void UIWindowConverstation::OnClickReward() {
    // Nothing is handed in here; this only opens the card and marks it as coming from a
    // conversation.
    if (UIWindowQuest* card = UIWindowQuest::instance()) {
        card->openQuestUI(m_targetNPC, false);
        card->m_isFromConversation = true;
    }
    close(false);
}

void UIWindowConverstation::stepToNextLine() {
    ++conversationIndex;
    refreshConversation();
}

void UIWindowConverstation::refreshConversation() {
    if (engine::ui::Text* text = conversationText.get()) text->setText(currentLine());
    if (conversationIndex < 0 || conversationIndex >= static_cast<int>(m_totalConversationList.size())) return;
    const NPCType speaker = m_totalConversationList[static_cast<std::size_t>(conversationIndex)].focusNPCType;
    NPCObject* npc = speaker != NPCType::None ? NPCManager::getNPCObject(speaker) : nullptr;
    const CharacterManager* characters = CharacterManager::instance();
    const CharacterObject* character = characters != nullptr ? characters->currentCharacterObject() : nullptr;
    if (npc == nullptr || character == nullptr) return;
    m_npcOriginDirectionData.try_emplace(speaker, npc->currentDirection);
    npc->setDirection(MovingObject::calculateDirection(npc->transform().position().xy(), character->transform().position().xy()));
}

void UIWindowConverstation::close(bool force) {
    // Read before the base close, which ends the open state; a close of an already closed window
    // then skips the bubble refresh.
    const bool wasOpen = isOpen.value_or(false);
    if (force) m_isBlockNext = false;
    for (const auto& [type, direction] : m_npcOriginDirectionData)
        if (NPCObject* npc = NPCManager::getNPCObject(type); npc != nullptr && direction != MovingObject::Direction::None) npc->setDirection(direction);
    m_npcOriginDirectionData.clear();
    StandInWindow::close(force);
    if (wasOpen) refreshNPCBubbles();
}

void UIWindowConverstation::onBackKey() {
    if (GameSceneManager::currentSceneType != GameSceneManager::SceneType::Login) {
        if (UIWindowConverstation* conversation = instance(); conversation != nullptr && conversation == this) {
            // On the last line of a quest conversation OnClickNext does nothing, so the back key
            // does not close the window there; outside a quest it does.
            OnClickNext();
            return;
        }
    }
    UIWindow::onBackKey();
}

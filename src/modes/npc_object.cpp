/*
 * Sets up a town NPC on the field and manages its name label and quest mark, both taken from
 * ObjectPool and returned to it. initNPC drops the old pair, hides an NPC that is away, or else
 * chooses between skeleton and still picture and spawns a new label. It leaves the NPC without a
 * mark, so refreshQuestBubble has to run afterwards; that call derives the mark from the current
 * character's quest.
 */
#include "modes/npc_object.h"

#include "characters/character_manager.h"
#include "core/cached_manager.h"
#include "core/object_pool.h"
#include "core/spine_manager.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/rect_transform.h"
#include "modes/npc_manager.h"
#include "modes/quest_bubble_object.h"
#include "modes/quest_manager.h"
#include "ui/windows/ui_window_converstation.h"
#include "units/character_name_text_object.h"

namespace {

using BubbleType = QuestManager::QuestBubbleType;

// Gives null when the manager or its rect is missing, and the label is then spawned without a
// parent.
engine::GameObject* nameTextParent() {
    CachedManager* cached = CachedManager::instance();
    engine::ui::RectTransform* rect = cached != nullptr ? cached->nameTextParentRectTransform.get() : nullptr;
    return rect != nullptr ? &rect->gameObject() : nullptr;
}

bool isConversationOpen() {
    const UIWindowConverstation* window = UIWindowConverstation::instance();
    return window != nullptr && window->isOpen.value_or(false);
}

// The mark this NPC carries for the current character's current quest (None: no mark).
BubbleType questBubbleType(NPCManagerTypes::NPCType npcType) {
    const auto record = CharacterManager::currentCharacterRecord();
    const auto quest = record != nullptr ? record->questData : nullptr;
    if (quest == nullptr) return BubbleType::None;
    const auto row = BalanceManager::getQuestData(quest->currentQuestIndex);
    // Past the chain's last row nothing is offered.
    if (!QuestManager::isPlayableQuest(row.get())) return BubbleType::None;
    const bool isConversation = row->questType == QuestType::ConversationNPC;
    // An accepted conversation quest passes from the client to the target; other quests stay with
    // the client. With client Juno and target Obue, Juno shows NewQuest at first and Obue nothing.
    // After acceptance Obue is the owner and shows Progressing, then Complete.
    const auto owner = isConversation && quest->isAccepted ? row->targetNPCType : row->clientNpcType;
    if (npcType == owner) {
        // Tested before isAccepted, so a quest with both flags set shows Complete.
        if (quest->isComplete) return BubbleType::Complete;
        return quest->isAccepted ? BubbleType::Progressing : BubbleType::NewQuest;
    }
    // Covers the client once an accepted conversation quest has passed to the target: it keeps
    // Progressing even while the target shows Complete.
    if (isConversation && npcType == row->clientNpcType && row->clientNpcType != row->targetNPCType)
        return quest->isAccepted ? BubbleType::Progressing : BubbleType::NewQuest;
    return BubbleType::None;
}

}  // namespace

void NPCObject::initNPC() {
    currentUnitType = UnitManager::UnitType::NPC;
    // Label and mark go before the presence test, so an NPC that is away loses them too and a
    // repeated call leaves no second label.
    removeNameText();
    removeQuestBubble();
    if (!NPCManager::isAvailableNPC(currentNPCType)) {
        gameObject().setActive(false);
        return;
    }
    gameObject().setActive(true);
    bool hasSkeleton = false;
    if (engine::WorldSkeleton* view = cachedSkeleton.get()) {
        if (auto data = SpineManager::getNPCSkeletonData(currentNPCType)) {
            // The skeleton is rebuilt only for different data. The animation events are taken off
            // before the swap and put back after initialize; with the same data both stay as they
            // are.
            if (data != view->skeletonDataAsset()) {
                removeAnimationEvent();
                view->setSkeletonDataAsset(data);
                view->initialize(true);
                addAnimationEvent();
            }
            hasSkeleton = view->isValid();
            setDirection(view->initialFlipX ? MovingObject::Direction::Left : MovingObject::Direction::Right);
            m_currentAnimationName.clear();
            playBoneAnimation(StateManager::State::Idle, true);
        }
        // Without skeleton data hasSkeleton is still false, so the view is hidden and the picture
        // below takes its place.
        view->visible = hasSkeleton;
    }
    if (engine::SpriteRenderer* picture = cachedPicture.get()) picture->setEnabled(!hasSkeleton);
    m_nameTextObject = ObjectPool::Spawn<CharacterNameTextObject>("@CharacterNameTextObject", {}, nameTextParent());
    if (CharacterNameTextObject* label = m_nameTextObject.get()) label->initialize(this, NPCManager::getNPCName(currentNPCType));
}

void NPCObject::refreshQuestBubble() {
    // An open conversation or an inactive NPC counts as no mark, which removes an existing one. It
    // returns only with another refresh after the window has closed.
    const BubbleType type = !isConversationOpen() && gameObject().activeInHierarchy() ? questBubbleType(currentNPCType) : BubbleType::None;
    if (type == BubbleType::None) {
        removeQuestBubble();
        return;
    }
    QuestBubbleObject* bubble = m_questBubbleObject.get();
    // A mark already shown is reused and just given the new type; the position is passed only when
    // one is spawned.
    if (bubble == nullptr) {
        const engine::Vector3 at = transform().position() + engine::Vector3{0.0f, kQuestBubbleHeight, 0.0f};
        bubble = ObjectPool::Spawn<QuestBubbleObject>("@QuestBubble", at);
        m_questBubbleObject = bubble;
    }
    if (bubble != nullptr) bubble->initQuestBubble(type);
}

void NPCObject::tryConversation() {
    if (UIWindowConverstation* window = UIWindowConverstation::instance()) window->openConversation(currentNPCType);
}

void NPCObject::deInitNPC() {
    removeNameText();
    removeQuestBubble();
}

void NPCObject::removeQuestBubble() {
    if (QuestBubbleObject* bubble = m_questBubbleObject.get()) ObjectPool::Recycle(bubble);
    // Forgets the recycled object, which the pool may hand out again; a kept reference would let
    // the next refresh change a mark this NPC no longer owns.
    m_questBubbleObject.reset();
}

void NPCObject::removeNameText() {
    if (CharacterNameTextObject* label = m_nameTextObject.get()) ObjectPool::Recycle(label);
    m_nameTextObject.reset();
}

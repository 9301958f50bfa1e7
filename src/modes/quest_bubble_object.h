#pragma once

#include "core/object_base.h"
#include "engine/core/object.h"
#include "modes/quest_manager.h"

namespace engine {
class SpriteRenderer;
}

// The quest mark over a town NPC (pooled as "@QuestBubble"): one of the three mark sprites.
class QuestBubbleObject : public ObjectBase {
    VELOR_CLASS(QuestBubbleObject)
public:
    engine::Ref<engine::SpriteRenderer> questBubbleImage;

    // Shows the mark of that type (QuestManager::getQuestBubbleSprite).
    void initQuestBubble(QuestManager::QuestBubbleType type);
    void onCreate() override;
};

// The quest mark and its template "@QuestBubble": the object and a sprite child drawn in front of
// the units.
#include "modes/quest_bubble_object.h"

#include "core/resources_manager.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/templates.h"

namespace {

// In front of the units and the field's props.
constexpr int kBubbleOrder = 5;

void buildQuestBubble(engine::GameObject& root) {
    auto& bubble = root.addComponent<QuestBubbleObject>();
    engine::GameObject& image = root.createChild("Image");
    auto& renderer = image.addComponent<engine::SpriteRenderer>();
    renderer.sortingOrder = kBubbleOrder;
    bubble.questBubbleImage = &renderer;
}

const bool registered =
    engine::Templates::add("Ingame/@QuestBubble", buildQuestBubble) && ResourcesManager::registerPooledClass<QuestBubbleObject>();

}  // namespace

void QuestBubbleObject::onCreate() {
    ObjectBase::onCreate();
    (void)registered;
}

void QuestBubbleObject::initQuestBubble(QuestManager::QuestBubbleType type) {
    if (engine::SpriteRenderer* image = questBubbleImage.get()) image->setSprite(QuestManager::getQuestBubbleSprite(type));
}

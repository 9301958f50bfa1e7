// The touch on a town NPC that opens its conversation.
#include "characters/character_manager.h"
#include "core/util/util_scene.h"
#include "core/util/util_timer.h"
#include "engine/input/input.h"
#include "modes/npc_manager.h"
#include "modes/npc_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"

void NPCManager::npcTouchUpdate(bool& isTouched) {
    // Cleared first so that every early return reports no touch.
    isTouched = false;
    const engine::Touch* began = nullptr;
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase == engine::TouchPhase::Began) {
            began = &touch;
            break;
        }
    // A pointer over the UI belongs to the UI and does not reach an NPC behind it.
    if (began == nullptr || Util::isPointerOverUI()) return;
    const engine::Vector2 point = Util::getMousePositionScreenToWorldPoint(began->position);

    NPCObject* chosen = nullptr;
    // The search starts at the limit of 1.201 and narrows to the best distance so far.
    float chosenDistance = kTouchRange + kTouchSlack;
    for (const auto& ref : totalNPCList) {
        NPCObject* npc = ref.get();
        if (npc == nullptr || !npc->gameObject().activeInHierarchy() || !isAvailableNPC(npc->currentNPCType)) continue;
        // An NPC standing at (2, 1) is measured from (2, 1.55), above its position.
        const engine::Vector2 raised = npc->transform().position().xy() + engine::Vector2{0.0f, kTouchHeight};
        const float distance = (point - raised).magnitude();
        // A nearer NPC replaces the chosen one, and on a tie the earlier in the list stays. The
        // second condition admits an NPC exactly at the limit while none is chosen.
        if (distance < chosenDistance || (chosen == nullptr && distance <= chosenDistance)) {
            chosen = npc;
            chosenDistance = distance;
        }
    }
    if (chosen == nullptr) return;
    isTouched = true;

    FieldManager* fields = FieldManager::instance();
    engine::Ref<FieldObject> field = fields != nullptr ? fields->currentFieldObject.get() : nullptr;
    // The field of the moment of touch is captured and compared with the current one after the
    // delay. isTouched stays true even if the callback then gives up.
    Util::waitForSeconds(kTalkDelay, [npc = engine::Ref<NPCObject>(chosen), field] {
        NPCObject* target = npc.get();
        const FieldObject* stood = field.get();
        const FieldManager* now = FieldManager::instance();
        if (target == nullptr || stood == nullptr || now == nullptr || now->currentFieldObject.get() != stood || !stood->isInitedField) return;
        if (!target->gameObject().activeInHierarchy() || CharacterManager::isCastedForTeleport) return;
        target->tryConversation();
    });
}

#pragma once

#include "core/follow_object.h"
#include "core/pooled_ref.h"
#include "engine/core/object.h"
#include "skills/buff_manager.h"

class BuffSlot;
namespace engine::ui {
class Text;
}

// A ranking buff's title beside its slot in the buff bar, in the buff's colour.
class SpecialBuffTextObject : public FollowObject {
    VELOR_CLASS(SpecialBuffTextObject)
public:
    engine::Ref<engine::ui::Text> buffNameText;
    PooledRef<BuffSlot> m_targetBuffSlot;

    void initialize(BuffSlot* targetBuffSlot, BuffManager::BuffType buffType);
};

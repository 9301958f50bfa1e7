#include "monsters/monster_object.h"

#include "core/cached_manager.h"
#include "core/object_pool.h"
#include "units/hp_gauge_object.h"

void MonsterObject::showHPGaugeBar() {
    if (hpGaugeBar.get() != nullptr) return;
    CachedManager* cached = CachedManager::instance();
    engine::ui::RectTransform* parent = cached == nullptr ? nullptr : cached->hpGaugeParentRectTransform.get();
    auto* bar = ObjectPool::Spawn<HPGaugeObject>("@HPGauge", {0.0f, 0.0f, 0.0f}, parent == nullptr ? nullptr : &parent->gameObject());
    if (bar == nullptr) return;
    hpGaugeBar = bar;
    bar->initGaugeBar(this);
}

void MonsterObject::resetHPGaugeBar() {
    if (HPGaugeObject* bar = hpGaugeBar.get()) ObjectPool::Recycle(bar);
    hpGaugeBar.reset();
}

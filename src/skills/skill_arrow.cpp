/*
 * Retires a projectile that has struck: it fades out first, or is recycled at once when it has no
 * fader.
 */
#include "skills/skill_arrow.h"

#include "core/fade_ui.h"
#include "units/projectile_object.h"

void SkillArrow::fadeOutAndRecycle(const PooledRef<ProjectileObject>& arrow, float speed) {
    ProjectileObject* shot = arrow.get();
    if (shot == nullptr) return;
    FadeUI* fader = shot->cachedFadeUI.get();
    if (fader == nullptr) {
        shot->recycleProjectile(0.0f);
        return;
    }
    // Captures the reference instead of the raw pointer, as the shot may be gone when the fade
    // ends.
    fader->fadeOut([arrow] {
        if (ProjectileObject* faded = arrow.get()) faded->recycleProjectile(0.0f);
    }, speed);
}

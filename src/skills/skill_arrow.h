#pragma once

#include "core/pooled_ref.h"

class ProjectileObject;

// How a skill's arrow leaves once it has struck.
class SkillArrow {
public:
    SkillArrow() = delete;

    // The arrow fades out at speed (alpha per second) and then goes back to its pool, unless it went
    // back or out again for another shot meanwhile.
    static void fadeOutAndRecycle(const PooledRef<ProjectileObject>& arrow, float speed);
};

#pragma once

#include <cstdint>

#include "core/singleton.h"

class CullingObject;

// The rectangle test of the culling objects against the in-game camera's view.
class CullingManager : public Singleton<CullingManager> {
    VELOR_CLASS(CullingManager)
public:
    // What a culling object switches.
    enum class CullingObjectType : std::int32_t { None = -1, SpriteRenderer = 0, Unit = 1, Particle = 2, MeshText = 3, Length = 4 };

    // Whether the object's rectangle overlaps the camera's view; rectangles that only touch do not.
    // Without a following camera nothing is culled.
    static bool isCollideWithCamera(const CullingObject& target);
};

#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "world/field_template.h"

// Bakes a field template's routes: which platforms a unit can reach from each platform with one
// move, and the shortest chain of moves from each platform to every other it can get to. The
// platforms are laid out as GroundObject lays them out; the moves are those the path finder
// walks (plain jumps, drops through a platform, walking or jumping off an end). The unit's jump
// is a stand-alone model of the moving object's jump stepped at the headless frame time; see
// docs/field_format.md for its numbers.
class FieldRouteBaker {
public:
    // The headless frame time the jump model steps at.
    static constexpr float kFrameTime = 1.0f / 60.0f;
    // The slowest class's walking speed, and the gravity and jump push that go with it.
    static constexpr float kMoveSpeed = 2.9f;
    static constexpr float kGravity = 18.5f + (kMoveSpeed / 3.0f - 1.0f) * 1.85f;
    static constexpr float kJumpVelocity = 14.5f + (kMoveSpeed / 3.0f - 1.0f) * 0.85f;

    // One platform as laid out in the field.
    struct Ground {
        std::string name;
        int line = 0;
        int storey = 0;
        bool isFloor = false;
        // The walkable span (the top corners' x) and, for a flat platform, its top.
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        // A slope's points in field coordinates, left to right; empty for a flat platform.
        std::vector<engine::Vector2> slope;
        // The surface height at x; false when x lies outside the platform.
        bool surface(float x, float& y) const;
    };
    enum class MoveKind { Jump, Drop, EdgeWalk, EdgeJump };
    struct Move {
        int target = 0;
        MoveKind kind = MoveKind::Jump;
    };

    explicit FieldRouteBaker(const FieldTemplate& field);

    const std::vector<Ground>& grounds() const { return grounds_; }
    // The moves from each ground, by target in ground order.
    const std::vector<std::vector<Move>>& moves() const { return moves_; }
    // The ground a point stands on (up to 0.08 below its surface) or falls onto, searched among
    // all grounds as the ground queries do; -1 for none.
    int groundUnder(engine::Vector2 p) const;
    // Every ground reachable from one, in breadth-first order (the ground itself first).
    std::vector<int> reachableFrom(int from) const;
    // Writes the moves and routes into the template.
    void bake(FieldTemplate& field) const;

    // The modelled flight, one point per frame relative to the take-off point: x is the distance
    // walked, y the height; push is the jump velocity (0 for walking off an end).
    static std::vector<engine::Vector2> flight(float push);
    // The highest point of a jump above its take-off point.
    static float jumpPeak();
    // The ground a flight from start comes down on, or -1: the unit walks dx in direction
    // (-1, 0 or 1) and then stops; every frame its staying ground is the one under it where the
    // frame began, the landing height is that ground's surface once the unit is above it, and the
    // unit lands in a frame in which it is at or below that height and not rising.
    int landing(engine::Vector2 start, float direction, float dx, const std::vector<engine::Vector2>& track) const;

private:
    bool findMove(int from, int to, MoveKind& kind) const;
    std::vector<Ground> grounds_;
    std::vector<std::vector<Move>> moves_;
};

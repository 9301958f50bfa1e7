/*
 * Works out how a unit can get from platform to platform in a field template and writes the result
 * back as moves and routes. The constructor turns the floor and platforms into walkable surfaces,
 * then tests each ordered pair with findMove, which replays simulated jumps and falls through
 * landing. bake searches the resulting move graph for shortest routes. A ground is identified
 * throughout by its index in grounds_, which also indexes moves_; names appear only in the baked
 * output.
 */
#include "world/field_route_baker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "world/ground_manager.h"

namespace {
using engine::Vector2;

// Where the path finder aims on a platform beside the one it stands on, in from the near end.
constexpr float kEdgeInset = 0.2f;
// Past this gap beyond a platform's end the path finder jumps instead of walking off.
constexpr float kEdgeJumpGap = 0.6f;
constexpr float kSampleStep = 0.05f;
constexpr int kMaxFrames = 600;
// Relative to the take-off point, like the rest of a flight; it ends a fall that meets nothing.
constexpr float kFlightFloor = -30.0f;

std::vector<float> samples(float a, float b) {
    std::vector<float> xs;
    if (a > b) return xs;
    const int n = std::max(1, static_cast<int>(std::ceil((b - a) / kSampleStep)));
    for (int i = 0; i <= n; ++i) xs.push_back(a + (b - a) * static_cast<float>(i) / static_cast<float>(n));
    return xs;
}
}  // namespace

// Leaves y untouched when it returns false. A sloped ground is searched segment by segment, so its
// points must run from left to right.
bool FieldRouteBaker::Ground::surface(float x, float& y) const {
    if (slope.empty()) {
        if (x < left || x > right) return false;
        y = top;
        return true;
    }
    for (std::size_t i = 0; i + 1 < slope.size(); ++i) {
        const Vector2 a = slope[i];
        const Vector2 b = slope[i + 1];
        if (a.x <= x && x <= b.x) {
            // Interpolates between the segment's ends: from (0, 1) to (2, 3), x = 0.5 gives 3 + (1
            // - 3) * 0.75 = 1.5. A vertical segment takes the first point's height, which avoids
            // dividing by zero.
            y = b.x == a.x ? a.y : b.y + (a.y - b.y) * (1.0f - (x - a.x) / (b.x - a.x));
            return true;
        }
    }
    return false;
}

FieldRouteBaker::FieldRouteBaker(const FieldTemplate& field) {
    if (field.floor) {
        Ground g;
        g.name = field.floor->name;
        g.line = field.line;
        g.isFloor = true;
        g.left = -field.size.x / 2.0f;
        g.right = field.size.x / 2.0f;
        g.top = field.floor->y + field.floor->height / 2.0f;
        grounds_.push_back(std::move(g));
    }
    for (const FieldTemplate::Platform& p : field.platforms) {
        Ground g;
        g.name = p.name;
        g.line = p.line;
        g.storey = p.storey;
        // Storeys are one unit apart with storey 3 at y = 0, so storey 1 lies at -2.
        const float y = static_cast<float>(p.storey - 3);
        if (p.edge.empty()) {
            // Without a fixed collider the width follows from the size: size 2 gives 2 * 1.05 +
            // 0.8 = 2.9, or 1.45 to either side of p.x.
            const Vector2 box = p.fixedCollider.value_or(Vector2{p.size * 1.05f + 0.8f, FieldTemplate::kPlatformHeight - 0.1f});
            g.left = p.x - box.x / 2.0f;
            g.right = p.x + box.x / 2.0f;
            g.top = y + box.y / 2.0f;
        } else {
            for (const Vector2& e : p.edge) g.slope.push_back({p.x + e.x, y + e.y});
            g.left = g.slope.front().x;
            g.right = g.slope.back().x;
            g.top = g.slope.front().y;
            for (const Vector2& e : g.slope) g.top = std::max(g.top, e.y);
        }
        grounds_.push_back(std::move(g));
    }
    // Starts only when all grounds are known, because a simulated flight may be caught by a third
    // platform. Targets are stored in ground order, which later settles ties between equally short
    // routes.
    moves_.resize(grounds_.size());
    for (std::size_t u = 0; u < grounds_.size(); ++u)
        for (std::size_t t = 0; t < grounds_.size(); ++t) {
            MoveKind kind{};
            if (findMove(static_cast<int>(u), static_cast<int>(t), kind)) moves_[u].push_back({static_cast<int>(t), kind});
        }
}

// Index of the ground with the highest surface at or below p, or -1. A surface up to
// standingAllowance above p still counts; on a tie the earlier ground wins.
int FieldRouteBaker::groundUnder(Vector2 p) const {
    int best = -1;
    float bestD = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < grounds_.size(); ++i) {
        float s = 0.0f;
        if (!grounds_[i].surface(p.x, s)) continue;
        const float d = p.y - s;
        if (d >= -GroundManager::standingAllowance && d < bestD) {
            best = static_cast<int>(i);
            bestD = d;
        }
    }
    return best;
}

// Offsets from the take-off point after each frame, with x growing to the right; landing mirrors
// and limits it. A push of 0 gives a plain fall.
std::vector<Vector2> FieldRouteBaker::flight(float push) {
    // The moving object's jump step: gravity grows, the push fades by 5 x dt, the unit walks on.
    std::vector<Vector2> track;
    float x = 0.0f, y = 0.0f, velocity = push, fall = 0.0f;
    // Capped at 1 so that a long frame time cannot carry the push past zero and reverse it.
    const float fade = std::min(5.0f * kFrameTime, 1.0f);
    for (int k = 0; k < kMaxFrames && y > kFlightFloor; ++k) {
        fall += kGravity * kFrameTime;
        y += velocity * kFrameTime;
        velocity += (0.0f - velocity) * fade;
        y -= fall * kFrameTime;
        x += kMoveSpeed * kFrameTime;
        track.push_back({x, y});
    }
    return track;
}

float FieldRouteBaker::jumpPeak() {
    static const float peak = [] {
        float best = 0.0f;
        for (const Vector2& p : flight(kJumpVelocity)) best = std::max(best, p.y);
        return best;
    }();
    return peak;
}

// Index of the ground on which the flight comes down, or -1. Sideways travel stops after dx, and
// from there the unit moves straight up or down.
int FieldRouteBaker::landing(Vector2 start, float direction, float dx, const std::vector<Vector2>& track) const {
    int arriveGround = -1;
    float arrive = 0.0f;
    Vector2 previous = start;
    for (const Vector2& step : track) {
        // The unit's staying ground is the one under it where the frame began.
        const int g = groundUnder(previous);
        const Vector2 p{start.x + direction * std::min(step.x, dx), start.y + step.y};
        float s = 0.0f;
        // The surface height is remembered while the unit is above it, because one frame can carry
        // it through. With a surface at 1.0 and heights of 1.1 then 0.95, the first frame stores
        // 1.0 and the second lands. Requiring a descent keeps a rising unit from landing.
        if (g >= 0 && grounds_[static_cast<std::size_t>(g)].surface(p.x, s) && s <= p.y) {
            arrive = s;
            arriveGround = g;
        }
        if (arriveGround >= 0 && p.y <= arrive && p.y <= previous.y) return arriveGround;
        previous = p;
    }
    return -1;
}

// Tries a standing jump or a drop wherever the two spans overlap, then leaving by an end; the
// first that works sets kind, which stays unchanged on false.
bool FieldRouteBaker::findMove(int from, int to, MoveKind& kind) const {
    if (from == to) return false;
    const Ground& u = grounds_[static_cast<std::size_t>(from)];
    const Ground& t = grounds_[static_cast<std::size_t>(to)];
    static const std::vector<Vector2> jumpTrack = flight(kJumpVelocity);
    static const std::vector<Vector2> fallTrack = flight(0.0f);
    for (float x : samples(std::max(u.left, t.left), std::min(u.right, t.right))) {
        float us = 0.0f, ts = 0.0f;
        if (!u.surface(x, us) || !t.surface(x, ts)) continue;
        const float dy = ts - us;
        // Straight up, standing still.
        if (t.storey >= u.storey && dy > 0.0f && dy <= GroundManager::justJumpHeight && landing({x, us}, 0.0f, 0.0f, jumpTrack) == to) {
            kind = MoveKind::Jump;
            return true;
        }
        // Through the platform: the path finder drops only where the ground just below is the target.
        if (t.storey <= u.storey && dy < 0.0f && groundUnder({x, us - GroundManager::lowGroundDepth}) == to) {
            kind = MoveKind::Drop;
            return true;
        }
    }
    // Off an end: the floor has none, and a target inside the platform's span is dropped onto.
    if (u.isFloor || (t.left >= u.left && t.right <= u.right)) return false;
    // Squared gaps beyond the left and right ends pick the nearer one. With u from 0 to 4 and t
    // from 5 to 7, a = 49 and b = 1, so the unit leaves to the right.
    const float a = (u.left - t.right) * (u.left - t.right);
    const float b = (u.right - t.left) * (u.right - t.left);
    const bool right = a > b;
    const float end = right ? u.right : u.left;
    const float aim = right ? t.left + kEdgeInset : t.right - kEdgeInset;
    float us = 0.0f;
    if (!u.surface(end, us)) return false;
    // In that case the aim is 5.2 and dx is 1.2, too far to walk off. A target reaching back under
    // the end would give a negative distance, which becomes 0: straight down.
    const float dx = std::max(0.0f, right ? aim - end : end - aim);
    const bool walkOff = t.storey < u.storey && dx <= kEdgeJumpGap;
    if (landing({end, us}, right ? 1.0f : -1.0f, dx, walkOff ? fallTrack : jumpTrack) != to) return false;
    kind = walkOff ? MoveKind::EdgeWalk : MoveKind::EdgeJump;
    return true;
}

// Breadth-first, with order serving as both queue and result, so grounds come out by rising number
// of moves, from itself first. The index loop matters because order grows while it is read.
std::vector<int> FieldRouteBaker::reachableFrom(int from) const {
    std::vector<int> order{from};
    std::vector<bool> seen(grounds_.size(), false);
    seen[static_cast<std::size_t>(from)] = true;
    for (std::size_t i = 0; i < order.size(); ++i)
        for (const Move& m : moves_[static_cast<std::size_t>(order[i])])
            if (!seen[static_cast<std::size_t>(m.target)]) {
                seen[static_cast<std::size_t>(m.target)] = true;
                order.push_back(m.target);
            }
    return order;
}

void FieldRouteBaker::bake(FieldTemplate& field) const {
    field.moves.clear();
    field.routes.clear();
    const std::size_t n = grounds_.size();
    for (std::size_t u = 0; u < n; ++u) {
        FieldTemplate::Moves m;
        m.from = grounds_[u].name;
        for (const Move& move : moves_[u]) m.targets.push_back(grounds_[static_cast<std::size_t>(move.target)].name);
        field.moves.push_back(std::move(m));
        // Fewest moves first; among equals the targets in ground order.
        std::vector<int> parent(n, -1);
        const auto order = reachableFrom(static_cast<int>(u));
        std::vector<bool> seen(n, false);
        seen[u] = true;
        // Going through the grounds in search order makes the first parent found one on a shortest
        // route. If 0 leads to 1 and 2, and both lead to 3, the parent of 3 is 1.
        for (int g : order)
            for (const Move& move : moves_[static_cast<std::size_t>(g)])
                if (!seen[static_cast<std::size_t>(move.target)]) {
                    seen[static_cast<std::size_t>(move.target)] = true;
                    parent[static_cast<std::size_t>(move.target)] = g;
                }
        for (std::size_t t = 0; t < n; ++t) {
            // An unreachable ground gets no route, while the start gets one holding just its own
            // name.
            if (!seen[t]) continue;
            std::vector<std::string> chain;
            // Only the start still has parent -1 among reached grounds, so the walk back ends
            // there and the chain has to be reversed.
            for (int g = static_cast<int>(t); g != -1; g = parent[static_cast<std::size_t>(g)])
                chain.push_back(grounds_[static_cast<std::size_t>(g)].name);
            std::reverse(chain.begin(), chain.end());
            field.routes.push_back({grounds_[u].name, grounds_[t].name, std::move(chain)});
        }
    }
}

/*
 * Checks rotations by what they do to vectors, within a small tolerance. Angles go from Euler to
 * quaternion and back, and fromToRotation is tested by turning one direction onto another,
 * including the opposite and zero cases where no single axis follows from the input.
 */
#include <gtest/gtest.h>

#include "engine/math/vector.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// A rotation is linear, so agreeing on the three axes means agreeing everywhere. Components are
// not compared, because q and -q are the same rotation.
void expectSameRotation(const Quaternion& a, const Quaternion& b) {
    for (Vector3 v : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}}) {
        const Vector3 ra = a.rotate(v);
        const Vector3 rb = b.rotate(v);
        EXPECT_NEAR(ra.x, rb.x, 1e-4f);
        EXPECT_NEAR(ra.y, rb.y, 1e-4f);
        EXPECT_NEAR(ra.z, rb.z, 1e-4f);
    }
}

TEST(Rotation, EulerRoundTripsAsTheSameRotation) {
    // Several angle triples can mean one rotation, above all at 90 and -90 about x, so the angles
    // themselves are not expected back.
    const Vector3 cases[] = {{0, 0, 0},    {0, 0, 90},   {0, 0, -30},  {0, 180, 0}, {30, 40, 50},
                             {90, 0, 10},  {-90, 20, 0}, {10, 370, 5}, {45, 0, 0},  {0, 0, 359.9f}};
    for (Vector3 e : cases) {
        const Quaternion q = Quaternion::fromEuler(e);
        const Vector3 back = q.toEuler();
        expectSameRotation(Quaternion::fromEuler(back), q);
        // Returned angles lie from 0 up to but not including 360: 370 can't come back as it went
        // in.
        for (float c : {back.x, back.y, back.z}) {
            EXPECT_GE(c, 0.0f);
            EXPECT_LT(c, 360.0f);
        }
    }
}

TEST(Rotation, ZRotationTurnsCounterClockwise) {
    const Vector3 r = Quaternion::fromEuler({0, 0, 90}).rotate({1, 0, 0});
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);
    EXPECT_NEAR(Quaternion::fromEuler({0, 0, -30}).toEuler().z, 330.0f, 1e-3f);
}

TEST(Rotation, FromToTurnsOneDirectionOntoAnother) {
    struct Case {
        Vector3 from, to;
    };
    for (const Case& c : {Case{{1, 0, 0}, {0, 1, 0}}, Case{{1, 0, 0}, {3, 4, 0}}, Case{{1, 0, 0}, {-1, 0, 0}},
                          Case{{0, 0, 1}, {0, 0, -2}}, Case{{1, 2, 3}, {-2, 0.5f, 1}}, Case{{0, 1, 0}, {0, 5, 0}}}) {
        // A rotation keeps length, so both sides are compared as unit vectors: {3, 4, 0} is met as
        // (0.6, 0.8, 0).
        const Vector3 r = Quaternion::fromToRotation(c.from, c.to).rotate(c.from.normalized());
        const Vector3 want = c.to.normalized();
        EXPECT_NEAR(r.x, want.x, 1e-5f);
        EXPECT_NEAR(r.y, want.y, 1e-5f);
        EXPECT_NEAR(r.z, want.z, 1e-5f);
    }
    // Pointing apart in the plane: a half turn about z, so a 2D object stays in its plane.
    const Vector3 up = Quaternion::fromToRotation({1, 0, 0}, {-1, 0, 0}).rotate({0, 1, 0});
    EXPECT_NEAR(up.y, -1.0f, 1e-6f);
    EXPECT_NEAR(up.z, 0.0f, 1e-6f);
    // A zero vector has no direction, so the result is no turn at all.
    expectSameRotation(Quaternion::fromToRotation({}, {1, 0, 0}), Quaternion::identity());
    // Normalising zero gives zero, where dividing by the length would give NaN.
    EXPECT_EQ((engine::Vector2{}).normalized(), (engine::Vector2{}));
    EXPECT_EQ((Vector3{0, -3, 0}).normalized(), (Vector3{0, -1, 0}));
}

}  // namespace

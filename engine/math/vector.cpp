/*
 * Builds, combines and applies rotations as quaternions, and converts them from and to Euler
 * angles in degrees. Products apply the right-hand factor first, and fromEuler(), toEuler() and
 * rotate() all depend on that order.
 */
#include "engine/math/vector.h"

#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// The axis must have length 1 for the result to be a unit quaternion. 90 degrees about z gives (0,
// 0, 0.7071, 0.7071).
Quaternion axisAngle(float ax, float ay, float az, float degrees) {
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {ax * s, ay * s, az * s, std::cos(half)};
}

// fmod keeps the sign, so -90 becomes 270. Values just under 360 become 0, so that rounding noise
// around zero does not show as a full turn.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 359.9995f) d = 0.0f;
    return d;
}
}  // namespace

Quaternion Quaternion::fromEuler(Vector3 e) {
    // Rotation applied about z first, then x, then y: q = qy * qx * qz.
    return axisAngle(0, 1, 0, e.y) * axisAngle(1, 0, 0, e.x) * axisAngle(0, 0, 1, e.z);
}

Vector3 Quaternion::toEuler() const {
    // Inverse of fromEuler for the y * x * z order, angles in [0, 360).
    const float sinX = 2.0f * (w * x - y * z);
    float ex;
    float ey;
    float ez;
    // With x at 90 or -90 degrees, y and z turn about the same axis and cannot be told apart. All
    // of that turn goes to y and z becomes 0: (90, 30, 10) comes back as (90, 20, 0), the same
    // rotation. This also keeps asin below within its domain.
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        ey = -ey;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::rotate(Vector3 v) const {
    const Quaternion p{v.x, v.y, v.z, 0.0f};
    // inverse() only negates x, y and z, which is the true inverse for unit quaternions alone.
    const Quaternion r = (*this) * p * inverse();
    return {r.x, r.y, r.z};
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3{} || b == Vector3{}) return identity();
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z;
    // Near -1 the half-way quaternion shrinks towards zero length and could not be normalised.
    if (dot < -0.999999f) {
        // Pointing apart: any axis across `from` will do; keep 2D turns about z.
        const bool alongZ = std::fabs(a.z) > 0.9f;
        return alongZ ? axisAngle(0, 1, 0, 180.0f) : axisAngle(0, 0, 1, 180.0f);
    }
    // Half-way quaternion: (a x b, 1 + a.b), normalised.
    Quaternion q{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 1.0f + dot};
    // From x to y the sum is (0, 0, 1, 1) with length 1.414, which gives 90 degrees about z.
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

}  // namespace engine

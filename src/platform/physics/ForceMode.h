#pragma once

namespace yk {

// How Rigidbody::addForce reads its vector: a force or an acceleration acts over the next
// physics step; an impulse or a velocity change acts at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace yk

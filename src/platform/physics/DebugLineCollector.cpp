/*
 * Turns Bullet's debug-draw callbacks into engine data: segments are appended to the caller's
 * list, and warnings go to the log with a prefix naming their source.
 */
#include "DebugLineCollector.h"

#include "BulletMath.h"
#include "platform/core/Log.h"

namespace yk {

void DebugLineCollector::drawLine(const btVector3& from, const btVector3& to,
                                  const btVector3& color) {
    out_.push_back(DebugLine{bullet::toVec3(from), bullet::toVec3(to),
                             Color{float(color.x()), float(color.y()), float(color.z()), 1}});
}

void DebugLineCollector::reportErrorWarning(const char* warning) {
    Log::warning(std::string("physics debug draw: ") + warning);
}

}  // namespace yk

/*
 * Stands in for a real drawer, so that Bullet's debug output can be kept and drawn later by other
 * code.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "DebugLine.h"

namespace yk {

// Receives Bullet's wireframe drawing of the world as a list of segments.
class DebugLineCollector : public btIDebugDraw {
public:
    explicit DebugLineCollector(std::vector<DebugLine>& out) : out_(out) {}

    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
    // Contact points and text are dropped; the empty overrides are needed because Bullet declares
    // both pure virtual.
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int,
                          const btVector3&) override {}
    void reportErrorWarning(const char* warning) override;
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    int getDebugMode() const override { return mode_; }

private:
    // Belongs to the caller and must outlive the collector. Nothing here clears it, so new
    // segments follow those already present.
    std::vector<DebugLine>& out_;
    int mode_ = DBG_DrawWireframe;
};

}  // namespace yk

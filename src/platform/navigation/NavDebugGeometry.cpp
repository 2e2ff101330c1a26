/*
 * Records Detour's debug drawing as plain lines and triangles. addMesh passes a Collector to
 * duDebugDrawNavMesh, which calls begin, then vertex per point, then end; the Collector gathers
 * points until a primitive is full and appends it to the lists. addPath appends its lines
 * directly. Neither clears the lists, so repeated calls pile up.
 */
#include "NavDebugGeometry.h"

#include <DebugDraw.h>
#include <DetourDebugDraw.h>

#include "NavMesh.h"

namespace yk {
namespace {

Color colorOf(unsigned int rgba) {
    // Red sits in the lowest byte and alpha in the highest: 0x80ff0000 becomes full blue at about
    // half opacity.
    return Color{float(rgba & 0xff) / 255.0f, float((rgba >> 8) & 0xff) / 255.0f,
                 float((rgba >> 16) & 0xff) / 255.0f, float((rgba >> 24) & 0xff) / 255.0f};
}

// Turns Detour's immediate-mode drawing calls into plain lists.
class Collector : public duDebugDraw {
public:
    explicit Collector(NavDebugGeometry& out) : out_(out) {}

    void depthMask(bool) override {}
    void texture(bool) override {}
    void begin(duDebugDrawPrimitives prim, float) override {
        prim_ = prim;
        pending_.clear();
    }
    void vertex(const float* pos, unsigned int color) override {
        vertex(pos[0], pos[1], pos[2], color);
    }
    void vertex(const float x, const float y, const float z, unsigned int color) override {
        // A primitive is complete at 2, 3 or 4 points, and takes its first point's colour because
        // the output holds one colour per shape.
        pending_.push_back({Vec3(x, y, z), color});
        const size_t n = pending_.size();
        if (prim_ == DU_DRAW_LINES && n == 2) {
            out_.lines.push_back({pending_[0].p, pending_[1].p, colorOf(pending_[0].c)});
            pending_.clear();
        } else if (prim_ == DU_DRAW_TRIS && n == 3) {
            out_.triangles.push_back(
                {pending_[0].p, pending_[1].p, pending_[2].p, colorOf(pending_[0].c)});
            pending_.clear();
        } else if (prim_ == DU_DRAW_QUADS && n == 4) {
            const Color c = colorOf(pending_[0].c);
            // The quad is cut along its 0-2 diagonal; both halves keep its winding.
            out_.triangles.push_back({pending_[0].p, pending_[1].p, pending_[2].p, c});
            out_.triangles.push_back({pending_[0].p, pending_[2].p, pending_[3].p, c});
            pending_.clear();
        } else if (prim_ == DU_DRAW_POINTS) {
            // Points have no output list, so they are dropped before they pile up.
            pending_.clear();
        }
    }
    void vertex(const float* pos, unsigned int color, const float*) override { vertex(pos, color); }
    void vertex(const float x, const float y, const float z, unsigned int color, const float,
                const float) override {
        vertex(x, y, z, color);
    }
    // Discards the points of an unfinished primitive.
    void end() override { pending_.clear(); }

private:
    struct Point {
        Vec3 p;
        unsigned int c;
    };
    NavDebugGeometry& out_;
    duDebugDrawPrimitives prim_ = DU_DRAW_LINES;
    std::vector<Point> pending_;
};

}  // namespace

void NavDebugGeometry::addMesh(const NavMesh& mesh) {
    Collector collector(*this);
    duDebugDrawNavMesh(&collector, mesh.detour(), 0);
}

void NavDebugGeometry::addPath(const std::vector<Vec3>& corners, const Color& color) {
    // Starting at 1 means an empty or single-corner path adds nothing.
    for (size_t i = 1; i < corners.size(); ++i)
        lines.push_back({corners[i - 1], corners[i], color});
}

}  // namespace yk

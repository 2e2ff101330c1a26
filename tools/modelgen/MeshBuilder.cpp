/*
 * Builds boxes and prisms out of flat quads and gathers them by material. Each shape picks its
 * primitive through of(), computes its corners in place and passes them to quad(), which appends
 * vertices, normals, joints and indices together so that the arrays stay in step.
 */
#include "MeshBuilder.h"

#include <cmath>

namespace modelgen {

// The reference holds only until another material is added, since push_back may move the
// primitives; a shape therefore fetches it once and finishes its quads with it.
Primitive& MeshBuilder::of(int material) {
    for (Primitive& p : primitives_)
        if (p.material == material) return p;
    primitives_.push_back({});
    primitives_.back().material = material;
    return primitives_.back();
}

// A flat face a-b-c-d, wound so that its normal follows the right-hand rule on a, b, c.
void MeshBuilder::quad(Primitive& p, int bone, const Vec3& a, const Vec3& b, const Vec3& c,
                       const Vec3& d) {
    // a, b and c must not lie on one line, or the cross product is zero and has no direction.
    // Corners are not shared between quads, so each face keeps its own normal and hard edges.
    const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto base = uint32_t(p.positions.size());
    for (const Vec3& v : {a, b, c, d}) {
        p.positions.push_back(v);
        p.normals.push_back(n);
        p.joints.push_back(uint8_t(bone < 0 ? 0 : bone));
    }
    p.indices.insert(p.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshBuilder::box(int material, int bone, const Vec3& center, const Vec3& size,
                      const Quat& rotation, float taper) {
    Primitive& p = of(material);
    const Vec3 h = size * 0.5f;
    auto corner = [&](float sx, float sy, float sz) {
        // Only the top corners shrink: with size.x 2 and taper 0.5 the box spans -1 to 1 at the
        // bottom and -0.5 to 0.5 at the top.
        const float t = sy > 0 ? taper : 1.0f;
        return center + rotation * Vec3(sx * h.x * t, sy * h.y, sz * h.z * t);
    };
    // Faces listed counter-clockwise seen from outside in a right-handed reading, which in
    // numbers is cross(b - a, c - a) pointing outward.
    quad(p, bone, corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1));
    quad(p, bone, corner(1, -1, -1), corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1));
    quad(p, bone, corner(1, -1, 1), corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1));
    quad(p, bone, corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1));
    quad(p, bone, corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1), corner(-1, 1, -1));
    quad(p, bone, corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1));
}

void MeshBuilder::cylinder(int material, int bone, const Vec3& center, float radius, float height,
                           const Quat& rotation) {
    Primitive& p = of(material);
    constexpr int kSides = 8;
    auto at = [&](int i, float y) {
        const float a = float(i) * 6.2831853f / kSides;
        return center + rotation * Vec3(std::cos(a) * radius, y, std::sin(a) * radius);
    };
    const float h = height * 0.5f;
    for (int i = 0; i < kSides; ++i) {
        // Wraps the last side back to corner 0, closing the ring.
        const int j = (i + 1) % kSides;
        quad(p, bone, at(i, -h), at(i, h), at(j, h), at(j, -h));
        // Caps as thin quads fanned from the axis.
        const Vec3 top = center + rotation * Vec3(0, h, 0);
        const Vec3 bottom = center + rotation * Vec3(0, -h, 0);
        // Repeating the axis point as d makes the quad's second triangle zero-area, so one visible
        // triangle remains. The bottom cap takes i before j, the reverse of the top, to face down.
        quad(p, bone, top, at(j, h), at(i, h), top);
        quad(p, bone, bottom, at(i, -h), at(j, -h), bottom);
    }
}

}  // namespace modelgen

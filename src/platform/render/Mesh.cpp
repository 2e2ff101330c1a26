/*
 * Derives bounds and tangents from a mesh's vertices and triangles, and generates the unit shapes.
 * The generators fill in positions, normals and texture coordinates first, because tangents are
 * computed from all three. Neither bounds nor tangents follow later edits, so code that changes
 * the vertices has to call the methods again.
 */
#include "Mesh.h"

#include <algorithm>
#include <cmath>

namespace yk {

void Mesh::recalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from a real vertex, since starting from zero would pull the origin into the box of a
    // mesh that lies elsewhere.
    bounds_.min = bounds_.max = vertices[0].position;
    for (auto& v : vertices) {
        bounds_.min = glm::min(bounds_.min, v.position);
        bounds_.max = glm::max(bounds_.max, v.position);
    }
}

// Sums the directions of growing u and v over the triangles around each vertex, then makes the u
// direction perpendicular to the normal, which is expected to have unit length. Existing tangents
// are overwritten.
void Mesh::computeTangents() {
    std::vector<Vec3> along(vertices.size(), Vec3(0)), across(vertices.size(), Vec3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        const Vec3 e1 = vertices[b].position - vertices[a].position;
        const Vec3 e2 = vertices[c].position - vertices[a].position;
        const Vec2 d1 = vertices[b].uv - vertices[a].uv, d2 = vertices[c].uv - vertices[a].uv;
        // Twice the triangle's signed area in the texture. Near zero its corners coincide or lie
        // on a line there, give no direction, and would make the division blow up.
        const float det = d1.x * d2.y - d2.x * d1.y;
        if (std::fabs(det) < 1e-12f) continue;
        // With d1 = (1, 0) and d2 = (0, 1) the determinant is 1, du is e1 and dv is e2.
        const float r = 1.0f / det;
        // dP/du and dP/dv of the triangle.
        const Vec3 du = (e1 * d2.y - e2 * d1.y) * r, dv = (e2 * d1.x - e1 * d2.x) * r;
        for (uint32_t v : {a, b, c}) {
            along[v] += du;
            across[v] += dv;
        }
    }
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3 n = vertices[i].normal;
        Vec3 t = along[i] - n * glm::dot(n, along[i]);
        // The cross product with the y axis vanishes for a vertical normal, so the x axis takes
        // over there.
        if (glm::dot(t, t) < 1e-12f) {
            // No texture slope here: any direction across the normal will do.
            t = glm::cross(std::fabs(n.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), n);
        }
        t = glm::normalize(t);
        // The image's top lies toward falling v.
        const float w = glm::dot(glm::cross(n, t), -across[i]) < 0 ? -1.0f : 1.0f;
        vertices[i].tangent = Vec4(t, w);
    }
}

std::shared_ptr<Mesh> Mesh::box() {
    auto m = std::make_shared<Mesh>();
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Faces share no vertices, 24 in all, because their normals differ at the edges.
    for (const Vec3& n : normals) {
        // Two axes spanning the face.
        const Vec3 u = std::fabs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        const Vec3 w = glm::cross(n, u);
        const uint32_t base = uint32_t(m->vertices.size());
        const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        // Corner (-1, -1) of the +x face, where u is +y and w is +z, lands at (0.5, -0.5, -0.5)
        // with texture coordinates (0, 0).
        for (const Vec2& c : corners)
            m->vertices.push_back({(n + u * c.x + w * c.y) * 0.5f, n, (c + 1.0f) * 0.5f});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m->indices.push_back(base + i);
    }
    m->computeTangents();
    m->recalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::plane() {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{{-0.5f, 0, -0.5f}, {0, 1, 0}, {0, 0}},
                   {{0.5f, 0, -0.5f}, {0, 1, 0}, {1, 0}},
                   {{0.5f, 0, 0.5f}, {0, 1, 0}, {1, 1}},
                   {{-0.5f, 0, 0.5f}, {0, 1, 0}, {0, 1}}};
    m->indices = {0, 1, 2, 0, 2, 3};
    m->computeTangents();
    m->recalculateBounds();
    return m;
}

namespace {
// A sphere split at the equator and pulled apart by `stretch`, which makes a capsule.
std::shared_ptr<Mesh> roundMesh(int segments, float radius, float stretch) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(4, segments);
    // Rounded down to an even number so that a ring falls on the equator: five segments give four
    // rings.
    const int rings = segments / 2 * 2;
    const float pi = 3.14159265358979f;
    // The equator ring appears twice, once for each half, so the halves can be pulled apart.
    std::vector<std::pair<float, float>> rows;
    // Rows run from the top pole down. With stretch 0 the two equator rows coincide; with 0.5 they
    // are 1 apart and form the capsule's straight wall.
    for (int r = 0; r <= rings / 2; ++r) rows.emplace_back(pi * float(r) / float(rings), stretch);
    for (int r = rings / 2; r <= rings; ++r)
        rows.emplace_back(pi * float(r) / float(rings), -stretch);
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto [phi, offset] = rows[r];
        const float y = std::cos(phi);
        const float ringRadius = std::sin(phi);
        // The first column is repeated at the end with u = 1, so the last strip of the texture
        // does not run back to 0.
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2 * pi * float(s) / float(segments);
            const Vec3 n(ringRadius * std::cos(theta), y, ringRadius * std::sin(theta));
            m->vertices.push_back(
                {n * radius + Vec3(0, offset, 0),
                 n,
                 {float(s) / float(segments), float(r) / float(rows.size() - 1)}});
        }
    }
    const uint32_t row = uint32_t(segments + 1);
    for (size_t r = 0; r + 1 < rows.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = uint32_t(r) * row + uint32_t(s), b = a + row;
            m->indices.insert(m->indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    m->computeTangents();
    m->recalculateBounds();
    return m;
}
}  // namespace

std::shared_ptr<Mesh> Mesh::sphere(int segments) {
    return roundMesh(segments, 0.5f, 0);
}
// The top lies at radius plus stretch, 0.5 + 0.5 = 1, which makes the height 2.
std::shared_ptr<Mesh> Mesh::capsule(int segments) {
    return roundMesh(segments, 0.5f, 0.5f);
}

}  // namespace yk

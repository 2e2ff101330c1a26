// Renders clips of a model into one PNG: a row per clip, six moments each, front and side
// views side by side. Flat-shaded and orthographic, with the models' textures.

#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/animation/Model.h"
#include "platform/animation/PoseAccumulator.h"

using namespace yk;

namespace {

constexpr int kCell = 220;
// Must stay at least 2, because main() divides by kMoments - 1 to spread the moments over the
// clip.
constexpr int kMoments = 6;

// One picture with a depth buffer of the same size. Pixels are three packed bytes in rows from the
// top, start out light grey, and have a starting depth farther than any model is expected to
// reach.
struct Image {
    int w, h;
    std::vector<unsigned char> rgb;
    std::vector<float> depth;
    Image(int width, int height)
        : w(width),
          h(height),
          rgb(size_t(width) * height * 3, 235),
          depth(size_t(width) * height, 1e9f) {}
};

// The mesh's colour, times its texture at `uv` when it has one.
Color surface(const SkinnedMesh& mesh, const Vec2& uv) {
    const ModelImage* img = mesh.baseColorImage.get();
    if (!img) return mesh.color;
    // Coordinates outside 0 to 1 take the edge texel instead of repeating. With a width of 256, u
    // = 1 gives 256 and is clamped to 255; without the clamp it would read past the row.
    const int x = std::clamp(int(uv.x * float(img->width)), 0, img->width - 1);
    const int y = std::clamp(int(uv.y * float(img->height)), 0, img->height - 1);
    const uint8_t* p = &img->rgba[(size_t(y) * img->width + x) * 4];
    return {mesh.color.r * p[0] / 255.0f, mesh.color.g * p[1] / 255.0f,
            mesh.color.b * p[2] / 255.0f, 1};
}

// Fills one triangle with a depth test. The corners come in pixels relative to the cell at x0, y0,
// with depth in z; `corners` holds their three vertex indices, needed to look up texture
// coordinates.
void triangle(Image& img, int x0, int y0, Vec3 a, Vec3 b, Vec3 c, const SkinnedMesh& mesh,
              const uint32_t* corners) {
    const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    // One brightness for the whole triangle, between 0.35 for a face turned away from the light
    // and 1 for one facing it. A dot product of 0.5 gives 0.675.
    const float light = std::clamp(
        0.35f + 0.65f * std::max(0.0f, glm::dot(n, glm::normalize(Vec3(0.5f, 0.6f, 0.6f)))), 0.0f,
        1.0f);
    auto px = [&](const Vec3& v) { return Vec3(x0 + v.x, y0 + v.y, v.z); };
    const Vec3 p[3] = {px(a), px(b), px(c)};
    // The bounds are clipped to the cell, not just the image, so a model that reaches too far
    // cannot paint over its neighbours. The + 1 on the upper bounds makes up for the truncation to
    // int.
    const int minX = std::max(x0, int(std::min({p[0].x, p[1].x, p[2].x})));
    const int maxX = std::min(x0 + kCell - 1, int(std::max({p[0].x, p[1].x, p[2].x})) + 1);
    const int minY = std::max(y0, int(std::min({p[0].y, p[1].y, p[2].y})));
    const int maxY = std::min(y0 + kCell - 1, int(std::max({p[0].y, p[1].y, p[2].y})) + 1);
    // Twice the signed area; its sign depends on the winding. The weights below are divided by it,
    // so they come out positive inside for either winding and no triangle is culled for facing
    // away.
    const float area =
        (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    // A triangle seen edge-on covers no pixels and would make the weights divide by zero.
    if (std::abs(area) < 1e-6f) return;
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            // Samples at the pixel's centre.
            const float fx = x + 0.5f, fy = y + 0.5f;
            const float w0 = ((p[1].x - fx) * (p[2].y - fy) - (p[2].x - fx) * (p[1].y - fy)) / area;
            const float w1 = ((p[2].x - fx) * (p[0].y - fy) - (p[0].x - fx) * (p[2].y - fy)) / area;
            const float w2 = 1 - w0 - w1;
            // A negative weight means the centre lies beyond that edge. Points exactly on an edge
            // count as inside, so neighbouring triangles leave no crack.
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            const float z = w0 * p[0].z + w1 * p[1].z + w2 * p[2].z;
            const size_t i = size_t(y) * img.w + x;
            // Smaller is nearer, and on a tie the triangle drawn first keeps the pixel.
            if (z >= img.depth[i]) continue;
            img.depth[i] = z;
            Vec2 uv(0);
            // Plain linear weights are exact here because the projection is orthographic;
            // perspective would need a division by depth.
            if (!mesh.uvs.empty())
                uv = w0 * mesh.uvs[corners[0]] + w1 * mesh.uvs[corners[1]] +
                     w2 * mesh.uvs[corners[2]];
            const Color col = surface(mesh, uv);
            // Capped at 1 before the conversion, since a float beyond 255 does not fit in an
            // unsigned char.
            img.rgb[i * 3] = (unsigned char)(255 * std::min(1.0f, col.r * light));
            img.rgb[i * 3 + 1] = (unsigned char)(255 * std::min(1.0f, col.g * light));
            img.rgb[i * 3 + 2] = (unsigned char)(255 * std::min(1.0f, col.b * light));
        }
}

// view 0: from the front (looking along -Z), 1: from the character's right (along -X).
// Attachments to draw; empty: all of them.
std::vector<std::string> g_shown;

// The filter applies only to unskinned meshes that an attachment refers to; the body and loose
// meshes are always drawn. The match is by address, so `mesh` must be an element of m.meshes and
// not a copy.
bool shown(const Model& m, const SkinnedMesh& mesh) {
    if (g_shown.empty() || mesh.skinned()) return true;
    for (const ModelAttachment& a : m.attachments)
        if (&m.meshes[a.mesh] == &mesh)
            return std::find(g_shown.begin(), g_shown.end(), a.name) != g_shown.end();
    return true;
}

void draw(Image& img, int x0, int y0, const Model& m, const std::vector<Mat4>& palette,
          const Mat4* ms, int view) {
    // A cell spans 2.4 model units. The ground, y = 0, lies 8 pixels above the bottom edge at 212,
    // so a point at height 1.8 lands at 212 - 165 = 47.
    const float scale = kCell / 2.4f;
    auto project = [&](const Vec3& v) {
        const float sx = view == 0 ? -v.x : -v.z;  // screen x grows to the viewer's right
        const float depth = view == 0 ? -v.z : -v.x;
        return Vec3(kCell * 0.5f + sx * scale, kCell - 8 - v.y * scale, depth);
    };
    for (const SkinnedMesh& mesh : m.meshes) {
        if (!shown(m, mesh)) continue;
        std::vector<Vec3> pos(mesh.positions.size());
        for (size_t i = 0; i < pos.size(); ++i) {
            Vec4 v(0);
            if (mesh.skinned()) {
                // The four weights are expected to add up to 1: w is dropped below without a
                // division, so a smaller sum would pull the vertex toward the origin.
                for (int k = 0; k < 4; ++k)
                    v += mesh.weights[i][k] *
                         (palette[mesh.joints[i][k]] * Vec4(mesh.positions[i], 1));
            } else {
                v = Vec4(mesh.positions[i], 1);
                // An attached mesh follows its bone through `ms` and not the palette, because its
                // vertices are in the attachment's own space and have no bind pose to undo. A mesh
                // without an attachment stays where it was modelled.
                for (const ModelAttachment& a : m.attachments)
                    if (&m.meshes[a.mesh] == &mesh) v = ms[a.bone] * a.local.matrix() * v;
            }
            pos[i] = project(Vec3(v));
        }
        // Written as t + 2 < size so that an empty index list does not wrap around and an
        // incomplete last triangle is skipped.
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
            triangle(img, x0, y0, pos[mesh.indices[t]], pos[mesh.indices[t + 1]],
                     pos[mesh.indices[t + 2]], mesh, &mesh.indices[t]);
    }
}

// The pose of `clip` at `t` in place: model-space bone matrices and the skinning palette.
void posed(const Model& model, const AnimationClip& clip, float t, std::vector<Mat4>& ms,
           std::vector<Mat4>& palette) {
    const Skeleton& sk = model.skeleton;
    PoseAccumulator acc;
    std::vector<BonePose> local(sk.size()), rest(sk.size());
    for (int i = 0; i < sk.size(); ++i) rest[i] = sk.bones[i].rest;
    // Both outputs are resized on each call, so callers can reuse them for models with different
    // bone counts.
    ms.assign(sk.size(), Mat4(1));
    palette.assign(sk.size(), Mat4(1));
    acc.reset(sk.size());
    clip.sample(t, true, acc, 1.0f);
    acc.writeOver(local.data(), rest.data());
    sk.modelSpace(local.data(), ms.data());
    // The inverse bind matrix takes a vertex from the bind pose into the bone's space, and ms then
    // carries it to the posed place. That is why modelSpace() has to run first.
    for (int i = 0; i < sk.size(); ++i) palette[i] = ms[i] * sk.bones[i].inverseBind;
}

// --lineup out.png clip model.glb...: every model in one row, front and side, at the clip's
// start (the characters side by side for a screenshot).
int lineup(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: modelpreview --lineup <out.png> <clip> <model.glb> ...\n");
        return 2;
    }
    // Everything after the flag, the output and the clip is a model: three of them give a picture
    // of 6 by 1 cells, 1320 by 220 pixels. A model that fails to load or lacks the clip ends the
    // run before anything is written.
    const int count = argc - 4;
    Image img(kCell * 2 * count, kCell);
    std::vector<Mat4> ms, palette;
    for (int m = 0; m < count; ++m) {
        std::string error;
        auto model = Model::loadFile(argv[4 + m], error);
        if (!model) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        const AnimationClip* clip = model->findClip(argv[3]);
        if (!clip) {
            std::fprintf(stderr, "%s: no clip %s\n", argv[4 + m], argv[3]);
            return 1;
        }
        posed(*model, *clip, 0, ms, palette);
        for (int view = 0; view < 2; ++view)
            draw(img, (m * 2 + view) * kCell, 0, *model, palette, ms.data(), view);
    }
    if (!stbi_write_png(argv[2], img.w, img.h, 3, img.rgb.data(), img.w * 3)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // --show a,b draws only those attachments (the ninja carries every weapon at once).
    if (argc > 2 && std::string(argv[1]) == "--show") {
        std::string list = argv[2];
        // The `<=` lets the last name through: for "a,b" the starts are 0 and 2, then 4 is past
        // the size of 3 and the loop ends. Without a further comma, find() gives npos, which min()
        // cuts to the size.
        for (size_t start = 0; start <= list.size();) {
            const size_t comma = std::min(list.find(',', start), list.size());
            g_shown.push_back(list.substr(start, comma - start));
            start = comma + 1;
        }
        // Drops the flag and its list so that the code below and lineup() find their arguments at
        // the same indices with or without --show.
        argv += 2;
        argc -= 2;
    }
    if (argc > 1 && std::string(argv[1]) == "--lineup") return lineup(argc, argv);
    if (argc < 4) {
        std::fprintf(
            stderr,
            "usage: modelpreview [--show a,b] <model.glb> <out.png> <clip> [<clip> ...]\n"
            "       modelpreview [--show a,b] --lineup <out.png> <clip> <model.glb> ...\n");
        return 2;
    }
    std::string error;
    auto model = Model::loadFile(argv[1], error);
    if (!model) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const int rows = argc - 3;
    Image img(kCell * kMoments * 2, kCell * rows);
    std::vector<Mat4> ms, palette;
    for (int r = 0; r < rows; ++r) {
        const AnimationClip* clip = model->findClip(argv[3 + r]);
        if (!clip) {
            std::fprintf(stderr, "no clip %s\n", argv[3 + r]);
            // An unknown clip leaves its row blank and the others are still drawn; the exit code
            // does not show it.
            continue;
        }
        for (int k = 0; k < kMoments; ++k) {
            // Includes both ends of the clip: with a duration of 2 the moments are 0, 0.4, 0.8,
            // 1.2, 1.6 and 2.
            const float t = clip->duration * float(k) / float(kMoments - 1);
            posed(*model, *clip, t, ms, palette);
            for (int view = 0; view < 2; ++view)
                draw(img, (k * 2 + view) * kCell, r * kCell, *model, palette, ms.data(), view);
        }
    }
    if (!stbi_write_png(argv[2], img.w, img.h, 3, img.rgb.data(), img.w * 3)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

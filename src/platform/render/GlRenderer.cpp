/*
 * Turns a planned frame into OpenGL calls: shadow depth first, then the target is cleared and sky,
 * meshes, particles, trails and debug lines go on top, while interface quads reach the window
 * through a separate call. init must succeed first, with the context current. Meshes and textures
 * are uploaded on first use and carry their GL names themselves, tagged with this renderer's
 * generation, so names made under another generation are replaced. The passes share GL state such
 * as the depth mask, blending and the active texture unit, so their order and the resets between
 * them matter.
 */
#include "GlRenderer.h"

#include <algorithm>
#include <cstddef>

#include "../core/SceneObject.h"
#include "DirectionalLight.h"
#include "Environment.h"
#include "GlApi.h"
#include "ParticleSystem.h"
#include "Shaders.h"
#include "SkinnedMeshRenderer.h"
#include "Texture.h"
#include "TrailRenderer.h"

namespace yk {

namespace {
// Incremented before use, so the first renderer gets 1 and 0 stays free to mean "not initialised".
uint32_t g_generations = 0;

Vec3 rgb(const Color& c) {
    return Vec3(c.r, c.g, c.b);
}

// Describes one float attribute of the bound vertex array, read from whatever buffer is bound to
// GL_ARRAY_BUFFER at the time of the call. Both must therefore be bound first; stride and offset
// are in bytes.
void setAttribute(unsigned index, int size, size_t stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, GLsizei(stride),
                          reinterpret_cast<const void*>(offset));
}
}  // namespace

// A null environment falls back to a default-constructed one, so the defaults live in Environment
// alone. time is not taken from it and stays 0 for the caller to set.
SceneLook SceneLook::from(const Environment* e) {
    const Environment defaults;
    const Environment& s = e ? *e : defaults;
    SceneLook l;
    l.skyTop = s.skyTop;
    l.skyHorizon = s.skyHorizon;
    l.skyGround = s.skyGround;
    l.ambientSky = s.ambientSky;
    l.ambientGround = s.ambientGround;
    l.fogColor = s.fogColor;
    l.fog = s.fog;
    l.fogStart = s.fogStart;
    l.fogEnd = s.fogEnd;
    return l;
}

GlRenderer::~GlRenderer() {
    // A zero generation means init stopped at the shaders, before any buffer, texture or array was
    // made. After a later failure some names may still be 0, which the glDelete calls ignore.
    if (!generation_) return;
    const unsigned buffers[] = {bonesUbo_, dynamicVbo_, uiVbo_};
    glDeleteBuffers(3, buffers);
    const unsigned arrays[] = {emptyVao_, dynamicVao_, uiVao_};
    glDeleteVertexArrays(3, arrays);
    const unsigned textures[] = {shadowTexture_, whiteTexture_};
    glDeleteTextures(2, textures);
    glDeleteFramebuffers(1, &shadowFbo_);
    // Only withdraws its own generation: if a newer renderer has already announced itself, that
    // one stays live.
    if (GpuHandle::liveGeneration() == generation_) GpuHandle::setLiveGeneration(0);
}

bool GlRenderer::init(std::string& error) {
    if (!mesh_.build(shaders::kMeshVertex, shaders::kMeshFragment, error) ||
        !shadow_.build(shaders::kMeshVertex, shaders::kShadowFragment, error) ||
        !sky_.build(shaders::kSkyVertex, shaders::kSkyFragment, error) ||
        !color_.build(shaders::kColorVertex, shaders::kColorFragment, error) ||
        !ui_.build(shaders::kUiVertex, shaders::kUiFragment, error))
        return false;
    // Set only once all five programs are built, and before the first GL object below, because the
    // destructor uses it to decide whether there is anything to delete.
    generation_ = ++g_generations;
    GpuHandle::setLiveGeneration(generation_);

    for (GlProgram* p : {&mesh_, &shadow_}) {
        // Ties the block in both programs to binding point 0, where uploadPalette binds the bone
        // buffer. The index is invalid when the linked program has no active block of that name.
        const unsigned block = glGetUniformBlockIndex(p->id(), "Bones");
        if (block != GL_INVALID_INDEX) glUniformBlockBinding(p->id(), block, 0);
    }
    // Sampler units are stored in the program, so setting them once is enough, but glUniform
    // writes to the program in use. Unit 0 holds the material or interface image, unit 1 the
    // shadow map.
    mesh_.use();
    glUniform1i(mesh_.uniform("uTexture"), 0);
    glUniform1i(mesh_.uniform("uShadowMap"), 1);
    ui_.use();
    glUniform1i(ui_.uniform("uTexture"), 0);

    glGenBuffers(1, &bonesUbo_);
    glBindBuffer(GL_UNIFORM_BUFFER, bonesUbo_);
    // Room for the largest palette, allocated once; uploadPalette overwrites the front of it for
    // each skinned draw.
    glBufferData(GL_UNIFORM_BUFFER, sizeof(Mat4) * SkinnedMeshRenderer::kMaxBones, nullptr,
                 GL_DYNAMIC_DRAW);

    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a shadow sampler returns whether the reference depth is less than or
    // equal to the stored one, rather than the stored depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has depth only, so colour drawing and reading are switched off; desktop
    // OpenGL 3.3 would otherwise report it as incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool shadowOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!shadowOk) return error = "the shadow map framebuffer is incomplete", false;

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Stays without attributes: a core profile refuses to draw with no vertex array bound, even
    // when the shader reads no vertex data, as for the sky.
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &dynamicVao_);
    glGenBuffers(1, &dynamicVbo_);
    // The vertex array remembers the buffer name along with each attribute, so later draws can
    // refill the buffer with glBufferData and need not describe the layout again.
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    setAttribute(0, 3, sizeof(ColorVertex), offsetof(ColorVertex, position));
    setAttribute(1, 4, sizeof(ColorVertex), offsetof(ColorVertex, color));
    setAttribute(2, 2, sizeof(ColorVertex), offsetof(ColorVertex, uv));
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    setAttribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, position));
    setAttribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
    setAttribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, color));
    glBindVertexArray(0);
    return true;
}

void GlRenderer::upload(const Mesh& mesh) {
    // Only the generation is compared, so changes to the vertices or indices of a mesh that
    // already has a current handle are not noticed here.
    if (mesh.gpu && mesh.gpu->generation() == generation_) return;
    unsigned vao = 0, buffers[3] = {};
    glGenVertexArrays(1, &vao);
    glGenBuffers(3, buffers);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    setAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    setAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    setAttribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    // Joints and weights are interleaved in a second buffer, two Vec4 per vertex: joints at byte
    // 0, weights at byte 16, stride 32. An unskinned mesh leaves this buffer empty and attributes
    // 3 and 4 disabled.
    if (mesh.skinned()) {
        std::vector<Vec4> skin;
        skin.reserve(mesh.vertices.size() * 2);
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            // Joint numbers are clamped to 0..kMaxBones - 1 so that they stay within the palette
            // buffer.
            skin.push_back(
                glm::clamp(mesh.joints[i], Vec4(0), Vec4(SkinnedMeshRenderer::kMaxBones - 1)));
            // A vertex without weights follows its first joint fully.
            skin.push_back(i < mesh.weights.size() ? mesh.weights[i] : Vec4(1, 0, 0, 0));
        }
        glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(skin.size() * sizeof(Vec4)), skin.data(),
                     GL_STATIC_DRAW);
        setAttribute(3, 4, sizeof(Vec4) * 2, 0);
        setAttribute(4, 4, sizeof(Vec4) * 2, sizeof(Vec4));
    }
    // The element buffer binding belongs to the vertex array, so it has to be made while vao is
    // bound. That is why drawItems only needs to bind the vertex array before drawing.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[2]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    mesh.gpuVertexArray = vao;
    // The deleter captures the GL names by value, so it depends on neither the mesh nor this
    // renderer still existing.
    mesh.gpu = std::make_unique<GpuHandle>(
        generation_, [vao, b0 = buffers[0], b1 = buffers[1], b2 = buffers[2]] {
            const unsigned bs[3] = {b0, b1, b2};
            glDeleteBuffers(3, bs);
            glDeleteVertexArrays(1, &vao);
        });
}

// Returns the GL name for an image, creating or refreshing it as needed. An upload binds the
// texture on the active unit, so callers select unit 0 beforehand to keep the shadow map on unit 1
// in place.
unsigned GlRenderer::textureId(const Texture* t) {
    // An image with no pixels yet (a video before its first picture) draws as plain colour.
    if (!t || (!t->isRenderTarget() && (t->width() == 0 || t->height() == 0))) return whiteTexture_;
    const bool fresh = !t->gpu || t->gpu->generation() != generation_;
    if (fresh) {
        unsigned id = 0, fbo = 0, depth = 0;
        glGenTextures(1, &id);
        if (t->isRenderTarget()) {
            glBindTexture(GL_TEXTURE_2D, id);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
            // The default minifying filter expects mipmaps; a render target has a single level and
            // would count as incomplete without this.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glGenFramebuffers(1, &fbo);
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t->width(), t->height());
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
            // Creating a render target leaves the window framebuffer bound, which is why
            // bindTarget asks for the texture before it binds its own framebuffer.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        t->gpuTexture = id;
        t->gpuFramebuffer = fbo;
        t->gpuRevision = 0;
        // For a plain image fbo and depth are still 0, and the deleter skips them.
        t->gpu = std::make_unique<GpuHandle>(generation_, [id, fbo, depth] {
            glDeleteTextures(1, &id);
            if (fbo) glDeleteFramebuffers(1, &fbo);
            if (depth) glDeleteRenderbuffers(1, &depth);
        });
    }
    // Render targets get their content from drawing, so only plain images are compared by
    // revision. The whole image is specified again, which also covers a change of size.
    if (!t->isRenderTarget() && t->gpuRevision != t->revision()) {
        glBindTexture(GL_TEXTURE_2D, t->gpuTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, t->pixels().data());
        // Must follow the upload, since the smaller levels are computed from level 0 and the
        // trilinear filter below reads them.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        t->gpuRevision = t->revision();
    }
    return t->gpuTexture;
}

void GlRenderer::clearWindow(int width, int height, Color c) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask, so depth would not be cleared if an earlier pass had left
    // writing off.
    glDepthMask(GL_TRUE);
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::bindTarget(const PassTarget& target) {
    unsigned fbo = 0;
    if (target.texture) {
        // Called for its side effect: it makes sure gpuFramebuffer exists for this generation
        // before it is read.
        textureId(target.texture);
        fbo = target.texture->gpuFramebuffer;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, target.width, target.height);
    glDepthMask(GL_TRUE);
    glClearColor(target.background.r, target.background.g, target.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::uploadPalette(const FramePlan& plan, const DrawItem& item) {
    glBindBuffer(GL_UNIFORM_BUFFER, bonesUbo_);
    // paletteOffset counts matrices from the start of the shared palette array, not bytes.
    // boneCount must not exceed kMaxBones, the size the buffer was allocated with.
    glBufferSubData(GL_UNIFORM_BUFFER, 0, GLsizeiptr(item.boneCount * sizeof(Mat4)),
                    plan.palettes.data() + item.paletteOffset);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, bonesUbo_);
}

// Draws items with a program the caller has already put in use and given its view-projection. The
// shadow pass goes straight through the items and ignores materials; the main pass follows
// plan.batches, whose ranges index into items, so it has to be given plan.items.
void GlRenderer::drawItems(const FramePlan& plan, GlProgram& program,
                           const std::vector<DrawItem>& items, bool shadowPass) {
    const int model = program.uniform("uModel");
    const int skinned = program.uniform("uSkinned");
    const int shadows = program.uniform("uShadows");
    auto drawOne = [&](const DrawItem& item) {
        upload(*item.mesh);
        if (item.boneCount > 0) {
            uploadPalette(plan, item);
            // A skinned item leaves uModel untouched, so its palette alone has to place it.
            glUniform1i(skinned, 1);
        } else {
            glUniform1i(skinned, 0);
            glUniformMatrix4fv(model, 1, GL_FALSE, &item.model[0][0]);
        }
        if (!shadowPass) glUniform1i(shadows, plan.hasShadows && item.receiveShadows ? 1 : 0);
        glBindVertexArray(item.mesh->gpuVertexArray);
        glDrawElements(GL_TRIANGLES, GLsizei(item.mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
        counted(GL_TRIANGLES, int64_t(item.mesh->indices.size()));
    };
    if (shadowPass) {
        for (const DrawItem& item : items) drawOne(item);
        return;
    }
    for (const DrawBatch& batch : plan.batches) {
        const Material& m = *batch.material;
        glUniform4f(program.uniform("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform1f(program.uniform("uSpecular"), m.specular);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textureId(m.texture.get()));
        const bool transparent = m.transparent();
        if (transparent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Transparent surfaces are still tested against depth but do not write it, so they
            // cannot hide what is drawn after them. Writing is turned back on below for later
            // batches.
            glDepthMask(GL_FALSE);
        }
        for (uint32_t i = batch.first; i < batch.first + batch.count; ++i) drawOne(items[i]);
        if (transparent) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
    }
}

// Renders the casters' depth as seen from the light. It changes the framebuffer and viewport
// without putting them back, so it has to run before bindTarget.
void GlRenderer::drawShadowMap(const FramePlan& plan) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depth slightly away from the light, more on steep slopes, so that a lit
    // surface does not shadow itself through rounding.
    glPolygonOffset(1.5f, 2.0f);
    shadow_.use();
    glUniformMatrix4fv(shadow_.uniform("uViewProjection"), 1, GL_FALSE,
                       &plan.lightViewProjection[0][0]);
    drawItems(plan, shadow_, plan.shadowCasters, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws a list of world-space vertices through the shared dynamic buffer. Blending and depth state
// are the caller's; an empty list issues no draw and is not counted.
void GlRenderer::drawColorVertices(const FramePlan& plan, const std::vector<ColorVertex>& v,
                                   unsigned mode, bool round) {
    if (v.empty()) return;
    color_.use();
    glUniformMatrix4fv(color_.uniform("uViewProjection"), 1, GL_FALSE, &plan.viewProjection[0][0]);
    glUniform1i(color_.uniform("uRound"), round ? 1 : 0);
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    // Respecifying the whole buffer lets particles, trails and lines reuse it within one frame
    // without disturbing draws already queued.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(ColorVertex)), v.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(mode, 0, GLsizei(v.size()));
    counted(mode, int64_t(v.size()));
}

void GlRenderer::counted(unsigned mode, int64_t vertices) {
    ++counts_.drawCalls;
    // Six vertices of a quad count as two triangles; debug lines add a draw call but no triangles.
    if (mode == GL_TRIANGLES) counts_.triangles += vertices / 3;
}

void GlRenderer::drawScene(const FramePlan& plan, const PassTarget& target, const SceneLook& look,
                           const DirectionalLight* sun,
                           const std::vector<ParticleSystem*>& particles,
                           const std::vector<TrailRenderer*>& trails,
                           const std::vector<DebugDraw::Line>& lines) {
    if (plan.hasShadows) drawShadowMap(plan);
    bindTarget(target);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);

    if (target.drawSky) {
        // The sky neither tests nor writes depth, so it fills the background and everything drawn
        // later covers it.
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        sky_.use();
        // Undoes the view-projection, which lets the sky shader get from screen positions back to
        // world space.
        const Mat4 inverse = glm::inverse(plan.viewProjection);
        glUniformMatrix4fv(sky_.uniform("uInverseViewProjection"), 1, GL_FALSE, &inverse[0][0]);
        glUniform3fv(sky_.uniform("uSkyTop"), 1, &rgb(look.skyTop)[0]);
        glUniform3fv(sky_.uniform("uSkyHorizon"), 1, &rgb(look.skyHorizon)[0]);
        glUniform3fv(sky_.uniform("uSkyGround"), 1, &rgb(look.skyGround)[0]);
        glBindVertexArray(emptyVao_);
        // One triangle with no vertex data; the shader has only the vertex index to work from.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        counted(GL_TRIANGLES, 3);
        glDepthMask(GL_TRUE);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    mesh_.use();
    glUniformMatrix4fv(mesh_.uniform("uViewProjection"), 1, GL_FALSE, &plan.viewProjection[0][0]);
    glUniformMatrix4fv(mesh_.uniform("uLightViewProjection"), 1, GL_FALSE,
                       &plan.lightViewProjection[0][0]);
    glUniform3fv(mesh_.uniform("uCameraPosition"), 1, &plan.cameraPosition[0]);
    glUniform3fv(mesh_.uniform("uLightDirection"), 1, &plan.lightDirection[0]);
    // Without a sun the light colour is black, so the mesh program needs no separate case.
    const Vec3 lightColor = sun ? rgb(sun->color) * sun->intensity : Vec3(0);
    glUniform3fv(mesh_.uniform("uLightColor"), 1, &lightColor[0]);
    glUniform3fv(mesh_.uniform("uAmbientSky"), 1, &rgb(look.ambientSky)[0]);
    glUniform3fv(mesh_.uniform("uAmbientGround"), 1, &rgb(look.ambientGround)[0]);
    glUniform3fv(mesh_.uniform("uFogColor"), 1, &rgb(look.fogColor)[0]);
    // Fog that is off is given a start and end so distant that no ordinary scene reaches them.
    const Vec2 fogRange = look.fog ? Vec2(look.fogStart, look.fogEnd) : Vec2(1e9f, 2e9f);
    glUniform2fv(mesh_.uniform("uFogRange"), 1, &fogRange[0]);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // Back to unit 0 before drawItems, because textureId binds on the active unit and would
    // otherwise replace the shadow map.
    glActiveTexture(GL_TEXTURE0);
    drawItems(plan, mesh_, plan.items, false);

    // Effects blend over the scene and leave the depth buffer alone.
    const Vec3 right(plan.view[0][0], plan.view[1][0], plan.view[2][0]);
    // The rows of the view's rotation are the camera's axes in world space, and glm indexes column
    // first, so a row is read across the columns. Quads built from right and up face the camera.
    const Vec3 up(plan.view[0][1], plan.view[1][1], plan.view[2][1]);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    colorScratch_.clear();
    for (const ParticleSystem* ps : particles)
        for (const auto& p : ps->particles()) {
            // Half the size, as corners lie this far either side of the centre: size 2 spans -1 to
            // +1 along both axes. The corners a, b, e and d go round the quad, split into
            // triangles a b e and a e d.
            const float s = ps->sizeAt(p) * 0.5f;
            const Color c = ps->colorAt(p);
            const Vec3 a = p.position - right * s - up * s, b = p.position + right * s - up * s;
            const Vec3 d = p.position - right * s + up * s, e = p.position + right * s + up * s;
            colorScratch_.insert(colorScratch_.end(), {{a, c, {0, 0}},
                                                       {b, c, {1, 0}},
                                                       {e, c, {1, 1}},
                                                       {a, c, {0, 0}},
                                                       {e, c, {1, 1}},
                                                       {d, c, {0, 1}}});
        }
    drawColorVertices(plan, colorScratch_, GL_TRIANGLES, true);

    colorScratch_.clear();
    for (const TrailRenderer* tr : trails) {
        const auto& pts = tr->points();
        // A ribbon needs two points for a direction, and a positive time keeps the division in at
        // from failing.
        if (pts.size() < 2 || tr->time <= 0) continue;
        const double head = pts.front().time;
        auto at = [&](size_t i, Vec3& left, Vec3& rightOut, Color& c) {
            // Age relative to the front point, from 0 at the front to 1 at tr->time or older. With
            // a time of 2, a point 0.5 older gives 0.25; widths from 1 to 0 then make it 0.75
            // wide, so w is 0.375.
            const float f = std::clamp(float((head - pts[i].time) / tr->time), 0.0f, 1.0f);
            // The last point has no successor and reuses the segment before it, which exists
            // because there are at least two points. Both forms point towards the front, so the
            // sides do not swap at the end.
            const Vec3 along = i + 1 < pts.size() ? pts[i].position - pts[i + 1].position
                                                  : pts[i - 1].position - pts[i].position;
            // Perpendicular to both the trail and the line to the camera, which turns the ribbon's
            // flat side to the viewer. If the segment points at the camera or two points coincide,
            // the product vanishes and cannot be normalised, so the camera's right is used.
            Vec3 side = glm::cross(along, plan.cameraPosition - pts[i].position);
            side = glm::length(side) > 1e-6f ? glm::normalize(side) : right;
            const float w = (tr->startWidth + (tr->endWidth - tr->startWidth) * f) * 0.5f;
            left = pts[i].position - side * w;
            rightOut = pts[i].position + side * w;
            c = {tr->startColor.r + (tr->endColor.r - tr->startColor.r) * f,
                 tr->startColor.g + (tr->endColor.g - tr->startColor.g) * f,
                 tr->startColor.b + (tr->endColor.b - tr->startColor.b) * f,
                 tr->startColor.a + (tr->endColor.a - tr->startColor.a) * f};
        };
        // Neighbouring segments call at for the same point and get the same edge, so the ribbon
        // has no gaps.
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            Vec3 l0, r0, l1, r1;
            Color c0, c1;
            at(i, l0, r0, c0);
            at(i + 1, l1, r1, c1);
            colorScratch_.insert(colorScratch_.end(), {{l0, c0, {0, 0}},
                                                       {r0, c0, {1, 0}},
                                                       {r1, c1, {1, 1}},
                                                       {l0, c0, {0, 0}},
                                                       {r1, c1, {1, 1}},
                                                       {l1, c1, {0, 1}}});
        }
    }
    drawColorVertices(plan, colorScratch_, GL_TRIANGLES, false);

    if (!lines.empty()) {
        // Debug lines show through the scene, as nothing can hide them with the depth test off.
        glDisable(GL_DEPTH_TEST);
        colorScratch_.clear();
        for (const auto& l : lines)
            colorScratch_.insert(colorScratch_.end(),
                                 {{l.from, l.color, {0, 0}}, {l.to, l.color, {0, 0}}});
        drawColorVertices(plan, colorScratch_, GL_LINES, false);
    }
    // Later passes expect depth writing on and blending off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws the interface over the window in list order, without depth, so later quads cover earlier
// ones. screen is the size in interface units, while the viewport uses the drawable's pixels.
void GlRenderer::drawUi(const UiDrawList& list, Vec2 screen, int drawableWidth,
                        int drawableHeight) {
    if (list.quads().empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ui_.use();
    // An empty screen size is raised to 1, so the shader is not handed a zero to scale by.
    glUniform2f(ui_.uniform("uScreen"), std::max(1.0f, screen.x), std::max(1.0f, screen.y));
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glActiveTexture(GL_TEXTURE0);

    const auto& quads = list.quads();
    size_t i = 0;
    while (i < quads.size()) {
        // Consecutive quads on one texture go in one draw.
        const Texture* texture = quads[i].texture;
        uiScratch_.clear();
        // Only neighbours are merged, to keep the painting order: textures A A B A take three
        // draws, not two.
        for (; i < quads.size() && quads[i].texture == texture; ++i) {
            UiDrawList::Quad q = quads[i];
            // A camera's picture is stored bottom row first; the interface sees it upright.
            if (q.texture && q.texture->isRenderTarget()) {
                // Mirrors both ends, so a range of 0 to 0.25 becomes 1 to 0.75.
                q.uvMin.y = 1 - q.uvMin.y;
                q.uvMax.y = 1 - q.uvMax.y;
            }
            UiVertex a{q.min, q.uvMin, q.color},
                b{{q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}, q.color};
            UiVertex c{q.max, q.uvMax, q.color},
                d{{q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y}, q.color};
            // Turns the finished corners only; texture coordinates stay as they are, so the
            // picture turns with the quad.
            if (q.spun())
                for (UiVertex* v : {&a, &b, &c, &d})
                    v->position = q.spin * v->position + q.spinOffset;
            uiScratch_.insert(uiScratch_.end(), {a, b, c, a, c, d});
        }
        glBindTexture(GL_TEXTURE_2D, textureId(texture));
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiScratch_.size() * sizeof(UiVertex)),
                     uiScratch_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(uiScratch_.size()));
        counted(GL_TRIANGLES, int64_t(uiScratch_.size()));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

bool GlRenderer::readPixels(int width, int height, std::vector<uint8_t>& rgba) const {
    if (width <= 0 || height <= 0) return false;
    rgba.resize(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows run bottom to top.
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from both ends inwards. With a height of 5, rows 0 and 4 and rows 1 and 3 change
    // places, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + size_t(y) * row;
        uint8_t* b = rgba.data() + size_t(height - 1 - y) * row;
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
    // GL keeps an error until it is asked for, so one left by an earlier call also gives false
    // here.
    return glGetError() == GL_NO_ERROR;
}

}  // namespace yk

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GpuHandle.h"

namespace yk {

// An RGBA8 image, rows top to bottom. The renderer uploads it on first use and again
// whenever `revision` changes (font atlases grow, camera targets are rendered into).
class Texture {
public:
    Texture() = default;
    Texture(int width, int height, std::vector<uint8_t> rgba);

    // PNG, JPEG, TGA or BMP through stb_image. Null with `error` set when unreadable.
    static std::shared_ptr<Texture> load(const std::string& path, std::string& error);
    static std::shared_ptr<Texture> solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // Drawn into by a camera; its pixels live only on the GPU.
    static std::shared_ptr<Texture> renderTarget(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& editPixels() {
        ++revision_;
        return pixels_;
    }
    // Replaces the image (a new video picture, a regrown atlas); uploaded again on next use.
    void setPixels(int width, int height, std::vector<uint8_t> rgba);
    bool isRenderTarget() const { return renderTarget_; }
    uint32_t revision() const { return revision_; }

    // GPU side, owned by the renderer: the pixels as they are, and (made when a material
    // first draws with the image as its colour) decoded from sRGB by the sampler.
    mutable std::unique_ptr<GpuHandle> gpu;
    mutable uint32_t gpuTexture = 0;
    mutable uint32_t gpuRevision = 0;
    mutable uint32_t gpuFramebuffer = 0;
    mutable std::unique_ptr<GpuHandle> gpuSrgb;
    mutable uint32_t gpuSrgbTexture = 0;
    mutable uint32_t gpuSrgbRevision = 0;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    bool renderTarget_ = false;
    uint32_t revision_ = 1;
};

}  // namespace yk

/*
 * Creates and replaces the CPU side of images, keeping the pixel buffer at exactly width × height
 * × 4 bytes for ordinary textures.
 */
#include "Texture.h"

#include <algorithm>

#include <stb_image.h>

namespace yk {

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(std::move(rgba)) {
    // Short data is filled with 255 and surplus is cut: a 2 by 2 image holds 16 bytes.
    pixels_.resize(size_t(width_) * size_t(height_) * 4, 255);
}

void Texture::setPixels(int width, int height, std::vector<uint8_t> rgba) {
    if (renderTarget_) return;  // a camera's picture lives on the GPU only
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_ = std::move(rgba);
    pixels_.resize(size_t(width_) * size_t(height_) * 4, 255);
    // The renderer compares this number to know that its uploaded copy is stale.
    ++revision_;
}

std::shared_ptr<Texture> Texture::load(const std::string& path, std::string& error) {
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes stb_image expand grey or RGB files to RGBA.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        error = why ? why : "unreadable image";
        return nullptr;
    }
    std::vector<uint8_t> pixels(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return std::make_shared<Texture>(w, h, std::move(pixels));
}

std::shared_ptr<Texture> Texture::solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return std::make_shared<Texture>(1, 1, std::vector<uint8_t>{r, g, b, a});
}

// Sides are at least 1, and the pixel buffer stays empty.
std::shared_ptr<Texture> Texture::renderTarget(int width, int height) {
    auto t = std::make_shared<Texture>();
    t->width_ = std::max(1, width);
    t->height_ = std::max(1, height);
    t->renderTarget_ = true;
    return t;
}

}  // namespace yk

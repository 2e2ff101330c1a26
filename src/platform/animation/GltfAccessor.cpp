/*
 * Reads a glTF accessor of any component type into a flat float vector. readAccessor follows the
 * chain from accessor to buffer view to buffer, checking each index, and tests the whole byte
 * range once before the loop, which then reads without further checks. componentSize gives the
 * spacing and readComponent the conversion of each value.
 */
#include "GltfAccessor.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>

namespace yk::gltf {
namespace {

// Zero marks an unknown type, which readAccessor refuses before computing any offset.
size_t componentSize(int type) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
    }
}

float readComponent(const unsigned char* p, int type, bool normalized) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            // Copied with memcpy because the byte pointer need not be aligned for a float.
            std::memcpy(&f, p, 4);
            return f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return normalized ? *p / 255.0f : float(*p);
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const float v = float(int8_t(*p));
            // The signed range is lopsided: -128 / 127 is about -1.008, so it is clamped to -1.
            return normalized ? std::max(v / 127.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? v / 65535.0f : float(v);
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            int16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? std::max(v / 32767.0f, -1.0f) : float(v);
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            uint32_t v;
            std::memcpy(&v, p, 4);
            return float(v);
        }
    }
    return 0;
}

}  // namespace

bool readAccessor(const tinygltf::Model& m, int index, int components, std::vector<float>& out,
                  std::string& error) {
    out.clear();
    // The comma expression stores the message and then yields false. After a later failure `out`
    // may hold zeros, so callers must go by the result.
    if (index < 0 || index >= int(m.accessors.size()))
        return error = "accessor out of range", false;
    const tinygltf::Accessor& a = m.accessors[index];
    const int have = tinygltf::GetNumComponentsInType(uint32_t(a.type));
    // A different component count is an error, never a conversion; readMesh uses this to tell RGBA
    // colours from RGB.
    if (have != components)
        return error = "accessor " + std::to_string(index) + " has " + std::to_string(have) +
                       " components, expected " + std::to_string(components),
               false;
    const size_t csize = componentSize(a.componentType);
    if (csize == 0) return error = "accessor of an unknown component type", false;
    out.resize(a.count * size_t(components), 0.0f);
    if (a.bufferView < 0) return true;  // all zeros by the glTF rules
    if (a.bufferView >= int(m.bufferViews.size())) return error = "buffer view out of range", false;
    const tinygltf::BufferView& v = m.bufferViews[a.bufferView];
    if (v.buffer < 0 || v.buffer >= int(m.buffers.size()))
        return error = "buffer out of range", false;
    const std::vector<unsigned char>& data = m.buffers[v.buffer].data;
    const size_t element = csize * size_t(components);
    // A zero byteStride means tightly packed elements.
    const size_t stride = v.byteStride ? v.byteStride : element;
    const size_t start = v.byteOffset + a.byteOffset;
    // An empty accessor skips the test, since count - 1 would wrap around. The last element needs
    // only its own bytes: 3 elements of 12 bytes at stride 32 end at 76, not 96.
    if (a.count > 0) {
        const size_t end = start + stride * (a.count - 1) + element;
        if (end > v.byteOffset + v.byteLength || end > data.size())
            return error = "accessor " + std::to_string(index) + " runs past its buffer", false;
    }
    for (size_t i = 0; i < a.count; ++i)
        for (int c = 0; c < components; ++c)
            out[i * components + c] =
                readComponent(&data[start + i * stride + c * csize], a.componentType, a.normalized);
    return true;
}

}  // namespace yk::gltf

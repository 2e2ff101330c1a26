#pragma once

#include <cstdint>
#include <functional>

namespace yk {

// A GPU object (buffer, texture) made for a CPU-side asset. It frees the object only while
// the context that made it is still alive; assets may outlive the renderer.
class GpuHandle {
public:
    GpuHandle() = default;
    GpuHandle(uint32_t contextGeneration, std::function<void()> release)
        : generation_(contextGeneration), release_(std::move(release)) {}
    ~GpuHandle();
    GpuHandle(const GpuHandle&) = delete;
    GpuHandle& operator=(const GpuHandle&) = delete;

    uint32_t generation() const { return generation_; }

    // The generation of the live context; 0 when there is none.
    static uint32_t liveGeneration();
    static void setLiveGeneration(uint32_t generation);

private:
    uint32_t generation_ = 0;
    std::function<void()> release_;
};

}  // namespace yk

/*
 * Runs a handle's release callback on destruction only if its generation is non-zero and still the
 * live one.
 */
#include "GpuHandle.h"

namespace yk {
namespace {
uint32_t g_liveGeneration = 0;
}

GpuHandle::~GpuHandle() {
    if (release_ && generation_ != 0 && generation_ == g_liveGeneration) release_();
}

uint32_t GpuHandle::liveGeneration() {
    return g_liveGeneration;
}
void GpuHandle::setLiveGeneration(uint32_t generation) {
    g_liveGeneration = generation;
}

}  // namespace yk

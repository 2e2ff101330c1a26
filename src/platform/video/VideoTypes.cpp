/*
 * Registers the video player component under its data name.
 */
#include "VideoTypes.h"

#include "VideoPlayer.h"
#include "platform/core/TypeRegistry.h"

namespace yk {
void registerVideoTypes(TypeRegistry& types) {
    types.add<VideoPlayer>("VideoPlayer");
}
}  // namespace yk

#pragma once

// Error and result kinds of the placement ad network's listeners.
namespace yk {

enum class PlacementInitializationError {
    Unknown,
    InternalError,
    InvalidArgument,
    AdBlockerDetected
};
enum class PlacementLoadError {
    Unknown,
    InitializeFailed,
    InternalError,
    InvalidArgument,
    NoFill,
    Timeout
};
enum class PlacementShowError {
    Unknown,
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError
};
enum class PlacementShowCompletion { Unknown, Skipped, Completed };

// The names the network gives them ("NO_FILL", "COMPLETED"), as they appear in log lines.
const char* toString(PlacementInitializationError error);
const char* toString(PlacementLoadError error);
const char* toString(PlacementShowError error);
const char* toString(PlacementShowCompletion state);

}  // namespace yk

/*
 * Maps the placement network's error and completion kinds to fixed upper-case names through one
 * overload per enum. The results point to string literals, so callers may keep them and must not
 * free them.
 */
#include "PlacementAdTypes.h"

namespace yk {

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// out a new one that lacks a name.
const char* toString(PlacementInitializationError error) {
    switch (error) {
        case PlacementInitializationError::InternalError:
            return "INTERNAL_ERROR";
        case PlacementInitializationError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case PlacementInitializationError::AdBlockerDetected:
            return "AD_BLOCKER_DETECTED";
        // Unknown leaves the switch and shares the final return with any value outside the
        // enumerators, so the function returns a valid string for every input.
        case PlacementInitializationError::Unknown:
            break;
    }
    return "UNKNOWN";
}

// NoFill gives "NO_FILL"; a value cast from an unlisted number gives "UNKNOWN".
const char* toString(PlacementLoadError error) {
    switch (error) {
        case PlacementLoadError::InitializeFailed:
            return "INITIALIZE_FAILED";
        case PlacementLoadError::InternalError:
            return "INTERNAL_ERROR";
        case PlacementLoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case PlacementLoadError::NoFill:
            return "NO_FILL";
        case PlacementLoadError::Timeout:
            return "TIMEOUT";
        case PlacementLoadError::Unknown:
            break;
    }
    return "UNKNOWN";
}

const char* toString(PlacementShowError error) {
    switch (error) {
        case PlacementShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case PlacementShowError::NotReady:
            return "NOT_READY";
        case PlacementShowError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case PlacementShowError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case PlacementShowError::NoConnection:
            return "NO_CONNECTION";
        case PlacementShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case PlacementShowError::InternalError:
            return "INTERNAL_ERROR";
        case PlacementShowError::Unknown:
            break;
    }
    return "UNKNOWN";
}

// Skipped and Completed stay distinct here, and anything else reads as "UNKNOWN" rather than as a
// completed show.
const char* toString(PlacementShowCompletion state) {
    switch (state) {
        case PlacementShowCompletion::Skipped:
            return "SKIPPED";
        case PlacementShowCompletion::Completed:
            return "COMPLETED";
        case PlacementShowCompletion::Unknown:
            break;
    }
    return "UNKNOWN";
}

}  // namespace yk

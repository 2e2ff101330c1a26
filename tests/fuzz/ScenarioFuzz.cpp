// Scenario files: parsed the way --scenario reads them; an accepted one keeps its steps in
// time order with exactly the fields its kind needs.
#include "FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/scenario/Scenario.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    yk::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InputFile file(data, size);
    yk::Scenario scenario;
    std::string error;
    if (!yk::Scenario::load(file.path(), scenario, error)) {
        fuzz::requireOneLineError("Scenario::load", error);
        return 0;
    }
    if (scenario.frameTime <= 0 || scenario.frameTime > 1)
        fuzz::fail("Scenario", "a frame time out of range");
    double last = 0;
    for (const yk::ScenarioStep& step : scenario.steps) {
        if (step.at < last) fuzz::fail("Scenario", "steps out of time order");
        last = step.at;
        if (step.duration < 0) fuzz::fail("Scenario", "a negative duration");
    }
    return 0;
}

// The preferences file: whatever it holds gives defaults or the integers in it, and what was
// read is written back and read again unchanged.
#include "FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    yk::Log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InputFile file(data, size);
    yk::Preferences read(file.path());
    yk::Preferences copy;
    copy.open(fuzz::scratchDir() + "/prefs.json");
    copy.clear();
    for (const auto& [key, value] : read.values()) copy.setInt(key, value);
    if (!copy.save()) fuzz::fail("Preferences::save", "cannot write what was read");
    const yk::Preferences again(copy.path());
    if (again.values() != read.values())
        fuzz::fail("Preferences", "the values read back differ from those written");
    return 0;
}

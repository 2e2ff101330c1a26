// The committed cut-scene flights are what their generator makes, byte for byte.

#include "../common/Regenerate.h"

TEST(CutSceneClipRegenerate, GeneratorWritesTheCommittedFlights) {
    EXPECT_EQ(testrun::expectGeneratorsWriteTheCommittedFiles({"tools/scenes/make-cut-scenes.py"},
                                                              "cut-scene-clips-regenerate"),
              7);
}

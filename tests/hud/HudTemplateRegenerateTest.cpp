// The committed HUD template and icons are what their generator makes, byte for byte.

#include "../common/Regenerate.h"

TEST(HudTemplateRegenerate, GeneratorWritesTheCommittedFiles) {
    EXPECT_GT(testrun::expectGeneratorsWriteTheCommittedFiles({"tools/scenes/make-hud-template.py"},
                                                              "hud-template-regenerate"),
              20);
}

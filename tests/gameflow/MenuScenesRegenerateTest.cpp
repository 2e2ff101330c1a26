// The committed splash, menu and loading scenes and the menus' pictures are what their
// generator makes, byte for byte.

#include "../common/Regenerate.h"

TEST(MenuScenesRegenerate, GeneratorWritesTheCommittedFiles) {
    EXPECT_GT(testrun::expectGeneratorsWriteTheCommittedFiles({"tools/scenes/make-menu-scenes.py"},
                                                              "menu-scenes-regenerate"),
              3);
}

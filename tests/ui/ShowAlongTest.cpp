#include "UiFixture.h"

using namespace uitest;

namespace {

class ShowAlongTest : public UiFixture {
protected:
    // A dialog that brings an offer up with it; `marker` is added to the scene when true.
    void build(const std::string& onlyWith, bool marker) {
        json showAlong = {{"type", "ShowAlong"}, {"objects", {{{"ref", "Canvas/Offer"}}}}};
        if (!onlyWith.empty()) showAlong["onlyWith"] = onlyWith;
        json objects = {canvas({widget("Dialog", {{"sizeDelta", {100, 100}}}, {showAlong}),
                                widget("Offer", {{"sizeDelta", {50, 50}}})})};
        objects[0]["children"][0]["active"] = false;
        objects[0]["children"][1]["active"] = false;
        if (marker) objects.push_back({{"name", "HereIsAnOffer"}});
        load(objects);
    }
};

}  // namespace

// Each showing of its object brings the others up, however often they were hidden meanwhile;
// hiding it leaves them alone.
TEST_F(ShowAlongTest, EveryShowingBringsTheOthersUp) {
    build("", false);
    EXPECT_FALSE(object("Canvas/Offer").activeSelf());
    for (int i = 0; i < 2; ++i) {
        object("Canvas/Dialog").setActive(true);
        frame();
        EXPECT_TRUE(object("Canvas/Offer").activeSelf()) << "showing " << i;
        object("Canvas/Dialog").setActive(false);
        frame();
        EXPECT_TRUE(object("Canvas/Offer").activeSelf()) << "hiding " << i;
        object("Canvas/Offer").setActive(false);
    }
}

// With a name to look for, the others come up only while an object of that name is there.
TEST_F(ShowAlongTest, OnlyWithTheNamedObjectInTheScene) {
    for (bool marker : {false, true}) {
        SCOPED_TRACE(marker ? "with the marker" : "without it");
        build("HereIsAnOffer", marker);
        object("Canvas/Dialog").setActive(true);
        frame();
        EXPECT_EQ(object("Canvas/Offer").activeSelf(), marker);
    }
}

/*
 * Checks what the player is told when a web link is opened, using a fake xdg-open in place of the
 * machine's own. The fixture points PATH at a scratch folder, a test puts a script with a chosen
 * exit status there, and the application's notices and a marker file show what happened. The
 * outcome arrives from another thread, so the tests wait for it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/EventRecorder.h"
#include "platform/core/Time.h"

namespace {

// A folder standing for the machine's PATH, holding an xdg-open that exits with `status`, or
// none at all.
class LinkOpener : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = ::testing::TempDir() + "/link-opener-" + std::to_string(::getpid());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // Kept for TearDown, because the environment is shared by the tests that follow in this
        // process.
        if (const char* path = std::getenv("PATH")) savedPath_ = path;
        setenv("PATH", dir_.c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", savedPath_.c_str(), 1);
        std::filesystem::remove_all(dir_);
    }
    void installOpener(int status) {
        const std::string script = dir_ + "/xdg-open";
        // The script names its shell by full path and uses only shell built-ins, so it runs
        // although PATH holds nothing else. The file "ran" is its proof of having been started.
        std::ofstream(script) << "#!/bin/sh\n: >'" << dir_ << "/ran'\nexit " << status << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    // The notices given within a second (the opener reports from its own thread).
    std::vector<std::string> noticesSoon(yk::Application& app) {
        std::vector<std::string> all;
        // Up to 100 tries 10 ms apart, ending at the first notice. A silent success therefore
        // takes the full second, which also gives the script time to leave its marker.
        for (int i = 0; i < 100 && all.empty(); ++i) {
            all = app.takeNotices();
            if (all.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return all;
    }
    bool openerRan() const { return std::filesystem::exists(dir_ + "/ran"); }

    std::string dir_;
    std::string savedPath_;
    yk::Time time_;
    // Built from time_, so it has to stay declared after it.
    yk::EventRecorder events_{time_};
};

}  // namespace

// A link the machine cannot open tells the player why, on screen; one that opens says nothing.
TEST_F(LinkOpener, ALinkThatCannotBeOpenedSaysSo) {
    const std::string url = "https://example.com/privacy";
    struct Case {
        const char* name;
        int openerStatus;  // -1: no opener on the machine
        bool startsOpener;
        const char* says;  // empty: no notice
    } cases[] = {
        {"no opener", -1, false, "This link cannot be opened: no link opener (xdg-open) was found"},
        {"no browser", 3, true, "This link cannot be opened: no web browser was found"},
        {"opener fails", 4, true, "This link could not be opened"},
        {"opened", 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir_ + "/xdg-open");
        std::filesystem::remove(dir_ + "/ran");
        if (c.openerStatus >= 0) installOpener(c.openerStatus);
        yk::Application app(events_, /*headless=*/false);
        // The result tells whether an opener was started, not whether it succeeded: statuses 3 and
        // 4 still give true, and the failure follows as a notice.
        EXPECT_EQ(app.openUrl(url), c.startsOpener);
        const std::vector<std::string> notices = noticesSoon(app);
        if (*c.says) {
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0].rfind(c.says, 0), 0u) << notices[0];
            EXPECT_NE(notices[0].find(url), std::string::npos) << "the player can copy it";
        } else {
            EXPECT_TRUE(openerRan());
            // The message is evaluated only when the expectation fails, so notices[0] is not
            // touched while the list is empty.
            EXPECT_TRUE(notices.empty()) << notices[0];
        }
    }
}

TEST_F(LinkOpener, ALinkThatIsNoWebOrStoreLinkIsNeverHandedOn) {
    // A working opener is in place, so a link that was handed on would leave the marker.
    installOpener(0);
    yk::Application app(events_, /*headless=*/false);
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://", "-h",
                            "https://example.com/\nrm"}) {
        EXPECT_FALSE(app.openUrl(url)) << url;
    }
    // The opener would run beside this thread; checking at once could miss a late start.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(openerRan());
}

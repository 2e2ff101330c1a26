#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace yk {

class EventRecorder;

// The app as the platform sees it: quitting, links, and the paused state.
class Application {
public:
    Application(EventRecorder& events, bool headless) : events_(events), headless_(headless) {}

    bool headless() const { return headless_; }

    // Opens an http, https or app-store link in the platform's handler, without a shell.
    // Other schemes are refused with a log line. Headless runs only record the link.
    bool openUrl(const std::string& url);
    static bool isAllowedUrl(const std::string& url);

    // A short message to the player, shown on screen for a few seconds (any thread).
    void notify(std::string text);
    // The messages not shown yet, oldest first.
    std::vector<std::string> takeNotices();

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    bool paused() const { return paused_; }
    void setPaused(bool p) { paused_ = p; }

    // Whether the window shows the pointer cursor.
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }

private:
    EventRecorder& events_;
    bool headless_;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool cursorVisible_ = true;
    // Shared with the threads that wait for link openers, which may outlive the app.
    struct Notices {
        std::mutex mutex;
        std::vector<std::string> texts;
        void add(std::string text) {
            std::lock_guard<std::mutex> lock(mutex);
            texts.push_back(std::move(text));
        }
    };
    std::shared_ptr<Notices> notices_ = std::make_shared<Notices>();
};

}  // namespace yk

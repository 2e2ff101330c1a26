#pragma once

#include <string>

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
};

}  // namespace yk

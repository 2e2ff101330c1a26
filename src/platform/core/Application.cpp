#include "Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "EventRecorder.h"
#include "Log.h"

extern char** environ;

namespace yk {

bool Application::isAllowedUrl(const std::string& url) {
    static const char* schemes[] = {"http://", "https://", "market://", "itms-apps://"};
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* s : schemes)
        if (lower.rfind(s, 0) == 0 && lower.size() > std::char_traits<char>::length(s))
            return std::none_of(url.begin(), url.end(),
                                [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    return false;
}

void Application::notify(std::string text) {
    notices_->add(std::move(text));
}

std::vector<std::string> Application::takeNotices() {
    std::lock_guard<std::mutex> lock(notices_->mutex);
    std::vector<std::string> out;
    out.swap(notices_->texts);
    return out;
}

bool Application::openUrl(const std::string& url) {
    if (!isAllowedUrl(url)) {
        Log::warning("refusing to open a link that is not http, https or a store link");
        return false;
    }
    events_.record("url", {{"url", url}});
    Log::info("open url: " + url);
    if (headless_) return true;
    // The link is one argument of xdg-open, never parsed by a shell.
    pid_t pid = 0;
    char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::AboutTheMachine offRecord;
        Log::warning("cannot start xdg-open to open a link");
        notify("This link cannot be opened: no link opener (xdg-open) was found. " + url);
        return false;
    }
    // Reap the opener when it exits so that every link does not leave a zombie behind; one
    // that finds no browser says so with its exit status (3: no tool for the link).
    std::thread([notices = notices_, pid, url] {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 0)
            return;
        // Only the notice from here: the log's listeners belong to the main thread.
        notices->add(WEXITSTATUS(status) == 3
                         ? "This link cannot be opened: no web browser was found. " + url
                         : "This link could not be opened. " + url);
    }).detach();
    return true;
}

}  // namespace yk

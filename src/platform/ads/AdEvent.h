#pragma once

#include <functional>
#include <vector>

namespace yk {

// An ad object's event: handlers subscribe, the network raises it on the main thread.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    void subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
    bool hasSubscribers() const { return !handlers_.empty(); }
    void clear() { handlers_.clear(); }

    void raise(Args... args) const {
        // A handler may subscribe further handlers; they hear the next raise only.
        const std::vector<Handler> now = handlers_;
        for (const Handler& h : now) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace yk

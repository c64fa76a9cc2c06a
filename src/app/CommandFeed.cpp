/*
 * Gathers input into whole lines and hands out at most one per call. Bytes from the descriptor
 * collect in pending_, so a half-typed line survives until a later call completes it. Once closed_
 * is set, no source is read again, but lines left in pending_ still come out.
 */
#include "app/CommandFeed.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <istream>

namespace app {

std::optional<std::string> CommandFeed::next() {
    auto takeLine = [this]() -> std::optional<std::string> {
        const size_t nl = pending_.find('\n');
        if (nl == std::string::npos) return std::nullopt;
        std::string line = pending_.substr(0, nl);
        // "ab\r\ncd" gives "ab" and leaves "cd" waiting.
        pending_.erase(0, nl + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    };
    if (auto line = takeLine()) return line;
    if (closed_) {
        if (pending_.empty()) return std::nullopt;
        std::string last = std::move(pending_);  // a last line with no line end
        pending_.clear();
        return last;
    }
    if (fd_ < 0) {
        std::string line;
        if (std::getline(in_, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        closed_ = true;
        return std::nullopt;
    }
    pollfd p{fd_, POLLIN, 0};
    // The zero timeout keeps poll from waiting. POLLHUP counts too, so a hung-up pipe is read down
    // to its end.
    while (poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP))) {
        char buf[4096];
        const ssize_t n = read(fd_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            closed_ = true;
            break;
        }
        pending_.append(buf, static_cast<size_t>(n));
        if (pending_.find('\n') != std::string::npos) break;
    }
    if (auto line = takeLine()) return line;
    // Recurses once at most: closed_ now makes next() return the unterminated rest.
    if (closed_ && !pending_.empty()) return next();
    return std::nullopt;
}

}  // namespace app

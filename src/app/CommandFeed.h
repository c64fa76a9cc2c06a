#pragma once
// Command lines typed while the window plays, taken without waiting: from a file descriptor (the
// terminal or a pipe the program was started from) when one is given, else from a stream that never
// blocks (a string in tests). The end of the input closes the feed; the window goes on.
#include <iosfwd>
#include <optional>
#include <string>

namespace app {

class CommandFeed {
public:
    explicit CommandFeed(std::istream& in, int fd = -1) : in_(in), fd_(fd) {}

    // The next whole line if one has arrived (without its line end), else nothing.
    std::optional<std::string> next();
    bool closed() const { return closed_; }

private:
    std::istream& in_;
    int fd_;
    std::string pending_;
    bool closed_ = false;
};

}  // namespace app

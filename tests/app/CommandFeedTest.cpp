// Commands typed while the window plays: whole lines as they arrive, never waiting for more.
#include "app/CommandFeed.h"

#include <gtest/gtest.h>

#include <sstream>
#include <unistd.h>

namespace {

TEST(CommandFeedTest, APipeGivesWholeLinesWithoutWaitingAndItsLastLineAtTheEnd) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::istringstream unused;
    app::CommandFeed feed(unused, fds[0]);
    EXPECT_FALSE(feed.next());  // nothing typed yet: no wait

    const std::string typed = "scene Cidade\r\nwait 1\nfra";
    ASSERT_EQ(write(fds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    EXPECT_EQ(feed.next(), "scene Cidade");
    EXPECT_EQ(feed.next(), "wait 1");
    EXPECT_FALSE(feed.next());  // half a line stays until its end comes
    EXPECT_FALSE(feed.closed());

    ASSERT_EQ(write(fds[1], "mes 2", 5), 5);
    close(fds[1]);
    EXPECT_EQ(feed.next(), "frames 2");  // the input ended: the last line counts as it is
    EXPECT_TRUE(feed.closed());
    EXPECT_FALSE(feed.next());
    close(fds[0]);
}

TEST(CommandFeedTest, AStreamGivesItsLinesThenCloses) {
    std::istringstream in("help\nquit\n");
    app::CommandFeed feed(in);
    EXPECT_EQ(feed.next(), "help");
    EXPECT_EQ(feed.next(), "quit");
    EXPECT_FALSE(feed.next());
    EXPECT_TRUE(feed.closed());
}

}  // namespace

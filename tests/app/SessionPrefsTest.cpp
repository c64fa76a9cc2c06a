// The session's side of a preferences file that another program holds: changes the file refused are
// written again while the game runs, without waiting for the next change or the end of the session.
#include "RunnerFixture.h"

#include "engine/prefs/Prefs.h"

#include <sqlite3.h>

namespace {

using apptest::RunnerTest;

using SessionPrefs = RunnerTest;

TEST_F(SessionPrefs, RefusedChangesReachTheFileSoonAfterTheOtherProgramLetsGo) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    ASSERT_TRUE(line("pref set rodaCarro_0 int 7").outcome == app::ScriptRunner::Outcome::Ok);
    EXPECT_EQ(session->store().pendingChanges(), 1u);
    EXPECT_EQ(session->store().GetInt("rodaCarro_0", 0), 7);  // the game sees its change at once

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(line("wait 1.1").outcome == app::ScriptRunner::Outcome::Ok);
    EXPECT_EQ(session->store().pendingChanges(), 0u);

    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM prefs WHERE key = 'rodaCarro_0'", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 7);
    sqlite3_finalize(s);
    sqlite3_close(other);
}

}  // namespace

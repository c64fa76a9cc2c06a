// Who may write the preferences file: a read-only file or folder, a -shm or -wal left by another user,
// and another program holding the file's write lock.
//
// Tests run as root here, and root ignores file modes. The read-only cases therefore run in a child
// process that drops to the unprivileged user "nobody" (uid 65534) before it opens the store, so the
// kernel refuses the writes exactly as it would for a player; "another user's" files stay owned by
// root. Run as an ordinary user, the same cases use the modes alone (a file without its write bit is
// read-only for its owner too).
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using eng::Prefs;

constexpr uid_t kPlayer = 65534;

bool root() { return geteuid() == 0; }

// The player owns the file (as root: hand it to "nobody"; as a user it is already ours).
void giveToPlayer(const fs::path& p) {
    if (root()) {
        ASSERT_EQ(chown(p.c_str(), kPlayer, kPlayer), 0) << p;
    }
}

// Another user's file that the player can read but not write.
void makeForeign(const fs::path& p) {
    if (root()) {
        ASSERT_EQ(chown(p.c_str(), 0, 0), 0) << p;
        ASSERT_EQ(chmod(p.c_str(), 0644), 0) << p;
    } else {
        ASSERT_EQ(chmod(p.c_str(), 0444), 0) << p;
    }
}

// Runs body in a child process as the player; returns what body reported (empty: all checks held).
std::string asPlayer(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::string report;
        if (root() && (setgroups(0, nullptr) != 0 || setresgid(kPlayer, kPlayer, kPlayer) != 0 ||
                       setresuid(kPlayer, kPlayer, kPlayer) != 0))
            report = "could not become the player";
        else
            report = body();
        (void)!write(fds[1], report.data(), report.size());
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(got));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (the child process did not end normally)";
    return report;
}

// Collects failed checks inside the child, where GoogleTest's assertions would not reach the parent.
struct Checks {
    std::string report;
    void operator()(bool ok, const std::string& what) {
        if (!ok) report += "\n  " + what;
    }
};

std::string rawExec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    std::string error;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) error = message ? message : "?";
    sqlite3_free(message);
    return error;
}

// A game killed after writing: its commits are in the -wal (not yet in the file), and the -wal and
// -shm stay beside the file.
void leaveLog(const fs::path& file, const std::string& sql) {
    const pid_t child = fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        const std::string error = rawExec(db, "PRAGMA journal_mode=WAL; " + sql);
        _exit(error.empty() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(file.string() + "-wal"));
}

constexpr const char* kStored =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), "
    "value NOT NULL); INSERT INTO prefs VALUES('roda_carro0_0', 'int', 7), ('nome', 'string', 'Ana');";

std::set<std::string> names(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

class PrefsAccess : public ::testing::Test {
public:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("garagem-prefs-access-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.db";
        eng::log::setEcho(false);
    }
    void TearDown() override {
        chmod(dir_.c_str(), 0755);
        fs::remove_all(dir_);
    }
    // A store written and closed cleanly by the player's game: no -wal or -shm left.
    void storedByAnEarlierSession() {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(rawExec(db, std::string("PRAGMA journal_mode=WAL; ") + kStored), "");
        sqlite3_close(db);
    }

    fs::path dir_;
    fs::path file_;
};

// A file the player can read but not write shows every stored choice, says once that changes are not
// kept, keeps this session's changes in memory, and leaves the folder as it was.
TEST_F(PrefsAccess, AFileThatCannotBeWrittenIsReadAndSaysSoOnce) {
    struct Case {
        const char* name;
        std::function<void(PrefsAccess&)> make;
        const char* said;  // part of the warning
    };
    const Case cases[] = {
        {"folder without write permission",
         [](PrefsAccess& t) {
             t.storedByAnEarlierSession();
             giveToPlayer(t.file_);
             giveToPlayer(t.dir_);
             ASSERT_EQ(chmod(t.dir_.c_str(), 0555), 0);
         },
         "its folder cannot be written"},
        {"folder without write permission, with the log of a killed game",
         [](PrefsAccess& t) {
             leaveLog(t.file_, kStored);
             for (const char* suffix : {"", "-wal", "-shm"}) giveToPlayer(t.file_.string() + suffix);
             giveToPlayer(t.dir_);
             ASSERT_EQ(chmod(t.dir_.c_str(), 0555), 0);
         },
         "its folder cannot be written"},
        {"file without write permission",
         [](PrefsAccess& t) {
             t.storedByAnEarlierSession();
             giveToPlayer(t.dir_);
             makeForeign(t.file_);
         },
         "the file is read-only"},
        {"log of another user",
         [](PrefsAccess& t) {
             leaveLog(t.file_, kStored);
             for (const char* suffix : {"", "-shm"}) giveToPlayer(t.file_.string() + suffix);
             giveToPlayer(t.dir_);
             makeForeign(t.file_.string() + "-wal");
         },
         "readonly"},
        {"log that cannot be read",
         [](PrefsAccess& t) {
             t.storedByAnEarlierSession();
             leaveLog(t.file_, "UPDATE prefs SET value = 9 WHERE key = 'roda_carro0_0'");
             for (const char* suffix : {"", "-shm"}) giveToPlayer(t.file_.string() + suffix);
             giveToPlayer(t.dir_);
             makeForeign(t.file_.string() + "-wal");
             ASSERT_EQ(chmod((t.file_.string() + "-wal").c_str(), root() ? 0600 : 0), 0);
         },
         "cannot be read, so the last choices made may not show"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.make(*this);
        if (HasFatalFailure()) return;
        const auto before = names(dir_);
        const std::string report = asPlayer([&] {
            Checks check;
            {
                eng::log::Capture capture;
                auto store = Prefs::openFile(file_);
                check(store->readOnly(), "not opened read-only");
                check(store->path() == file_, "not the player's file");
                check(store->GetInt("roda_carro0_0") == 7 && store->GetString("nome") == "Ana", "stored choices missing");
                check(capture.lines().size() == 1 && capture.lines()[0].level == eng::log::Level::Warning,
                      "not exactly one warning");
                check(capture.contains("will not be kept") && capture.contains(file_.string()) && capture.contains(c.said),
                      "the warning does not say what happens: " +
                          (capture.lines().empty() ? std::string() : capture.lines()[0].text));
                store->SetInt("roda_carro0_0", 3);
                store->DeleteKey("nome");
                check(store->GetInt("roda_carro0_0") == 3 && !store->HasKey("nome"), "the session's changes do not show");
                check(capture.lines().size() == 1, "a change was reported again");
            }
            auto again = Prefs::openFile(file_);
            check(again->GetInt("roda_carro0_0") == 7 && again->GetString("nome") == "Ana", "the file was changed");
            return check.report;
        });
        EXPECT_EQ(report, "");
        EXPECT_EQ(names(dir_), before);
    }
}

// An index (-shm) left by another user's session makes every write fail, even once the folder is
// writable: when no program uses it, the store removes it and writes normally.
TEST_F(PrefsAccess, AStaleIndexOfAnotherUserIsRemovedAndWritesWork) {
    leaveLog(file_, kStored);
    for (const char* suffix : {"", "-wal"}) giveToPlayer(file_.string() + suffix);
    giveToPlayer(dir_);
    makeForeign(file_.string() + "-shm");
    if (HasFatalFailure()) return;
    const std::string report = asPlayer([&] {
        Checks check;
        {
            eng::log::Capture capture;
            auto store = Prefs::openFile(file_);
            check(!store->readOnly(), "opened read-only");
            check(capture.count("Removed") == 1 && capture.lines().size() == 1, "the removal is not said once");
            check(store->GetInt("roda_carro0_0") == 7, "the log's changes do not show");
            store->SetInt("roda_carro0_0", 4);
            check(store->pendingChanges() == 0, "the write was refused");
        }
        auto again = Prefs::openFile(file_);
        check(again->GetInt("roda_carro0_0") == 4 && again->GetString("nome") == "Ana", "the write is not in the file");
        return check.report;
    });
    EXPECT_EQ(report, "");
}

// Another program that keeps the file open, in a process of its own (a connection of this process
// would share SQLite's state with the forked player). It lets go when destroyed.
class OtherProgram {
public:
    explicit OtherProgram(const fs::path& file) {
        int ready[2], done[2];
        if (pipe(ready) != 0 || pipe(done) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(done[1]);
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            const char ok = rawExec(db, "SELECT count(*) FROM prefs").empty() ? 'y' : 'n';
            (void)!write(ready[1], &ok, 1);
            char ignored;
            (void)!read(done[0], &ignored, 1);  // until the test closes its end
            sqlite3_close(db);
            _exit(0);
        }
        close(ready[1]);
        close(done[0]);
        done_ = done[1];
        char ok = 'n';
        opened_ = read(ready[0], &ok, 1) == 1 && ok == 'y';
        close(ready[0]);
    }
    ~OtherProgram() {
        if (done_ >= 0) close(done_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    bool opened() const { return opened_; }

private:
    pid_t pid_ = -1;
    int done_ = -1;
    bool opened_ = false;
};

// The same index while another program still uses it is left alone: the store reads around it.
TEST_F(PrefsAccess, AnIndexInUseByAnotherProgramIsLeftAloneAndTheFileRead) {
    storedByAnEarlierSession();
    OtherProgram other(file_);
    ASSERT_TRUE(other.opened());
    for (const char* suffix : {"", "-wal"}) giveToPlayer(file_.string() + suffix);
    giveToPlayer(dir_);
    makeForeign(file_.string() + "-shm");
    const std::string report = asPlayer([&] {
        Checks check;
        eng::log::Capture capture;
        auto store = Prefs::openFile(file_);
        check(store->readOnly(), "not opened read-only");
        check(store->GetInt("roda_carro0_0") == 7, "stored choices missing");
        check(capture.count("will not be kept") == 1 && capture.count("Removed") == 0,
              "not said as expected: " + (capture.lines().empty() ? std::string() : capture.lines()[0].text));
        return check.report;
    });
    EXPECT_EQ(report, "");
    EXPECT_TRUE(fs::exists(file_.string() + "-shm"));
}

// Another program holds the file's write lock across several game writes: each write is kept instead
// of waiting, reads see it at once, and the first write after the lock is let go writes them all, the
// last change of a key winning.
TEST_F(PrefsAccess, WritesRefusedWhileAnotherProgramHoldsTheFileAreWrittenWhenItLetsGo) {
    auto store = Prefs::openFile(file_);
    store->SetInt("k", 0);
    store->SetInt("other", 0);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(rawExec(holder, "BEGIN IMMEDIATE; INSERT INTO prefs VALUES('theirs', 'int', 1)"), "");

    eng::log::Capture capture;
    const auto t0 = std::chrono::steady_clock::now();
    store->SetInt("k", 1);
    store->SetString("name", "A");
    store->SetInt("k", 2);
    store->DeleteKey("other");
    store->SetFloat("f", 0.5f);
    const auto waited = std::chrono::steady_clock::now() - t0;
    EXPECT_LT(waited, std::chrono::seconds(1)) << "the writes waited for the lock";
    EXPECT_EQ(store->pendingChanges(), 4u);
    EXPECT_EQ(store->GetInt("k"), 2);
    EXPECT_EQ(store->GetString("name"), "A");
    EXPECT_FALSE(store->HasKey("other"));
    EXPECT_EQ(store->GetFloat("f"), 0.5f);
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"f", "k", "name"}));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, eng::log::Level::Warning);
    EXPECT_TRUE(capture.contains("held by another program"));

    ASSERT_EQ(rawExec(holder, "COMMIT"), "");
    store->SetInt("last", 9);
    EXPECT_EQ(store->pendingChanges(), 0u);
    EXPECT_TRUE(capture.contains("5 kept change(s) written"));
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(holder, "SELECT group_concat(key || '=' || value, ' ') FROM (SELECT * FROM prefs ORDER BY key)",
                                 -1, &s, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "f=0.5 k=2 last=9 name=A theirs=1");
    sqlite3_finalize(s);
    sqlite3_close(holder);
}

// Changes still pending when the game ends are written as the store closes, once the other program
// lets go within the close's wait; a pending delete-all comes before the changes made after it.
TEST_F(PrefsAccess, PendingChangesAreWrittenWhenTheStoreCloses) {
    auto store = Prefs::openFile(file_);
    store->SetInt("old", 1);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(rawExec(holder, "BEGIN IMMEDIATE"), "");
    store->DeleteAll();
    store->SetInt("after", 2);
    EXPECT_EQ(store->keys(), std::vector<std::string>{"after"});
    EXPECT_EQ(store->GetInt("old", -1), -1);

    std::thread letGo([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        rawExec(holder, "COMMIT");
    });
    eng::log::Capture capture;
    store.reset();
    letGo.join();
    EXPECT_EQ(capture.count("could not be saved"), 0u);
    sqlite3_close(holder);
    EXPECT_EQ(Prefs::openFile(file_)->keys(), std::vector<std::string>{"after"});
}

}  // namespace

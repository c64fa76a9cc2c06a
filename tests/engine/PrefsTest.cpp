/*
 * Exercises the Prefs key-value store, first in memory for its typed get and set behaviour, then
 * on real SQLite files for what must survive closing, foreign edits, damage and refused writes.
 * The file tests share a fixture that gives each test a folder of its own, and the file's content
 * is judged either by reopening it through Prefs or by a separate raw SQLite connection or byte
 * read that bypasses Prefs. Log output is part of the contract, so a Capture has to exist before
 * the call whose messages are counted, and where it is created decides which messages count.
 * Stores are scoped or reset wherever a check depends on the file having been closed first.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using eng::Prefs;

// The value column has no declared type, so SQLite keeps whatever storage class was inserted, and
// the CHECK looks at the type column alone. That lets a test store the text '12' in a row marked
// 'int'. FileHasTheSharedLayout spells out the same table text separately, so a change of layout
// has to be made in both places.
constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), "
    "value NOT NULL)";

// Runs SQL on a file with a connection of the test's own, as another tool would. Returns SQLite's error
// text, empty on success.
std::string rawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string error;
    // sqlite3_open normally hands back a handle even when it fails, which is why the error text
    // can be read from it and why it is still closed below.
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
    } else {
        char* message = nullptr;
        // The "?" keeps the result non-empty when SQLite gives no message, because callers take an
        // empty string as success.
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) error = message ? message : "?";
        sqlite3_free(message);
    }
    sqlite3_close(db);
    return error;
}

// First column of every row, as text.
std::vector<std::string> rawColumn(const fs::path& file, const std::string& sql) {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    // A failed open or a statement that does not compile leaves the result empty, just like a
    // query without rows. Callers therefore compare against the exact rows they expect.
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK && sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW) {
            // A NULL column comes back as a null pointer and is recorded as an empty string. Text
            // is copied up to its first NUL byte.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            out.emplace_back(text ? text : "");
        }
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one. Finalizing a null statement does nothing, so the failure paths can share this line.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

std::string readBytes(const fs::path& file) {
    // Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an
    // empty string, the same as an empty file.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeBytes(const fs::path& file, std::string_view bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // bytes are in place before the caller opens the file again.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Warnings are left out on purpose: tests that expect one error use this count, while tests that
// expect silence check that lines() is empty.
size_t errorLines(const eng::log::Capture& capture) {
    size_t n = 0;
    for (const auto& line : capture.lines()) n += line.level == eng::log::Level::Error;
    return n;
}

// ---------------------------------------------------------------------------------------------------
// In-memory store: the typed contract.

TEST(Prefs, ValuesRoundTripPerType) {
    auto store = Prefs::inMemory();
    // The limits of int are included, and the default 42 is none of these values, so a read that
    // fell back to its default would fail the comparison.
    const int ints[] = {0, 1, -1, INT_MIN, INT_MAX};
    for (int v : ints) {
        store->SetInt("int", v);
        EXPECT_EQ(store->GetInt("int", 42), v);
    }
    // The length 10 is explicit because a std::string built from the bare literal would stop at
    // the NUL: 3 letters, the NUL and 6 letters. The last string ends in a four-byte UTF-8
    // character.
    const std::string strings[] = {"", "plain", std::string("nul\0inside", 10), "cor: vermelho \xF0\x9F\x9A\x97"};
    for (const auto& v : strings) {
        store->SetString("string", v);
        EXPECT_EQ(store->GetString("string", "default"), v);
    }
    // 0.1f has no exact decimal form, so plain equality here demands that the value comes back
    // without any rounding on the way.
    store->SetFloat("float", 0.1f);
    EXPECT_EQ(store->GetFloat("float", 9.0f), 0.1f);

    // The empty key and an empty default string view are ordinary values, not NULLs.
    store->SetString("", std::string_view());
    // A default string_view has a null data pointer, which SQLite's text binding would treat as
    // NULL and the NOT NULL value column would refuse. The key being present shows that an empty
    // text was stored instead.
    EXPECT_TRUE(store->HasKey(""));
    EXPECT_EQ(store->GetString("", "default"), "");

    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("missing", "d"), "d");
    // An empty path is how a caller can tell a memory store from one backed by a file; the
    // unusable-path test relies on the same sign.
    EXPECT_TRUE(store->path().empty());
}

// A type mismatch is ordinary use and must not log, unlike a stored value that does not fit its
// own type, which gives a warning in the file tests. No conversion is attempted either, not even
// from int to float.
TEST(Prefs, ReadingAnotherTypeGivesThatReadsDefaultQuietly) {
    auto store = Prefs::inMemory();
    eng::log::Capture capture;
    store->SetInt("i", 5);
    store->SetFloat("f", 1.5f);
    store->SetString("s", "7");
    EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetString("f", "d"), "d");
    EXPECT_EQ(store->GetInt("s", -1), -1);  // no parsing of "7"
    EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);
    EXPECT_TRUE(capture.lines().empty());

    // A write replaces the type too.
    store->SetString("i", "now text");
    EXPECT_EQ(store->GetInt("i", -1), -1);
    EXPECT_EQ(store->GetString("i"), "now text");
}

TEST(Prefs, HasKeyDeleteAndKeys) {
    auto store = Prefs::inMemory();
    store->SetInt("b", 1);
    store->SetFloat("a", 2.0f);
    store->SetString("c", "3");
    // The keys were written as b, a, c, so this also pins down that keys() returns them sorted
    // rather than in order of insertion.
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(store->HasKey("b"));
    // Keys are case-sensitive.
    EXPECT_FALSE(store->HasKey("B"));

    store->DeleteKey("b");
    // Deleting a key that does not exist has no effect on the other keys.
    store->DeleteKey("never there");
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("b", 9), 9);
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"a", "c"}));

    store->DeleteAll();
    EXPECT_TRUE(store->keys().empty());
    EXPECT_FALSE(store->HasKey("a"));
    store->SetInt("a", 4);  // still usable afterwards
    EXPECT_EQ(store->GetInt("a"), 4);
}

// SQLite stores a NaN REAL as NULL, which the value column refuses: the write is refused up front.
TEST(Prefs, NaNIsRefusedAndThePreviousValueKept) {
    auto store = Prefs::inMemory();
    store->SetFloat("f", 3.0f);
    // Capturing starts after the valid write, so the single error counted below belongs to the
    // refused NaN alone. The message has to quote the key.
    eng::log::Capture capture;
    store->SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store->GetFloat("f"), 3.0f);
    EXPECT_EQ(errorLines(capture), 1u);
    EXPECT_TRUE(capture.contains("'f'"));
}

// The current store is state shared by the whole process, so the test first clears whatever may be
// installed. The fallback must be one lasting object: the same address comes back on each call,
// and the value written to it is still there after another store was installed and destroyed.
TEST(Prefs, CurrentStoreFallsBackToMemoryAndFollowsTheInstalledOne) {
    eng::setCurrentPrefs(nullptr);
    Prefs& fallback = eng::prefs();
    EXPECT_EQ(&eng::prefs(), &fallback);
    fallback.SetInt("current-test", 1);
    {
        auto mine = Prefs::inMemory();
        eng::setCurrentPrefs(mine.get());
        EXPECT_EQ(&eng::prefs(), mine.get());
        // The installed store and the fallback do not share data.
        EXPECT_FALSE(eng::prefs().HasKey("current-test"));
    }
    // Destroying the installed store uninstalls it instead of leaving a dangling current store.
    EXPECT_EQ(&eng::prefs(), &fallback);
    EXPECT_EQ(eng::prefs().GetInt("current-test"), 1);
    // The fallback outlives this test, so its key is removed to keep it from showing up in later
    // ones.
    fallback.DeleteKey("current-test");
}

// ---------------------------------------------------------------------------------------------------
// File store.

class PrefsFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep parallel runs apart. Clearing the folder first
        // removes what an interrupted run with the same process id may have left.
        dir_ = fs::temp_directory_path() / ("garagem-prefs-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.db";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Files "<prefs.db>.damaged-..." other than -wal/-shm companions.
    std::vector<fs::path> asideFiles() const {
        // A -wal or -shm moved along with a damaged file carries the same prefix, and counting it
        // would make one damaged file look like several.
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("prefs.db.damaged-", 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm"))
                out.push_back(e.path());
        }
        return out;
    }

    // SetUp creates this folder but not file_, so each test decides what stands at that path
    // before the store opens it.
    fs::path dir_;
    fs::path file_;
};

TEST_F(PrefsFile, ReopenSeesValuesAndMissingFoldersAreCreated) {
    // Neither a nor b exists yet, so opening has to create both folders. The capture spans both
    // sessions, because creating a new store and reopening it should each be silent.
    const fs::path nested = dir_ / "a" / "b" / "prefs.db";
    eng::log::Capture capture;
    {
        auto store = Prefs::openFile(nested);
        EXPECT_EQ(store->path(), nested);
        store->SetInt("laps", 12);
        store->SetFloat("volume", 0.75f);
        store->SetString("name", "Carro0");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
    }
    // The first store was destroyed at the end of the block above, so these values come from the
    // file and not from anything held in memory.
    auto store = Prefs::openFile(nested);
    EXPECT_EQ(store->GetInt("laps"), 12);
    EXPECT_EQ(store->GetFloat("volume"), 0.75f);
    EXPECT_EQ(store->GetString("name"), "Carro0");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_TRUE(store->integrityOk());
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(PrefsFile, FloatsReadBackBitIdentical) {
    // Covers both zeros, subnormals, the extremes and the infinities. The literal 16777217 is 2^24
    // + 1, which a float cannot hold: it is already rounded to 16777216 here, and that is the
    // value that must return.
    const float cases[] = {0.0f,
                           -0.0f,
                           0.1f,
                           -1.0f / 3.0f,
                           std::numeric_limits<float>::denorm_min(),
                           -std::numeric_limits<float>::denorm_min() * 77,
                           FLT_MIN,
                           FLT_MAX,
                           std::numeric_limits<float>::lowest(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           16777217.0f};
    {
        auto store = Prefs::openFile(file_);
        for (size_t i = 0; i < std::size(cases); ++i) store->SetFloat("f" + std::to_string(i), cases[i]);
    }
    auto store = Prefs::openFile(file_);
    // The bits are compared because -0.0f == 0.0f is true, so comparing the floats would miss a
    // lost sign. The default 123 is not among the cases, so a missing key shows up as a failure.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("f" + std::to_string(i), 123.0f)),
                  std::bit_cast<std::uint32_t>(cases[i]))
            << "case " << i << " (" << cases[i] << ")";
}

// Other tools read the file: the table text and the storage class of each type are fixed.
TEST_F(PrefsFile, FileHasTheSharedLayout) {
    {
        auto store = Prefs::openFile(file_);
        store->SetInt("i", 3);
        store->SetFloat("f", 0.5f);
        store->SetString("s", "x");
        // WAL mode is recorded in the database file itself, so a second connection reports it. It
        // is queried while the store is still open.
        EXPECT_EQ(rawColumn(file_, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    }
    // SQLite keeps the text of CREATE TABLE as it was written, so even a change of spacing inside
    // the parentheses makes this comparison fail.
    EXPECT_EQ(rawColumn(file_, "SELECT sql FROM sqlite_master WHERE type = 'table'"),
              std::vector<std::string>{
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
                  "('int','float','string')), value NOT NULL)"});
    EXPECT_EQ(rawColumn(file_, "SELECT key || ':' || type || ':' || typeof(value) FROM prefs ORDER BY key"),
              (std::vector<std::string>{"f:float:real", "i:int:integer", "s:string:text"}));
    // 0.5 is exact in binary, so its text form is the same whether the value is seen as a float or
    // a double.
    EXPECT_EQ(rawColumn(file_, "SELECT value FROM prefs WHERE key = 'f'"), std::vector<std::string>{"0.5"});
}

// Rows written by another tool that do not fit their type column: default, and one warning per key
// however often it is read, until the game writes the key again.
TEST_F(PrefsFile, ValuesThatDoNotFitTheirTypeReadAsDefaultWithOneWarning) {
    // The table is made before the store opens the file, so the store has to accept a table that
    // it did not create.
    ASSERT_EQ(rawExec(file_, kSchema), "");
    struct Case {
        const char* key;
        const char* sqlValue;
        const char* type;
        std::function<bool(const Prefs&)> readsDefault;
    };
    // The numbers sit outside what the C++ types hold: 1099511627776 is 2^40, -2147483649 is one
    // below INT_MIN, and 1e300 is far above FLT_MAX, about 3.4e38. The other rows have the wrong
    // storage class for their type, such as an integer 3 marked float. Each default differs from
    // the stored value, so a converted or truncated result would not pass.
    const Case cases[] = {
        {"big", "1099511627776", "int", [](const Prefs& p) { return p.GetInt("big", -5) == -5; }},
        {"small", "-2147483649", "int", [](const Prefs& p) { return p.GetInt("small", -5) == -5; }},
        {"textint", "'12'", "int", [](const Prefs& p) { return p.GetInt("textint", -5) == -5; }},
        {"realint", "1.5", "int", [](const Prefs& p) { return p.GetInt("realint", -5) == -5; }},
        {"intfloat", "3", "float", [](const Prefs& p) { return p.GetFloat("intfloat", -5.0f) == -5.0f; }},
        {"hugefloat", "1e300", "float", [](const Prefs& p) { return p.GetFloat("hugefloat", -5.0f) == -5.0f; }},
        {"blobstring", "x'00ff'", "string", [](const Prefs& p) { return p.GetString("blobstring", "d") == "d"; }},
        {"intstring", "5", "string", [](const Prefs& p) { return p.GetString("intstring", "d") == "d"; }},
    };
    for (const auto& c : cases)
        ASSERT_EQ(rawExec(file_, std::string("INSERT INTO prefs VALUES('") + c.key + "', '" + c.type + "', " +
                                     c.sqlValue + ")"),
                  "");

    auto store = Prefs::openFile(file_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A new capture for each key is what makes the count below mean one warning per key. The
        // key is read twice, so a warning on each read would give two lines.
        eng::log::Capture capture;
        EXPECT_TRUE(c.readsDefault(*store));
        EXPECT_TRUE(c.readsDefault(*store));
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].level, eng::log::Level::Warning);
        EXPECT_NE(capture.lines()[0].text.find(std::string("'") + c.key + "'"), std::string::npos);
    }
    // Still a normal key for the game: it can be rewritten and read.
    store->SetInt("big", 8);
    EXPECT_EQ(store->GetInt("big"), 8);
    // The stored int limits themselves are in range.
    ASSERT_EQ(rawExec(file_, "INSERT INTO prefs VALUES('max', 'int', 2147483647), ('min', 'int', -2147483648)"), "");
    // These rows were committed by another connection after the store had opened, so the reads
    // also show that outside changes reach a store already in use.
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
}

TEST_F(PrefsFile, EmptyFileIsANewDatabase) {
    // SQLite treats a file of zero bytes as an empty database, so it must not be handled as
    // damage: nothing is logged and nothing is moved aside.
    writeBytes(file_, "");
    eng::log::Capture capture;
    auto store = Prefs::openFile(file_);
    store->SetInt("k", 1);
    EXPECT_EQ(store->GetInt("k"), 1);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_EQ(store->path(), file_);
}

// Anything the store cannot trust is kept, byte for byte, under a new name, and a fresh store starts.
TEST_F(PrefsFile, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // The cases go from files SQLite cannot read to valid databases whose prefs object cannot
    // serve the store. In the header case, 16 bytes of signature and 4080 of filler make exactly
    // 4096 bytes, so the file begins like a database and fails further in.
    const Case cases[] = {
        {"not a database", [](const fs::path& f) { writeBytes(f, "player=Ana\nlaps=12\n"); }},
        {"sqlite header, garbage after",
         [](const fs::path& f) { writeBytes(f, std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a')); }},
        {"prefs table of another shape",
         [](const fs::path& f) { ASSERT_EQ(rawExec(f, "CREATE TABLE prefs(name TEXT, value)"), ""); }},
        {"prefs keyed by integer",
         [](const fs::path& f) {
             ASSERT_EQ(rawExec(f, "CREATE TABLE prefs(key INTEGER PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)"),
                       "");
         }},
        {"prefs table that refuses strings",
         [](const fs::path& f) {
             // The columns and the key look right here and the CHECK alone differs: without
             // 'string' in its list, SetString could not store a row. Comparing column names would
             // not be enough to notice.
             ASSERT_EQ(rawExec(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
                                  "('int','float')), value NOT NULL)"),
                       "");
         }},
        {"prefs is a view",
         [](const fs::path& f) { ASSERT_EQ(rawExec(f, "CREATE VIEW prefs AS SELECT 1 AS key, 2 AS type, 3 AS value"), ""); }},
        {"damaged pages",
         [](const fs::path& f) {
             // 300 rows of 100 characters give at least 30000 bytes of values, well over three
             // pages of 4096. The single transaction avoids 300 separate commits.
             std::string sql = std::string(kSchema) + "; BEGIN;";
             for (int i = 0; i < 300; ++i)
                 sql += "INSERT INTO prefs VALUES('key" + std::to_string(i) + "', 'string', '" + std::string(100, 'v') +
                        "');";
             ASSERT_EQ(rawExec(f, sql + "COMMIT;"), "");
             std::string bytes = readBytes(f);
             // The overwrite below covers bytes 4096 to 12287, so the file has to reach beyond
             // them, or the replacement would change its length or miss its target.
             ASSERT_GT(bytes.size(), 3u * 4096);
             // The first 4096 bytes, with the file header and the schema, stay intact. The table
             // definition therefore still looks right, and the damage shows only when the content
             // is examined.
             bytes.replace(4096, 2 * 4096, 2 * 4096, '\xff');  // the table's and index's root pages
             writeBytes(f, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies set aside by the previous case have to go, or the check for exactly one such file
        // would fail from the second case on.
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
        c.make(file_);
        // An ASSERT inside a lambda leaves just that lambda, so the loop has to check for itself
        // whether the file was prepared.
        if (::testing::Test::HasFatalFailure()) return;
        // A companion file with recognisable content shows whether it follows the database to its
        // new name, rather than being lost or left beside the fresh store.
        writeBytes(fs::path(file_.string() + "-shm"), "old shm");
        // The bytes are taken before opening, because opening moves the file away and puts a new
        // one at the same path.
        const std::string before = readBytes(file_);

        eng::log::Capture capture;
        auto store = Prefs::openFile(file_);

        const auto aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readBytes(aside[0]), before);
        EXPECT_EQ(readBytes(aside[0].string() + "-shm"), "old shm");
        ASSERT_EQ(errorLines(capture), 1u);
        // The one error has to name both paths, so that a player can find the old file.
        EXPECT_TRUE(capture.contains(file_.string()));
        EXPECT_TRUE(capture.contains(aside[0].string()));

        EXPECT_EQ(store->path(), file_);
        EXPECT_TRUE(store->keys().empty());
        store->SetInt("fresh", 1);
        EXPECT_EQ(store->GetInt("fresh"), 1);
        EXPECT_TRUE(store->integrityOk());
        // The store is closed before the raw read, which then shows that the value reached the new
        // file at the original path.
        store.reset();
        EXPECT_EQ(rawColumn(file_, "SELECT value FROM prefs WHERE key = 'fresh'"), std::vector<std::string>{"1"});
    }
}

// Two damaged files within the same second must not overwrite one another's kept copy.
TEST_F(PrefsFile, EveryDamagedCopyIsKept) {
    writeBytes(file_, "first damaged file");
    // Opening moves the file aside and starts a fresh store, and reset closes that store at once
    // so the path can be overwritten with the next damaged content.
    Prefs::openFile(file_).reset();
    writeBytes(file_, "second damaged file");
    Prefs::openFile(file_).reset();
    std::vector<std::string> contents;
    for (const auto& p : asideFiles()) contents.push_back(readBytes(p));
    // The order of directory entries is unspecified, so the contents are sorted before they are
    // compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damaged file", "second damaged file"}));
}

// A file the store cannot use and must not move (a folder in its place) leaves it alone: the game runs
// on a memory store.
TEST_F(PrefsFile, UnusablePathFallsBackToMemoryWithoutTouchingIt) {
    // A folder stands where the file should be, and its subfolder makes any removal or renaming of
    // it visible in the checks at the end.
    fs::create_directories(file_ / "inside");
    eng::log::Capture capture;
    auto store = Prefs::openFile(file_);
    EXPECT_EQ(errorLines(capture), 1u);
    EXPECT_TRUE(capture.contains(file_.string()));
    EXPECT_TRUE(store->path().empty());
    store->SetInt("k", 2);
    EXPECT_EQ(store->GetInt("k"), 2);
    EXPECT_TRUE(fs::is_directory(file_ / "inside"));
    EXPECT_TRUE(asideFiles().empty());
}

// A write the disk refuses (here the file size limit makes every write fail, as a full disk would) is
// said once, however many changes follow; the changes are kept in order, reads see them, and once the
// disk takes writes again the next change writes them all. Runs in a child process because of the limit.
TEST_F(PrefsFile, RefusedWritesAreSaidOnceAndWrittenWhenTheDiskTakesThemAgain) {
    // SIGXFSZ is ignored because it would otherwise end the process instead of letting the write
    // return an error. Only the soft limit is lowered, so it can be raised again. Four changes
    // touch three keys (a twice, s, gone), hence 3 pending; writing b adds one, hence "4 kept
    // change(s) written". The exit code carries the number of failed checks back to the parent.
    EXPECT_EXIT(
        {
            eng::log::setEcho(false);
            std::signal(SIGXFSZ, SIG_IGN);
            auto store = Prefs::openFile(file_);
            store->SetInt("a", 1);
            store->SetString("s", "old");
            store->SetInt("gone", 1);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            rlimit tight = limit;
            tight.rlim_cur = 1;
            setrlimit(RLIMIT_FSIZE, &tight);
            int failures = 0;
            {
                eng::log::Capture capture;
                store->SetInt("a", 2);
                store->SetString("s", std::string(20000, 'x'));
                store->DeleteKey("gone");
                store->SetInt("a", 3);
                failures += errorLines(capture) != 1;
                failures += store->GetInt("a") != 3 || store->GetString("s") != std::string(20000, 'x') ||
                            store->HasKey("gone") || store->pendingChanges() != 3;
            }
            setrlimit(RLIMIT_FSIZE, &limit);
            eng::log::Capture capture;
            store->SetInt("b", 4);
            failures += store->pendingChanges() != 0 || !capture.contains("4 kept change(s) written");
            std::_Exit(failures);
        },
        ::testing::ExitedWithCode(0), "");
    eng::log::Capture capture;
    // The child left through _Exit, which runs no destructors, so its store was never closed. What
    // is read here must have been written by the SetInt of b, not by a final save on closing.
    auto store = Prefs::openFile(file_);
    EXPECT_EQ(store->GetInt("a"), 3);
    EXPECT_EQ(store->GetInt("b"), 4);
    EXPECT_EQ(store->GetString("s"), std::string(20000, 'x'));
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_TRUE(store->integrityOk());
    // The earlier refusals leave no trace: reopening the file logs nothing.
    EXPECT_TRUE(capture.lines().empty());
}

}  // namespace

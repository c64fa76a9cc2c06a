#pragma once
// The player's stored preferences: a typed key-value store (int, float, string) kept in one SQLite
// table. Every write is its own transaction and is on disk when the call returns, so killing the
// game at any moment loses no write that returned.
//
// The file is the player's data and other tools read it, so its layout is fixed:
//   prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value NOT NULL)
// with ints stored as INTEGER, floats as REAL (single precision widened to double, so a value read
// back is bit-identical to the one written) and strings as TEXT.
//
// Reads never fail loudly: a missing key, or a key stored with another type than the one asked for,
// gives the caller's default. A value that does not fit its type column (an int outside int range, a
// REAL in an 'int' row, ...) also gives the default, with one warning line per key naming it. Write
// errors (disk full, damaged file) are logged and the store keeps serving reads. Single-threaded.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class Prefs {
public:
    // Opens (creates) the database file, creating parent folders. A damaged or unreadable database
    // (not a SQLite file, failed integrity check, a prefs table of another shape) is moved aside to
    // "<file>.damaged-<timestamp>" together with its -wal and -shm files, with an error line naming
    // both paths, and a fresh store is started there: the game starts on defaults and the old data
    // is kept for the player. An existing empty file is simply a new database. When the file cannot
    // be used at all (folder not creatable, file locked, damaged file that cannot be moved), the
    // error is logged and an in-memory store is returned so the game still runs; nothing on disk is
    // touched and changes are not saved this session.
    static std::unique_ptr<Prefs> openFile(const std::filesystem::path& file);
    // A private store that lives in memory only (for tests and as the fallback above).
    static std::unique_ptr<Prefs> inMemory();

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Each write replaces the key's value and type. NaN cannot be stored as a SQLite REAL (SQLite turns
    // it into NULL), so SetFloat with a NaN logs an error and keeps the previous value.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    bool integrityOk() const;                    // PRAGMA integrity_check says "ok"
    const std::filesystem::path& path() const;   // empty for an in-memory store
    std::vector<std::string> keys() const;       // sorted, for diagnostics

private:
    enum class OpenStatus { Ok, Damaged, Failed };
    struct Statements {
        sqlite3_stmt* get = nullptr;
        sqlite3_stmt* set = nullptr;
        sqlite3_stmt* has = nullptr;
        sqlite3_stmt* remove = nullptr;
        sqlite3_stmt* removeAll = nullptr;
        sqlite3_stmt* keys = nullptr;
    };
    class Lookup;

    Prefs() = default;
    static std::unique_ptr<Prefs> memoryFallback(std::string_view why);

    OpenStatus open(const std::string& target, bool onDisk, std::string& reason);
    OpenStatus checkExisting(std::string& reason);
    OpenStatus configure(bool onDisk, std::string& reason);
    void close(bool checkpoint);

    void write(sqlite3_stmt* statement, bool bound, std::string_view key);
    std::string describe() const;
    void reportOnce(std::string_view key, bool error, std::string_view text) const;
    void forget(std::string_view key);

    sqlite3* db_ = nullptr;
    Statements statements_;
    std::filesystem::path path_;
    // Keys already reported by a read warning or error, so a game reading a bad key every frame
    // writes the line once. A write or delete of the key clears it.
    mutable std::set<std::string, std::less<>> reported_;
};

// The store game code reads and writes. The engine/app installs the player's store; until one is
// installed (and in tests that install none) a process-wide in-memory store is created on first use,
// so code that touches preferences never finds a missing store. Destroying the installed store
// uninstalls it.
Prefs& prefs();
void setCurrentPrefs(Prefs* store);

}  // namespace eng

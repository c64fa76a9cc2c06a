#pragma once
// The player's stored preferences: a typed key-value store (int, float, string) kept in one SQLite
// table. Every write is its own transaction, committed when the call returns: the file is in WAL mode
// with synchronous=NORMAL, so a killed game loses no write that returned (only a power cut can lose
// the last few). docs/design/prefs.md says why.
//
// The file is the player's data and other tools read it, so its layout is fixed:
//   prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value NOT NULL)
// with ints stored as INTEGER, floats as REAL (single precision widened to double, so a value read
// back is bit-identical to the one written) and strings as TEXT.
//
// Reads never fail loudly: a missing key, or a key stored with another type than the one asked for,
// gives the caller's default. A value that does not fit its type column (an int outside int range, a
// REAL in an 'int' row, ...) also gives the default, with one warning line per key naming it.
//
// Writes the file refuses are kept, in order, as pending changes that every read sees at once. A
// refusal that passes (another program holds the file) is retried on the next write and when the
// store closes; a refusal that does not pass (disk full, I/O error) is said once and retried the same
// way. A file that can be read but not written is opened read-only: every stored choice shows, the
// session's changes live in memory only, and one line says so. Single-threaded.
#include <filesystem>
#include <map>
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
    // is kept for the player. An existing empty file is simply a new database. A file that can be
    // read but not written (read-only file or folder, a -shm or -wal of another user that is still in
    // use) is opened read-only with one warning line; a -shm left behind by an earlier session that
    // cannot be written and that no program uses is removed (SQLite rebuilds it from the log). When
    // the file cannot be used at all (folder not creatable, nothing readable, damaged file that cannot
    // be moved), the error is logged and an in-memory store is returned so the game still runs;
    // nothing on disk is touched and changes are not saved this session.
    static std::unique_ptr<Prefs> openFile(const std::filesystem::path& file);
    // A private store that lives in memory only (for tests and as the fallback above).
    static std::unique_ptr<Prefs> inMemory();

    // Writes what is still pending (waiting up to a couple of seconds for another program to let go)
    // and closes the file; what still cannot be written is named in an error line.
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

    // True for a file opened read-only: this session's changes are kept in memory only.
    bool readOnly() const { return readOnly_; }
    // Changes the file has refused so far and that are kept to be written again, one per key.
    size_t pendingChanges() const { return pending_.changes.size() + (pending_.clearAll ? 1 : 0); }
    // Tries to write the pending changes now, in one transaction, waiting at most waitMs for another
    // program's lock. True when nothing is left pending.
    bool writePending(int waitMs = 0);

    bool integrityOk() const;                    // PRAGMA integrity_check says "ok"
    const std::filesystem::path& path() const;   // empty for an in-memory store
    std::vector<std::string> keys() const;       // sorted, for diagnostics

private:
    enum class OpenStatus { Ok, Damaged, Failed, ReadOnly };
    enum class Mode { ReadWrite, ReadOnly, Immutable };
    struct Statements {
        sqlite3_stmt* get = nullptr;
        sqlite3_stmt* set = nullptr;
        sqlite3_stmt* has = nullptr;
        sqlite3_stmt* remove = nullptr;
        sqlite3_stmt* removeAll = nullptr;
        sqlite3_stmt* keys = nullptr;
    };
    // One write, as kept while the file refuses it.
    struct Change {
        enum class Kind : unsigned char { Erase, Int, Float, String };
        explicit Change(std::string_view k = {}, Kind kd = Kind::Erase) : key(k), kind(kd) {}
        std::string key;
        Kind kind = Kind::Erase;
        long long i = 0;
        double f = 0;
        std::string s;
    };
    // Pending changes in the order they were made, at most one per key (a later change of a key
    // replaces the earlier in place: they are written in one transaction, so only the last counts).
    struct Pending {
        bool clearAll = false;  // a DeleteAll comes before every change below
        std::vector<Change> changes;
        std::map<std::string, size_t, std::less<>> index;  // key -> position in changes
        bool empty() const { return !clearAll && changes.empty(); }
        const Change* find(std::string_view key) const;
        void keep(Change change);
        void drop(const std::vector<size_t>& positions);  // ascending
        void clear();
    };
    class Lookup;

    Prefs() = default;
    static std::unique_ptr<Prefs> memoryFallback(std::string_view why);
    static std::unique_ptr<Prefs> openReadOnly(const std::filesystem::path& file, std::string_view why);

    OpenStatus open(const std::string& target, Mode mode, std::string& reason);
    OpenStatus checkExisting(std::string& reason, bool& hasTable);
    OpenStatus configure(Mode mode, bool hasTable, std::string& reason);
    OpenStatus probeWrites(std::string& reason, bool hasTable);
    void close(bool checkpoint);

    void change(Change change);
    int step(const Change& change, bool all, std::string& message);
    int apply(const Change& change, bool all, std::string& message);
    void refused(int rc, std::string_view message);
    std::string describe() const;
    void reportOnce(std::string_view key, bool error, std::string_view text) const;
    void forget(std::string_view key);

    sqlite3* db_ = nullptr;
    Statements statements_;
    std::filesystem::path path_;
    bool readOnly_ = false;
    Pending pending_;
    // The refusal already said in the current run of refused writes (0: none); said again only after
    // the file has accepted the pending changes.
    int refusalSaid_ = 0;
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

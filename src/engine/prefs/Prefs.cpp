#include "engine/prefs/Prefs.h"

#include "engine/core/LocalTime.h"
#include "engine/core/Log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

namespace eng {
namespace fs = std::filesystem;

namespace {

// SQLite gives each connection's page cache one bulk block of about 85 KiB, taken again whenever the
// cache is emptied. Freed at the top of the heap, such a block makes the C library hand memory back to
// the system and fault it in again on the next write, which costs more than the write itself. Pages
// taken one by one stay in the allocator's bins instead. This must run before SQLite initialises itself;
// later calls are refused by SQLite and harmless.
void configureSqliteOnce() {
    static const bool done = [] {
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        return true;
    }();
    (void)done;
}

// Other tools read this file: the table's text is part of the file format.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
    "CHECK (type IN ('int','float','string')), value NOT NULL)";

constexpr const char* kGetSql = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kSetSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kHasSql = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";
constexpr const char* kKeysSql = "SELECT key FROM prefs ORDER BY key";

// Opening may wait for another program's checkpoint or recovery: it happens between scenes.
constexpr int kOpenWaitMs = 2000;
// A write happens inside a frame: it waits only this long for another program's lock, then the change
// is kept and written later, so a frame never stalls for long.
constexpr int kWriteWaitMs = 5;
// What is still pending when the store closes gets one last, longer chance.
constexpr int kCloseWaitMs = 2000;

// The connection is only ever used from one thread, so SQLite's per-connection mutex is not needed.
constexpr int kCommonFlags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;

// apply()'s answer for a change SQLite refuses for its value (too large, a constraint another tool
// added): it can never be written, so it is reported and dropped instead of kept.
constexpr int kDropped = -1;

// SQLite's -shm file keeps its "dead man switch" lock on this byte: every connection that uses the
// file holds a read lock on it (see SQLite's WAL file format).
constexpr off_t kShmDmsByte = 128;

Prefs* g_current = nullptr;

using Rows = std::vector<std::vector<std::string>>;

// Runs one statement to the end and keeps every row as text (for the pragmas and checks, not the hot path).
int query(sqlite3* db, const char* sql, Rows& rows, std::string& error) {
    rows.clear();
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            auto& row = rows.emplace_back();
            for (int i = 0, n = sqlite3_column_count(s); i < n; ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
                row.emplace_back(text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, i))) : std::string());
            }
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
    sqlite3_finalize(s);
    return rc;
}

int exec(sqlite3* db, const char* sql, std::string& error) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
    return rc;
}

// Error codes that say the file itself is bad (as opposed to busy, read-only, out of memory...).
bool showsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || rc == SQLITE_IOERR_READ ||
           rc == SQLITE_IOERR_SHORT_READ;
}

// Another program holds the file for now: the same write succeeds once it lets go.
bool passes(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The value itself is refused; writing it again can never succeed.
bool refusesValue(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_TOOBIG || primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH ||
           primary == SQLITE_RANGE;
}

// Binds without copying: every statement is reset before the caller's text goes away. An empty view may
// carry no data pointer, which SQLite would bind as NULL instead of ''.
bool bindText(sqlite3_stmt* s, int index, std::string_view text) {
    return sqlite3_bind_text64(s, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) ==
           SQLITE_OK;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// PRAGMA table_info rows: cid, name, type, notnull, default, pk. The store needs the three columns in
// order with the key as the only primary key; anything else is not a table this store can work on.
bool hasExpectedShape(const Rows& columns) {
    if (columns.size() != 3) return false;
    for (const auto& c : columns)
        if (c.size() < 6) return false;
    return sameName(columns[0][1], "key") && sameName(columns[0][2], "TEXT") && columns[0][5] == "1" &&
           sameName(columns[1][1], "type") && columns[1][5] == "0" &&  //
           sameName(columns[2][1], "value") && columns[2][5] == "0";
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path p = file;
    p += std::string(suffix);
    return p;
}

bool present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// SQLite gives names like ":memory:" or "file:..." a meaning of their own; an absolute path has none.
std::string sqliteName(const fs::path& file) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    return (ec ? file : absolute).string();
}

// The file as a URI that tells SQLite nothing changes it: read without a -shm or -wal, which an
// unwritable folder cannot hold.
std::string immutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (const unsigned char ch : sqliteName(file)) {
        if (std::isalnum(ch) || (ch != 0 && std::strchr("/-._~", ch)))
            uri += static_cast<char>(ch);
        else
            uri += fmt::format("%{:02X}", ch);
    }
    return uri + "?immutable=1";
}

bool canWrite(const fs::path& p) { return faccessat(AT_FDCWD, p.c_str(), W_OK, AT_EACCESS) == 0; }

// Why this process cannot write the file or create its -wal and -shm beside it; empty when it can.
std::string whyNotWritable(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (present(file) && !canWrite(file))
        return errno == EROFS ? "it is on a read-only disk" : "the file is read-only for this user";
    if (!canWrite(folder)) return errno == EROFS ? "it is on a read-only disk" : "its folder cannot be written";
    return {};
}

// A -shm this user cannot write makes every write fail, even once the folder is writable again. When
// no program holds its dead-man-switch lock, nothing uses it: it is only an index of the -wal, which
// SQLite rebuilds, so it is removed.
void removeStaleIndex(const fs::path& file) {
    const fs::path shm = withSuffix(file, "-shm");
    if (!present(shm) || faccessat(AT_FDCWD, shm.c_str(), R_OK | W_OK, AT_EACCESS) == 0) return;
    const int fd = ::open(shm.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;  // cannot tell whether it is in use: left alone, and the open reads around it
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kShmDmsByte;
    lock.l_len = 1;
    const bool unused = fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type == F_UNLCK;
    ::close(fd);
    if (!unused) return;
    std::error_code ec;
    if (!fs::remove(shm, ec) || ec) return;
    log::warn("Removed {}: an index of the preferences log left behind by an earlier session that this user "
              "cannot write; it is built again",
              shm.string());
}

}  // namespace

// One read of the get statement: binds and steps on construction, resets on destruction.
class Prefs::Lookup {
public:
    Lookup(const Prefs& store, std::string_view key) : s_(store.statements_.get) {
        int rc = bindText(s_, 1, key) ? sqlite3_step(s_) : SQLITE_TOOBIG;
        if (rc == SQLITE_ROW) {
            found_ = true;
        } else if (rc != SQLITE_DONE) {
            store.reportOnce(key, true,
                             fmt::format("Could not read preference '{}' from {}: {}", key, store.describe(),
                                         sqlite3_errmsg(store.db_)));
        }
    }
    ~Lookup() { sqlite3_reset(s_); }
    Lookup(const Lookup&) = delete;
    Lookup& operator=(const Lookup&) = delete;

    // True when the key exists and is stored with this type.
    bool holds(const char* type) const {
        if (!found_) return false;
        const auto* stored = reinterpret_cast<const char*>(sqlite3_column_text(s_, 0));
        return stored && std::strcmp(stored, type) == 0;
    }
    int storageClass() const { return sqlite3_column_type(s_, 1); }
    sqlite3_stmt* statement() const { return s_; }

private:
    sqlite3_stmt* s_;
    bool found_ = false;
};

// ---------------------------------------------------------------------------------------------------
// Pending changes

const Prefs::Change* Prefs::Pending::find(std::string_view key) const {
    if (index.empty()) return nullptr;
    const auto it = index.find(key);
    return it == index.end() ? nullptr : &changes[it->second];
}

void Prefs::Pending::keep(Change change) {
    if (const auto it = index.find(change.key); it != index.end()) {
        changes[it->second] = std::move(change);
        return;
    }
    index.emplace(change.key, changes.size());
    changes.push_back(std::move(change));
}

void Prefs::Pending::drop(const std::vector<size_t>& positions) {
    if (positions.empty()) return;
    std::vector<Change> kept;
    kept.reserve(changes.size() - positions.size());
    for (size_t i = 0, next = 0; i < changes.size(); ++i) {
        if (next < positions.size() && positions[next] == i) {
            ++next;
            continue;
        }
        kept.push_back(std::move(changes[i]));
    }
    changes = std::move(kept);
    index.clear();
    for (size_t i = 0; i < changes.size(); ++i) index.emplace(changes[i].key, i);
}

void Prefs::Pending::clear() {
    clearAll = false;
    changes.clear();
    index.clear();
}

// ---------------------------------------------------------------------------------------------------
// Opening

std::unique_ptr<Prefs> Prefs::openFile(const fs::path& file) {
    if (file.empty()) return memoryFallback("No preferences file was given");
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec && !present(file))
            return memoryFallback(fmt::format("Could not create the folder {} for the preferences file: {}",
                                              file.parent_path().string(), ec.message()));
    }
    if (const std::string why = whyNotWritable(file); !why.empty()) {
        if (present(file)) return openReadOnly(file, why);
        return memoryFallback(fmt::format("Could not create the preferences file {}: {}", file.string(), why));
    }
    removeStaleIndex(file);

    std::unique_ptr<Prefs> store(new Prefs());
    store->path_ = file;
    std::string reason;
    OpenStatus status = store->open(sqliteName(file), Mode::ReadWrite, reason);
    if (status == OpenStatus::Ok) return store;
    // Closing without a checkpoint leaves a damaged file's -wal exactly as it was.
    store->close(false);
    if (status == OpenStatus::ReadOnly) return openReadOnly(file, reason);
    if (status == OpenStatus::Failed) {
        // A -shm or -wal this user cannot open, a lock held too long: what can be read is still shown.
        if (present(file) && fs::is_regular_file(file, ec)) return openReadOnly(file, reason);
        return memoryFallback(fmt::format("Could not open the preferences file {}: {}", file.string(), reason));
    }

    // Damaged: keep the file and its companions for the player under a new name, start afresh.
    const std::string stamp = localTimestamp();
    fs::path aside = withSuffix(file, ".damaged-" + stamp);
    for (int n = 2; present(aside) || present(withSuffix(aside, "-wal")) || present(withSuffix(aside, "-shm")); ++n)
        aside = withSuffix(file, fmt::format(".damaged-{}-{}", stamp, n));
    fs::rename(file, aside, ec);
    if (ec)
        return memoryFallback(fmt::format("The preferences file {} is damaged ({}) and could not be moved to {}: {}",
                                          file.string(), reason, aside.string(), ec.message()));
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = withSuffix(file, companion);
        if (!present(from)) continue;
        fs::rename(from, withSuffix(aside, companion), ec);
        if (ec)
            return memoryFallback(fmt::format("The damaged preferences file {} was moved to {}, but {} could not be: {}",
                                              file.string(), aside.string(), from.string(), ec.message()));
    }
    log::error("The preferences file {} is damaged ({}). It was moved to {} and the game starts on default settings.",
               file.string(), reason, aside.string());

    store.reset(new Prefs());
    store->path_ = file;
    status = store->open(sqliteName(file), Mode::ReadWrite, reason);
    if (status == OpenStatus::Ok) return store;
    store->close(false);
    return memoryFallback(fmt::format("Could not start a new preferences file {}: {}", file.string(), reason));
}

// Reads the file without writing anything, and without creating anything beside it. With no log (-wal)
// beside it, the file alone holds every choice and nothing else is using it: it is read as an immutable
// file. A log (left by a killed game, or of a program still using the file) is read through SQLite's
// read-only mode, which needs its -shm; when that cannot be had the file alone is read, and the line
// says the last choices may not show.
std::unique_ptr<Prefs> Prefs::openReadOnly(const fs::path& file, std::string_view why) {
    std::error_code ec;
    const fs::path wal = withSuffix(file, "-wal");
    const bool logged = present(wal);
    std::unique_ptr<Prefs> store;
    std::string reason;
    OpenStatus status = OpenStatus::Failed;
    if (logged) {
        store.reset(new Prefs());
        store->path_ = file;
        status = store->open(sqliteName(file), Mode::ReadOnly, reason);
    }
    std::string missing;
    if (status == OpenStatus::Failed) {
        if (store) store->close(false);
        store.reset(new Prefs());
        store->path_ = file;
        status = store->open(immutableUri(file), Mode::Immutable, reason);
        if (logged && fs::file_size(wal, ec) > 0 && !ec)
            missing = fmt::format("; its log {} cannot be read, so the last choices made may not show", wal.string());
    }
    if (status != OpenStatus::Ok) {
        store->close(false);
        return memoryFallback(
            fmt::format("The preferences file {} cannot be written ({}) nor read ({})", file.string(), why, reason));
    }
    store->readOnly_ = true;
    log::warn("The preferences file {} cannot be written ({}): your stored choices are shown, but changes made "
              "now will not be kept{}",
              file.string(), why, missing);
    return store;
}

std::unique_ptr<Prefs> Prefs::inMemory() {
    std::unique_ptr<Prefs> store(new Prefs());
    std::string reason;
    if (store->open(":memory:", Mode::ReadWrite, reason) != OpenStatus::Ok) {
        // Only possible when out of memory; the store then answers every read with its default.
        log::error("Could not start an in-memory preferences store: {}", reason);
        store->close(false);
    }
    return store;
}

std::unique_ptr<Prefs> Prefs::memoryFallback(std::string_view why) {
    log::error("{}. Preferences will not be saved this session.", why);
    return inMemory();
}

Prefs::OpenStatus Prefs::open(const std::string& target, Mode mode, std::string& reason) {
    const bool onDisk = !path_.empty();
    if (onDisk) {
        std::error_code ec;
        const fs::file_status st = fs::status(path_, ec);
        if (fs::exists(st)) {
            if (!fs::is_regular_file(st)) {
                reason = "it is not a regular file";
                return OpenStatus::Failed;
            }
            if (!std::ifstream(path_, std::ios::binary)) {
                reason = "the file cannot be read";
                return OpenStatus::Damaged;
            }
        }
    }
    const int flags = kCommonFlags | (mode == Mode::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                              : SQLITE_OPEN_READONLY) |
                      (mode == Mode::Immutable ? SQLITE_OPEN_URI : 0);
    configureSqliteOnce();
    const int rc = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return showsDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed;
    }
    // The file may come from anywhere: its schema (a trigger another tool added) may run no function
    // with side effects, and no statement may change the schema table behind SQLite's back.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_busy_timeout(db_, kOpenWaitMs);
    bool hasTable = false;
    if (onDisk) {
        const OpenStatus existing = checkExisting(reason, hasTable);
        if (existing != OpenStatus::Ok) return existing;
    }
    if (onDisk && mode == Mode::ReadWrite) {
        const OpenStatus probed = probeWrites(reason, hasTable);
        if (probed != OpenStatus::Ok) return probed;
    }
    return configure(onDisk ? mode : Mode::ReadWrite, hasTable || !onDisk, reason);
}

// Reads only: a damaged file is judged before anything is written to it.
Prefs::OpenStatus Prefs::checkExisting(std::string& reason, bool& hasTable) {
    Rows rows;
    std::string error;
    auto failed = [&](int rc) {
        reason = error;
        return showsDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed;
    };
    if (int rc = query(db_, "PRAGMA integrity_check", rows, error); rc != SQLITE_OK) return failed(rc);
    if (rows.empty() || rows[0].empty() || rows[0][0] != "ok") {
        reason = "integrity check: " + (rows.empty() || rows[0].empty() ? std::string("no answer") : rows[0][0]);
        return OpenStatus::Damaged;
    }
    if (int rc = query(db_, "SELECT type FROM sqlite_master WHERE lower(name) = 'prefs'", rows, error); rc != SQLITE_OK)
        return failed(rc);
    hasTable = !rows.empty();
    if (!hasTable) return OpenStatus::Ok;  // new file: the table is created next
    if (rows[0].empty() || rows[0][0] != "table") {
        reason = "'prefs' is not a table";
        return OpenStatus::Damaged;
    }
    if (int rc = query(db_, "PRAGMA table_info(prefs)", rows, error); rc != SQLITE_OK) return failed(rc);
    if (!hasExpectedShape(rows)) {
        reason = "the prefs table has other columns than key, type, value";
        return OpenStatus::Damaged;
    }
    return OpenStatus::Ok;
}

Prefs::OpenStatus Prefs::configure(Mode mode, bool hasTable, std::string& reason) {
    Rows rows;
    std::string error;
    auto failed = [&](int rc) {
        reason = error;
        return showsDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed;
    };
    const bool onDisk = !path_.empty();
    if (onDisk && mode == Mode::ReadWrite) {
        // WAL with synchronous=NORMAL: a commit is one append to the log, synced at checkpoints only. A
        // committed write survives a killed process (the log is in the file system's cache either way);
        // only a power cut or a kernel crash can lose the last commits before a checkpoint.
        if (int rc = query(db_, "PRAGMA journal_mode=WAL", rows, error); rc != SQLITE_OK) return failed(rc);
        if (rows.empty() || rows[0].empty() || !sameName(rows[0][0], "wal"))
            log::warn("The preferences file {} stays in journal mode '{}' (write-ahead log not available)",
                      path_.string(), rows.empty() || rows[0].empty() ? std::string() : rows[0][0]);
        if (int rc = query(db_, "PRAGMA synchronous=NORMAL", rows, error); rc != SQLITE_OK) return failed(rc);
    }
    if (mode == Mode::ReadWrite) {
        if (int rc = query(db_, kSchema, rows, error); rc != SQLITE_OK) return failed(rc);
    } else if (!hasTable) {
        reason = "it holds no preferences table";
        return OpenStatus::Failed;
    }

    // Prepared once for the life of the store; each call only rebinds and resets.
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&statements_.get, kGetSql},
        {&statements_.set, kSetSql},
        {&statements_.has, kHasSql},
        {&statements_.remove, kDeleteSql},
        {&statements_.removeAll, kDeleteAllSql},
        {&statements_.keys, kKeysSql},
    };
    for (const auto& [slot, sql] : statements) {
        if (int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr); rc != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return failed(rc);
        }
    }
    sqlite3_busy_timeout(db_, kWriteWaitMs);
    return OpenStatus::Ok;
}

// Takes the write lock and, when the table is there, stores one value of each type under a key the game
// never uses, then rolls back: nothing in the file changes. A file, -wal or -shm this user cannot write
// says so here, before the game counts on writes, and so does a prefs table that refuses the store's
// values (a CHECK or trigger another tool added): that is a table of another shape. A file that is only
// busy passes: the write path keeps changes until it lets go.
Prefs::OpenStatus Prefs::probeWrites(std::string& reason, bool hasTable) {
    std::string error;
    // Another program's write lock is no reason to hold up the game's start: the probe only waits as
    // long as a write would.
    sqlite3_busy_timeout(db_, kWriteWaitMs);
    int rc = exec(db_, "BEGIN IMMEDIATE", error);
    if (rc != SQLITE_OK) {
        const int primary = rc & 0xff;
        if (primary != SQLITE_READONLY && primary != SQLITE_CANTOPEN && primary != SQLITE_PERM) return OpenStatus::Ok;
        reason = error;
        return OpenStatus::ReadOnly;
    }
    sqlite3_stmt* s = nullptr;
    if (hasTable && (rc = sqlite3_prepare_v2(db_, kSetSql, -1, &s, nullptr)) == SQLITE_OK) {
        const char* key = "\x01garagem-open-check";
        for (const char* type : {"int", "float", "string"}) {
            sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
            sqlite3_bind_text(s, 2, type, -1, SQLITE_STATIC);
            if (type[0] == 'i') sqlite3_bind_int(s, 3, 1);
            if (type[0] == 'f') sqlite3_bind_double(s, 3, 0.5);
            if (type[0] == 's') sqlite3_bind_text(s, 3, "text", -1, SQLITE_STATIC);
            rc = sqlite3_step(s);
            if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
            sqlite3_reset(s);
            if (rc != SQLITE_DONE) break;
        }
    } else if (hasTable) {
        error = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(s);
    std::string ignored;
    exec(db_, "ROLLBACK", ignored);
    if (!hasTable || rc == SQLITE_DONE || !(refusesValue(rc) || showsDamage(rc))) return OpenStatus::Ok;
    reason = refusesValue(rc) ? "the prefs table refuses the store's values: " + error : error;
    return OpenStatus::Damaged;
}

void Prefs::close(bool checkpoint) {
    for (sqlite3_stmt** s : {&statements_.get, &statements_.set, &statements_.has, &statements_.remove,
                             &statements_.removeAll, &statements_.keys}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (!db_) return;
    if (!checkpoint) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

Prefs::~Prefs() {
    if (g_current == this) g_current = nullptr;
    if (db_ && !readOnly_ && !pending_.empty() && !writePending(kCloseWaitMs)) {
        std::string names;
        size_t listed = 0;
        for (const Change& c : pending_.changes) {
            if (listed++ == 8) {
                names += ", ...";
                break;
            }
            names += (names.empty() ? "'" : ", '") + c.key + "'";
        }
        if (pending_.clearAll) names = names.empty() ? "delete all" : "delete all, " + names;
        log::error("{} change(s) could not be saved in {} and are lost: {}", pendingChanges(), describe(), names);
    }
    close(!readOnly_);
}

std::string Prefs::describe() const {
    return path_.empty() ? std::string("the in-memory preferences") : path_.string();
}

void Prefs::reportOnce(std::string_view key, bool error, std::string_view text) const {
    if (reported_.find(key) != reported_.end()) return;
    reported_.emplace(key);
    if (error)
        log::error("{}", text);
    else
        log::warn("{}", text);
}

void Prefs::forget(std::string_view key) {
    if (reported_.empty()) return;
    if (auto it = reported_.find(key); it != reported_.end()) reported_.erase(it);
}

// ---------------------------------------------------------------------------------------------------
// Reads: a pending change answers first, then the file.

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    if (const Change* c = pending_.find(key)) return c->kind == Change::Kind::Int ? static_cast<int>(c->i) : defaultValue;
    if (!db_ || pending_.clearAll) return defaultValue;
    Lookup row(*this, key);
    if (!row.holds("int")) return defaultValue;
    if (row.storageClass() != SQLITE_INTEGER) {
        reportOnce(key, false, fmt::format("Preference '{}' is marked int but is not stored as an integer; using the default", key));
        return defaultValue;
    }
    const sqlite3_int64 v = sqlite3_column_int64(row.statement(), 1);
    if (v < INT_MIN || v > INT_MAX) {
        reportOnce(key, false, fmt::format("Preference '{}' holds {}, outside the int range; using the default", key, v));
        return defaultValue;
    }
    return static_cast<int>(v);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    if (const Change* c = pending_.find(key))
        return c->kind == Change::Kind::Float ? static_cast<float>(c->f) : defaultValue;
    if (!db_ || pending_.clearAll) return defaultValue;
    Lookup row(*this, key);
    if (!row.holds("float")) return defaultValue;
    if (row.storageClass() != SQLITE_FLOAT) {
        reportOnce(key, false, fmt::format("Preference '{}' is marked float but is not stored as a real; using the default", key));
        return defaultValue;
    }
    const double v = sqlite3_column_double(row.statement(), 1);
    // Only another tool can write a double beyond float range; narrowing it would not be meaningful.
    if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
        reportOnce(key, false, fmt::format("Preference '{}' holds {}, outside the float range; using the default", key, v));
        return defaultValue;
    }
    return static_cast<float>(v);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    if (const Change* c = pending_.find(key))
        return c->kind == Change::Kind::String ? c->s : std::string(defaultValue);
    if (!db_ || pending_.clearAll) return std::string(defaultValue);
    Lookup row(*this, key);
    if (!row.holds("string")) return std::string(defaultValue);
    if (row.storageClass() != SQLITE_TEXT) {
        reportOnce(key, false, fmt::format("Preference '{}' is marked string but is not stored as text; using the default", key));
        return std::string(defaultValue);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.statement(), 1));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row.statement(), 1)));
}

bool Prefs::HasKey(std::string_view key) const {
    if (const Change* c = pending_.find(key)) return c->kind != Change::Kind::Erase;
    if (!db_ || pending_.clearAll) return false;
    sqlite3_stmt* s = statements_.has;
    const int rc = bindText(s, 1, key) ? sqlite3_step(s) : SQLITE_TOOBIG;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        reportOnce(key, true,
                   fmt::format("Could not look up preference '{}' in {}: {}", key, describe(), sqlite3_errmsg(db_)));
    sqlite3_reset(s);
    return rc == SQLITE_ROW;
}

std::vector<std::string> Prefs::keys() const {
    std::set<std::string> all;
    if (db_ && !pending_.clearAll) {
        sqlite3_stmt* s = statements_.keys;
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            all.emplace(text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 0))) : std::string());
        }
        if (rc != SQLITE_DONE) log::error("Could not list the preferences in {}: {}", describe(), sqlite3_errmsg(db_));
        sqlite3_reset(s);
    }
    for (const Change& c : pending_.changes) {
        if (c.kind == Change::Kind::Erase)
            all.erase(c.key);
        else
            all.insert(c.key);
    }
    return {all.begin(), all.end()};
}

// ---------------------------------------------------------------------------------------------------
// Writes

void Prefs::SetInt(std::string_view key, int value) {
    Change c(key, Change::Kind::Int);
    c.i = value;
    change(std::move(c));
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        log::error("Could not save preference '{}': NaN cannot be stored, the previous value is kept", key);
        return;
    }
    Change c(key, Change::Kind::Float);
    c.f = static_cast<double>(value);
    change(std::move(c));
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Change c(key, Change::Kind::String);
    c.s = value;
    change(std::move(c));
}

void Prefs::DeleteKey(std::string_view key) { change(Change(key)); }

void Prefs::DeleteAll() {
    reported_.clear();
    if (!db_) return;
    if (readOnly_ || !pending_.empty()) {
        pending_.clear();
        pending_.clearAll = true;
        if (!readOnly_) writePending();
        return;
    }
    std::string message;
    const int rc = apply(Change(), true, message);
    if (rc == SQLITE_DONE || rc == kDropped) return;
    pending_.clearAll = true;
    refused(rc, message);
}

// The common case is one statement in autocommit mode: its own transaction, committed before step
// returns. Once something is pending, every change joins the queue and the queue is written whole.
void Prefs::change(Change c) {
    forget(c.key);
    if (!db_) return;
    if (readOnly_) {
        pending_.keep(std::move(c));
        return;
    }
    if (pending_.empty()) {
        std::string message;
        const int rc = apply(c, false, message);
        if (rc == SQLITE_DONE || rc == kDropped) return;
        pending_.keep(std::move(c));
        refused(rc, message);
        return;
    }
    pending_.keep(std::move(c));
    writePending();
}

// Runs one change (all: delete every key): SQLITE_DONE when written, else SQLite's code and message.
int Prefs::step(const Change& c, bool all, std::string& message) {
    sqlite3_stmt* s = all ? statements_.removeAll : c.kind == Change::Kind::Erase ? statements_.remove : statements_.set;
    bool bound = all || bindText(s, 1, c.key);
    switch (all ? Change::Kind::Erase : c.kind) {
        case Change::Kind::Erase: break;
        case Change::Kind::Int:
            bound = bound && sqlite3_bind_text(s, 2, "int", 3, SQLITE_STATIC) == SQLITE_OK &&
                    sqlite3_bind_int64(s, 3, c.i) == SQLITE_OK;
            break;
        case Change::Kind::Float:
            bound = bound && sqlite3_bind_text(s, 2, "float", 5, SQLITE_STATIC) == SQLITE_OK &&
                    sqlite3_bind_double(s, 3, c.f) == SQLITE_OK;
            break;
        case Change::Kind::String:
            bound = bound && sqlite3_bind_text(s, 2, "string", 6, SQLITE_STATIC) == SQLITE_OK && bindText(s, 3, c.s);
            break;
    }
    const int rc = bound ? sqlite3_step(s) : SQLITE_TOOBIG;
    message = rc == SQLITE_DONE ? std::string() : bound ? sqlite3_errmsg(db_) : "value too large";
    sqlite3_reset(s);
    return rc;
}

// step(), and kDropped for a change whose value can never be written (said in an error line).
int Prefs::apply(const Change& c, bool all, std::string& message) {
    const int rc = step(c, all, message);
    if (rc == SQLITE_DONE || !refusesValue(rc)) return rc;
    const std::string what = all ? std::string("delete all preferences")
                                 : fmt::format("{} preference '{}'", c.kind == Change::Kind::Erase ? "delete" : "save", c.key);
    log::error("Could not {} in {}: {}", what, describe(), message);
    return kDropped;
}

// Said once for each run of refusals: a game changing parts every frame against a locked file writes
// one line, not one per change.
void Prefs::refused(int rc, std::string_view message) {
    const int kind = passes(rc) ? 1 : 2;
    if (refusalSaid_ == kind) return;
    refusalSaid_ = kind;
    if (kind == 1) {
        log::warn("The preferences file {} is held by another program ({}): changes are kept and written as soon "
                  "as it lets go",
                  describe(), message);
        return;
    }
    // A damaged file is not moved away under a running game: the next start checks it and does so.
    log::error("Could not save preferences in {}: {}{}. Changes are kept for this session and written again with the "
               "next change; they are lost if the game ends before the file takes them",
               describe(), message, showsDamage(rc) ? " (the file looks damaged; it is checked when the game next starts)" : "");
}

bool Prefs::writePending(int waitMs) {
    if (pending_.empty()) return true;
    if (!db_ || readOnly_) return false;
    sqlite3_busy_timeout(db_, waitMs);
    std::string message;
    std::vector<size_t> dropped;
    int rc = exec(db_, "BEGIN IMMEDIATE", message);
    if (rc == SQLITE_OK && pending_.clearAll) {
        rc = apply(Change(), true, message);
        if (rc == SQLITE_DONE || rc == kDropped) rc = SQLITE_OK;
    }
    for (size_t i = 0; rc == SQLITE_OK && i < pending_.changes.size(); ++i) {
        rc = apply(pending_.changes[i], false, message);
        if (rc == kDropped) dropped.push_back(i);
        if (rc == SQLITE_DONE || rc == kDropped) rc = SQLITE_OK;
    }
    if (rc == SQLITE_OK) rc = exec(db_, "COMMIT", message);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) {
        std::string ignored;
        exec(db_, "ROLLBACK", ignored);
    }
    sqlite3_busy_timeout(db_, kWriteWaitMs);
    if (rc != SQLITE_OK) {
        pending_.drop(dropped);  // said already; never written
        refused(rc, message);
        return false;
    }
    const size_t written = pendingChanges() - dropped.size();
    pending_.clear();
    if (refusalSaid_ != 0)
        log::info("The preferences file {} takes changes again: {} kept change(s) written", describe(), written);
    refusalSaid_ = 0;
    return true;
}

// ---------------------------------------------------------------------------------------------------

bool Prefs::integrityOk() const {
    if (!db_) return false;
    Rows rows;
    std::string error;
    return query(db_, "PRAGMA integrity_check", rows, error) == SQLITE_OK && rows.size() == 1 && !rows[0].empty() &&
           rows[0][0] == "ok";
}

const fs::path& Prefs::path() const { return path_; }

Prefs& prefs() {
    if (g_current) return *g_current;
    static const std::unique_ptr<Prefs> fallback = Prefs::inMemory();
    return *fallback;
}

void setCurrentPrefs(Prefs* store) { g_current = store; }

}  // namespace eng

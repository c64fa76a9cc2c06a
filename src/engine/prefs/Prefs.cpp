#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <cctype>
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

// Long enough to ride out another process's checkpoint, short enough not to freeze the game.
constexpr int kBusyTimeoutMs = 2000;

// The connection is only ever used from one thread, so SQLite's per-connection mutex is not needed.
constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;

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

// Error codes that say the file itself is bad (as opposed to busy, read-only, out of memory...).
bool showsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || rc == SQLITE_IOERR_READ ||
           rc == SQLITE_IOERR_SHORT_READ;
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

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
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

std::unique_ptr<Prefs> Prefs::openFile(const fs::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec)
            return memoryFallback(fmt::format("Could not create the folder {} for the preferences file: {}",
                                              file.parent_path().string(), ec.message()));
    }

    std::unique_ptr<Prefs> store(new Prefs());
    store->path_ = file;
    std::string reason;
    OpenStatus status = store->open(sqliteName(file), true, reason);
    if (status == OpenStatus::Ok) return store;
    // Closing without a checkpoint leaves a damaged file's -wal exactly as it was.
    store->close(false);
    if (status == OpenStatus::Failed)
        return memoryFallback(fmt::format("Could not open the preferences file {}: {}", file.string(), reason));

    // Damaged: keep the file and its companions for the player under a new name, start afresh.
    const std::string stamp = timestamp();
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
    status = store->open(sqliteName(file), true, reason);
    if (status == OpenStatus::Ok) return store;
    store->close(false);
    return memoryFallback(fmt::format("Could not start a new preferences file {}: {}", file.string(), reason));
}

std::unique_ptr<Prefs> Prefs::inMemory() {
    std::unique_ptr<Prefs> store(new Prefs());
    std::string reason;
    if (store->open(":memory:", false, reason) != OpenStatus::Ok) {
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

Prefs::OpenStatus Prefs::open(const std::string& target, bool onDisk, std::string& reason) {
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
    const int rc = sqlite3_open_v2(target.c_str(), &db_, kOpenFlags, nullptr);
    if (rc != SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return showsDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (onDisk) {
        const OpenStatus existing = checkExisting(reason);
        if (existing != OpenStatus::Ok) return existing;
    }
    return configure(onDisk, reason);
}

// Reads only: a damaged file is judged before anything is written to it.
Prefs::OpenStatus Prefs::checkExisting(std::string& reason) {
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
    if (rows.empty()) return OpenStatus::Ok;  // new file: the table is created next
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

Prefs::OpenStatus Prefs::configure(bool onDisk, std::string& reason) {
    Rows rows;
    std::string error;
    auto failed = [&](int rc) {
        reason = error;
        return showsDamage(rc) ? OpenStatus::Damaged : OpenStatus::Failed;
    };
    if (onDisk) {
        // WAL: a commit is one append and sync of the log. synchronous=FULL syncs on every commit, so a
        // write that returned survives a power cut too, not just a killed process.
        // A read-only file cannot change journal mode; it is still read (see the warning below).
        const int rc = query(db_, "PRAGMA journal_mode=WAL", rows, error);
        if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_READONLY) return failed(rc);
        if (rc == SQLITE_OK && (rows.empty() || rows[0].empty() || !sameName(rows[0][0], "wal")))
            log::warn("The preferences file {} stays in journal mode '{}' (write-ahead log not available)",
                      path_.string(), rows.empty() || rows[0].empty() ? std::string() : rows[0][0]);
        if (int rc = query(db_, "PRAGMA synchronous=FULL", rows, error); rc != SQLITE_OK) return failed(rc);
    }
    if (int rc = query(db_, kSchema, rows, error); rc != SQLITE_OK) return failed(rc);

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
    if (onDisk && sqlite3_db_readonly(db_, "main") == 1)
        log::warn("The preferences file {} is read-only: settings can be read but changes will not be saved",
                  path_.string());
    return OpenStatus::Ok;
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
    close(true);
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

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    if (!db_) return defaultValue;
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
    if (!db_) return defaultValue;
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
    if (!db_) return std::string(defaultValue);
    Lookup row(*this, key);
    if (!row.holds("string")) return std::string(defaultValue);
    if (row.storageClass() != SQLITE_TEXT) {
        reportOnce(key, false, fmt::format("Preference '{}' is marked string but is not stored as text; using the default", key));
        return std::string(defaultValue);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.statement(), 1));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row.statement(), 1)));
}

void Prefs::SetInt(std::string_view key, int value) {
    if (!db_) return;
    sqlite3_stmt* s = statements_.set;
    const bool bound = bindText(s, 1, key) && sqlite3_bind_text(s, 2, "int", 3, SQLITE_STATIC) == SQLITE_OK &&
                       sqlite3_bind_int64(s, 3, value) == SQLITE_OK;
    write(s, bound, key);
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (!db_) return;
    if (std::isnan(value)) {
        log::error("Could not save preference '{}': NaN cannot be stored, the previous value is kept", key);
        return;
    }
    sqlite3_stmt* s = statements_.set;
    const bool bound = bindText(s, 1, key) && sqlite3_bind_text(s, 2, "float", 5, SQLITE_STATIC) == SQLITE_OK &&
                       sqlite3_bind_double(s, 3, static_cast<double>(value)) == SQLITE_OK;
    write(s, bound, key);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    if (!db_) return;
    sqlite3_stmt* s = statements_.set;
    const bool bound = bindText(s, 1, key) && sqlite3_bind_text(s, 2, "string", 6, SQLITE_STATIC) == SQLITE_OK &&
                       bindText(s, 3, value);
    write(s, bound, key);
}

bool Prefs::HasKey(std::string_view key) const {
    if (!db_) return false;
    sqlite3_stmt* s = statements_.has;
    const int rc = bindText(s, 1, key) ? sqlite3_step(s) : SQLITE_TOOBIG;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        reportOnce(key, true,
                   fmt::format("Could not look up preference '{}' in {}: {}", key, describe(), sqlite3_errmsg(db_)));
    sqlite3_reset(s);
    return rc == SQLITE_ROW;
}

void Prefs::DeleteKey(std::string_view key) {
    if (!db_) return;
    write(statements_.remove, bindText(statements_.remove, 1, key), key);
}

void Prefs::DeleteAll() {
    if (!db_) return;
    write(statements_.removeAll, true, {});
}

// One statement in autocommit mode is its own transaction, committed (and synced) before step returns.
void Prefs::write(sqlite3_stmt* s, bool bound, std::string_view key) {
    const bool all = s == statements_.removeAll;
    if (all)
        reported_.clear();
    else
        forget(key);
    const int rc = bound ? sqlite3_step(s) : SQLITE_TOOBIG;
    const std::string message = rc == SQLITE_DONE ? std::string() : bound ? sqlite3_errmsg(db_) : "value too large";
    sqlite3_reset(s);
    if (rc == SQLITE_DONE) return;
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    const std::string what = all ? std::string("delete all preferences")
                                 : fmt::format("{} preference '{}'", s == statements_.set ? "save" : "delete", key);
    // A damaged file is not moved away under a running game: the next start checks it and does so.
    log::error("Could not {} in {}: {}{}", what, describe(), message,
               showsDamage(rc) ? " (the file looks damaged; it is checked when the game next starts)" : "");
}

bool Prefs::integrityOk() const {
    if (!db_) return false;
    Rows rows;
    std::string error;
    return query(db_, "PRAGMA integrity_check", rows, error) == SQLITE_OK && rows.size() == 1 && !rows[0].empty() &&
           rows[0][0] == "ok";
}

const fs::path& Prefs::path() const { return path_; }

std::vector<std::string> Prefs::keys() const {
    std::vector<std::string> result;
    if (!db_) return result;
    sqlite3_stmt* s = statements_.keys;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        result.emplace_back(text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 0))) : std::string());
    }
    if (rc != SQLITE_DONE) log::error("Could not list the preferences in {}: {}", describe(), sqlite3_errmsg(db_));
    sqlite3_reset(s);
    return result;
}

Prefs& prefs() {
    if (g_current) return *g_current;
    static const std::unique_ptr<Prefs> fallback = Prefs::inMemory();
    return *fallback;
}

void setCurrentPrefs(Prefs* store) { g_current = store; }

}  // namespace eng

// The preference store against raw SQLite doing the same work: same open flags, same pragmas (WAL,
// synchronous=NORMAL, busy timeout on files), same prepared statements, same type checks on read. The
// store should stay within 1.5x of raw; a stored write (SetInt/file/store) under 30 us.
//
// For each of GetInt and SetInt, on a file in a temp folder and in memory:
//   <op>/<where>/store   the store alone
//   <op>/<where>/raw     raw SQLite alone
//   <op>/<where>/ratio   both interleaved in batches (so disk noise hits both alike); counters store_ns and
//                        raw_ns are per operation, ratio = store_ns / raw_ns.
// SetInt/file/raw_synchronous_full is the setting the store had before: every commit synced, which a
// power cut survives too, at the price of a disk flush per write.
// SetInt/file/store_while_locked is a write while another connection holds the write lock: it is kept
// for later instead of waiting, so it must cost microseconds, not the lock's duration.
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
    "CHECK (type IN ('int','float','string')), value NOT NULL)";

void check(int rc, sqlite3* db, const char* what) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return;
    std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
    std::abort();
}

// What the store does per call, written directly against SQLite.
class RawSqlite {
public:
    RawSqlite(const std::string& target, bool onDisk, const char* synchronous = "PRAGMA synchronous=NORMAL") {
        check(sqlite3_open_v2(target.c_str(), &db_, kOpenFlags, nullptr), db_, "open");
        sqlite3_busy_timeout(db_, 5);
        if (onDisk) {
            check(sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), db_, "wal");
            check(sqlite3_exec(db_, synchronous, nullptr, nullptr, nullptr), db_, "synchronous");
        }
        check(sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr), db_, "schema");
        check(sqlite3_prepare_v3(db_, "SELECT type, value FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                 &get_, nullptr),
              db_, "prepare get");
        check(sqlite3_prepare_v3(db_,
                                 "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                 "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                                 -1, SQLITE_PREPARE_PERSISTENT, &set_, nullptr),
              db_, "prepare set");
    }
    ~RawSqlite() {
        sqlite3_finalize(get_);
        sqlite3_finalize(set_);
        sqlite3_close_v2(db_);
    }
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    int getInt(std::string_view key, int fallback) {
        int result = fallback;
        sqlite3_bind_text64(get_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (sqlite3_step(get_) == SQLITE_ROW) {
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
            if (type && std::strcmp(type, "int") == 0 && sqlite3_column_type(get_, 1) == SQLITE_INTEGER) {
                const sqlite3_int64 v = sqlite3_column_int64(get_, 1);
                if (v >= INT_MIN && v <= INT_MAX) result = static_cast<int>(v);
            }
        }
        sqlite3_reset(get_);
        return result;
    }
    void setInt(std::string_view key, int value) {
        sqlite3_bind_text64(set_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_text(set_, 2, "int", 3, SQLITE_STATIC);
        sqlite3_bind_int64(set_, 3, value);
        check(sqlite3_step(set_), db_, "set");
        sqlite3_reset(set_);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
};

enum class Op { Get, Set };

// One benchmark run's files and both implementations, filled with the same keys.
struct Setup {
    explicit Setup(bool onDisk) {
        eng::log::setEcho(false);
        dir = fs::temp_directory_path() / ("garagem-prefs-bench-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = onDisk ? eng::Prefs::openFile(dir / "store.db") : eng::Prefs::inMemory();
        raw = std::make_unique<RawSqlite>(onDisk ? (dir / "raw.db").string() : std::string(":memory:"), onDisk);
        for (int i = 0; i < 64; ++i) {
            keys.push_back("garagem.setting." + std::to_string(i));
            store->SetInt(keys.back(), i);
            raw->setInt(keys.back(), i);
        }
    }
    ~Setup() {
        store.reset();
        raw.reset();
        fs::remove_all(dir);
    }

    void storeOp(Op op, size_t i) {
        if (op == Op::Get)
            benchmark::DoNotOptimize(store->GetInt(keys[i % keys.size()], -1));
        else
            store->SetInt(keys[i % keys.size()], static_cast<int>(i));
    }
    void rawOp(Op op, size_t i) {
        if (op == Op::Get)
            benchmark::DoNotOptimize(raw->getInt(keys[i % keys.size()], -1));
        else
            raw->setInt(keys[i % keys.size()], static_cast<int>(i));
    }

    fs::path dir;
    std::unique_ptr<eng::Prefs> store;
    std::unique_ptr<RawSqlite> raw;
    std::vector<std::string> keys;
};

void runAlone(benchmark::State& state, Op op, bool onDisk, bool useStore) {
    Setup setup(onDisk);
    size_t i = 0;
    for (auto _ : state) {
        if (useStore)
            setup.storeOp(op, i++);
        else
            setup.rawOp(op, i++);
    }
    state.SetItemsProcessed(state.iterations());
}

void runRatio(benchmark::State& state, Op op, bool onDisk) {
    using Clock = std::chrono::steady_clock;
    Setup setup(onDisk);
    // Writes to disk are slower: smaller batches keep the run short; reads are batched to drown the clock.
    const size_t batch = op == Op::Set && onDisk ? 64 : 512;
    Clock::duration storeTime{}, rawTime{};
    size_t i = 0, ops = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (size_t b = 0; b < batch; ++b) setup.storeOp(op, i + b);
        const auto t1 = Clock::now();
        for (size_t b = 0; b < batch; ++b) setup.rawOp(op, i + b);
        const auto t2 = Clock::now();
        storeTime += t1 - t0;
        rawTime += t2 - t1;
        i += batch;
        ops += batch;
    }
    const double storeNs = std::chrono::duration<double, std::nano>(storeTime).count();
    const double rawNs = std::chrono::duration<double, std::nano>(rawTime).count();
    if (ops == 0 || rawNs <= 0) return;
    state.counters["store_ns"] = storeNs / static_cast<double>(ops);
    state.counters["raw_ns"] = rawNs / static_cast<double>(ops);
    state.counters["ratio"] = storeNs / rawNs;
}

[[maybe_unused]] const bool registered = [] {
    for (Op op : {Op::Get, Op::Set}) {
        for (bool onDisk : {true, false}) {
            const std::string base = std::string(op == Op::Get ? "GetInt" : "SetInt") + (onDisk ? "/file" : "/memory");
            // Synced writes wait on the disk, not the CPU: file runs are measured in wall time.
            for (auto* b : {benchmark::RegisterBenchmark((base + "/store").c_str(), runAlone, op, onDisk, true),
                            benchmark::RegisterBenchmark((base + "/raw").c_str(), runAlone, op, onDisk, false),
                            benchmark::RegisterBenchmark((base + "/ratio").c_str(), runRatio, op, onDisk)})
                if (onDisk) b->UseRealTime();
        }
    }
    benchmark::RegisterBenchmark("SetInt/file/raw_synchronous_full", [](benchmark::State& state) {
        Setup setup(true);
        RawSqlite full((setup.dir / "full.db").string(), true, "PRAGMA synchronous=FULL");
        size_t i = 0;
        for (auto _ : state) {
            full.setInt(setup.keys[i % setup.keys.size()], static_cast<int>(i));
            ++i;
        }
        state.SetItemsProcessed(state.iterations());
    })->UseRealTime();
    benchmark::RegisterBenchmark("SetInt/file/store_while_locked", [](benchmark::State& state) {
        Setup setup(true);
        sqlite3* holder = nullptr;
        check(sqlite3_open((setup.dir / "store.db").c_str(), &holder), holder, "open holder");
        check(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), holder, "lock");
        size_t i = 0;
        for (auto _ : state) setup.storeOp(Op::Set, i++);
        state.counters["pending"] = static_cast<double>(setup.store->pendingChanges());
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        state.SetItemsProcessed(state.iterations());
    })->UseRealTime();
    return true;
}();

}  // namespace

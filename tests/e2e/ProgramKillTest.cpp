// Kills the garagem program (SIGKILL) at random moments while a script keeps changing stored choices
// through the game's own operations (car parts, colours, suspension, `pref set`, restarts), and checks
// after every kill that the preferences file passes SQLite's integrity check, was not taken for
// damaged, and holds every value the program had reported as stored.
//
// "Reported" is what the program printed before it died: `pref set` prints the stored value, and each
// game operation is followed by an `expect pref KEY != ...` line, which prints the value read back from
// the store. A key's value in the file must be the last reported one or a later write of the same key
// (one whose line the kill cut off).
//
// Kill moments, in turn: at a random moment of the session (within a few milliseconds after a random
// line of its output); while the program opens the store (within 4 ms of its first open of the file,
// which after the kill before includes recovering the left-over WAL); around a `restart` (as the engine
// ends, during the store's checkpoint at close, or as the store opens again); and while it shuts down
// (as the engine ends, or during the checkpoint). inotify on the folder shows when the file is opened
// and when the checkpoint writes it. The program's stdout is a pseudo-terminal, so each line is out as
// it is printed.
//
//   ProgramKillTest --garagem PATH [--kills N] [--seed S] [--dir DIR]
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

// ---------------------------------------------------------------------------------------------- script

// One write the script makes: its key, the type it is stored with, the value the script asks for (as
// the file would hold it), and whether `pref set` reports it (else an `expect pref` line after it).
struct Write {
    std::string key;
    char type;  // 'i', 'f' or 's'
    std::string value;
    bool viaPref;
};

struct Script {
    std::string text;
    std::map<int, Write> reports;  // script line -> the write it reports
    std::vector<int> restartLines;
    int lines = 0;
};

// How the game stores a colour: Base64 of a type byte 0 and the four floats, little-endian.
std::string colourText(const float (&c)[4]) {
    unsigned char bytes[17] = {0};
    std::memcpy(bytes + 1, c, sizeof c);  // this machine is little-endian, as the format is
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < sizeof bytes; i += 3) {
        const unsigned v = (bytes[i] << 16) | ((i + 1 < sizeof bytes ? bytes[i + 1] : 0) << 8) |
                           (i + 2 < sizeof bytes ? bytes[i + 2] : 0);
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < sizeof bytes ? digits[(v >> 6) & 63] : '=';
        out += i + 2 < sizeof bytes ? digits[v & 63] : '=';
    }
    return out;
}

std::string number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

class ScriptMaker {
public:
    explicit ScriptMaker(std::mt19937& rng) : rng_(rng) {}

    Script make(int round) {
        Script s;
        auto line = [&](const std::string& text) {
            s.text += text + "\n";
            return ++s.lines;
        };
        // A game operation, then the line that reads back what it stored.
        auto operation = [&](const std::string& call, const std::string& key, char type, const std::string& value) {
            line(call);
            s.reports[line("expect pref " + key + (type == 's' ? " != \"\"" : " != -1"))] = {key, type, value, false};
        };
        auto prefSet = [&](const std::string& key, char type, const std::string& value) {
            const char* typeName = type == 'i' ? "int" : type == 'f' ? "float" : "string";
            s.reports[line("pref set " + key + " " + typeName + " " + (type == 's' ? "\"" + value + "\"" : value))] = {
                key, type, value, true};
        };
        line("frames 1");
        const int ops = pick(30, 60);
        const int restarts[] = {pick(5, ops / 2), pick(ops / 2 + 1, ops - 2)};
        for (int op = 0; op < ops; ++op) {
            if (op == restarts[0] || op == restarts[1]) s.restartLines.push_back(line("restart"));
            const std::string unique = std::to_string(round * 1000 + op);
            const std::string slot = std::to_string(pick(0, 7));
            switch (pick(0, 8)) {
                case 0: {
                    const std::string v = std::to_string(pick(0, 7));
                    operation("call Carro.MudarRodaCarro " + v, "roda_carro0_0", 'i', v);
                    break;
                }
                case 1: {
                    const std::string v = std::to_string(pick(0, 12));
                    operation("call Carro.MudarTamanhoRoda " + v, "TamanhoRoda0_0", 'i', v);
                    break;
                }
                case 2: {
                    const std::string v = std::to_string(pick(0, 4));
                    operation("call Carro.MudarSomPortaMala " + v, "som_carro0_0", 'i', v);
                    break;
                }
                case 3:
                case 4: {
                    // Eighths are exact in binary, so the text and the stored float agree.
                    const float c[4] = {pick(0, 8) / 8.0f, pick(0, 8) / 8.0f, pick(0, 8) / 8.0f, 1.0f};
                    const bool body = pick(0, 1) == 0;
                    operation("call SaveController.SetCor 0 " + std::string(body ? "1" : "0") + " rgba(" + number(c[0]) +
                                  "," + number(c[1]) + "," + number(c[2]) + ",1)",
                              body ? "corCarro0_0" : "corRoda0_0", 's', colourText(c));
                    break;
                }
                case 5: {
                    const std::string v = number(pick(4, 9) / 16.0);
                    operation("call SaveController.SetPecaFloat 0 10 " + v, "FrontSuspensionsDistance_0_0", 'f', v);
                    break;
                }
                case 6: prefSet("kill.i" + slot, 'i', unique); break;
                case 7: prefSet("kill.f" + slot, 'f', unique + ".5"); break;
                default: prefSet("kill.s" + slot, 's', "r" + unique); break;
            }
            if (pick(0, 9) == 0) line("frames " + std::to_string(pick(1, 3)));
        }
        return s;
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    std::mt19937& rng_;
};

// ---------------------------------------------------------------------------------------------- program

// One run of the program on a script, its stdout read line by line through a pseudo-terminal.
class Run {
public:
    Run(const fs::path& garagem, const fs::path& script, const fs::path& prefs, const fs::path& errors) {
        int slave = -1;
        termios raw{};
        cfmakeraw(&raw);
        if (openpty(&master_, &slave, nullptr, &raw, nullptr) != 0) {
            std::perror("openpty");
            std::exit(2);
        }
        start_ = Clock::now();
        pid_ = fork();
        if (pid_ == 0) {
            const int in = open("/dev/null", O_RDONLY);
            const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(in, 0);
            dup2(slave, 1);
            dup2(err, 2);
            close(master_);
            execl(garagem.c_str(), "garagem", "run", script.c_str(), "--prefs", prefs.c_str(), "--scene", "Cidade",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(slave);
    }
    ~Run() {
        kill();
        close(master_);
    }

    // Reads what is there within the wait; false once the program's output has ended.
    bool read(int waitMs) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, waitMs) <= 0) return true;
        char buffer[4096];
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got <= 0) return false;  // EIO once the program's side has closed
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] == '\n') {
                lines_.push_back({partial_, Ms(Clock::now() - start_).count()});
                partial_.clear();
            } else if (buffer[i] != '\r') {
                partial_ += buffer[i];
            }
        }
        return true;
    }
    void drain() {
        while (read(200)) {
        }
    }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        wait();
    }
    // The exit status; waits for the program to end.
    int wait() {
        if (pid_ > 0) {
            while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
            }
            pid_ = -1;
            end_ = Ms(Clock::now() - start_).count();
        }
        return status_;
    }
    bool running() {
        if (pid_ <= 0) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            status_ = status;
            end_ = Ms(Clock::now() - start_).count();
            return false;
        }
        return true;
    }
    double elapsed() const { return Ms(Clock::now() - start_).count(); }
    double ended() const { return end_; }

    struct Line {
        std::string text;
        double at;  // ms after the start
    };
    const std::vector<Line>& lines() const { return lines_; }
    // The output line of a script line ("[N] ..."), if it was printed.
    const Line* lineFor(int scriptLine) const {
        const std::string prefix = "[" + std::to_string(scriptLine) + "] ";
        for (const Line& l : lines_)
            if (l.text.compare(0, prefix.size(), prefix) == 0) return &l;
        return nullptr;
    }
    const Line* summary() const {
        for (const Line& l : lines_)
            if (l.text.find(" command(s), all passed") != std::string::npos) return &l;
        return nullptr;
    }

private:
    int master_ = -1;
    pid_t pid_ = -1;
    int status_ = 0;
    Clock::time_point start_;
    double end_ = 0;
    std::string partial_;
    std::vector<Line> lines_;
};

// ---------------------------------------------------------------------------------------------- checks

// Every value written to a key since the last check, in order, and how far the reports have come.
struct History {
    char type = 'i';
    std::vector<std::string> values;
    int reported = -1;  // index of the last value the program reported as stored
};

// The value a report shows after "-> ": `"KEY" = VALUE` for pref set, `ok (VALUE)` for an expect.
std::optional<std::string> reportedValue(const std::string& line, const Write& w) {
    const size_t arrow = line.find(" -> ");
    if (arrow == std::string::npos) return std::nullopt;
    std::string rest = line.substr(arrow + 4), value;
    if (w.viaPref) {
        const std::string head = "\"" + w.key + "\" = ";
        if (rest.compare(0, head.size(), head) != 0) return std::nullopt;
        value = rest.substr(head.size());
    } else {
        if (rest.compare(0, 4, "ok (") != 0 || rest.back() != ')') return std::nullopt;
        value = rest.substr(4, rest.size() - 5);
    }
    if (w.type == 's' && value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return value;
}

bool same(char type, const std::string& a, const std::string& b) {
    if (type == 's') return a == b;
    if (type == 'i') return std::strtoll(a.c_str(), nullptr, 10) == std::strtoll(b.c_str(), nullptr, 10);
    return std::strtof(a.c_str(), nullptr) == std::strtof(b.c_str(), nullptr);
}

struct Stored {
    std::string type, value;
};

// Reads the file as another tool would, without changing it (read-only: the left-over WAL stays for
// the next run to recover). Returns the integrity check's answer.
std::string readFile(const fs::path& prefs, std::map<std::string, Stored>& rows) {
    rows.clear();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(prefs.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::string e = sqlite3_errmsg(db);
        sqlite3_close(db);
        return "cannot open: " + e;
    }
    std::string answer;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        answer = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    else
        answer = sqlite3_errmsg(db);
    sqlite3_finalize(s);
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW) {
            auto text = [&](int i) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
                return t ? std::string(t) : std::string();
            };
            std::string value = text(2);
            if (sqlite3_column_type(s, 2) == SQLITE_FLOAT) {
                char buffer[64];
                std::snprintf(buffer, sizeof buffer, "%.9g", sqlite3_column_double(s, 2));
                value = buffer;
            }
            rows[text(0)] = {text(1), value};
        }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return answer;
}

size_t damagedCopies(const fs::path& dir) {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find(".damaged-") != std::string::npos;
    return n;
}

// ---------------------------------------------------------------------------------------------- main

// In this order, so that each open follows a kill in the middle of a session, which leaves a log to recover.
enum Moment { Anywhere, Opening, Restarting, ShuttingDown, kMoments };
const char* const kMomentNames[] = {"at a random moment", "while opening the store", "around a restart",
                                    "while shutting down"};

// Waits longer than any session takes; a program that ends first ends the wait.
constexpr double kPatienceMs = 60000;

int usage() {
    std::fprintf(stderr, "usage: ProgramKillTest --garagem PATH [--kills N] [--seed S] [--dir DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path garagem, dir;
    int kills = 200;
    unsigned seed = static_cast<unsigned>(std::random_device{}());
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--garagem") garagem = value;
        else if (name == "--kills") kills = std::atoi(value.c_str());
        else if (name == "--seed") seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        else if (name == "--dir") dir = value;
        else return usage();
    }
    if (garagem.empty() || kills <= 0 || argc % 2 == 0) return usage();
    if (dir.empty()) dir = fs::temp_directory_path() / ("garagem-kill-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path prefs = dir / "prefs.db", script = dir / "session.garagem", errors = dir / "stderr.txt";
    std::printf("kill test: %d kills, seed %u, in %s\n", kills, seed, dir.c_str());
    std::fflush(stdout);

    std::mt19937 rng(seed);
    ScriptMaker maker(rng);
    std::map<std::string, History> history;
    int failures = 0;
    auto fail = [&](const std::string& what) {
        ++failures;
        std::printf("FAILED: %s\n", what.c_str());
        std::fflush(stdout);
    };

    // The folder's file events tell the moments apart: the program's first open of prefs.db is its store
    // opening; in WAL mode prefs.db itself is written only by a checkpoint, which the store runs as it
    // closes (at a restart and at the end).
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, dir.c_str(), IN_OPEN | IN_MODIFY) < 0) {
        std::perror("inotify");
        return 2;
    }
    auto drainEvents = [&] {
        char buffer[4096];
        while (::read(watch, buffer, sizeof buffer) > 0) {
        }
    };
    // Reads the program's output until it does `mask` to prefs.db (true), or ends.
    auto waitForFile = [&](Run& run, uint32_t mask) {
        alignas(inotify_event) char buffer[4096];
        while (run.elapsed() < kPatienceMs && run.running()) {
            run.read(0);
            pollfd p{watch, POLLIN, 0};
            if (poll(&p, 1, 2) <= 0) continue;
            for (ssize_t got = ::read(watch, buffer, sizeof buffer), at = 0; got > 0 && at < got;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((e->mask & mask) && e->len > 0 && std::strcmp(e->name, "prefs.db") == 0) return true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return false;
    };
    auto waitForLine = [&](Run& run, int line) {
        while (!(line > 0 ? run.lineFor(line) : run.summary()) && run.read(2) && run.elapsed() < kPatienceMs) {
        }
    };

    int done = 0, round = 0, leftOverLogs = 0, inCheckpoint = 0, inReopen = 0;
    int byMoment[kMoments] = {};
    size_t checkedValues = 0;
    int corrupt = 0, lost = 0;
    for (; done < kills && failures == 0; ++round) {
        const Script s = maker.make(round);
        std::ofstream(script) << s.text;
        // Round 0 runs to its end: it shows that the script works.
        const bool uninterrupted = round == 0;
        const Moment moment = static_cast<Moment>(round % kMoments);
        std::error_code ec;
        const bool leftOver = fs::exists(prefs.string() + "-wal") && fs::file_size(prefs.string() + "-wal", ec) > 0;
        drainEvents();

        Run run(garagem, script, prefs, errors);
        std::uniform_real_distribution<double> share(0.0, 1.0);
        auto pause = [&](double maxMs) { usleep(static_cast<useconds_t>(share(rng) * maxMs * 1000)); };
        // Which part of a close or open the kill aims at: 0 just after the line, 1 the checkpoint, 2 the open.
        const int part = std::uniform_int_distribution<int>(0, moment == Restarting ? 2 : 1)(rng);
        bool aimed = false;
        if (!uninterrupted) {
            if (moment == Opening) {
                // Opening the store (recovering the log, checking the file, the write probe) takes about
                // 4 ms here, from the first open of the file to the first scene file.
                aimed = waitForFile(run, IN_OPEN);
                if (aimed) pause(4);
            } else if (moment == Anywhere) {
                // After a random line's output, within the next command or two; the last lines are left to
                // the shutdown's turn.
                waitForLine(run, std::uniform_int_distribution<int>(1, s.lines - 3)(rng));
                pause(3);
            } else {
                // The line before a restart, or the script's last; then the engine's end, the store's
                // checkpoint, or (at a restart) its open again.
                const size_t which = static_cast<size_t>(round / kMoments) % s.restartLines.size();
                waitForLine(run, moment == Restarting ? s.restartLines[which] - 1 : 0);
                drainEvents();
                if (part == 0) pause(3);
                if (part == 1 && (aimed = waitForFile(run, IN_MODIFY))) pause(2);
                if (part == 2 && (aimed = waitForFile(run, IN_OPEN))) pause(4);
            }
            run.kill();
        }
        run.drain();
        const int status = run.wait();
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            std::ifstream in(errors);
            std::string text((std::istreambuf_iterator<char>(in)), {});
            fail("round " + std::to_string(round) + ": the program ended with status " + std::to_string(status) +
                 "; its last lines:\n" + (run.lines().empty() ? std::string() : run.lines().back().text) + "\n" + text);
            break;
        }
        // Every write of this round, in order, and the last one reported for each key.
        for (const auto& [lineNo, w] : s.reports) {
            History& h = history[w.key];
            h.type = w.type;
            h.values.push_back(w.value);
            const Run::Line* out = run.lineFor(lineNo);
            if (!out) continue;  // cut off: may or may not be in the file
            const auto seen = reportedValue(out->text, w);
            if (!seen || !same(w.type, *seen, w.value)) {
                fail("round " + std::to_string(round) + ": the report \"" + out->text + "\" does not show " + w.value);
                continue;
            }
            h.reported = static_cast<int>(h.values.size()) - 1;
        }

        std::map<std::string, Stored> rows;
        const std::string integrity = readFile(prefs, rows);
        const size_t copies = damagedCopies(dir);
        if (integrity != "ok" || copies > 0) {
            ++corrupt;
            fail("round " + std::to_string(round) + ": integrity check: " + integrity + "; copies taken for damaged: " +
                 std::to_string(copies));
        }
        for (const auto& [key, h] : history) {
            if (h.reported < 0) continue;
            const auto row = rows.find(key);
            bool ok = false;
            if (row != rows.end())
                for (size_t j = static_cast<size_t>(h.reported); j < h.values.size() && !ok; ++j)
                    ok = same(h.type, h.values[j], row->second.value);
            ++checkedValues;
            lost += !ok;
            if (!ok)
                fail("round " + std::to_string(round) + ": '" + key + "' was reported stored as " +
                     h.values[static_cast<size_t>(h.reported)] + " but the file has " +
                     (row == rows.end() ? std::string("nothing") : row->second.value));
        }
        // What is in the file now is where the next round's writes start from.
        for (auto& [key, h] : history) {
            const auto row = rows.find(key);
            h.values.clear();
            if (row != rows.end()) h.values.push_back(row->second.value);
            h.reported = row == rows.end() ? -1 : 0;
        }
        if (killed) {
            ++done;
            ++byMoment[moment];
            leftOverLogs += leftOver && moment == Opening && aimed;
            inCheckpoint += moment != Opening && part == 1 && aimed;
            inReopen += moment == Restarting && part == 2 && aimed;
        }
    }

    std::printf("%d kills in %d runs: ", done, round);
    for (int m = 0; m < kMoments; ++m) std::printf("%s%d %s", m ? ", " : "", byMoment[m], kMomentNames[m]);
    std::printf("; %d opens recovered a left-over log, %d kills came in a checkpoint at close, %d as a restart "
                "opened the store again\n",
                leftOverLogs, inCheckpoint, inReopen);
    std::printf("%zu stored values checked: %d lost; %d corrupt or damaged files; %d problems in all\n", checkedValues,
                lost, corrupt, failures);
    if (failures == 0) fs::remove_all(dir);
    return failures == 0 ? 0 : 1;
}

// The preferences file is the player's, and anything may have written it: opening a damaged or hostile
// database must never crash or hang, and must never lose a write the store took. The input is the file
// and, optionally, the log beside it: the first two bytes give the file's length (little-endian), the
// rest after the file is written as its -wal when not empty.
//
// Besides surviving, it checks two things: a value just written reads back at once, whatever state the
// store is in; and a write to a store that took it (on disk, writable, nothing left pending) is in the
// file when it is opened again.
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path scratch() {
    const fs::path shm = "/dev/shm";
    std::error_code ec;
    const fs::path base = fs::is_directory(shm, ec) ? shm : fs::temp_directory_path();
    return base / ("garagem-prefs-fuzz-" + std::to_string(getpid()));
}

void writeFile(const fs::path& p, const std::uint8_t* data, std::size_t size) {
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir = [] {
        eng::log::setEcho(false);
        return scratch();
    }();
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    const fs::path file = dir / "prefs.db";

    const std::size_t length = size < 2 ? 0 : std::min<std::size_t>(size - 2, data[0] | (data[1] << 8));
    const std::uint8_t* body = data + std::min<std::size_t>(size, 2);
    writeFile(file, body, length);
    if (size > 2 + length) writeFile(file.string() + "-wal", body + length, size - 2 - length);

    bool kept = false;
    {
        auto store = eng::Prefs::openFile(file);
        const auto keys = store->keys();
        for (std::size_t i = 0; i < keys.size() && i < 64; ++i) {
            (void)store->GetInt(keys[i], 1);
            (void)store->GetFloat(keys[i], 1.0f);
            (void)store->GetString(keys[i], "d");
            (void)store->HasKey(keys[i]);
        }
        if (!keys.empty()) store->DeleteKey(keys.front());
        store->SetString("fuzz", "written");
        if (store->GetString("fuzz") != "written") __builtin_trap();
        store->SetInt("fuzz-kept", 7);
        if (store->GetInt("fuzz-kept") != 7) __builtin_trap();
        (void)store->integrityOk();
        kept = !store->path().empty() && !store->readOnly() && store->pendingChanges() == 0;
    }
    if (kept) {
        auto again = eng::Prefs::openFile(file);
        if (again->path().empty() || again->GetInt("fuzz-kept") != 7) __builtin_trap();
    }
    fs::remove_all(dir, ec);
    return 0;
}

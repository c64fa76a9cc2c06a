// Reading the JSON of every shipped content file (about what loading "Cidade" reads): the quick
// content reader against the general parser on the same texts.
#include "engine/scene/JsonReader.h"
#include "engine/scene/ContentFile.h"

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Reads the .json files under the content folder into memory before any timing starts, so the
// benchmarks measure parsing and not the disk. A file that readText reports as failed is left out,
// which lowers the "files" counter.
std::vector<std::string> contentTexts() {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GARAGEM_CONTENT_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string text;
        if (eng::ContentFile::readText(entry.path(), text)) texts.push_back(std::move(text));
    }
    return texts;
}

void report(benchmark::State& state, const std::vector<std::string>& texts) {
    size_t bytes = 0;
    for (const auto& t : texts) bytes += t.size();
    // One iteration parses each text once, so 10 iterations over texts totalling 2,000 bytes count
    // as 20,000.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["files"] = static_cast<double>(texts.size());
}

void BM_ReadContent_quick(benchmark::State& state) {
    const auto texts = contentTexts();
    for (auto _ : state)
        for (const auto& t : texts) {
            // Declared inside the loop, so destroying the parsed tree is timed too, as in the
            // general run.
            eng::json value;
            // A refused text marks the run as failed, because its time would not cover the same
            // work as the general parser's.
            if (!eng::readJsonQuick(t, value, 512)) state.SkipWithError("a shipped file was left to the general parser");
            benchmark::DoNotOptimize(value);
        }
    report(state, texts);
}
BENCHMARK(BM_ReadContent_quick)->Unit(benchmark::kMillisecond);

void BM_ReadContent_general(benchmark::State& state) {
    const auto texts = contentTexts();
    for (auto _ : state)
        for (const auto& t : texts) {
            eng::json value = eng::json::parse(t.begin(), t.end());
            // Nothing else uses the value; this keeps the compiler from dropping the parse.
            benchmark::DoNotOptimize(value);
        }
    report(state, texts);
}
BENCHMARK(BM_ReadContent_general)->Unit(benchmark::kMillisecond);

}  // namespace

#pragma once
// The garagem program's command line: `garagem play`, `garagem run SCRIPT` and `garagem check`, with
// the shared options --prefs, --content, --scene and --seed. Exit codes: 0 ok; 1 a failed expect, a
// content problem or a script error; 2 a usage error.
#include <filesystem>
#include <iosfwd>

namespace app {

// The preferences database when --prefs is not given: $XDG_DATA_HOME/garagem/prefs.db, else
// ~/.local/share/garagem/prefs.db; empty when neither variable is usable.
std::filesystem::path defaultPrefsFile();
// Where compiled scenes and templates are kept between runs: $XDG_CACHE_HOME/garagem/plans, else ~/.cache/garagem/plans.
std::filesystem::path defaultPlanCache();

// Runs the program. `interactive` shows a prompt in `play` (stdin is a terminal).
int runProgram(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
               bool interactive = false);

}  // namespace app

#pragma once
// `garagem play` in a terminal: the player types script commands, one per line; after each the
// front end shows what changed: the active scene, the on-screen controls that are active (buttons,
// sliders and toggles under a canvas, by path) and, when a car controller exists, the car's gauges.
#include "app/ScriptRunner.h"
#include "app/Session.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

class PlayFrontEnd {
public:
    struct Status {
        std::string scene;
        std::vector<std::string> controls;                        // "path [Button]", "path [Slider 0.5]"
        std::vector<std::pair<std::string, std::string>> gauges;  // name, value; empty without a car
        friend bool operator==(const Status&, const Status&) = default;
    };

    PlayFrontEnd(Session& session, ScriptRunner& runner) : session_(session), runner_(runner) {}

    // What the screen shows now.
    Status status() const;
    // Prints the whole status when `before` is null, else only what differs.
    static void showChanges(const Status* before, const Status& now, std::ostream& out);

    // Reads commands until EOF or `quit`. `prompt` writes "> " before each (for a terminal).
    // Returns the exit code: 0, or 1 when the game could not go on (a failed restart).
    int run(std::istream& in, std::ostream& out, bool prompt);

    // The same, a line at a time (the window takes typed commands too): `begin` shows the whole
    // status; `command` runs one line and shows what changed, and gives the exit code once the
    // session is over.
    void begin(std::ostream& out);
    std::optional<int> command(const std::string& line, std::ostream& out);

private:
    Session& session_;
    ScriptRunner& runner_;
    Status shown_;
};

}  // namespace app

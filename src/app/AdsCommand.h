#pragma once
// The `ads` script command: steers the local advert service (loads that fill or fail, shows that fail,
// the load delay, an advert's length) and closes the advert on show as a player would.
#include "app/ScriptSyntax.h"

#include <string>
#include <vector>

namespace app::AdsCommand {

inline constexpr const char* kHelp =
    "  ads fill | ads fail load|show    adverts load and show / loads or shows fail\n"
    "  ads delay SECONDS | ads length SECONDS   load delay / length of a full-screen advert\n"
    "  ads close [early]                close the advert on show (early: before its end, no reward)\n";

std::string run(const std::vector<Token>& t);

}  // namespace app::AdsCommand

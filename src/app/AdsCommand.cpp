/*
 * Carries out the `ads` script command by changing the advert service's shared settings or closing
 * the advert on show. The forms are tried in turn, and the one that matches returns the sentence
 * to report; a line that fits none ends in a ScriptError with the usage.
 */
#include "app/AdsCommand.h"

#include "packages/ads/AdPanel.h"
#include "packages/ads/AdService.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace app::AdsCommand {

namespace {

const char* kUsage = "ads fill | ads fail load|show | ads delay SECONDS | ads length SECONDS | ads close [early]";

// A quoted word does not count as a keyword, and an index past the end is simply no match.
bool is(const std::vector<Token>& t, size_t i, const char* word) { return t.size() > i && !t[i].quoted && t[i].text == word; }

float seconds(const std::vector<Token>& t) {
    if (t.size() != 3 || !ScriptSyntax::isNumber(t[2])) throw ScriptError(std::string("expected: ") + kUsage);
    const double v = ScriptSyntax::parseValue(t[2]).get<double>();
    // The negated range also refuses a NaN, which fails both comparisons. The throw comes before
    // the caller assigns, so the setting keeps its value.
    if (!(v >= 0 && v <= 3600)) throw ScriptError("seconds must be from 0 to 3600, got " + ScriptSyntax::quote(t[2].text));
    return static_cast<float>(v);
}

}  // namespace

std::string run(const std::vector<Token>& t) {
    pkg::ads::AdSettings& s = pkg::ads::AdService::settings();
    // This form undoes both kinds of failure, while each fail form touches its own flag and leaves
    // the other.
    if (is(t, 1, "fill") && t.size() == 2) {
        s.fillLoads = true;
        s.failShows = false;
        return "adverts load and show";
    }
    if (is(t, 1, "fail") && t.size() == 3 && is(t, 2, "load")) {
        s.fillLoads = false;
        return "advert loads fail";
    }
    if (is(t, 1, "fail") && t.size() == 3 && is(t, 2, "show")) {
        s.failShows = true;
        return "advert shows fail";
    }
    if (is(t, 1, "delay")) {
        s.loadDelay = seconds(t);
        return "adverts load after " + t[2].text + " s";
    }
    if (is(t, 1, "length")) {
        s.advertLength = seconds(t);
        return "full-screen adverts run " + t[2].text + " s";
    }
    if (is(t, 1, "close") && (t.size() == 2 || (t.size() == 3 && is(t, 2, "early")))) {
        const bool early = t.size() == 3;
        pkg::ads::AdService* service = pkg::ads::AdService::Instance();
        const pkg::ads::AdPanel* shown = service ? service->Shown() : nullptr;
        if (!shown) throw ScriptError("no advert is on show");
        // Copied before CloseShown, after which the panel may no longer be there to read.
        const std::string format = shown->format;
        service->CloseShown(early);
        return std::string(early ? "closed the " : "watched and closed the ") + format + " advert";
    }
    throw ScriptError(std::string("expected: ") + kUsage);
}

}  // namespace app::AdsCommand

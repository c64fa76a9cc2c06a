#pragma once
// Plain values of the advert client: a load request (no targeting), a load or show error, a reward,
// the banner's size and place.
#include <string>

namespace pkg::ads {

struct AdRequest {};

struct AdError {
    std::string message;
};

struct Reward {
    std::string type = "reward";
    double amount = 1;
};

enum class AdSize { Banner };
enum class AdPosition { Top, Bottom };

struct InitializationStatus {};

}  // namespace pkg::ads

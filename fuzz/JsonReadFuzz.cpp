// Feeds arbitrary bytes to the quick content reader and checks it against the general parser: what
// the quick reader takes, the general parser must take and build the same (to the number types);
// what it leaves, ContentFile::parse must still answer with a value or a content error.
#include "engine/scene/ContentFile.h"
#include "engine/scene/JsonReader.h"
#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::json quick;
    if (eng::readJsonQuick(text, quick, 64)) {
        eng::json general;
        try {
            general = eng::json::parse(text.begin(), text.end());
        } catch (const eng::json::exception&) {
            std::abort();  // the quick reader took a text the general parser refuses
        }
        if (quick.dump() != general.dump()) std::abort();
        return 0;
    }
    try {
        (void)eng::ContentFile::parse(text, "fuzz.json");
    } catch (const eng::ContentError&) {
    }
    return 0;
}

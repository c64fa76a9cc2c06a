#pragma once
// A quick reader for the JSON of well-formed content files. Loading a scene reads close to a
// megabyte of content, and the general parser spends most of its time going through the text one
// character at a time; this one builds the same value with far less work per character.
//
// It takes plain JSON only: ASCII or valid UTF-8 text, the usual escapes except \u, numbers that fit
// their type, nesting up to `maxDepth`. For anything else (bad JSON, a \u escape, a byte-order mark,
// a number out of range) it returns false and leaves the text to the general parser, which then
// either reads it or says what is wrong with it, so the two always agree on what a file holds.
#include "engine/core/Reflection.h"

#include <string_view>

namespace eng {

bool readJsonQuick(std::string_view text, json& out, int maxDepth);

}  // namespace eng

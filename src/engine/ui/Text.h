/*
 * Holds what to write, how large and where to anchor it; the setters store what they are given,
 * without range checks or layout work.
 */
#pragma once
// A line or block of interface text in the object's rectangle, in the graphic's colour.
#include "engine/ui/Graphic.h"

#include <string>

namespace eng {

// Ordered by row, then column, so a value is row * 3 + column: MiddleRight is 1 * 3 + 2 = 5.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Gives reflection the name of each anchor. The numbers repeat the enum's order, so reordering the
// enum means updating this table.
template <>
struct EnumTraits<TextAnchor> {
    static std::vector<std::pair<std::string, int>> values() {
        return {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
                {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}};
    }
};

class Text : public Graphic {
    ENG_COMPONENT(Text, Graphic)

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int s) { fontSize_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }

    void SetText(std::string t) { setText(std::move(t)); }  // the registered operation

private:
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace eng

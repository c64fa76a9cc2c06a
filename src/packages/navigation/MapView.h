#pragma once
// The map's place on the screen: shown as the full map (`fullMap` layout) or as the small navigator
// view (`navigatorView` layout). Each layout places `panel` by anchors, position and size.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace pkg {

enum class MapViewMode { Navigator, FullMap };

struct MapLayout {
    eng::Vec2 anchorMin{0, 0}, anchorMax{1, 1};
    eng::Vec2 anchoredPosition{0, 0};
    eng::Vec2 sizeDelta{0, 0};
    static void reflect(eng::RecordBuilder<MapLayout>& r);
};

class MapView : public eng::Component {
    ENG_COMPONENT(MapView, eng::Component)

    eng::Ref<eng::RectTransform> panel;
    MapLayout fullMap;
    MapLayout navigatorView{{1, 1}, {1, 1}, {-170, -170}, {300, 300}};
    MapViewMode mode = MapViewMode::Navigator;

    void ShowFullMap();
    void ShowNavigator();

    void Start() override;  // lays the panel out for the mode the scene gives

private:
    void show(MapViewMode m);
};

}  // namespace pkg

template <>
struct eng::EnumTraits<pkg::MapViewMode> {
    static std::vector<std::pair<std::string, int>> values() { return {{"Navigator", 0}, {"FullMap", 1}}; }
};

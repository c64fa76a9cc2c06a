/*
 * Places the map panel for one of two modes. Start and both public switches go through show, which
 * records the mode and copies the matching layout onto the panel.
 */
#include "packages/navigation/MapView.h"

namespace pkg {

ENG_REGISTER_COMPONENT(MapView, "MapView")

void MapLayout::reflect(eng::RecordBuilder<MapLayout>& r) {
    r.field("anchorMin", &MapLayout::anchorMin)
        .field("anchorMax", &MapLayout::anchorMax)
        .field("anchoredPosition", &MapLayout::anchoredPosition)
        .field("sizeDelta", &MapLayout::sizeDelta);
}

void MapView::reflect(eng::ComponentBuilder<MapView>& r) {
    r.field("panel", &MapView::panel).field("fullMap", &MapView::fullMap).field("navigatorView", &MapView::navigatorView).field("mode", &MapView::mode);
    r.method("ShowFullMap", &MapView::ShowFullMap).method("ShowNavigator", &MapView::ShowNavigator);
}

void MapView::Start() { show(mode); }
void MapView::ShowFullMap() { show(MapViewMode::FullMap); }
void MapView::ShowNavigator() { show(MapViewMode::Navigator); }

void MapView::show(MapViewMode m) {
    // Stored before the panel check, so MapPicture, which reads mode for its scale and centre,
    // follows the switch even when no panel is set.
    mode = m;
    eng::RectTransform* p = panel.get();
    if (!p) return;
    const MapLayout& l = m == MapViewMode::FullMap ? fullMap : navigatorView;
    p->setAnchorMin(l.anchorMin);
    p->setAnchorMax(l.anchorMax);
    p->setAnchoredPosition(l.anchoredPosition);
    p->setSizeDelta(l.sizeDelta);
}

}  // namespace pkg

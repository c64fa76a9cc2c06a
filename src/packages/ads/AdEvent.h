#pragma once
// An advert event with its listeners. Each listener belongs to a component and goes with it; a raised
// event reaches the listeners at the start of the next frame, on the game's thread, and skips those
// whose component was destroyed in between.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

#include <functional>
#include <tuple>
#include <vector>

namespace pkg::ads {

template <class... A>
class AdEvent {
public:
    using Listener = std::function<void(A...)>;

    void Connect(eng::Component& owner, Listener fn) { listeners_.push_back({eng::Ref<eng::Component>(owner), std::move(fn)}); }
    bool empty() const { return listeners_.empty(); }

    void Raise(A... args) const {
        if (listeners_.empty() || !eng::Engine::hasCurrent()) return;
        eng::Engine::current().requestAtFrameStart([ls = listeners_, tuple = std::make_tuple(std::move(args)...)] {
            for (const Entry& l : ls)
                if (l.owner.get()) std::apply(l.fn, tuple);
        });
    }

private:
    struct Entry {
        eng::Ref<eng::Component> owner;
        Listener fn;
    };
    std::vector<Entry> listeners_;
};

}  // namespace pkg::ads

/*
 * Binds a controller's animated properties to objects below a root, then turns blended values into
 * writes on those objects. bind() must come first, since the other methods index arrays it sizes
 * per property. In a frame, beginFrame() opens it, each layer runs between beginLayer() and
 * endLayer(), and apply() writes the results. Stamps mark which entries are current, so starting a
 * frame or layer normally needs no clearing of the per-property arrays.
 */
#include "engine/animation/AnimatorPose.h"

#include "engine/core/Changes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Every object the path names below `t`: names pick the first child of that name, "*" every child.
void collect(Transform& t, std::string_view path, std::vector<Transform*>& out) {
    if (path.empty()) {
        out.push_back(&t);
        return;
    }
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // Without the npos check, npos + 1 would wrap to 0 and rest would be the whole path again.
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part == "*") {
        for (Transform* c : t.children()) collect(*c, rest, out);
        return;
    }
    for (Transform* c : t.children())
        if (c->gameObject().name() == part) {
            // The first match is final: if it lacks the rest of the path, a later sibling of the
            // same name isn't tried.
            collect(*c, rest, out);
            return;
        }
}

// The message for a path that names no object.
std::string describe(Transform& root, const std::string& path) {
    return "no object \"" + path + "\" below \"" + root.gameObject().path() + "\"";
}

}  // namespace

// Only the address of the controller is kept, so it must outlive its use here. Binding again
// discards all earlier targets and values.
void AnimatorPose::bind(Transform& root, const AnimatorController& c, std::vector<std::string>* missing) {
    controller_ = &c;
    const size_t n = c.properties.size();
    first_.assign(n, 0);
    count_.assign(n, 0);
    targets_.clear();
    rotations_.clear();
    acc_.assign(n, 0);
    weight_.assign(n, 0);
    stamp_.assign(n, 0);
    out_.assign(n, 0);
    outStamp_.assign(n, 0);
    // Stamp 0 means "not touched"; counters are raised before use, so the first frame or layer
    // gets 1.
    layerStamp_ = frameStamp_ = 0;
    layerTouched_.clear();
    frameTouched_.clear();
    layerTouched_.reserve(n);
    frameTouched_.reserve(n);

    std::vector<Transform*> objs;
    for (size_t i = 0; i < n; ++i) {
        const AnimatedProperty& p = c.properties[i];
        objs.clear();
        collect(root, p.path, objs);
        // A wildcard may match nothing without being reported.
        const bool wildcard = p.path == "*" || p.path.find("*/") != std::string::npos || p.path.ends_with("/*");
        if (objs.empty() && !wildcard && !p.optional && missing)
            missing->push_back(describe(root, p.path) + " (animated \"" + p.property + "\")");
        // Targets of one property lie side by side: if property 0 binds three and property 1 two,
        // first_ is 0, 3 and count_ is 3, 2.
        first_[i] = static_cast<int>(targets_.size());
        for (Transform* t : objs) {
            Target target;
            target.transform = t;
            if (p.kind == AnimatedPropertyKind::ComponentEnabled || p.kind == AnimatedPropertyKind::ComponentField) {
                Component* comp = t->gameObject().GetComponent(*p.component);
                if (!comp) {
                    if (!p.optional && missing)
                        missing->push_back("no " + p.component->name + " on \"" + t->gameObject().path() + "\" (animated \"" +
                                           p.property + "\")");
                    continue;
                }
                target.component = comp;
            } else if (p.kind == AnimatedPropertyKind::LocalEulerAngles) {
                // Properties for different axes of one transform share a single Rotation, so their
                // values end up in one write.
                auto it = std::find_if(rotations_.begin(), rotations_.end(), [&](const Rotation& r) { return r.transform.get() == t; });
                if (it == rotations_.end()) {
                    // Starting from the current angles lets axes that aren't animated keep their
                    // value from bind time.
                    rotations_.push_back({t, t->localEulerAngles(), false});
                    it = rotations_.end() - 1;
                }
                // Stored as an index because push_back may move the elements.
                target.rotation = static_cast<int>(it - rotations_.begin());
            }
            targets_.push_back(target);
        }
        count_[i] = static_cast<int>(targets_.size()) - first_[i];
    }
    bound_ = true;
}

void AnimatorPose::nextStamp(uint32_t& stamp, std::vector<uint32_t>& stamps) {
    // On wraparound, old stamps could match new ones, so they are all cleared and counting
    // restarts at 1.
    if (++stamp == 0) {
        std::fill(stamps.begin(), stamps.end(), 0u);
        stamp = 1;
    }
}

void AnimatorPose::beginFrame() {
    nextStamp(frameStamp_, outStamp_);
    frameTouched_.clear();
}

void AnimatorPose::beginLayer() {
    nextStamp(layerStamp_, stamp_);
    layerTouched_.clear();
}

void AnimatorPose::endLayer() {
    for (int p : layerTouched_) {
        // Skips zero weight, which would divide by zero, and NaN, which fails the comparison.
        if (!(weight_[p] > 0)) continue;
        // Normalizes by total weight: a sum of 1.5 at weight 0.5 gives 3. A later layer replaces
        // an earlier one's result.
        out_[p] = acc_[p] / weight_[p];
        // Lists the property once per frame, however many layers touch it.
        if (outStamp_[p] != frameStamp_) {
            outStamp_[p] = frameStamp_;
            frameTouched_.push_back(p);
        }
    }
}

void AnimatorPose::write(const AnimatedProperty& p, const Target& t, float v) {
    switch (p.kind) {
        case AnimatedPropertyKind::LocalPosition:
            if (Transform* tr = t.transform.get()) {
                Vec3 pos = tr->localPosition();
                pos[p.axis] = v;
                tr->setLocalPosition(pos);
            }
            return;
        case AnimatedPropertyKind::LocalScale:
            if (Transform* tr = t.transform.get()) {
                Vec3 s = tr->localScale();
                s[p.axis] = v;
                tr->setLocalScale(s);
            }
            return;
        case AnimatedPropertyKind::LocalEulerAngles: {
            Rotation& r = rotations_[t.rotation];
            // Only recorded here; apply() sets the rotation once all axes are in.
            r.euler[p.axis] = v;
            r.touched = true;
            return;
        }
        case AnimatedPropertyKind::Active:
            if (Transform* tr = t.transform.get()) tr->gameObject().SetActive(v > 0.5f);
            return;
        case AnimatedPropertyKind::ComponentEnabled:
            if (Component* c = t.component.get()) c->setEnabled(v > 0.5f);
            return;
        case AnimatedPropertyKind::ComponentField:
            if (Component* c = t.component.get()) {
                void* ptr = c;
                // Each step turns the address of an object into that of a field inside it, ending
                // at the animated value.
                for (const FieldDesc* f : p.fieldChain) ptr = f->access(ptr);
                // A field written behind its setters is a change others may need to notice.
                auto write = [](auto& field, auto value) {
                    if (field == value) return;
                    field = value;
                    changes::note();
                };
                switch (p.fieldKind) {
                    case Kind::Float: write(*static_cast<float*>(ptr), v); break;
                    // Rounds to nearest, halves away from zero: 2.5 becomes 3, -2.5 becomes -3.
                    case Kind::Int: write(*static_cast<int*>(ptr), static_cast<int>(std::lround(v))); break;
                    case Kind::Bool: write(*static_cast<bool*>(ptr), v > 0.5f); break;
                    default: break;
                }
            }
            return;
    }
}

void AnimatorPose::apply() {
    const auto& props = controller_->properties;
    for (int p : frameTouched_) {
        const float v = out_[p];
        for (int i = first_[p], end = first_[p] + count_[p]; i < end; ++i) write(props[p], targets_[i], v);
    }
    // Runs after the loop above, which fills in the angles and touched flags.
    for (Rotation& r : rotations_) {
        if (!r.touched) continue;
        r.touched = false;
        if (Transform* t = r.transform.get()) t->setLocalEulerAngles(r.euler);
    }
}

}  // namespace eng

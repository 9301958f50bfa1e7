/*
 * Plays named animation clips by writing keyed values to an object and its descendants, and runs
 * timed events along the way. While active, a player has its advance step called by the runtime,
 * which moves the time on, samples the tracks and then fires the events just passed. A serial
 * number changes on every play and stop, so an advance in progress can tell that an event's action
 * took over playback. One optional game clock is shared by all players.
 */
#include "engine/ui/clip_player.h"

#include <algorithm>
#include <cmath>

#include "engine/app/runtime.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {
constexpr float kEndEpsilon = 1e-5f;

std::function<float()>& gameClock() {
    static std::function<float()> clock;
    return clock;
}

void setChannel(Color& c, ClipProperty property, float v) {
    switch (property) {
        case ClipProperty::ColorR: c.r = v; break;
        case ClipProperty::ColorG: c.g = v; break;
        case ClipProperty::ColorB: c.b = v; break;
        default: c.a = v; break;
    }
}

// Linear interpolation over keys sorted by time, holding the first and last values outside their
// range. Keys (0, 10) and (2, 20) at time 0.5 give 10 + 10 * 0.5 / 2 = 12.5. No keys give 0.
float evaluate(const std::vector<Keyframe>& keys, float t) {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            const float span = b.time - a.time;
            return span <= 0 ? b.value : a.value + (b.value - a.value) * (t - a.time) / span;
        }
    }
    return keys.back().value;
}

void apply(GameObject& node, ClipProperty property, float v) {
    switch (property) {
        case ClipProperty::Alpha: {
            auto* g = node.getComponent<CanvasGroup>();
            // A node without a group gets one on its first alpha sample, so clips need no prepared
            // group.
            if (g == nullptr) g = &node.addComponent<CanvasGroup>();
            g->alpha = v;
            break;
        }
        case ClipProperty::AnchoredX: {
            RectTransform& r = rectOf(node);
            r.setAnchoredPosition({v, r.anchoredPosition().y});
            break;
        }
        case ClipProperty::AnchoredY: {
            RectTransform& r = rectOf(node);
            r.setAnchoredPosition({r.anchoredPosition().x, v});
            break;
        }
        case ClipProperty::Width: rectOf(node).setWidth(v); break;
        case ClipProperty::Height: rectOf(node).setHeight(v); break;
        case ClipProperty::ScaleX: {
            Vector3 s = node.transform().localScale();
            s.x = v;
            node.transform().setLocalScale(s);
            break;
        }
        case ClipProperty::ScaleY: {
            Vector3 s = node.transform().localScale();
            s.y = v;
            node.transform().setLocalScale(s);
            break;
        }
        case ClipProperty::RotationZ: {
            Vector3 e = node.transform().localEulerAngles();
            e.z = v;
            node.transform().setLocalEulerAngles(e);
            break;
        }
        // Active is a number like every other channel; 0.5 and above switches the node on.
        case ClipProperty::Active: node.setActive(v >= 0.5f); break;
        case ClipProperty::LocalX:
        case ClipProperty::LocalY: {
            Vector3 p = node.transform().localPosition();
            (property == ClipProperty::LocalX ? p.x : p.y) = v;
            node.transform().setLocalPosition(p);
            break;
        }
        case ClipProperty::ColorR:
        case ClipProperty::ColorG:
        case ClipProperty::ColorB:
        case ClipProperty::ColorA:
            // A node may carry a sprite, a text or both; whichever is present gets the channel.
            if (auto* s = node.getComponent<SpriteRenderer>()) setChannel(s->color, property, v);
            if (auto* t = node.getComponent<TextMesh>()) setChannel(t->color, property, v);
            break;
    }
}
}  // namespace

Clip& Clip::track(std::string path, ClipProperty property, std::vector<Keyframe> keys) {
    // evaluate takes the first and last keys as the time range, so the keys must be in order.
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    tracks.push_back({std::move(path), property, std::move(keys)});
    return *this;
}

Clip& Clip::event(float time, std::string name, std::function<void()> action) {
    events.push_back({time, std::move(name), std::move(action)});
    std::stable_sort(events.begin(), events.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    return *this;
}

void ClipPlayer::addClip(Clip clip) {
    for (auto& c : clips_)
        if (c.name == clip.name) {
            // Replacing in place keeps names unique and leaves current_ pointing at the same slot,
            // even while that clip is playing.
            c = std::move(clip);
            return;
        }
    clips_.push_back(std::move(clip));
}

bool ClipPlayer::hasClip(std::string_view name) const {
    return std::any_of(clips_.begin(), clips_.end(), [&](const Clip& c) { return c.name == name; });
}

float ClipPlayer::length(std::string_view name) const {
    for (const auto& c : clips_)
        if (c.name == name) return c.length;
    return 0;
}

// Restarts the clip even if it is already playing, and shows its first pose at once. Events wait
// for the next advance. An unknown name returns false and leaves the current clip running.
bool ClipPlayer::play(std::string_view name) {
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name != name) continue;
        current_ = static_cast<int>(i);
        time_ = 0;
        // Below zero, so that an event at time 0 still counts as not yet fired.
        lastEventTime_ = -1;
        ++playSerial_;
        sample(clips_[i], 0);
        return true;
    }
    return false;
}

// Leaves the nodes in their last sampled pose.
void ClipPlayer::stop() {
    current_ = -1;
    ++playSerial_;
}

bool ClipPlayer::isPlaying(std::string_view name) const {
    return current_ >= 0 && clips_[static_cast<std::size_t>(current_)].name == name;
}

void ClipPlayer::sample(const Clip& clip, float t) {
    for (const ClipTrack& track : clip.tracks) {
        // An empty path means the player's own object; a track whose node is not found is skipped.
        GameObject* node = track.path.empty() ? &gameObject() : gameObject().find(track.path);
        if (node != nullptr) apply(*node, track.property, evaluate(track.keys, t));
    }
}

void ClipPlayer::advance(float dt) {
    if (current_ < 0) return;
    const std::uint64_t serial = playSerial_;
    const std::size_t index = static_cast<std::size_t>(current_);
    const float length = clips_[index].length;
    float t = time_ + dt;
    bool finished = false;
    if (!clips_[index].loop && t >= length - kEndEpsilon) {
        t = length;
        finished = true;
    }
    // Events are read from the clip each time: an event's action may replace the clip list.
    auto fireUpTo = [&](float until) {
        for (std::size_t e = 0; e < clips_[index].events.size(); ++e) {
            // Copied, so the action stays alive while it runs even if it replaces this clip.
            const ClipEvent ev = clips_[index].events[e];
            if (ev.time > lastEventTime_ && ev.time <= until + kEndEpsilon) {
                // Recorded before the action runs, so this event is not fired again by the next
                // pass.
                lastEventTime_ = ev.time;
                if (ev.action) ev.action();
                // The action called play or stop; the rest of this advance belongs to the old
                // playback and must not touch the new state.
                if (serial != playSerial_) return false;
            }
        }
        return true;
    };
    // The loop's end is sampled and its remaining events fired before wrapping. With length 1,
    // time 0.9 and step 0.3, events up to 1 fire first, then the time becomes 0.2 and those up to
    // 0.2 follow. A zero length never wraps, which avoids fmod by zero.
    if (clips_[index].loop && length > 0 && t >= length) {
        sample(clips_[index], length);
        if (!fireUpTo(length)) return;
        t = std::fmod(t, length);
        lastEventTime_ = -1;
    }
    time_ = t;
    sample(clips_[index], t);
    if (!fireUpTo(t)) return;
    // Cleared last, so actions at the end still see the clip as playing. If one of them started
    // another clip, the return above has already protected it.
    if (finished) current_ = -1;
}

void ClipPlayer::setGameClock(std::function<float()> clock) { gameClock() = std::move(clock); }

const std::function<float()>& ClipPlayer::currentGameClock() { return gameClock(); }

float ClipPlayer::frameTime() const {
    // The game clock returns the length of the frame, not a running time. Without one, or with
    // useGameTime off, the unscaled frame delta is used.
    const float dt = useGameTime && gameClock() ? gameClock()() : Time::unscaledDeltaTime();
    return dt * speed;
}

void ClipPlayer::onActivate() {
    // The callback captures this, so it must be removed before the player goes away; onDeactivate
    // does that.
    if (Runtime* r = Runtime::current()) systemId_ = r->addAnimationSystem([this] { advance(frameTime()); });
    if (playOnActivate && !defaultClip.empty()) play();
}

void ClipPlayer::onDeactivate() {
    stop();
    if (Runtime* r = Runtime::current(); r != nullptr && systemId_ != 0) r->removeAnimationSystem(systemId_);
    // Zero means not registered, so a second deactivation removes nothing.
    systemId_ = 0;
}

}  // namespace engine::ui

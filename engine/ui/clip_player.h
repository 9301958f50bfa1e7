#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.h"

namespace engine::ui {

// What a clip track animates on its target node.
enum class ClipProperty : std::uint8_t {
    Alpha,       // the node's canvas group alpha (one is added when missing)
    AnchoredX,
    AnchoredY,
    Width,
    Height,
    ScaleX,
    ScaleY,
    RotationZ,   // local Euler z in degrees
    Active,      // the node's own active flag: on at 0.5 and above
    LocalX,      // the node's local position (world objects)
    LocalY,
    ColorR,      // the colour of the node's sprite renderer and world text
    ColorG,
    ColorB,
    ColorA,
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

// One animated property of the node at `path` (names separated by '/', "" for the player's node).
struct ClipTrack {
    std::string path;
    ClipProperty property = ClipProperty::Alpha;
    std::vector<Keyframe> keys;  // sorted by time; values are interpolated linearly
};

// A named point on the clip's timeline that calls an operation once per play.
struct ClipEvent {
    float time = 0;
    std::string name;
    std::function<void()> action;
};

// A named clip: tracks, events and a length in seconds of unscaled time.
struct Clip {
    Clip() = default;
    Clip(std::string clipName, float seconds, bool looping = false)
        : name(std::move(clipName)), length(seconds), loop(looping) {}

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;

    Clip& track(std::string path, ClipProperty property, std::vector<Keyframe> keys);
    Clip& event(float time, std::string name, std::function<void()> action);
};

// Plays named clips on its node, advanced in the frame's animation phase by unscaled time (or by
// the game's clock with useGameTime) times speed. Deactivation stops the clip; with playOnActivate
// the default clip starts on every activation.
class ClipPlayer : public Behaviour {
    VELOR_CLASS(ClipPlayer)
public:
    std::string defaultClip;
    bool playOnActivate = false;
    float speed = 1.0f;
    // Advanced by the game's clock (scaled, standing still while the game is paused).
    bool useGameTime = false;

    // The game's frame time; without one, game-time clips run on unscaled time.
    static void setGameClock(std::function<float()> clock);
    static const std::function<float()>& currentGameClock();

    void addClip(Clip clip);
    bool hasClip(std::string_view name) const;
    std::size_t clipCount() const { return clips_.size(); }
    const std::vector<Clip>& clips() const { return clips_; }
    // The clip's length, or 0 when there is none of that name.
    float length(std::string_view name) const;

    // Starts the clip from its beginning (a playing one is stopped first); false when unknown.
    bool play(std::string_view name);
    bool play() { return play(defaultClip); }
    void stop();
    bool isPlaying() const { return current_ >= 0; }
    bool isPlaying(std::string_view name) const;
    // Seconds since the current clip started.
    float time() const { return time_; }

    // Moves the current clip on by dt seconds: samples its tracks and fires the events passed.
    void advance(float dt);

    void onActivate() override;
    void onDeactivate() override;

private:
    void sample(const Clip& clip, float t);
    float frameTime() const;

    std::vector<Clip> clips_;
    int current_ = -1;
    float time_ = 0;
    float lastEventTime_ = -1;
    std::uint64_t playSerial_ = 0;
    int systemId_ = 0;
};

}  // namespace engine::ui

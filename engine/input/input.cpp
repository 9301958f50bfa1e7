/*
 * Holds two snapshots of player input, the current frame and the one before, and answers the
 * queries from them. beginFrame() shifts the current snapshot back and stores the new one; a press
 * or release is the difference between the two. It therefore has to run once per frame, since a
 * second call would wipe out that frame's presses.
 */
#include "engine/input/input.h"

#include "engine/core/static_reset.h"

namespace engine {

namespace {
struct InputState {
    Input::FrameState now;
    Input::FrameState before;
};

InputState& state() {
    static InputState s;
    return s;
}

// Hooks reset() into StaticReset before main, so resetAll() clears the input too.
const bool registered = StaticReset::add([] { Input::reset(); });

bool inRange(int button) { return button >= 0 && button < 3; }
}  // namespace

const std::vector<Touch>& Input::touches() { return state().now.touches; }

Touch Input::touch(int fingerId) {
    for (const Touch& t : state().now.touches)
        if (t.fingerId == fingerId) return t;
    return Touch{};
}

Vector2 Input::mousePosition() { return state().now.mouse; }
bool Input::mouseButton(int b) { return inRange(b) && state().now.mouseHeld[b]; }
// Held in (before, now): false, true is a press; true, true is only held; true, false is a
// release. Indexes outside 0 to 2 answer false.
bool Input::mouseButtonDown(int b) { return inRange(b) && state().now.mouseHeld[b] && !state().before.mouseHeld[b]; }
bool Input::mouseButtonUp(int b) { return inRange(b) && !state().now.mouseHeld[b] && state().before.mouseHeld[b]; }
bool Input::key(Key k) { return state().now.keysHeld[static_cast<int>(k)]; }
bool Input::keyDown(Key k) { return state().now.keysHeld[static_cast<int>(k)] && !state().before.keysHeld[static_cast<int>(k)]; }
bool Input::keyUp(Key k) { return !state().now.keysHeld[static_cast<int>(k)] && state().before.keysHeld[static_cast<int>(k)]; }

bool Input::anyKeyDown() {
    // Taken as it stands, not compared with the previous frame: the backend sets it only for the
    // frame of the press.
    if (state().now.otherKeyDown) return true;
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (keyDown(static_cast<Key>(k))) return true;
    return false;
}

const std::string& Input::typedText() { return state().now.typed; }

const std::string& Input::compositionText() { return state().now.composition; }
int Input::backspaces() { return state().now.backspaces; }
Vector2 Input::scrollDelta() { return state().now.scroll; }

void Input::beginFrame(const FrameState& next) {
    auto& s = state();
    s.before = std::move(s.now);
    // Replaces the whole snapshot, so a composition still in progress has to be in next again.
    s.now = next;
}

// Clears both snapshots, so a key held until now gives no release afterwards.
void Input::reset() { state() = InputState{}; }

}  // namespace engine

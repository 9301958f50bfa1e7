#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{};
};

enum class Key : std::uint8_t {
    Escape, Space, Return, Left, Right, Up, Down, LeftControl, RightControl, LeftAlt, RightAlt, Tab,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Count
};

// What the player did this frame, filled by the backend in the input phase.
class Input {
public:
    static const std::vector<Touch>& touches();
    // The touch of a finger, or a zero touch when that finger is not down.
    static Touch touch(int fingerId);
    static Vector2 mousePosition();
    static bool mouseButton(int button);
    static bool mouseButtonDown(int button);
    static bool mouseButtonUp(int button);
    static bool key(Key k);
    static bool keyDown(Key k);
    static bool keyUp(Key k);
    // True when any key went down this frame.
    static bool anyKeyDown();
    // Text the player typed this frame (UTF-8, composition already committed).
    static const std::string& typedText();
    // Backspace presses this frame.
    static int backspaces();
    // The text the input method is composing (a Hangul syllable in progress); empty when none.
    static const std::string& compositionText();
    // Mouse wheel movement this frame.
    static Vector2 scrollDelta();

    // The state a backend writes at the start of a frame.
    struct FrameState {
        std::vector<Touch> touches;
        Vector2 mouse{};
        bool mouseHeld[3] = {false, false, false};
        bool keysHeld[static_cast<int>(Key::Count)] = {};
        bool otherKeyDown = false;
        std::string typed;
        std::string composition;  // kept from frame to frame until the input method changes it
        int backspaces = 0;
        Vector2 scroll{};  // mouse wheel, canvas units, up positive
    };
    static void beginFrame(const FrameState& next);
    static void reset();
};

}  // namespace engine

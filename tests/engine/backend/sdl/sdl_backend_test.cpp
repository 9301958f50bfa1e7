// The window backend's own event path: SDL events pushed into its queue are read by the runtime
// as a player's clicks and key presses. Runs under a virtual display (velor_window_tests).
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/app/screen.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/static_reset.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "support/temp_folder.h"

namespace {

// Counts the clicks on its object and the frames in which the left button or Escape changed.
class Counter : public engine::Behaviour, public engine::ui::IPointerClickHandler {
    VELOR_CLASS(Counter)
public:
    int clicks = 0;
    int buttonDowns = 0;
    int buttonUps = 0;
    int escapeDowns = 0;
    int escapeUps = 0;
    void reset() { clicks = buttonDowns = buttonUps = escapeDowns = escapeUps = 0; }
    void onPointerClick(engine::ui::PointerEventData&) override { ++clicks; }
    // Adds the per-frame flags as 0 or 1, so one frame can count at most one press and one
    // release. Several presses are counted in full only when the engine spreads them over several
    // frames.
    void onFrame() override {
        buttonDowns += engine::Input::mouseButtonDown(0);
        buttonUps += engine::Input::mouseButtonUp(0);
        escapeDowns += engine::Input::keyDown(engine::Key::Escape);
        escapeUps += engine::Input::keyUp(engine::Key::Escape);
    }
};

// What the player does, as SDL delivers it.
enum class Ev { Down, Up, DownOutside, UpOutside, EscapeDown, EscapeUp };

// Builds a real window backend with a runtime around it and a small UI: an event system, a canvas
// and one button that carries the counter. Tests hand over the player's actions frame by frame and
// then read the counter.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::StaticReset::resetAll();
        engine::Files::setDataPath(data_.path());
        engine::WindowOptions options;
        options.mute = true;
        std::string error;
        auto backend = engine::createWindowBackend(options, error);
        // A null backend comes with its reason in the error text. The assertion ends the setup
        // here, before the pointer is used.
        ASSERT_NE(backend, nullptr) << error;
        ASSERT_STREQ(backend->name(), "window");
        runtime_ = std::make_unique<engine::Runtime>(std::move(backend));
        auto& scene = runtime_->scene();
        scene.createObject("EventSystem").addComponent<engine::ui::EventSystem>();
        auto& canvas = scene.createObject("Canvas");
        canvas.addComponent<engine::ui::Canvas>();
        auto& button = scene.createObject("Button", &canvas);
        engine::ui::rectOf(button).setSizeDelta({200, 100});
        button.addComponent<engine::ui::Image>();
        counter_ = &button.addComponent<Counter>();
        // What the window system sends at the start (exposure, focus, the pointer entering).
        runtime_->run(5);
        // Clears whatever those first frames counted, so the tests start from zero.
        counter_->reset();
    }
    void TearDown() override {
        // Destroys the runtime, and with it the scene that counter_ points into, before the
        // engine's statics are reset.
        runtime_.reset();
        engine::StaticReset::resetAll();
    }

    // Pushes the events of one frame and runs it.
    void frame(const std::vector<Ev>& events) {
        // Queues the whole list before the step, so the backend finds these events together when
        // it reads its input.
        for (Ev ev : events) push(ev);
        runtime_->step();
    }
    static void push(Ev ev) {
        // Zeroed first, because the cases below fill in just the fields that matter for their
        // event.
        SDL_Event e{};
        const bool outside = ev == Ev::DownOutside || ev == Ev::UpOutside;
        switch (ev) {
            case Ev::Down:
            case Ev::DownOutside:
            case Ev::Up:
            case Ev::UpOutside: {
                const bool down = ev == Ev::Down || ev == Ev::DownOutside;
                e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
                e.button.clicks = 1;
                // The button sits in the middle of the window; the corner is outside it.
                e.button.x = outside ? 10 : engine::Screen::width() / 2;
                // The button is 200 by 100 around the centre, so the point (10, 10) in the corner
                // misses it.
                e.button.y = outside ? 10 : engine::Screen::height() / 2;
                break;
            }
            case Ev::EscapeDown:
            case Ev::EscapeUp:
                e.type = ev == Ev::EscapeDown ? SDL_KEYDOWN : SDL_KEYUP;
                e.key.state = ev == Ev::EscapeDown ? SDL_PRESSED : SDL_RELEASED;
                e.key.keysym.sym = SDLK_ESCAPE;
                e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
                break;
        }
        // SDL copies the event into its queue, so a local is enough. It returns 1 when the event
        // was queued, 0 when a filter dropped it and a negative number on failure.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    // Declared before the runtime and so destroyed after it: the data folder exists for as long as
    // the runtime does.
    test::TempFolder data_;
    std::unique_ptr<engine::Runtime> runtime_;
    Counter* counter_ = nullptr;
};

TEST_F(SdlBackendTest, EveryPressAndReleaseIsDeliveredHoweverQuick) {
    struct Case {
        const char* name;
        std::vector<std::vector<Ev>> frames;
        int clicks;
        int downs;
    };
    using enum Ev;
    // Each case lists the events frame by frame, then the clicks and the presses expected. The two
    // differ when the pointer is off the button: a click outside is still a press of the mouse, so
    // the fifth case has two presses and one click, and a press that is released outside is one
    // press and no click.
    const Case cases[] = {
        {"a press and a release in one frame", {{Down, Up}}, 1, 1},
        {"three quick clicks in one frame", {{Down, Up, Down, Up, Down, Up}}, 3, 3},
        {"three clicks held over frames", {{Down}, {}, {Up}, {Down}, {}, {Up}, {Down}, {}, {Up}}, 3, 3},
        {"a press in one frame, its release with the next press", {{Down}, {Up, Down}, {Up}}, 2, 2},
        {"a click outside, then one on the button, in one frame", {{DownOutside, UpOutside, Down, Up}}, 1, 2},
        {"pressed on the button, released outside", {{Down, UpOutside}}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counter_->reset();
        for (const auto& events : c.frames) frame(events);
        // Three clicks pushed in one frame need further frames, since the flags show one press per
        // frame; ten leave room for the rest.
        runtime_->run(10);  // whatever had to wait for a later frame
        EXPECT_EQ(counter_->clicks, c.clicks);
        EXPECT_EQ(counter_->buttonDowns, c.downs);
        // Releases must match presses in number, and the button must not be left held at the end.
        EXPECT_EQ(counter_->buttonUps, c.downs);
        EXPECT_FALSE(engine::Input::mouseButton(0));
    }
}

TEST_F(SdlBackendTest, AQuickKeyTapIsSeenDownAndUp) {
    using enum Ev;
    // Two taps in one frame: a backend that looked at the final key state alone would see nothing,
    // as the key ends up released.
    frame({EscapeDown, EscapeUp, EscapeDown, EscapeUp});
    runtime_->run(10);
    EXPECT_EQ(counter_->escapeDowns, 2);
    EXPECT_EQ(counter_->escapeUps, 2);
    EXPECT_FALSE(engine::Input::key(engine::Key::Escape));
}

TEST_F(SdlBackendTest, TabAndTheDigitsOneToEightArriveAsTheirKeys) {
    struct Case {
        SDL_Keycode sym;
        int key;  // -1: no key of the engine
    };
    // The digits 9 and 0 have no engine key, so pressing them must leave no key held.
    for (const Case& c : {Case{SDLK_TAB, static_cast<int>(engine::Key::Tab)}, Case{SDLK_1, static_cast<int>(engine::Key::Digit1)},
                          Case{SDLK_5, static_cast<int>(engine::Key::Digit5)}, Case{SDLK_8, static_cast<int>(engine::Key::Digit8)},
                          Case{SDLK_9, -1}, Case{SDLK_0, -1}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        // Only the keycode is set; the scancode stays zero, so the key has to be recognised by its
        // keycode.
        e.key.keysym.sym = c.sym;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        runtime_->step();
        // Scans the whole key range, so a press that arrives as a wrong key is caught as well as
        // one that does not arrive.
        int held = -1;
        for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k)
            if (engine::Input::key(static_cast<engine::Key>(k))) held = k;
        EXPECT_EQ(held, c.key);
        // Releases the key and runs a frame, so the next case starts with no key held.
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        runtime_->step();
    }
}

// A scripted run's window: a frame that takes long to draw still moves the clocks by 1/60 s.
TEST(SdlBackendSteadyTest, ASlowFrameStillAdvancesTheClocksByOneSixtieth) {
    engine::StaticReset::resetAll();
    // The real-time round is the counterpart: it shows that the delay is long enough to be noticed
    // when the steady mode is off.
    for (const bool steady : {true, false}) {
        SCOPED_TRACE(steady ? "steady" : "real time");
        engine::WindowOptions options;
        options.mute = true;
        options.steadyFrames = steady;
        std::string error;
        auto backend = engine::createWindowBackend(options, error);
        ASSERT_NE(backend, nullptr) << error;
        // The first call sets the starting point, so its result is not used; the next one measures
        // from here.
        backend->nextFrameTime();
        const float before = engine::Time::realtimeSinceStartup();
        SDL_Delay(100);
        const float dt = backend->nextFrameTime();
        const float realtime = engine::Time::realtimeSinceStartup() - before;
        if (steady) {
            // The 100 ms delay must not show in the frame time, nor in the realtime clock, which
            // moves by the same sixtieth.
            EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
            EXPECT_NEAR(realtime, 1.0f / 60.0f, 1e-6f);
        } else {
            // The bound lies a little under the 0.1 s delay to allow for timer precision.
            EXPECT_GE(dt, 0.09f);
            EXPECT_GE(realtime, 0.09f);
        }
    }
    engine::StaticReset::resetAll();
}

}  // namespace

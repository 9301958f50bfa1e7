/*
 * Runs the game window on SDL: createWindowBackend starts the libraries and hands window and
 * renderer to SdlBackend, which owns them until its destructor. pollInput turns SDL events into
 * one input state per call, by way of pending_ (events that wait), held_ (what the player still
 * holds) and injected_ (scripted states). draw remembers its scene so that screenshot can draw it
 * once more. Pointer positions are turned so that y grows upwards, and a changed output size is
 * copied to Screen.
 */
#include "engine/backend/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>

#include "engine/app/screen.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"

namespace engine {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;

class SdlBackend : public Backend {
public:
    // Takes over window and renderer. Both realtime sources count from zero; the steady one reads
    // steadySeconds_ through this, which is why the destructor takes the source away again.
    SdlBackend(SDL_Window* window, SDL_Renderer* renderer, bool mute, bool steadyFrames)
        : window_(window), renderer_(renderer), scene_(std::make_unique<SdlSceneRenderer>(renderer)), steadyFrames_(steadyFrames) {
        start_ = last_ = Clock::now();
        if (steadyFrames_)
            Time::setRealtimeSource([this] { return steadySeconds_; });
        else
            Time::setRealtimeSource([start = start_] { return std::chrono::duration<double>(Clock::now() - start).count(); });
        syncSize();
        if (!mute) {
            audio_ = std::make_unique<SdlAudioOutput>();
            // An output that did not open is kept but not made current, so sources still keep
            // their time, without sound.
            if (audio_->isOpen())
                AudioOutput::setCurrent(audio_.get());
            else
                std::fprintf(stderr, "velor: no sound device: playing muted\n");
        }
    }

    ~SdlBackend() override {
        // The order of this teardown matters: the output is withdrawn before it is destroyed,
        // scene_ frees its textures and fonts while the renderer and TTF still exist, and SDL
        // itself goes last.
        if (AudioOutput::current() == audio_.get()) AudioOutput::setCurrent(nullptr);
        audio_.reset();
        scene_.reset();
        Time::setRealtimeSource(nullptr);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }

    float nextFrameTime() override {
        // Pace to 60 frames per second; the engine's fixed step catches up after a stall.
        const auto target = last_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
        auto now = Clock::now();
        if (now < target) {
            // Whole milliseconds, rounded down: with 11.67 ms left it sleeps 11. The clock is read
            // again afterwards, so dt holds the time that really passed.
            SDL_Delay(static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(target - now).count()));
            now = Clock::now();
        }
        const float dt = static_cast<float>(std::chrono::duration<double>(now - last_).count());
        last_ = now;
        if (steadyFrames_) {
            // The wait above still paces the frame, but the clocks see exactly 1/60 s: after 60
            // calls steadySeconds_ is about 1.
            steadySeconds_ += kFrameSeconds;
            return static_cast<float>(kFrameSeconds);
        }
        // Caps a stall: after 3 s without a frame the engine is told 0.25 s.
        return std::min(dt, 0.25f);
    }

    Input::FrameState pollInput() override {
        // Starts from what the player held after the last call. Typed text, backspaces and the
        // other-key mark belong to a single frame and are dropped.
        Input::FrameState s = held_;
        s.typed.clear();
        s.backspaces = 0;
        s.otherKeyDown = false;
        // Touches from the mouse: began and ended last for one frame.
        std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
        for (Touch& t : s.touches) t.phase = TouchPhase::Stationary;

        // A frame takes each button and key at most once down or up: the press of a quick click is
        // one frame and its release the next, and the events behind wait their turn.
        SDL_Event e;
        while (SDL_PollEvent(&e)) pending_.push_back(e);
        // Fresh on each call, so an event that take() refused is accepted at the start of the next
        // one.
        Flips flips;
        while (!pending_.empty() && take(pending_.front(), s, flips)) pending_.pop_front();
        // Saved before a scripted state takes over, so a script cannot leave keys or touches held
        // in later frames. Wheel movement is not carried over either.
        held_ = s;
        held_.scroll = {};
        // Injected script input goes on top of what the player does.
        if (!injected_.empty()) {
            Input::FrameState in = std::move(injected_.front());
            injected_.pop_front();
            // A scripted wheel turns over its own point; other script input leaves the real pointer.
            if (in.scroll == Vector2{}) in.mouse = s.mouse;
            s = std::move(in);
        }
        // Text entry (with the system's composition window) only while a field has the focus.
        const bool wantText = ui::InputField::focused() != nullptr;
        // Compared with SDL's own state, so text input is started or stopped just when the focus
        // has changed that need.
        if (wantText != SDL_IsTextInputActive()) wantText ? SDL_StartTextInput() : SDL_StopTextInput();
        if (!wantText) held_.composition.clear();
        return s;
    }

    void draw(Scene& scene) override {
        lastScene_ = &scene;
        scene_->draw(scene);
        SDL_RenderPresent(renderer_);
    }

    bool quitRequested() override { return quit_; }

    int takeFocusChange() override {
        // Reading consumes the change, so one gain or loss of focus is reported once; if both
        // happen between two calls, the later one counts.
        const int f = focus_;
        focus_ = 0;
        return f;
    }

    void inject(Input::FrameState state) override { injected_.push_back(std::move(state)); }

    // Sets drawnPixels to the number of pixels that differ from the background, which tells an
    // empty picture from a drawn one.
    bool screenshot(const std::string& path, long& drawnPixels, std::string& error) override {
        // The back buffer is undefined after presenting: draw the same frame again to read it.
        if (lastScene_ == nullptr || lastScene_ != Scene::current()) {
            error = "nothing has been drawn yet";
            return false;
        }
        scene_->draw(*lastScene_);
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface == nullptr) {
            error = SDL_GetError();
            return false;
        }
        bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
        drawnPixels = 0;
        if (ok) {
            // Must equal the clear colour in SdlSceneRenderer::draw; otherwise an empty frame
            // would count as fully drawn.
            const Uint8 background[3] = {24, 28, 36};
            for (int y = 0; y < h; ++y) {
                // Rows lie pitch bytes apart, which may be more than w * 4.
                const Uint8* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
                for (int x = 0; x < w; ++x)
                    if (row[x * 4] != background[0] || row[x * 4 + 1] != background[1] || row[x * 4 + 2] != background[2]) ++drawnPixels;
            }
            ok = IMG_SavePNG(surface, path.c_str()) == 0;
        }
        if (!ok) error = SDL_GetError();
        SDL_FreeSurface(surface);
        return ok;
    }

    const char* name() const override { return "window"; }

private:
    using Clock = std::chrono::steady_clock;

    // Which held states this frame has already changed.
    struct Flips {
        bool button = false;
        bool keys[static_cast<int>(Key::Count)] = {};
    };

    // Applies one event to the frame; false (nothing applied) when it would change a button or key
    // a second time in this frame.
    bool take(const SDL_Event& e, Input::FrameState& s, Flips& flips) {
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus_ = 1;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus_ = -1;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) syncSize();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.button != SDL_BUTTON_LEFT) break;
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // A state the frame already has changes nothing and must not use up its one flip.
                if (down == s.mouseHeld[0]) break;
                if (flips.button) return false;
                flips.button = true;
                s.mouseHeld[0] = down;
                const Vector2 at = toScreen(e.button.x, e.button.y);
                if (down) {
                    // The left button stands for a single touch with id 0; one that ended earlier
                    // in the list is dropped before the new one begins.
                    s.touches.clear();
                    s.touches.push_back({0, TouchPhase::Began, at});
                    s.otherKeyDown = true;  // counts as a touch for idle timers
                } else {
                    for (Touch& t : s.touches) {
                        t.phase = TouchPhase::Ended;
                        t.position = at;
                    }
                }
                break;
            }
            case SDL_MOUSEMOTION:
                s.mouse = toScreen(e.motion.x, e.motion.y);
                // Began and Ended keep their phase, or a press followed by a move in the same
                // frame would not be seen as a press.
                for (Touch& t : s.touches)
                    if (t.phase != TouchPhase::Began && t.phase != TouchPhase::Ended) {
                        t.phase = TouchPhase::Moved;
                        t.position = s.mouse;
                    }
                break;
            // Adds up over the frame: three notches give 120.
            case SDL_MOUSEWHEEL: s.scroll.y += static_cast<float>(e.wheel.y) * 40.0f; break;
            case SDL_TEXTINPUT:
                s.typed += e.text.text;
                // The committed text takes the place of the one being composed.
                s.composition.clear();
                break;
            case SDL_TEXTEDITING: s.composition = e.edit.text; break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                const auto k = keyOf(e.key.keysym.sym);
                if (k) {
                    const int i = static_cast<int>(*k);
                    // Key repeat sends another down for a held key. That is no flip, so it goes on
                    // to the counting below.
                    if (s.keysHeld[i] != down) {
                        if (flips.keys[i]) return false;
                        flips.keys[i] = true;
                        s.keysHeld[i] = down;
                    }
                }
                if (down) s.otherKeyDown = true;
                // Repeats count too, so holding backspace goes on deleting. An event refused above
                // has not been counted yet and is counted when it is taken.
                if (down && e.key.keysym.sym == SDLK_BACKSPACE) ++s.backspaces;
                break;
            }
            default: break;
        }
        return true;
    }

    static std::optional<Key> keyOf(SDL_Keycode k) {
        switch (k) {
            case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
            case SDLK_SPACE: return Key::Space;
            case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
            case SDLK_LEFT: return Key::Left;
            case SDLK_RIGHT: return Key::Right;
            case SDLK_UP: return Key::Up;
            case SDLK_DOWN: return Key::Down;
            case SDLK_LCTRL: return Key::LeftControl;
            case SDLK_RCTRL: return Key::RightControl;
            case SDLK_LALT: return Key::LeftAlt;
            case SDLK_RALT: return Key::RightAlt;
            case SDLK_TAB: return Key::Tab;
            default: break;
        }
        // Relies on Digit1 to Digit8 being consecutive in Key: SDLK_3 gives Digit1 + 2.
        if (k >= SDLK_1 && k <= SDLK_8) return static_cast<Key>(static_cast<int>(Key::Digit1) + (k - SDLK_1));
        return std::nullopt;
    }

    // SDL counts y from the top and the engine from the bottom: at height 720, y 20 becomes 700.
    Vector2 toScreen(int x, int y) const { return {static_cast<float>(x), static_cast<float>(Screen::height() - y)}; }

    void syncSize() {
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        // With an unchanged size the canvases are not fitted again.
        if (w == Screen::width() && h == Screen::height()) return;
        Screen::setSize(w, h);
        if (Scene* s = Scene::current())
            for (ui::Canvas* c : s->findAll<ui::Canvas>(false)) c->fitToScreen();
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlSceneRenderer> scene_;
    std::unique_ptr<SdlAudioOutput> audio_;
    Input::FrameState held_;
    std::deque<Input::FrameState> injected_;
    // Events not yet applied, oldest first. They stay in order, so a refused one also holds back
    // those behind it.
    std::deque<SDL_Event> pending_;
    Clock::time_point start_;
    Clock::time_point last_;
    bool steadyFrames_ = false;
    double steadySeconds_ = 0.0;
    Scene* lastScene_ = nullptr;
    int focus_ = 0;
    bool quit_ = false;
};
}  // namespace

std::unique_ptr<Backend> createWindowBackend(const WindowOptions& options, std::string& error) {
    // The sound starts with the backend (SdlAudioOutput), which looks for a device quietly.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Without a display that answers SDL falls back to drawing off screen, where nobody sees the
    // window; that driver counts only when the player names it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // SDL_VIDEODRIVER may hold a list, so the driver's name is searched for inside it: "x11,dummy"
    // allows dummy.
    if (driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        (asked == nullptr || SDL_strstr(asked, driver) == nullptr)) {
        const char* display = SDL_getenv("DISPLAY");
        if (display == nullptr) display = SDL_getenv("WAYLAND_DISPLAY");
        error = std::string("the display '") + (display != nullptr ? display : "") + "' does not answer";
        SDL_Quit();
        return nullptr;
    }
    if (TTF_Init() != 0) {
        // The message is copied before SDL_Quit, as it belongs to the library.
        error = TTF_GetError();
        SDL_Quit();
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                          options.height, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        error = SDL_GetError();
        TTF_Quit();
        SDL_Quit();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // Drawing in software still gives a window where no accelerated renderer can be made.
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        TTF_Quit();
        SDL_Quit();
        return nullptr;
    }
    // From here on window and renderer belong to the backend, which destroys them.
    return std::make_unique<SdlBackend>(window, renderer, options.mute, options.steadyFrames);
}

}  // namespace engine

/*
 * Turns script text into checked commands and plays them by injecting input ahead of each frame.
 * Parsing rejects bad lines and splits each good one into argument and extra, in the form that
 * step later converts without checking again. Each call to step first serves what is in progress:
 * queued input, then a frame count, then a running check. Only when none of these holds the script
 * back does it take new commands, and it goes on until one needs a frame. A failure stores its
 * message and ends the script for good.
 */
#include "engine/app/script.h"

#include <charconv>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/app/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {
// Backspace is absent on purpose of the callers: the key command handles it as a count, and hold
// rejects it as unknown.
std::optional<Key> keyNamed(const std::string& name) {
    if (name == "escape") return Key::Escape;
    if (name == "return") return Key::Return;
    if (name == "space") return Key::Space;
    if (name == "left") return Key::Left;
    if (name == "right") return Key::Right;
    if (name == "up") return Key::Up;
    if (name == "down") return Key::Down;
    if (name == "left-ctrl") return Key::LeftControl;
    if (name == "right-ctrl") return Key::RightControl;
    if (name == "left-alt") return Key::LeftAlt;
    if (name == "right-alt") return Key::RightAlt;
    if (name == "tab") return Key::Tab;
    // The digit keys 1 to 8 (the skill buttons' keys).
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '8') return static_cast<Key>(static_cast<int>(Key::Digit1) + (name[0] - '1'));
    return std::nullopt;
}

// The centre of a UI node on the screen, or nothing when it is not an active UI node.
std::optional<Vector2> screenCentre(GameObject& node) {
    // Inactive counts through the parents too, so a node inside a hidden dialog has no centre and
    // cannot be clicked.
    auto* rect = node.getComponent<ui::RectTransform>();
    ui::Canvas* canvas = ui::canvasOf(node);
    if (rect == nullptr || canvas == nullptr || !node.activeInHierarchy()) return std::nullopt;
    const auto corners = rect->worldCorners();
    // Corners 0 and 2 lie diagonally, so their midpoint is the centre even when the rectangle is
    // rotated.
    return canvas->worldToScreen((corners[0] + corners[2]) * 0.5f);
}

// Splits "PATH N..." (the path quoted when it has blanks) into the path and its numbers.
std::optional<std::pair<std::string, std::vector<float>>> pathAndNumbers(const std::string& argument) {
    // For example, "A/My Button" 10 -5 with the path in quotes gives the path A/My Button and the
    // numbers 10 and -5.
    const bool quoted = !argument.empty() && argument[0] == '"';
    const std::size_t pathEnd = quoted ? argument.find('"', 1) : argument.find(' ');
    if (quoted && pathEnd == std::string::npos) return std::nullopt;
    // Without quotes and without a blank, pathEnd is npos and the whole argument becomes the path,
    // with no numbers.
    std::string path = quoted ? argument.substr(1, pathEnd - 1) : argument.substr(0, pathEnd);
    if (path.empty()) return std::nullopt;
    std::vector<float> numbers;
    std::istringstream rest(pathEnd == std::string::npos ? "" : argument.substr(pathEnd + 1));
    std::string word;
    while (rest >> word) {
        float n = 0;
        auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
        // The whole word must be a number, so 10px is refused rather than read as 10.
        if (ec != std::errc{} || p != word.data() + word.size()) return std::nullopt;
        numbers.push_back(n);
    }
    return std::make_pair(std::move(path), std::move(numbers));
}

// A word from the script as an error quotes it: control bytes written \xNN, so that none reaches
// the terminal, and a long word cut.
std::string quoted(std::string_view word) {
    constexpr std::size_t kLongest = 80;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < word.size() && i < kLongest; ++i) {
        // The unsigned cast matters where char is signed: bytes from 0x80 up would otherwise be
        // negative, fall below 0x20 and be escaped, which would garble UTF-8 words.
        const auto byte = static_cast<unsigned char>(word[i]);
        if (byte < 0x20 || byte == 0x7F) {
            // The two halves of the byte become two hex digits: 0x1B is written \x1b.
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += word[i];
        }
    }
    // The limit counts bytes of the word, not of the escaped output, and the full length is given
    // after the cut.
    if (word.size() > kLongest) out += "... (" + std::to_string(word.size()) + " bytes)";
    return "'" + out + "'";
}
}  // namespace

std::map<std::string, Script::GameCommand>& Script::gameCommands() {
    // A local static is built on first use, so commands can be added from static initialisers in
    // other sources whatever order those run in.
    static std::map<std::string, GameCommand> commands;
    return commands;
}

void Script::addCommand(const std::string& verb, GameCommand run) {
    // Adding a verb again replaces its earlier command.
    if (run) gameCommands()[verb] = std::move(run);
    else gameCommands().erase(verb);
}

std::optional<Script> Script::parse(const std::string& text, std::string& error) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Files with CRLF line ends leave a carriage return that would otherwise become part of
        // the argument.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::size_t start = raw.find_first_not_of(" \t");
        if (start == std::string::npos || raw[start] == '#') continue;
        const std::string line = raw.substr(start);
        // Only a space ends the verb, and only one is dropped. Further blanks stay in the
        // argument, which matters for type and expect-text.
        const std::size_t space = line.find(' ');
        Command c;
        c.line = lineNo;
        c.verb = line.substr(0, space);
        c.argument = space == std::string::npos ? "" : line.substr(space + 1);
        // Sets the error with the line number and yields nullopt, so that each check can report
        // and leave in one return.
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        if (c.verb == "wait") {
            int n = 0;
            auto [p, ec] = std::from_chars(c.argument.data(), c.argument.data() + c.argument.size(), n);
            // Trailing characters are refused, so "wait 5x" fails here. Zero is allowed and lets
            // no frame pass.
            if (ec != std::errc{} || p != c.argument.data() + c.argument.size() || n < 0) return bad("wait needs a frame count");
        } else if (c.verb == "key") {
            if (c.argument != "backspace" && !keyNamed(c.argument)) return bad("unknown key " + quoted(c.argument));
        } else if (c.verb == "hold") {
            const std::size_t space = c.argument.find(' ');
            const std::string name = c.argument.substr(0, space);
            const std::string count = space == std::string::npos ? "" : c.argument.substr(space + 1);
            int n = 0;
            auto [p, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
            if (!keyNamed(name)) return bad("unknown key " + quoted(name));
            if (ec != std::errc{} || p != count.data() + count.size() || n < 1) return bad("hold needs a key and a frame count");
            // The key and the count are kept apart, so step can use both without splitting again.
            c.argument = name;
            c.extra = count;
        } else if (c.verb == "hold-until" || c.verb == "wait-until") {
            const bool holds = c.verb == "hold-until";
            std::istringstream in(c.argument);
            std::string name;
            std::string count;
            std::string check;
            if (holds) in >> name;
            in >> count >> check;
            int n = 0;
            auto [p, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
            if (holds && !keyNamed(name)) return bad("unknown key " + quoted(name));
            if (ec != std::errc{} || p != count.data() + count.size() || n < 1 || check.empty())
                return bad(holds ? "hold-until needs a key, a frame count and a check" : "wait-until needs a frame count and a check");
            // The check is looked up now, so a misspelt name fails before anything has run. Step
            // relies on it still being registered later.
            if (!gameCommands().contains(check)) return bad("unknown check " + quoted(check));
            std::string rest;
            std::getline(in >> std::ws, rest);
            // "hold-until left 60 near Gate" is kept as argument "left 60" and extra "near Gate";
            // for wait-until the argument is the count alone.
            c.argument = holds ? name + " " + count : count;
            c.extra = check + (rest.empty() ? "" : " " + rest);
        } else if (c.verb == "expect-text") {
            // A path with blanks is written in double quotes.
            const bool quoted = !c.argument.empty() && c.argument[0] == '"';
            // In this branch the name quoted is the local flag and hides the function that formats
            // words for errors.
            const std::size_t pathEnd = quoted ? c.argument.find('"', 1) : c.argument.find(' ');
            if (quoted && pathEnd == std::string::npos) return bad("expect-text: the quoted path has no end");
            const std::size_t sep = quoted ? pathEnd + 1 : pathEnd;
            // When there is no separator, sep is npos and the first test catches it before the
            // index is used. A single blank after the path is enough: the expected text is then
            // empty.
            if (sep >= c.argument.size() || c.argument[sep] != ' ') return bad("expect-text needs a path and a text");
            c.extra = c.argument.substr(sep + 1);
            c.argument = quoted ? c.argument.substr(1, pathEnd - 1) : c.argument.substr(0, pathEnd);
        } else if (c.verb == "click" || c.verb == "screenshot" || c.verb == "expect-missing") {
            // Quotes are optional here because the whole rest of the line is the path, blanks
            // included.
            if (c.argument.size() >= 2 && c.argument.front() == '"' && c.argument.back() == '"')
                c.argument = c.argument.substr(1, c.argument.size() - 2);
            if (c.argument.empty()) return bad(c.verb + " needs an argument");
        } else if (c.verb == "drag" || c.verb == "wheel") {
            const std::size_t wanted = c.verb == "drag" ? 2 : 1;
            auto parts = pathAndNumbers(c.argument);
            // The third number of a drag, the frames to hold, is optional but must not be
            // negative. The argument itself stays as written, since step splits it again.
            const bool held = c.verb == "drag" && parts && parts->second.size() == 3 && parts->second[2] >= 0.0f;
            if (!parts || (parts->second.size() != wanted && !held))
                return bad(c.verb + (c.verb == "drag" ? " needs a path, DX and DY" : " needs a path and DY"));
        } else if (c.verb != "type" && c.verb != "quit" && !gameCommands().contains(c.verb)) {
            // Built-in verbs are tested first here and in step, so a game command with the same
            // name as one of them is not reached.
            return bad("unknown command " + quoted(c.verb));
        }
        script.commands_.push_back(std::move(c));
    }
    return script;
}

bool Script::fail(const Command& c, const std::string& why) {
    // Setting done_ makes every later step return false, so the first failure is the one that is
    // kept.
    error_ = "script line " + std::to_string(c.line) + ": " + why;
    done_ = true;
    return false;
}

void Script::stop() {
    if (done_) return;
    done_ = true;
    // True when no command is halfway: no input queued, no frames left to wait and no check
    // running.
    const bool between = pending_.empty() && waitFrames_ == 0 && holdUntil_ < 0;
    // All commands have finished, so the script ends without an error.
    if (between && next_ >= commands_.size()) return;
    // Between commands the next one has not run; otherwise the last one started is still running.
    const Command& c = commands_[between ? next_ : next_ - 1];
    error_ = "script unfinished at line " + std::to_string(c.line);
}

bool Script::step(Runtime& runtime) {
    if (done_) return false;
    Backend& backend = runtime.backend();
    // Input waiting from a click or a key goes in one frame at a time.
    if (!pending_.empty()) {
        // One state per call, so that each lands in its own frame. Nothing new starts until the
        // queue is empty, including the closing empty state that releases a key or touch.
        backend.inject(std::move(pending_.front()));
        pending_.erase(pending_.begin());
        return true;
    }
    // The call that read the wait already used one frame, so this counts down the remaining ones.
    if (waitFrames_ > 0) {
        --waitFrames_;
        return true;
    }
    if (holdUntil_ >= 0) {
        const Command& c = commands_[static_cast<std::size_t>(holdUntil_)];
        const bool holds = c.verb == "hold-until";
        const std::size_t space = c.extra.find(' ');
        const std::string check = c.extra.substr(0, space);
        // The check runs before the frame is counted, so a limit of N gives N frames and up to N +
        // 1 checks, the last of them after the final frame.
        const std::string why = gameCommands().at(check)(space == std::string::npos ? "" : c.extra.substr(space + 1));
        if (why.empty()) {
            holdUntil_ = -1;
            messages_.push_back("ok " + c.verb + " " + c.argument + " " + c.extra);
            // A held key is released in the next frame; a wait goes on with the next command at once.
            if (holds) {
                // An empty state has no key in it, which is what releases the held one.
                backend.inject(Input::FrameState{});
                return true;
            }
        } else if (holdFramesLeft_ <= 0) {
            holdUntil_ = -1;
            return fail(c, why);
        } else {
            --holdFramesLeft_;
            if (holds) {
                Input::FrameState s;
                // The key is injected anew for every frame of the hold. The dereference relies on
                // parse having accepted the name.
                s.keysHeld[static_cast<int>(*keyNamed(c.argument.substr(0, c.argument.find(' '))))] = true;
                backend.inject(std::move(s));
            }
            return true;
        }
    }
    // Commands that need no frame, such as checks and screenshots, run one after another within a
    // single call.
    while (next_ < commands_.size()) {
        const Command& c = commands_[next_++];
        if (c.verb == "wait") {
            waitFrames_ = std::stoi(c.argument);
            // "wait 3" returns here with 2 left, and two more calls use those up. "wait 0" falls
            // through to the next command.
            if (waitFrames_ > 0) {
                --waitFrames_;
                return true;
            }
        } else if (c.verb == "click") {
            GameObject* node = runtime.scene().find(c.argument);
            auto at = node == nullptr ? std::nullopt : screenCentre(*node);
            if (!at) return fail(c, "no active UI node at '" + c.argument + "'");
            Input::FrameState down;
            down.touches.push_back({0, TouchPhase::Began, *at});
            Input::FrameState up;
            up.touches.push_back({0, TouchPhase::Ended, *at});
            // Press, release and an empty state take three frames, so the game sees the press and
            // the release in separate frames.
            pending_ = {up, Input::FrameState{}};
            backend.inject(std::move(down));
            return true;
        } else if (c.verb == "drag" || c.verb == "wheel") {
            // Parse accepted this same argument, so parts holds a value and enough numbers.
            const auto parts = pathAndNumbers(c.argument);
            GameObject* node = runtime.scene().find(parts->first);
            auto at = node == nullptr ? std::nullopt : screenCentre(*node);
            if (!at) return fail(c, "no active UI node at '" + parts->first + "'");
            if (c.verb == "wheel") {
                Input::FrameState s;
                s.mouse = *at;
                s.scroll = {0, parts->second[0]};
                backend.inject(std::move(s));
                // The empty state stops the wheel movement from lasting beyond one frame.
                pending_ = {Input::FrameState{}};
                return true;
            }
            constexpr int kSteps = 10;
            const Vector2 delta{parts->second[0], parts->second[1]};
            Input::FrameState down;
            down.touches.push_back({0, TouchPhase::Began, *at});
            pending_.clear();
            for (int i = 1; i <= kSteps; ++i) {
                Input::FrameState move;
                // Positions are worked out from the start point, not added up, so the tenth move
                // lands exactly on the full offset. A drag of 100 pixels moves 10 per frame.
                move.touches.push_back({0, TouchPhase::Moved, *at + delta * (static_cast<float>(i) / kSteps)});
                pending_.push_back(std::move(move));
            }
            const int heldFrames = parts->second.size() > 2 ? static_cast<int>(parts->second[2]) : 0;
            for (int i = 0; i < heldFrames; ++i) {
                Input::FrameState hold;
                // The finger stays down at the end point, for things that react to a held drag.
                hold.touches.push_back({0, TouchPhase::Stationary, *at + delta});
                pending_.push_back(std::move(hold));
            }
            Input::FrameState up;
            up.touches.push_back({0, TouchPhase::Ended, *at + delta});
            pending_.push_back(std::move(up));
            // With 5 held frames the drag takes 18 in all: press, 10 moves, 5 holds, release and
            // the empty state.
            pending_.push_back(Input::FrameState{});
            backend.inject(std::move(down));
            return true;
        } else if (c.verb == "type") {
            Input::FrameState s;
            // The whole text arrives in one frame, not letter by letter.
            s.typed = c.argument;
            backend.inject(std::move(s));
            pending_ = {Input::FrameState{}};
            return true;
        } else if (c.verb == "key") {
            Input::FrameState s;
            if (c.argument == "backspace")
                s.backspaces = 1;
            else
                s.keysHeld[static_cast<int>(*keyNamed(c.argument))] = true;
            backend.inject(std::move(s));
            pending_ = {Input::FrameState{}};
            return true;
        } else if (c.verb == "hold") {
            Input::FrameState s;
            s.keysHeld[static_cast<int>(*keyNamed(c.argument))] = true;
            // This frame is the first of the hold, so N - 1 copies are queued: "hold left 3"
            // injects one, queues two and then the release. The copies are made before s is moved
            // away.
            pending_.assign(static_cast<std::size_t>(std::stoi(c.extra)) - 1, s);
            pending_.push_back(Input::FrameState{});
            backend.inject(std::move(s));
            return true;
        } else if (c.verb == "hold-until" || c.verb == "wait-until") {
            // next_ has already moved on, so this command's index is one less.
            holdUntil_ = static_cast<int>(next_ - 1);
            const std::size_t space = c.argument.find(' ');
            // For hold-until the count follows the key name; for wait-until it is the whole
            // argument.
            holdFramesLeft_ = std::stoi(space == std::string::npos ? c.argument : c.argument.substr(space + 1));
            // Calls itself so that the first check runs now, before any frame. If it already
            // passes, a wait costs no frame and no key is pressed for a hold.
            return step(runtime);
        } else if (c.verb == "screenshot") {
            std::string why;
            long drawn = 0;
            // Runs before the coming frame, so the picture shows the state after the previous one.
            if (!backend.screenshot(c.argument, drawn, why)) return fail(c, "screenshot failed: " + why);
            messages_.push_back("screenshot " + c.argument + " (" + std::to_string(drawn) + " pixels drawn)");
        } else if (c.verb == "expect-text") {
            GameObject* node = runtime.scene().find(c.argument);
            auto* text = node == nullptr ? nullptr : node->getComponent<ui::Text>();
            if (text == nullptr) return fail(c, "no label at '" + c.argument + "'");
            // The comparison is exact, including case and blanks.
            if (text->displayedText() != c.extra)
                return fail(c, "'" + c.argument + "' shows '" + text->displayedText() + "', not '" + c.extra + "'");
            messages_.push_back("ok " + c.argument);
        } else if (c.verb == "expect-missing") {
            GameObject* node = runtime.scene().find(c.argument);
            // Either a node that does not exist or one that is inactive, itself or through a
            // parent, satisfies the check.
            if (node != nullptr && node->activeInHierarchy()) return fail(c, "'" + c.argument + "' is still shown");
            messages_.push_back("ok no " + c.argument);
        } else if (c.verb == "quit") {
            done_ = true;
            // Commands after quit are not run, and since no error is set the script counts as
            // successful.
            return false;
        } else if (auto command = gameCommands().find(c.verb); command != gameCommands().end()) {
            const std::string why = command->second(c.argument);
            // A game command reports failure by returning a text; an empty one means success and
            // the loop goes on in the same frame.
            if (!why.empty()) return fail(c, why);
            messages_.push_back("ok " + c.verb + " " + c.argument);
        }
    }
    done_ = true;
    return false;
}

}  // namespace engine

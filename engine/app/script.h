#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace engine {

class Runtime;

// A short command script that works the game as a player would, one command at a time:
//   wait N              let N frames run
//   click PATH          press and release at the centre of the UI node at PATH ("Canvas/Dialog/OK")
//   drag PATH DX DY [N] press at the node's centre, move DX, DY pixels over 10 frames, hold
//                       there N frames (0 by default), release
//   wheel PATH DY       turn the mouse wheel by DY (up positive) over the node's centre
//   type TEXT           type TEXT (UTF-8) into the focused field
//   key NAME            press a key: escape, return, backspace, space, tab, the arrows (left,
//                       right, up, down), left-ctrl, right-ctrl, left-alt, right-alt, the digits
//                       1 to 8
//   hold NAME N         hold a key (not backspace) for N frames, then release it
//   hold-until NAME N CHECK [ARGS]
//                       hold a key for at most N frames and release it as soon as the game
//                       command CHECK passes (it runs before each frame); an error when it never does
//   wait-until N CHECK [ARGS]
//                       let at most N frames run until the game command CHECK passes (it runs before
//                       each frame), then go on at once; an error when it never does
//   screenshot FILE     save the window's last frame as a PNG
//   expect-text PATH T  stop with an error unless the label at PATH shows T
// A PATH with blanks is written in double quotes.
//   expect-missing PATH stop with an error unless no active node is at PATH
//   quit                end the run
// plus the commands the game adds with addCommand (the game's verbs are in app/script_verbs/, one file
// a topic, each listing its verbs at its head). Blank lines and lines starting with '#' are ignored.
class Script {
public:
    struct Command {
        std::string verb;
        std::string argument;
        std::string extra;
        int line = 0;
    };

    // A command the game adds: it runs with the rest of the line and returns an error text, empty
    // when it worked. Add commands before parsing; an empty command removes the verb.
    using GameCommand = std::function<std::string(const std::string& argument)>;
    static void addCommand(const std::string& verb, GameCommand run);

    // Parses a script; on a bad line returns nothing and sets `error` (with the line number).
    static std::optional<Script> parse(const std::string& text, std::string& error);

    // Runs commands until one needs frames to pass; call before every frame. Returns false when
    // the script has ended (finished, quit or failed).
    bool step(Runtime& runtime);
    // Ends the run where it stands, as when the frames run out or the window closes: a script with
    // a command still to run or to finish fails with "script unfinished at line N" (that command's
    // line); an ended script keeps its outcome.
    void stop();
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Messages for the person running the script (screenshots written, checks passed).
    const std::vector<std::string>& messages() const { return messages_; }

private:
    bool fail(const Command& c, const std::string& why);
    static std::map<std::string, GameCommand>& gameCommands();

    std::vector<Command> commands_;
    std::size_t next_ = 0;
    int waitFrames_ = 0;
    std::vector<Input::FrameState> pending_;
    // A running hold-until or wait-until: the command's index (-1: none), the frames left.
    int holdUntil_ = -1;
    int holdFramesLeft_ = 0;
    std::string error_;
    std::vector<std::string> messages_;
    bool done_ = false;
};

}  // namespace engine

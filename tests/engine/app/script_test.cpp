/*
 * Runs small text scripts against a headless UI scene and checks what they do to it and which
 * error they report. Parsing comes first and refuses malformed lines with "line N: ..."; stepping
 * then carries out the commands over frames, and a failure there reads "script line N: ...". Tests
 * add their own verbs through a registry that outlives the single script, so they remove each verb
 * again before the locals its callback refers to go away.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/script.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "support/ui_driver.h"

namespace {

class ScriptTest : public test::UITest {
protected:
    // Runs a script to its end, one frame per step; returns the script for inspection.
    engine::Script run(const std::string& text, int maxFrames = 200) {
        std::string error;
        auto script = engine::Script::parse(text, error);
        EXPECT_TRUE(script) << error;
        // Steps before each frame and stops as soon as a step returns false, so no frame runs
        // after the script's end. The limit ends the loop for a script that would wait longer.
        for (int i = 0; i < maxFrames && script->step(runtime()); ++i) frames(1);
        return *script;
    }
};

// The typed text has a space and Korean letters, so it covers both the rest-of-line argument and
// multi-byte characters. The label is the field's text component, which is why the typed text can
// be checked there. After the return key the field must have lost its focus.
TEST_F(ScriptTest, ClicksTypesAndChecksThroughRealInput) {
    auto& f = node("Field", {0, 0}, {300, 40});
    f.addComponent<engine::ui::Image>();
    auto& field = f.addComponent<engine::ui::InputField>();
    auto& label = node("Label", {0, 100}, {300, 40});
    field.textComponent = &label.addComponent<engine::ui::Text>();
    auto s = run("wait 2\nclick Canvas/Field\ntype 용사 Hero\nkey return\nexpect-text Canvas/Label 용사 Hero\n");
    EXPECT_FALSE(s.failed()) << s.error();
    EXPECT_EQ(field.text(), "용사 Hero");
    EXPECT_FALSE(field.isFocused());
}

TEST_F(ScriptTest, FailuresNameTheLine) {
    node("Label", {0, 0}, {100, 40}).addComponent<engine::ui::Text>().setText("A");
    struct Case {
        const char* script;
        const char* error;
    };
    for (const Case& c : {Case{"click Canvas/Nope", "script line 1: no active UI node at 'Canvas/Nope'"},
                          Case{"\n# note\nexpect-text Canvas/Label B", "script line 3: 'Canvas/Label' shows 'A', not 'B'"},
                          Case{"expect-missing Canvas/Label", "script line 1: 'Canvas/Label' is still shown"},
                          Case{"screenshot x.png", "script line 1: screenshot failed: this backend draws nothing"}}) {
        auto s = run(c.script);
        EXPECT_TRUE(s.failed()) << c.script;
        EXPECT_EQ(s.error(), c.error);
    }
    std::string error;
    EXPECT_FALSE(engine::Script::parse("wait x", error));
    EXPECT_EQ(error, "line 1: wait needs a frame count");
    // Both lines are unknown commands, and the error names the first of them.
    EXPECT_FALSE(engine::Script::parse("ok\nfly away", error));
    EXPECT_EQ(error, "line 1: unknown command 'ok'");
    EXPECT_FALSE(engine::Script::parse("key f13", error));
}

// A word the parser does not know is quoted with its control bytes escaped, and a long one cut,
// so that an error line never carries a terminal's escape sequences or a whole file.
TEST_F(ScriptTest, AnUnknownWordIsQuotedWithItsControlBytesEscaped) {
    struct Case {
        std::string script;
        std::string error;
    };
    // Control bytes become \x and two hex digits while the printable rest stays: a tab (byte 9)
    // turns into \x09. The 200-letter word keeps its first 80 letters and gains its full length.
    // The same quoting is checked for commands, keys and the names of checks.
    for (const Case& c : {
             Case{"\x1b[31mboom\x07", "line 1: unknown command '\\x1b[31mboom\\x07'"},
             Case{"tab\there", "line 1: unknown command 'tab\\x09here'"},
             Case{"key \x7f", "line 1: unknown key '\\x7f'"},
             Case{"hold x\x01 3", "line 1: unknown key 'x\\x01'"},
             Case{"wait-until 3 \x1b]0;title\x07", "line 1: unknown check '\\x1b]0;title\\x07'"},
             Case{std::string(200, 'v'), "line 1: unknown command '" + std::string(80, 'v') + "... (200 bytes)'"},
         }) {
        SCOPED_TRACE(c.error);
        std::string error;
        EXPECT_FALSE(engine::Script::parse(c.script, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(ScriptTest, QuotedPathsAndGameCommands) {
    node("Two words", {0, 0}, {100, 40}).addComponent<engine::ui::Text>().setText("A b");
    std::vector<std::string> seen;
    // The callback gets the rest of the line after the verb, here "the milk". An empty result
    // means success; any other text fails the script and follows the line number in its error.
    engine::Script::addCommand("remember", [&](const std::string& argument) -> std::string {
        if (argument == "bad") return "cannot remember that";
        seen.push_back(argument);
        return {};
    });
    // A path with a space needs quotes, and the expected text begins after the closing quote: "A
    // b".
    auto s = run("remember the milk\nexpect-text \"Canvas/Two words\" A b\nclick \"Canvas/Two words\"\n");
    EXPECT_FALSE(s.failed()) << s.error();
    EXPECT_EQ(seen, (std::vector<std::string>{"the milk"}));
    auto failed = run("\nremember bad");
    EXPECT_EQ(failed.error(), "script line 2: cannot remember that");
    std::string error;
    // The quote is never closed, so the path cannot be told from the text; this is refused while
    // parsing, before any node is looked up.
    EXPECT_FALSE(engine::Script::parse("expect-text \"Canvas/Two words A b", error));
    EXPECT_EQ(error, "line 1: expect-text: the quoted path has no end");
    // Registering a null callback removes the verb, so the same line that parsed before is now
    // unknown.
    engine::Script::addCommand("remember", nullptr);
    EXPECT_FALSE(engine::Script::parse("remember x", error));
}

TEST_F(ScriptTest, DragsAndTurnsTheWheelOverANode) {
    auto& view = node("List view", {0, 0}, {200, 200});
    view.addComponent<engine::ui::Image>();
    auto& scroll = view.addComponent<engine::ui::ScrollRect>();
    // With inertia the content would glide on after the drag and the final position would depend
    // on the frames that follow.
    scroll.inertia = false;
    auto& content = node("Content", {0, 0}, {200, 2000}, &view);
    auto& cr = engine::ui::rectOf(content);
    // Anchor and pivot both sit at the top centre, so a positive y tells how far the content is
    // moved up. It is 1800 taller than the view, so the positions 100, 400 and 150 stay clear of
    // both ends.
    cr.setAnchors({0.5f, 1});
    cr.setPivot({0.5f, 1});
    cr.setAnchoredPosition({0, 100});
    scroll.content = &cr;
    const float px = canvas().scaleFactor();
    // Turning the wheel by -300 moves the content from 100 to 400.
    auto s = run("wheel \"Canvas/List view\" -300\nwait 1\n");
    EXPECT_FALSE(s.failed()) << s.error();
    EXPECT_NEAR(cr.anchoredPosition().y, 400, 1e-3f);
    // A drag is given in screen pixels, the position in canvas units. Multiplying by the scale
    // factor makes the drag -250 units at whatever scale the canvas has: 400 - 250 = 150.
    s = run("drag \"Canvas/List view\" 0 " + std::to_string(-250 * px) + "\nwait 1\n");
    EXPECT_FALSE(s.failed()) << s.error();
    EXPECT_NEAR(cr.anchoredPosition().y, 150, 1e-2f);

    std::string error;
    EXPECT_FALSE(engine::Script::parse("drag Canvas/List 10", error));
    EXPECT_EQ(error, "line 1: drag needs a path, DX and DY");
    EXPECT_FALSE(engine::Script::parse("wheel Canvas/List down", error));
    EXPECT_EQ(error, "line 1: wheel needs a path and DY");
    // A well-formed path to a missing node passes the parser and fails when the command runs.
    EXPECT_EQ(run("wheel Canvas/Nope 1").error(), "script line 1: no active UI node at 'Canvas/Nope'");
}

TEST_F(ScriptTest, HoldUntilReleasesTheKeyOnceItsCheckPasses) {
    int heldFrames = 0;
    std::vector<std::string> checked;
    // Does not count frames itself, so heldFrames stays as the test set it and the check can be
    // made to fail on purpose.
    engine::Script::addCommand("held-enough", [&](const std::string& argument) -> std::string {
        checked.push_back(argument);
        return heldFrames >= std::stoi(argument) ? "" : "held only " + std::to_string(heldFrames) + " frames";
    });
    // Counts the frames the key was held in, up to the frame before each check.
    engine::Script::addCommand("count-and-check", [&](const std::string& argument) -> std::string {
        if (engine::Input::key(engine::Key::Right)) ++heldFrames;
        return heldFrames >= std::stoi(argument) ? "" : "held only " + std::to_string(heldFrames) + " frames";
    });
    // The limit is 50 frames and the check passes at the seventh counted one. The count must still
    // be 7 after the wait, which shows that the check is not called again once it has passed.
    auto s = run("hold-until right 50 count-and-check 7\nwait 3\n");
    EXPECT_FALSE(s.failed()) << s.error();
    EXPECT_EQ(heldFrames, 7);
    EXPECT_FALSE(engine::Input::key(engine::Key::Right));
    heldFrames = 0;
    auto failed = run("\nhold-until right 4 held-enough 99");
    EXPECT_EQ(failed.error(), "script line 2: held only 0 frames");
    // A limit of 4 frames gives 5 checks: one more than the frames that pass between them. The
    // last refusal becomes the script's error.
    EXPECT_EQ(checked.size(), 5u);
    EXPECT_EQ(checked.front(), "99");
    std::string error;
    EXPECT_FALSE(engine::Script::parse("hold-until right 10", error));
    EXPECT_EQ(error, "line 1: hold-until needs a key, a frame count and a check");
    EXPECT_FALSE(engine::Script::parse("hold-until right 10 no-such-check", error));
    EXPECT_EQ(error, "line 1: unknown check 'no-such-check'");
    // Both callbacks refer to locals of this test, so they must leave the registry before it
    // returns.
    for (const char* verb : {"held-enough", "count-and-check"}) engine::Script::addCommand(verb, nullptr);
}

TEST_F(ScriptTest, TheTabAndDigitKeysAreNamedByTheirKeyCaps) {
    std::vector<engine::Key> seen;
    // Passes once a key is held, noting which.
    engine::Script::addCommand("held-keys", [&](const std::string&) -> std::string {
        // The list grows across checks, so success is judged by whether this call added a key, not
        // by whether the list is empty.
        const auto before = seen.size();
        for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k)
            if (engine::Input::key(static_cast<engine::Key>(k))) seen.push_back(static_cast<engine::Key>(k));
        return seen.size() > before ? "" : "no key held";
    });
    // Each hold-until adds one entry, for the key it holds. A key left down from the line before
    // would show up as an extra entry in the comparison below. The plain key and hold lines have
    // no check, so they add nothing and just have to be accepted.
    auto s = run("hold-until tab 5 held-keys\nhold-until 1 5 held-keys\nhold-until 8 5 held-keys\nkey 4\nhold 5 2\n");
    EXPECT_FALSE(s.failed()) << s.error();
    EXPECT_EQ(seen, (std::vector<engine::Key>{engine::Key::Tab, engine::Key::Digit1, engine::Key::Digit8}));
    std::string error;
    // Digits stop at 8, and names are matched by case: "tab" is a key, "Tab" is not.
    for (const char* wrong : {"key 9", "key 0", "hold 12 3", "key Tab"}) {
        EXPECT_FALSE(engine::Script::parse(wrong, error)) << wrong;
        EXPECT_NE(error.find("unknown key"), std::string::npos) << error;
    }
    engine::Script::addCommand("held-keys", nullptr);
}

TEST_F(ScriptTest, WaitUntilGoesOnInTheFrameItsCheckPasses) {
    const auto start = engine::Time::frameCount();
    std::uint64_t nextRanAt = 0;
    engine::Script::addCommand("frames-passed", [&](const std::string& argument) -> std::string {
        // Counted from the start of this test, because the global frame counter may already have
        // moved.
        const auto n = engine::Time::frameCount() - start;
        return n >= std::stoull(argument) ? "" : "only " + std::to_string(n) + " frames";
    });
    engine::Script::addCommand("note-frame", [&](const std::string&) -> std::string {
        nextRanAt = engine::Time::frameCount() - start;
        return "";
    });
    // The check passes once 4 frames have gone by, and the next command must note 4 as well. A
    // value of 5 would mean that the passing check had cost a frame of its own.
    auto s = run("wait-until 50 frames-passed 4\nnote-frame\n");
    EXPECT_FALSE(s.failed()) << s.error();
    EXPECT_EQ(nextRanAt, 4u);
    // No frames left: the check's reason is the error.
    EXPECT_EQ(run("\nwait-until 2 frames-passed 999").error().rfind("script line 2: only ", 0), 0u);
    std::string error;
    // A missing check, a count that is no number and a count of zero share one message; the limit
    // has to be at least one frame.
    for (const char* line : {"wait-until 10", "wait-until ten frames-passed 1", "wait-until 0 frames-passed 1"}) {
        EXPECT_FALSE(engine::Script::parse(line, error)) << line;
        EXPECT_EQ(error, "line 1: wait-until needs a frame count and a check");
    }
    EXPECT_FALSE(engine::Script::parse("wait-until 10 no-such-check", error));
    EXPECT_EQ(error, "line 1: unknown check 'no-such-check'");
    for (const char* verb : {"frames-passed", "note-frame"}) engine::Script::addCommand(verb, nullptr);
}

// Five frames pass and no more: quit takes none itself and keeps the long wait after it from
// starting.
TEST_F(ScriptTest, WaitLetsFramesPass) {
    const auto before = engine::Time::frameCount();
    auto s = run("wait 5\nquit\nwait 100");
    EXPECT_FALSE(s.failed());
    EXPECT_EQ(engine::Time::frameCount() - before, 5u);
}

TEST_F(ScriptTest, StopFailsAScriptCutShortAtTheLineItWasOn) {
    struct Case {
        const char* script;
        int frames;
        const char* error;  // empty: the script counts as finished
    };
    for (const Case& c : {Case{"wait 5\nkey up", 3, "script unfinished at line 1"},
                          Case{"wait 5\nkey up", 0, "script unfinished at line 1"},
                          Case{"wait 2\n\n# then\nkey up", 2, "script unfinished at line 4"},
                          Case{"key up\nhold right 10", 4, "script unfinished at line 2"},
                          Case{"key up", 1, "script unfinished at line 1"},
                          Case{"wait 3", 3, ""},
                          Case{"wait 1\nquit\nwait 90", 2, ""},
                          Case{"# nothing to do", 0, ""}}) {
        std::string error;
        auto script = engine::Script::parse(c.script, error);
        ASSERT_TRUE(script) << error;
        for (int i = 0; i < c.frames && script->step(runtime()); ++i) frames(1);
        script->stop();
        EXPECT_EQ(script->error(), c.error) << c.script << " after " << c.frames << " frames";
        // A stopped script stays stopped, whether it had finished or was cut short.
        EXPECT_FALSE(script->step(runtime())) << c.script;
    }
    // A script that failed keeps its own reason.
    auto failed = run("\nexpect-missing Canvas/Nope\nclick Canvas/Nope\nwait 10");
    // Stopping must not replace the first failure with "script unfinished".
    failed.stop();
    EXPECT_EQ(failed.error(), "script line 3: no active UI node at 'Canvas/Nope'");
}

}  // namespace

// The HUD and the windows: "expect-gain-line TEXT" (one of the gain lines the HUD keeps is exactly
// TEXT), "expect-window CLASS open|closed" (the scene's window of that class is open or closed) and
// "close-result" (the open result window's close button is pressed) and "expect-result clear|failure"
// (the result window is open with that outcome).
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "core/game_manager.h"
#include "engine/app/script.h"
#include "ui/framework/ui_window_manager.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/windows/ui_window_result.h"

namespace {


// The registered window whose class is that name, or nullptr.
UIWindow* windowNamed(const std::string& name) {
    for (const auto& ref : UIWindowManager::m_totalUIWindowList())
        if (UIWindow* window = ref.get(); window != nullptr && window->className() == name) return window;
    return nullptr;
}

}  // namespace

void ScriptVerbs::addWindowCommands() {
    engine::Script::addCommand("expect-gain-line", [](const std::string& text) -> std::string {
        if (text.empty()) return "expect-gain-line needs the line's text";
        const UIWindowIngame* hud = UIWindowIngame::instance();
        if (hud == nullptr) return "no HUD in the scene";
        std::string kept;
        for (const UIWindowIngame::GainLine& line : hud->gainLines()) {
            if (line.text == text) return {};
            kept += (kept.empty() ? "'" : ", '") + line.text + "'";
        }
        if (kept.empty()) return "expected the gain line '" + text + "'; the HUD keeps none";
        return "expected the gain line '" + text + "'; the HUD keeps " + kept;
    });
    engine::Script::addCommand("expect-window", [](const std::string& args) -> std::string {
        const auto blank = args.find(' ');
        const std::string name = args.substr(0, blank);
        const std::string state = blank == std::string::npos ? std::string() : args.substr(blank + 1);
        if (name.empty() || (state != "open" && state != "closed")) return "expect-window needs a class and open or closed";
        const UIWindow* window = windowNamed(name);
        if (window == nullptr) return "expected " + name + " " + state + "; the scene has no such window";
        const bool open = window->isOpen.value_or(false);
        if (open == (state == "open")) return {};
        return "expected " + name + " " + state + "; it is " + (open ? "open" : "closed");
    });
    // "expect-result clear|failure|no-reward": the result window is open on a clear, a failure or a
    // dungeon's clear that pays nothing (a cleared dungeon's free hunt).
    engine::Script::addCommand("expect-result", [](const std::string& want) -> std::string {
        if (want != "clear" && want != "failure" && want != "no-reward") return "expect-result needs clear, failure or no-reward";
        const UIWindowResult* result = UIWindowResult::instance();
        if (result == nullptr) return "no result window in the scene";
        if (!result->isOpen.value_or(false)) return "expected an open result window; it is closed";
        const bool unpaid = result->m_targetGameMode == GameManager::GameModeType::Dungeon && !result->m_isFirstReward;
        const char* shown = !result->m_isClear ? "failure" : unpaid ? "no-reward" : "clear";
        return want == shown ? std::string() : std::string("the result window shows a ") + shown;
    });
    engine::Script::addCommand("close-result", [](const std::string& args) -> std::string {
        if (!args.empty()) return "close-result takes nothing";
        UIWindowResult* result = UIWindowResult::instance();
        if (result == nullptr) return "no result window in the scene";
        if (!result->isOpen.value_or(false)) return "expected an open result window; it is closed";
        result->OnClickClose();
        return {};
    });
}

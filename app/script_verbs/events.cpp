// The timed events and the lunar event: "expect-event KIND on|off" (the event runs now or not),
// "expect-event-multiply KIND X" (its multiplier now), "craft-lunar [refused]" (one soup crafted
// for the current character, or refused with its dialog) and "open-lunar-soup [refused]" (the
// current character opens one soup, or holds none).
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"
#include "characters/character_manager.h"
#include "engine/app/script.h"
#include "modes/event_manager.h"

namespace {

using script_verbs::memberNamed;

// The event named by the first word of args, or an error; the rest of args is left in rest.
std::optional<EventManager::EventType> eventNamed(const std::string& args, std::string& rest, std::string& error) {
    std::istringstream in(args);
    std::string name;
    in >> name;
    std::getline(in >> std::ws, rest);
    const auto event = memberNamed<EventManager::EventType>(name);
    if (!event) error = std::string("no event kind '").append(name).append("' (ExpEvent, GoldEvent, DropEvent, LunarEvent)");
    return event;
}

// A verb that does one thing which may be refused; the optional word "refused" expects that.
template <class Act>
engine::Script::GameCommand refusableVerb(const std::string& verb, const std::string& what, Act act) {
    return [verb, what, act](const std::string& args) -> std::string {
        if (!args.empty() && args != "refused") return verb + " takes nothing or 'refused'";
        const bool done = act();
        if (done && args == "refused") return what + " went ahead, not refused";
        if (!done && args.empty()) return what + " was refused";
        return {};
    };
}

}  // namespace

void ScriptVerbs::addEventCommands() {
    engine::Script::addCommand("expect-event", [](const std::string& args) -> std::string {
        std::string state;
        std::string error;
        const auto event = eventNamed(args, state, error);
        if (!event) return error;
        if (state != "on" && state != "off") return "expect-event needs a kind and on or off";
        const bool on = EventManager::isEventOn(*event);
        if (on == (state == "on")) return {};
        return args.substr(0, args.find(' ')) + " is " + (on ? "on" : "off") + ", not " + state;
    });
    engine::Script::addCommand("expect-event-multiply", [](const std::string& args) -> std::string {
        std::string value;
        std::string error;
        const auto event = eventNamed(args, value, error);
        if (!event) return error;
        double want = 0.0;
        if (!(std::istringstream(value) >> want)) return "expect-event-multiply needs a kind and a number";
        const double got = EventManager::getEventMultiply(*event);
        if (std::abs(got - want) <= 1e-9) return {};
        return std::string("the multiplier is ").append(std::to_string(got)).append(", not ").append(value);
    });
    engine::Script::addCommand("craft-lunar", refusableVerb("craft-lunar", "the soup craft", [] {
        const auto me = CharacterManager::currentCharacterRecord();
        return me != nullptr && EventManager::createLunarItem(*me);
    }));
    engine::Script::addCommand("open-lunar-soup", refusableVerb("open-lunar-soup", "opening the soup", [] { return EventManager::useLunarItem(); }));
}

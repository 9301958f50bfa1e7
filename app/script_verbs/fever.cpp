// Fever time: "fill-fever N" (N kills' worth on the gauge), "start-fever" (the HUD's fever button),
// "equip-fever KIND", "set-fever-charges KIND N", "fever-lottery N [refused]" (N draws bought, or
// refused), "expect-fever KIND|none" (the fever running), "expect-fever-equipped KIND",
// "expect-fever-charges KIND N", "expect-fever-gauge N" and "expect-scale X" (the playing
// character's size, the facing aside).
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "modes/fever_manager.h"
#include "units/character_object.h"

namespace {

using Fever = FeverManager::FeverType;

std::optional<Fever> feverNamed(const std::string& name, std::string& error) {
    const auto fever = record::enumFromName<Fever>(name);
    // None and Length are members of the enum but not fevers a script may name, so they are
    // refused like an unknown word. error is written only in this case, and callers test the
    // returned optional first.
    if (!fever || *fever == Fever::None || *fever == Fever::Length) {
        error = "no fever kind '" + name + "' (NormalFever .. FireBlindly)";
        return std::nullopt;
    }
    return fever;
}

// A kind and a whole number, as "KIND N".
bool kindAndCount(const std::string& verb, const std::string& args, Fever& fever, int& count, std::string& error) {
    // Both words are read before the name is looked up. With an unknown kind, count has therefore
    // already been written while fever keeps its old value, so the outputs count only when the
    // result is true.
    std::istringstream in(args);
    std::string name;
    if (!(in >> name >> count)) {
        error = verb + " needs a fever kind and a number";
        return false;
    }
    const auto kind = feverNamed(name, error);
    if (!kind) return false;
    fever = *kind;
    return true;
}

// Gives the same spelling feverNamed reads, which lets expect-fever compare the script's word with
// it directly.
std::string name(Fever fever) { return std::string(record::enumName(fever)); }

}  // namespace

// Registers the fever verbs; each handler returns an empty string on success. Only the gauge and
// the HUD button need the live FeverManager instance, so those verbs test it for null. The other
// fever verbs use the manager's static members, and expect-scale reads the playing character.
void ScriptVerbs::addFeverCommands() {
    engine::Script::addCommand("fill-fever", [](const std::string& args) -> std::string {
        int value = 0;
        if (!(std::istringstream(args) >> value)) return "fill-fever needs a number";
        FeverManager* fever = FeverManager::instance();
        if (fever == nullptr) return "no fever manager";
        fever->increaseFever(value);
        return {};
    });
    engine::Script::addCommand("start-fever", [](const std::string&) -> std::string {
        FeverManager* fever = FeverManager::instance();
        if (fever == nullptr) return "no fever manager";
        // The handler returns nothing, so a press that starts no fever still counts as success
        // here. expect-fever shows whether one is running.
        fever->OnClickCheckFever();
        return {};
    });
    engine::Script::addCommand("equip-fever", [](const std::string& args) -> std::string {
        std::string error;
        // The whole argument is taken as the name, without splitting, so a second word after the
        // kind makes it unknown.
        const auto kind = feverNamed(args, error);
        if (!kind) return error;
        FeverManager::equipFever(*kind);
        return {};
    });
    engine::Script::addCommand("set-fever-charges", [](const std::string& args) -> std::string {
        Fever kind = Fever::None;
        int count = 0;
        std::string error;
        if (!kindAndCount("set-fever-charges", args, kind, count, error)) return error;
        const auto record = FeverManager::getFeverData(kind);
        // No record is created for a kind the character lacks; the verb fails and changes nothing.
        if (record == nullptr) return "the current character holds no record of " + name(kind);
        // The count is replaced, not added to: after "set-fever-charges FireBlindly 5" the record
        // holds 5, whatever it held before.
        record->count = count;
        return {};
    });
    engine::Script::addCommand("fever-lottery", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        int count = 0;
        std::string refused;
        if (!(in >> count)) return "fever-lottery needs a number of draws";
        in >> refused;
        if (!refused.empty() && refused != "refused") return "fever-lottery takes a number and perhaps 'refused'";
        // The draws are bought only after the words have been checked, so a malformed line costs
        // nothing. The result is then compared with the expectation, and "refused" makes a false
        // result the passing one.
        const bool bought = FeverManager::lotteryFever(count);
        if (bought && !refused.empty()) return "the fever lottery went ahead, not refused";
        if (!bought && refused.empty()) return "the fever lottery was refused";
        return {};
    });
    engine::Script::addCommand("expect-fever", [](const std::string& args) -> std::string {
        const Fever running = FeverManager::currentPlayingFeverType;
        // None is turned into the word scripts use, so both the "none" case and a named kind pass
        // through the one comparison below.
        const std::string now = running == Fever::None ? "none" : name(running);
        if (args == now) return {};
        // The name is checked only after the comparison has failed, to tell a misspelt kind from a
        // real mismatch. With no fever running, "NormalFever" gives "the fever running is none,
        // not NormalFever".
        if (args != "none") {
            std::string error;
            if (!feverNamed(args, error)) return error;
        }
        return "the fever running is " + now + ", not " + args;
    });
    engine::Script::addCommand("expect-fever-equipped", [](const std::string& args) -> std::string {
        std::string error;
        const auto kind = feverNamed(args, error);
        if (!kind) return error;
        const Fever equipped = FeverManager::currentFeverType();
        if (equipped == *kind) return {};
        return "the equipped fever is " + name(equipped) + ", not " + args;
    });
    engine::Script::addCommand("expect-fever-charges", [](const std::string& args) -> std::string {
        Fever kind = Fever::None;
        int count = 0;
        std::string error;
        if (!kindAndCount("expect-fever-charges", args, kind, count, error)) return error;
        const auto record = FeverManager::getFeverData(kind);
        // A missing record counts as 0 charges, so expecting 0 passes with or without one, whereas
        // set-fever-charges fails when there is no record.
        const int held = record != nullptr ? record->count : 0;
        if (held == count) return {};
        return name(kind) + " has " + std::to_string(held) + " charges, not " + std::to_string(count);
    });
    engine::Script::addCommand("expect-fever-gauge", [](const std::string& args) -> std::string {
        int value = 0;
        if (!(std::istringstream(args) >> value)) return "expect-fever-gauge needs a number";
        FeverManager* fever = FeverManager::instance();
        if (fever == nullptr) return "no fever manager";
        // The gauge must match exactly; no tolerance is applied.
        if (fever->currentFeverValue == value) return {};
        return "the fever gauge is " + std::to_string(fever->currentFeverValue) + ", not " + args;
    });
    engine::Script::addCommand("expect-scale", [](const std::string& args) -> std::string {
        double want = 0.0;
        if (!(std::istringstream(args) >> want)) return "expect-scale needs a number";
        CharacterObject* me = playingCharacter();
        if (me == nullptr) return "no character plays";
        const engine::Vector3 scale = me->transform().localScale();
        // Only x loses its sign, because a mirrored character has a negative x scale: (-1.5, 1.5,
        // 1.5) passes for 1.5. A negative y or z would fail. Each axis must be less than 0.01
        // away.
        if (std::abs(std::fabs(scale.x) - want) < 0.01 && std::abs(scale.y - want) < 0.01 && std::abs(scale.z - want) < 0.01) return {};
        // The message gives y as the size, since x may carry the sign of the facing.
        return "the character's scale is " + Util::Format("{0:0.##}", scale.y) + ", not " + args;
    });
}

// Auto-play and path finding: "auto-play on|off", "walk-to FIELD" (the world-map travel),
// "walk-to-point X Y" (path finding to a point of the field on screen) and "expect-path-finding
// FIELD|none".
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "characters/character_manager.h"
#include "core/record/enum_names.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "scenes/ingame_scene.h"
#include "units/character_object.h"
#include "world/field_manager.h"

void ScriptVerbs::addPathFindCommands() {
    engine::Script::addCommand("auto-play", [](const std::string& value) -> std::string {
        if (value != "on" && value != "off") return "auto-play needs on or off";
        // Checked after the argument, so a wrong word is reported even when no character plays.
        if (playingCharacter() == nullptr) return "no character plays";
        CharacterManager::setAutoPlay(value == "on");
        return {};
    });
    engine::Script::addCommand("walk-to", [](const std::string& name) -> std::string {
        const FieldManager::FieldType field = IngameScene::fieldByName(name);
        // None is what an unknown name comes back as, so it doubles as the error value and cannot
        // be a destination.
        if (field == FieldManager::FieldType::None) return "walk-to needs a field name (walk-to Field1_3), not '" + name + "'";
        if (playingCharacter() == nullptr) return "no character plays";
        // The command passes once the travel is asked for; it does not look at whether a way was
        // found or the character arrived.
        FieldManager::autoMove(field);
        return {};
    });
    engine::Script::addCommand("walk-to-point", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        float x = 0.0f;
        float y = 0.0f;
        // Both coordinates are required: "3" alone is refused and no walk starts.
        if (!(in >> x >> y)) return "walk-to-point needs a world point (walk-to-point -1 1.2)";
        CharacterObject* c = playingCharacter();
        if (c == nullptr) return "no character plays";
        // The callback is empty because the script has nothing to run there; the progress can be
        // checked with expect-path-finding.
        CharacterManager::startPathFind(c, engine::Vector2{x, y}, [] {});
        return {};
    });
    // "expect-path-finding FIELD|none": the playing character has a path-finding job toward that
    // field, or none.
    engine::Script::addCommand("expect-path-finding", [](const std::string& want) -> std::string {
        const CharacterObject* c = playingCharacter();
        if (c == nullptr || c->currentCharacterData == nullptr) return "no character plays";
        // Filled in by isPlayingPathFind and used only when that returns true.
        FieldManager::FieldType target = FieldManager::FieldType::None;
        const bool playing = CharacterManager::isPlayingPathFind(*c->currentCharacterData, target);
        const std::string found = playing ? "path finding toward " + std::string(record::enumName(target)) : "no path finding";
        // Handled before the name check below, which accepts field names only.
        if (want == "none") return playing ? found + ", not none" : std::string();
        if (IngameScene::fieldByName(want) == FieldManager::FieldType::None) return "expect-path-finding needs a field name or none";
        // Needs a running job and the same field name. With no job, asking for Field1_3 reports
        // "no path finding, not toward Field1_3".
        return playing && record::enumName(target) == want ? std::string() : found + ", not toward " + want;
    });
}

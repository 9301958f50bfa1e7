// Script checks of the bosses' casts.
#include <string>

#include "app/desktop_verbs.h"
#include "engine/app/script.h"
#include "monsters/monster_manager.h"

// Lets a script check whether any boss skill is being cast: no argument wants a cast, "none" wants
// no cast, and a match returns an empty string.
void DesktopVerbs::addBossSkillCommands() {
    engine::Script::addCommand("expect-boss-casting", [](const std::string& args) -> std::string {
        if (!args.empty() && args != "none") return "expect-boss-casting takes nothing or none (expect-boss-casting none)";
        const bool want = args.empty();
        if (MonsterManager::isCastingAnyBossSkill() == want) return {};
        return want ? "no boss is casting" : "a boss is still casting";
    });
}

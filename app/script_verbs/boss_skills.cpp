// "expect-boss-casting [none]": a boss cast is registered (with none: no boss casts).
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "engine/app/script.h"
#include "monsters/monster_manager.h"

void ScriptVerbs::addBossSkillCommands() {
    engine::Script::addCommand("expect-boss-casting", [](const std::string& args) -> std::string {
        if (!args.empty() && args != "none") return "expect-boss-casting takes nothing or none (expect-boss-casting none)";
        const bool want = args.empty();
        if (MonsterManager::isCastingAnyBossSkill() == want) return {};
        return want ? "no boss is casting" : "a boss is still casting";
    });
}

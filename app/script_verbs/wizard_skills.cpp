// The wizard's skills: "expect-orb-mark strongest", "expect-orb-mark-cleared", "watch-flights SKILL"
// (a check for wait-until), "expect-meteors N mark|around X", "expect-bolts N", "expect-ord-energy
// N" and "expect-hp NAME above PERCENT".
#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/script_verbs/script_verbs.h"
#include "characters/character_manager.h"
#include "core/object_pool.h"
#include "core/pooled_ref.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "engine/scene/scene.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "skills/skill_manager.h"
#include "units/character_object.h"
#include "units/projectile_object.h"
#include "units/wizard_object.h"

namespace {

using SkillType = SkillManager::SkillType;

// What the checks below remember between script lines.
struct WizardWatch {
    PooledRef<MonsterObject> marked;
    // Flights seen by their attribute (held, so that no later one gets its address); each with the
    // marked monster's x when it was seen.
    std::set<ProjectileObject::Attribute> seen;
    struct Flight {
        engine::Vector2 position;
        engine::Vector2 target;
        float markedX;
        bool hasMarked;
    };
    std::vector<Flight> flights;
    // The most objects a running cast of the watched skill had registered: an EnergyBomber cast
    // registers each bolt it fires (and nothing else), so this counts the bolts that landed in the
    // frame they were fired too, which no look at the scene sees.
    std::size_t registered = 0;
};

WizardWatch& watch() {
    static WizardWatch state;
    return state;
}

std::string formatted(double value) { return Util::Format("{0:0.##}", value); }

// The launch speed of each watched skill's projectile.
bool flightSpeed(SkillType skill, float& speed) {
    switch (skill) {
        case SkillType::Meteor: speed = 10.0f; return true;
        case SkillType::EnergyBomber: speed = 5.0f; return true;
        default: return false;
    }
}

bool isRunning(SkillType skill) {
    for (const auto& [data, casts] : SkillManager::totalSkillCoroutines)
        for (const auto& [id, cast] : casts)
            if (cast != nullptr && cast->skillType == skill) return true;
    return false;
}

// The monsters of the playing character's front box as the wizard's bolts see it.
std::vector<MonsterObject*> frontBox(const CharacterObject& c) {
    const double range = c.currentStat != nullptr ? c.currentStat->getValue(StatManagerTypes::StatType::AttackRange) : 0.0;
    return MonsterManager::getBestClosestMonstersOnFrontWithRect(c, c.transform().position().xy(), static_cast<float>(range * 2.5),
                                                                 c.height());
}

CharacterObject* characterNamed(const std::string& name) {
    const CharacterManager* characters = CharacterManager::instance();
    if (characters == nullptr) return nullptr;
    for (const auto& [data, unit] : characters->totalPlayingCharacterList)
        if (data != nullptr && data->characterName == name) return unit.get();
    return nullptr;
}

}  // namespace

void ScriptVerbs::addWizardSkillCommands() {
    // "expect-orb-mark strongest": of the monsters in the playing wizard's front box, the one with the
    // most HP carries its orb mark and no other does; that monster is remembered as the marked one.
    engine::Script::addCommand("expect-orb-mark", [](const std::string& args) -> std::string {
        if (args != "strongest") return "expect-orb-mark needs strongest (expect-orb-mark strongest)";
        CharacterObject* c = playingCharacter();
        if (c == nullptr) return "no character plays";
        MonsterObject* best = nullptr;
        std::string report;
        for (MonsterObject* m : frontBox(*c)) {
            // Appended piece by piece: GCC 12's -Wrestrict takes the chained form for an overlapping copy.
            report += ' ';
            report += formatted(m->currentHP);
            if (m->isOrbMarkedMonster(c->currentCharacterData)) report += " (marked)";
            if (best == nullptr || m->currentHP > best->currentHP) best = m;
        }
        if (best == nullptr) return "no monster stands in the front box";
        for (MonsterObject* m : frontBox(*c))
            if (m->isOrbMarkedMonster(c->currentCharacterData) != (m == best))
                return "the mark is not on the monster with the most HP; the front box holds HP" + report;
        watch().marked = best;
        return {};
    });
    // "expect-orb-mark-cleared": the remembered monster carries the playing character's mark no more.
    engine::Script::addCommand("expect-orb-mark-cleared", [](const std::string&) -> std::string {
        const CharacterObject* c = playingCharacter();
        const MonsterObject* m = watch().marked.get();
        if (c == nullptr || m == nullptr) return "no character plays or no marked monster is remembered";
        return m->isOrbMarkedMonster(c->currentCharacterData) ? "the monster still carries the mark" : std::string();
    });
    // "watch-flights SKILL": a check for wait-until that notes every projectile the skill's casts
    // launch (Meteor, EnergyBomber) and passes once no cast of it is registered.
    engine::Script::addCommand("watch-flights", [](const std::string& name) -> std::string {
        const auto skill = record::enumFromName<SkillType>(name);
        float speed = 0.0f;
        if (!skill || !flightSpeed(*skill, speed)) return "watch-flights needs Meteor or EnergyBomber";
        engine::Scene* scene = engine::Scene::current();
        if (scene == nullptr) return "no scene";
        WizardWatch& w = watch();
        for (ProjectileObject* p : scene->findAll<ProjectileObject>(false)) {
            const auto& a = p->m_currentAttribute;
            if (!ObjectPool::IsExistCurrentPool(p) || a == nullptr || a->projectileSpeed != speed || w.seen.contains(a)) continue;
            w.seen.insert(a);
            const MonsterObject* marked = w.marked.get();
            w.flights.push_back({p->transform().position().xy(), a->targetPosition,
                                 marked != nullptr ? marked->transform().position().x : 0.0f, marked != nullptr});
        }
        for (const auto& [data, casts] : SkillManager::totalSkillCoroutines)
            for (const auto& [id, cast] : casts)
                if (cast != nullptr && cast->skillType == *skill) w.registered = std::max(w.registered, cast->totalSkillObjectList.size());
        return isRunning(*skill) ? "a cast of " + name + " still runs" : std::string();
    });
    // "expect-meteors N mark|around X": N meteors were watched, each falling within 0.5 across of
    // the marked monster as it stood then (mark) or within 7.5 of world x X (around), each from 10
    // behind the playing character and 14 above its landing point; the watch starts afresh.
    engine::Script::addCommand("expect-meteors", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::size_t count = 0;
        std::string mode;
        float aroundX = 0.0f;
        if (!(in >> count >> mode) || (mode != "mark" && (mode != "around" || !(in >> aroundX))))
            return "expect-meteors needs a count and mark or around X (expect-meteors 16 mark)";
        const CharacterObject* c = playingCharacter();
        if (c == nullptr) return "no character plays";
        WizardWatch& w = watch();
        const std::vector<WizardWatch::Flight> flights = std::move(w.flights);
        w.flights.clear();
        w.seen.clear();
        w.registered = 0;
        if (flights.size() != count) return std::to_string(flights.size()) + " meteors fell, not " + std::to_string(count);
        const float behind = -c->getDirection();
        for (const WizardWatch::Flight& f : flights) {
            const float centre = mode == "mark" ? f.markedX : aroundX;
            const float reach = mode == "mark" ? 0.55f : 7.5f;
            if (mode == "mark" && !f.hasMarked) return "no marked monster was remembered";
            if (std::abs(f.target.x - centre) > reach)
                return "a meteor fell at x " + formatted(f.target.x) + ", more than " + formatted(reach) + " from " + formatted(centre);
            // Seen at its start or a step along its straight flight from (-10 d, 14) off its landing point.
            const engine::Vector2 back = f.position - f.target;
            const float cross = back.x * 14.0f - back.y * (10.0f * behind);
            if (back.y <= 0.0f || back.x * behind <= 0.0f || std::abs(cross) > 0.05f * std::hypot(back.x, back.y) * 17.2f)
                return "a meteor to x " + formatted(f.target.x) + " came from (" + formatted(f.position.x) + ", " + formatted(f.position.y) +
                       "), not from 10 behind and 14 above";
        }
        return {};
    });
    // "expect-bolts N": the watched EnergyBomber cast fired N bolts; the watch starts afresh.
    engine::Script::addCommand("expect-bolts", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::size_t count = 0;
        if (!(in >> count)) return "expect-bolts needs a count (expect-bolts 15)";
        WizardWatch& w = watch();
        const std::size_t fired = w.registered;
        w.flights.clear();
        w.seen.clear();
        w.registered = 0;
        return fired == count ? std::string() : std::to_string(fired) + " bolts flew, not " + std::to_string(count);
    });
    // "expect-ord-energy N": the playing wizard holds N ord energies.
    engine::Script::addCommand("expect-ord-energy", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::size_t count = 0;
        if (!(in >> count)) return "expect-ord-energy needs a count (expect-ord-energy 2)";
        const auto* wizard = dynamic_cast<const WizardObject*>(playingCharacter());
        if (wizard == nullptr) return "no wizard plays";
        const std::size_t held = wizard->totalOrdEnergyList.size();
        return held == count ? std::string() : "the wizard holds " + std::to_string(held) + " ord energies, not " + std::to_string(count);
    });
    // "expect-hp NAME above PERCENT": the character of that name on the field has more than PERCENT
    // of its maxHP.
    engine::Script::addCommand("expect-hp", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        std::string above;
        double percent = 0.0;
        if (!(in >> name >> above >> percent) || above != "above") return "expect-hp needs a name, above and a percentage (expect-hp Wren above 15)";
        const CharacterObject* c = characterNamed(name);
        if (c == nullptr || !(c->maxHP > 0.0)) return "no character " + name + " on the field";
        const double share = c->currentHP / c->maxHP * 100.0;
        return share > percent ? std::string() : name + " has " + formatted(share) + " % of its HP, not above " + formatted(percent);
    });
}

/*
 * Registers the text commands with which scripts drive and check the running game: staging figures
 * and fights, changing the character, placing monsters, injecting taps and comparing game state
 * with expected values. A handler returns an empty string for success or a message saying what
 * went wrong. Some commands leave state for later ones: attack-demo fills the list that attack
 * walks, note-character stores the position expect-character-moved measures from, and
 * place-monster remembers the monster that scripts call "placed". Game state is reached through
 * the managers' instances and static members when a command runs.
 */
#include "app/desktop_verbs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/cached_manager.h"
#include "core/camera_follow.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/pooled_ref.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "data/data_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/app/runtime.h"
#include "engine/app/script.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/text.h"
#include "items/inventory_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "online/server_manager.h"
#include "scenes/ingame_scene.h"
#include "skills/buff_manager.h"
#include "skills/skill_manager.h"
#include "units/character_name_text_object.h"
#include "units/character_object.h"
#include "units/chat_bubble_object.h"
#include "units/chat_manager.h"
#include "units/damage_text_object.h"
#include "units/ord_energy_object.h"
#include "units/wizard_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"

namespace {

// Stands a figure on the ground below a point of the current field, playing its idle animation.
template <class Unit>
Unit& placeFigure(engine::Scene& scene, const char* name, const char* skeleton, const char* skin, engine::Vector2 near) {
    auto& object = scene.createObject(name);
    engine::Vector2 at = near;
    // With no ground below the point, the figure stands at the point itself.
    if (GroundObject* ground = GroundManager::getStayingGround(near)) at = GroundManager::getStayingGroundPosition(near, ground);
    // Depth follows height: y -3 gives z -0.1 and y 3 gives z 0.1, so figures at different heights
    // get different depths. The two demos below place their units by the same rule.
    object.transform().setPosition({at.x, at.y, at.y / 30.0f});
    auto& unit = object.addComponent<Unit>();
    // The unit component is already on the object, so if the skeleton does not load the caller
    // still gets a valid unit, just without a view.
    if (auto data = engine::SkeletonData::load(skeleton)) {
        auto& view = object.addComponent<engine::WorldSkeleton>();
        view.setSkeletonDataAsset(data);
        view.initialSkinName = skin;
        view.startingAnimation = "idle";
        view.initialize(true);
    }
    return unit;
}

// Gives back the point unchanged when there is no ground below it, so callers can use the result
// without a check.
engine::Vector2 onGround(engine::Vector2 near) {
    if (GroundObject* ground = GroundManager::getStayingGround(near)) return GroundManager::getStayingGroundPosition(near, ground);
    return near;
}

// A monster from "@Monster" set up as the spawn operations do, standing on the ground below a point
// and listed on the field; nullptr before the pool is made.
MonsterObject* spawnMonster(MonsterManager::MonsterType kind, std::int64_t level, bool isMiniBoss, bool isBoss, engine::Vector2 near) {
    const engine::Vector2 at = onGround(near);
    auto* monster = ObjectPool::Spawn<MonsterObject>(MonsterObject::poolName, {at.x, at.y, 0.0f});
    if (monster == nullptr) return nullptr;
    // Kind, level and boss flags go in before the unit is initialised. Callers that want other HP
    // set it after this function returns, so that the set-up cannot replace their values.
    monster->initMonster(kind, level, isMiniBoss, isBoss);
    monster->initUnit();
    // scriptMonster finds monsters by their place in this list, so a new one goes to the end and
    // leaves the places of the others as they are.
    MonsterManager::totalCurrentFieldMonsterList.emplace_back(monster);
    return monster;
}

// "overhead": a character and a monster beside the camera's centre with what floats over units:
// the character's name label and a speech bubble, the monster's HP bar after a few hits, damage
// numbers (a critical one stacked on a plain one), a heal and a "MISS".
std::string showOverhead(engine::Scene& scene) {
    engine::Camera* camera = engine::Camera::main();
    CachedManager* cached = CachedManager::instance();
    // The name label is hung under this rect, so a missing one counts as no in-game screen.
    if (camera == nullptr || cached == nullptr || cached->nameTextParentRectTransform.get() == nullptr) return "no in-game screen";
    // Checked before anything is created, so a refusal here leaves no half-built scene behind.
    if (!ObjectPool::IsExistCreatedPool("@ChatBubble") || !ObjectPool::IsExistCreatedPool("@HPGauge") ||
        !ObjectPool::IsExistCreatedPool(MonsterObject::poolName))
        return "the pools are not made yet";
    const engine::Vector2 centre = camera->transform().position().xy();
    auto& hero = placeFigure<CharacterObject>(scene, "OverheadHero", "characters/Warrior", "warrior01", centre + engine::Vector2{-1.6f, 0.5f});
    // This hero is built by placeFigure and not by CharacterManager, so its record, name and HP
    // are filled in by hand.
    hero.currentCharacterData = std::make_shared<DataManager::CharacterData>();
    hero.currentCharacterData->characterName = "Velor";
    hero.currentHP = hero.maxHP = 100.0;
    // For the same reason the hero is entered by hand among the playing characters, keyed by its
    // record.
    if (CharacterManager* characters = CharacterManager::instance()) characters->totalPlayingCharacterList[hero.currentCharacterData] = &hero;
    MonsterObject* spawned = spawnMonster(MonsterManager::MonsterType::Mushroom, 1, false, false, centre + engine::Vector2{0.15f, 0.5f});
    if (spawned == nullptr) return "no monster from " + std::string(MonsterObject::poolName);
    MonsterObject& monster = *spawned;
    monster.setDirection(MovingObject::Direction::Left);
    monster.currentHP = monster.maxHP = 1000.0;

    if (auto* name = ObjectPool::Spawn<CharacterNameTextObject>("@CharacterNameTextObject", {}, &cached->nameTextParentRectTransform->gameObject()))
        name->initialize(&hero, hero.currentCharacterData->characterName);
    ChatManager::spawnChat("This mushroom is mine, stand back!", &hero);
    // The first argument is physical damage and the second magical; the 220 and the 95 match the
    // two plain numbers spawned further down.
    monster.decreaseHP(220.0, 0.0, &hero, false, false, 1.0f, false, false);
    monster.decreaseHP(0.0, 95.0, &hero, false, false, 1.0f, false, false);
    using Type = DamageTextObject::DamageTextType;
    const engine::Vector2 top = monster.topPosition() + engine::Vector2{0.0f, 0.3f};
    DamageTextObject* plain = DamageTextObject::spawnDamageText(Type::MonsterPhysicalDamage, top, 220.0, 1.0f);
    // The critical number is given the plain one instead of a position, which is how it comes to
    // stand on top of it.
    DamageTextObject::spawnDamageText(Type::CriticalDamage, plain, 1234.0, 1.0f);
    DamageTextObject::spawnDamageText(Type::MonsterMagicalDamage, top + engine::Vector2{0.6f, -0.25f}, 95.0, 1.0f);
    DamageTextObject::spawnDamageText(Type::Heal, hero.topPosition() + engine::Vector2{0.6f, -0.1f}, 48.0, 1.0f);
    DamageTextObject::spawnDamageText(Type::Editable, hero.topPosition() + engine::Vector2{-0.7f, -0.2f}, "MISS", 1.0f);
    return {};
}

// "attack-demo": a warrior, an archer and a wizard (as simulated players) beside the camera's centre
// facing a mushroom; "attack" has all of them attack it once. The warrior's reach is long enough
// for its slash; the archer's AdditionalBlow buff sends extra arrows after each hit, and its hits
// stack marks. The wizard has full mana, so its bolt explodes, and carries its ord energy orbs.
std::vector<PooledRef<CharacterObject>>& attackDemoCharacters() {
    // Shared by showAttackDemo, which refills it, and attackOnce, which walks it. It holds pooled
    // references instead of raw pointers so that attackOnce can tell when a figure is gone.
    static std::vector<PooledRef<CharacterObject>> characters;
    return characters;
}

std::string showAttackDemo() {
    engine::Camera* camera = engine::Camera::main();
    CharacterManager* characters = CharacterManager::instance();
    if (camera == nullptr || characters == nullptr) return "no in-game screen";
    // Covers the units as well as the projectiles and orbs they use, and comes before the first
    // spawn, so a refusal leaves the field as it was.
    if (!ObjectPool::IsExistCreatedPool("@Warrior") || !ObjectPool::IsExistCreatedPool("@Archer") ||
        !ObjectPool::IsExistCreatedPool("@Wizard") || !ObjectPool::IsExistCreatedPool("@Projectile") ||
        !ObjectPool::IsExistCreatedPool(OrdEnergyObject::poolName) || !ObjectPool::IsExistCreatedPool(MonsterObject::poolName))
        return "the pools are not made yet";
    const engine::Vector2 centre = camera->transform().position().xy();
    MonsterObject* monster = spawnMonster(MonsterManager::MonsterType::Mushroom, 1, false, false, centre + engine::Vector2{1.5f, 0.5f});
    if (monster == nullptr) return "no monster from " + std::string(MonsterObject::poolName);
    // It outlives every attack of the demo.
    monster->currentHP = monster->maxHP = 1e6;
    monster->setDirection(MovingObject::Direction::Left);

    // Drops the references of an earlier run so that "attack" drives the new figures. Clearing the
    // list does not itself recycle those units.
    attackDemoCharacters().clear();
    struct Figure {
        CharacterManager::CharacterType job;
        const char* name;
        float x;
    };
    for (const Figure& f : {Figure{CharacterManager::CharacterType::Warrior, "Brand", 0.2f},
                            Figure{CharacterManager::CharacterType::Archer, "Wren", -1.0f},
                            Figure{CharacterManager::CharacterType::Wizard, "Ember", -2.0f}}) {
        auto record = std::make_shared<DataManager::CharacterData>();
        record->characterType = f.job;
        record->characterName = f.name;
        // The third job holds three orbs.
        if (f.job == CharacterManager::CharacterType::Wizard) record->jobIndex = 2;
        // Job, name and job index are filled in before this call and the spawn, since both are
        // handed the record.
        DataManager::refreshCharacterData(*record);
        CharacterObject* unit = characters->spawnCharacter(record, false);
        if (unit == nullptr) return std::string("no ") + f.name;
        const engine::Vector2 at = onGround(centre + engine::Vector2{f.x, 0.5f});
        // The unit is put on the ground before initUnit(), so it is initialised where it will
        // stand.
        unit->transform().setPosition({at.x, at.y, at.y / 30.0f});
        unit->initUnit();
        unit->setDirection(MovingObject::Direction::Right);
        // The overrides come after initUnit(), so its set-up cannot replace them. A unit without a
        // stat block goes on with what it has.
        if (unit->currentStat != nullptr) {
            unit->currentStat->setValue(StatManager::StatType::CriticalChance, 50.0);
            // The ranges cover the distances of this line-up: the mushroom is placed at 1.5, so
            // the warrior at 0.2 is 1.3 away (range 2.2), the archer at -1.0 is 2.5 away (5.0) and
            // the wizard at -2.0 is 3.5 away (6.0).
            if (f.job == CharacterManager::CharacterType::Warrior) unit->currentStat->setValue(StatManager::StatType::AttackRange, 2.2);
            if (f.job == CharacterManager::CharacterType::Archer) unit->currentStat->setValue(StatManager::StatType::AttackRange, 5.0);
            if (f.job == CharacterManager::CharacterType::Wizard) unit->currentStat->setValue(StatManager::StatType::AttackRange, 6.0);
        }
        if (f.job == CharacterManager::CharacterType::Wizard) {
            // Raised to at least 1000 and then filled: a maximum of 300 becomes 1000, while one of
            // 1500 stays.
            unit->maxMana = std::max(unit->maxMana, 1000.0);
            unit->currentMana = unit->maxMana;
            // spawnCharacter returns the base type and the orbs belong to WizardObject, hence the
            // cast; a unit of another class gets no orbs. The number of orbs follows from the
            // record, whose job index was set above.
            if (auto* wizard = dynamic_cast<WizardObject*>(unit))
                for (int i = 0; i < CharacterManager::getOrdEnergyMaxCount(*record); ++i) wizard->spawnOrdEnergy();
        }
        if (f.job == CharacterManager::CharacterType::Archer) {
            auto blow = std::make_shared<BuffManager::BuffData>();
            blow->buffType = BuffManager::BuffType::AdditionalBlow;
            blow->duration = 60.0f;
            blow->buffValue = 50.0;
            // Buffs are listed per character record. The record is new, so operator[] starts an
            // empty list for it.
            BuffManager::m_totalBuffDataList[record].push_back(blow);
        }
        // Added once the figure is complete. If a later figure fails to spawn, the ones finished
        // before it stay in the list and "attack" works with those.
        attackDemoCharacters().emplace_back(unit);
    }
    return {};
}

std::string attackOnce() {
    if (attackDemoCharacters().empty()) return "no attack-demo yet";
    // Stops at the first figure that is gone; those before it in the list have attacked by then.
    for (const PooledRef<CharacterObject>& ref : attackDemoCharacters()) {
        CharacterObject* unit = ref.get();
        if (unit == nullptr) return "a figure of the attack demo is gone";
        unit->attackEvent();
    }
    return {};
}

// A hurt archer of the party asks the wizard beside it for a heal (its cool-down taken as run out);
// 1 to 4 s later the wizard casts and the archer thanks it.
std::string showHealDemo() {
    engine::Camera* camera = engine::Camera::main();
    CharacterManager* characters = CharacterManager::instance();
    if (camera == nullptr || characters == nullptr) return "no in-game screen";
    if (!ObjectPool::IsExistCreatedPool("@Archer") || !ObjectPool::IsExistCreatedPool("@Wizard")) return "the pools are not made yet";
    const engine::Vector2 centre = camera->transform().position().xy();
    CharacterObject* asking = nullptr;
    // The party list is shared game state: whatever party was there is replaced by the two records
    // made below.
    AIManager::currentPartyCharacterList.clear();
    // The archer is made in the first pass and the wizard in the second. The request after the
    // loop needs both in the party, and asking is set by then, since a failed spawn returns early.
    for (const bool healer : {false, true}) {
        auto record = std::make_shared<DataManager::CharacterData>(
            healer ? CharacterManager::CharacterType::Wizard : CharacterManager::CharacterType::Archer, healer ? "Ember" : "Wren");
        // The current language is also the one expect-chat takes its wanted text from.
        record->originLanguageType = I18NManager::currentLanguage;
        DataManager::refreshCharacterData(*record);
        if (healer) {
            // The job index and the heal skill are added after the refresh, so it cannot replace
            // them, and before the spawn, which is handed the finished record.
            record->jobIndex = 2;
            auto heal = std::make_shared<DataManager::SkillData>();
            heal->currentSkillType = SkillManager::SkillType::Heal;
            heal->level = 1;
            heal->isUnlocked = true;
            // The refresh may have left the record without a skill list; an existing one is kept
            // and just gains the entry for Heal.
            if (record->skillDataList == nullptr)
                record->skillDataList = std::make_shared<record::OrderedMap<SkillManager::SkillType, std::shared_ptr<DataManager::SkillData>>>();
            (*record->skillDataList)[SkillManager::SkillType::Heal] = heal;
        }
        CharacterObject* unit = characters->spawnCharacter(record, false);
        if (unit == nullptr) return std::string("no ") + record->characterName;
        // The wizard at -1.8 and the archer at 1.2 stand 3 units apart and are turned to face each
        // other below.
        const engine::Vector2 at = onGround(centre + engine::Vector2{healer ? -1.8f : 1.2f, 0.5f});
        unit->transform().setPosition({at.x, at.y, at.y / 30.0f});
        unit->initUnit();
        unit->setDirection(healer ? MovingObject::Direction::Right : MovingObject::Direction::Left);
        AIManager::currentPartyCharacterList.push_back(record);
        if (!healer) asking = unit;
    }
    // Leaves 15 % of the maximum, 15 HP of 100. It is set after initUnit() has run for the archer,
    // so the set-up cannot fill the HP up again.
    asking->currentHP = asking->maxHP * 0.15;
    // Written as a request made ten seconds ago by the server's clock, so that the cool-down
    // counts as over.
    asking->lastHealRequestTime = ServerManager::utcNow().add(engine::TimeSpan::fromSeconds(-10.0));
    asking->tryHealRequest();
    // Whether the request was made is judged by the speech bubble, looked up under the name given
    // to the archer's record above.
    return ChatManager::bubbleOf("Wren") != nullptr ? std::string() : "the archer did not ask for a heal";
}


}  // namespace

// Both commands look up the current scene when they run and not when they are registered, so they
// hold no reference to a scene.
void DesktopVerbs::addFieldViewCommands() {
    // Centres the view on a world x (kept inside the field by the camera follow), at the in-portal's height.
    engine::Script::addCommand("view", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        float x = 0;
        if (!(in >> x)) return "view needs a world x (view 12)";
        CameraFollow* follow = CameraFollow::instance.get();
        engine::Scene* scene = engine::Scene::current();
        if (follow == nullptr || scene == nullptr) return "view needs the in-game camera";
        const engine::GameObject* portal = FieldManager::inPortal();
        // The camera follow tracks an object, so an empty one is put at the wanted point. Without
        // an in-portal its height is 0.
        auto& target = scene->createObject("ViewTarget");
        target.transform().setPosition({x, portal != nullptr ? portal->transform().position().y : 0.0f, 0});
        follow->setTraget(&target, true, false);
        return {};
    });

    // "figure TYPE X Y [ANIMATION SECONDS [LABEL [SCALE]]]": stands a figure at a world point, drawn
    // among the props as units are (checks of what stands in front of it and behind it). TYPE is a
    // job, or a skeleton such as monsters/KingSlime in its default skin; with an animation the figure
    // holds that pose, the given seconds into it, with the label under its feet, scaled up for a
    // picture.
    engine::Script::addCommand("figure", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string type;
        float x = 0;
        float y = 0;
        if (!(in >> type >> x >> y)) return "figure needs a class and a position (figure Warrior 2 -2.8)";
        std::string animation;
        float seconds = -1.0f;
        std::string label;
        // A name without its seconds is an error, but leaving out both is fine: seconds then stays
        // at -1 and the idle animation plays on.
        if (in >> animation && !(in >> seconds)) return "figure needs the seconds into " + animation;
        if (animation.empty()) animation = "idle";
        // Label and scale are optional. Once the text has run out, an extraction leaves its
        // variable as it was, so the label stays empty and the scale stays 1.
        float scale = 1.0f;
        in >> label >> scale;
        // A slash marks a full skeleton path. Without one the word is a job: Warrior loads
        // characters/Warrior, while monsters/KingSlime is used as it stands.
        const bool job = type.find('/') == std::string::npos;
        auto data = engine::SkeletonData::load(job ? "characters/" + type : type);
        engine::Scene* scene = engine::Scene::current();
        if (!data || scene == nullptr) return "no skeleton '" + type + "'";
        // Tested before the object is created, so a misspelt animation leaves nothing in the
        // scene.
        if (data->findAnimation(animation) == nullptr) return "'" + type + "' has no animation '" + animation + "'";
        // Named after the last part of the path: monsters/KingSlime gives FigureKingSlime. Without
        // a slash rfind() returns npos, and npos + 1 wraps to 0, so the whole word is taken.
        auto& unit = scene->createObject("Figure" + type.substr(type.rfind('/') + 1));
        unit.transform().setPosition({x, y, 0});
        unit.transform().setLocalScale({scale, scale, 1.0f});
        auto& view = unit.addComponent<engine::WorldSkeleton>();
        view.sortingOrder = -10;
        view.setSkeletonDataAsset(data);
        // Job skins are the job's name in lower case with 01 behind it: Warrior gives Warrior01,
        // which the loop turns into warrior01.
        std::string skin = job ? type + "01" : "default";
        // tolower() is defined for the values of unsigned char and EOF, so a plain char, which may
        // be negative, is converted first.
        for (char& c : skin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        view.initialSkinName = skin;
        view.startingAnimation = animation;
        view.initialize(true);
        // Holds a pose: the state is advanced by the given time, written to the skeleton and then
        // stopped. apply() has to follow update(), or the skeleton would keep its earlier pose,
        // and the time scale is zeroed last because it would cancel the advance. Zero seconds
        // holds the very start of the animation.
        if (seconds >= 0.0f) {
            engine::AnimationState& state = *view.animationState();
            state.update(seconds);
            state.apply(*view.skeleton());
            state.setTimeScale(0.0f);
        }
        if (!label.empty()) {
            auto& text = scene->createObject("Label", &unit).addComponent<engine::TextMesh>();
            // Local to the figure, so its scale counts here too: at scale 2 the label hangs 0.4
            // below the feet.
            text.transform().setLocalPosition({0.0f, -0.2f, 0.0f});
            text.text = label;
            text.characterSize = 0.01f * scale;
        }
        return {};
    });
}

// The overhead command keeps a reference to the scene, so the scene must outlive it. The other
// commands find what they need when they run.
void DesktopVerbs::addInGameVerbs(engine::Scene& scene) {
    engine::Script::addCommand("overhead", [&scene](const std::string&) { return showOverhead(scene); });
    engine::Script::addCommand("attack-demo", [](const std::string&) { return showAttackDemo(); });
    engine::Script::addCommand("attack", [](const std::string&) { return attackOnce(); });
    engine::Script::addCommand("heal-demo", [](const std::string&) { return showHealDemo(); });
    // "expect-chat NAME KEY [ARG...]": the bubble over NAME reads "NAME : " and the key's text
    // in the current language, formatted with the arguments.
    engine::Script::addCommand("expect-chat", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        std::string key;
        if (!(in >> name >> key)) return "expect-chat needs a name and a text key (expect-chat Wren HEAL_THANKS)";
        std::vector<std::string> values;
        // The remaining words become the format arguments, split at white space, so one argument
        // cannot contain a space.
        for (std::string value; in >> value;) values.push_back(value);
        const std::string want = name + " : " + Util::Format(I18NManager::Get(key), values);
        const ChatBubbleObject* bubble = ChatManager::bubbleOf(name);
        // A missing bubble is given a text of its own, so it fails the comparison below and shows
        // up in the same message as a wrong text.
        const std::string shown = bubble != nullptr && bubble->chatText.get() != nullptr ? bubble->chatText->text() : "(no bubble)";
        return shown == want ? std::string() : "the bubble over " + name + " reads '" + shown + "', not '" + want + "'";
    });
    // "expect-effect POOL": an effect of that pool is shown (a check for wait-until).
    engine::Script::addCommand("expect-effect", [](const std::string& pool) -> std::string {
        // The whole argument is taken as the pool's name, spaces included. Without a pool manager
        // the check fails.
        const ObjectPool* pools = ObjectPool::instance();
        return pools != nullptr && pools->usingCount(pool) > 0 ? std::string() : "no " + pool + " is shown";
    });
}

void DesktopVerbs::addCharacterCommands() {
    // Static, so that the two handlers below share it without a capture. Until note-character has
    // run it is the origin, and moves are measured from there.
    static engine::Vector3 noted{};
    // The handlers keep this function and not a character, so the object is looked up afresh at
    // each command. That matters because commands such as play-job replace it.
    auto character = &DesktopVerbs::playingCharacter;
    engine::Script::addCommand("note-character", [character](const std::string&) -> std::string {
        CharacterObject* c = character();
        if (c == nullptr) return "no character plays";
        noted = c->transform().position();
        return {};
    });
    engine::Script::addCommand("expect-character-moved", [character](const std::string& direction) -> std::string {
        CharacterObject* c = character();
        if (c == nullptr) return "no character plays";
        const engine::Vector3 p = c->transform().position();
        // More than half a unit along the named axis counts as moved: from x 2, "right" needs an x
        // above 2.5. Movement along the other axis is ignored, and an unknown direction gives
        // false.
        const bool moved = direction == "right" ? p.x > noted.x + 0.5f
                           : direction == "left" ? p.x < noted.x - 0.5f
                           : direction == "up"   ? p.y > noted.y + 0.5f
                           : direction == "down" ? p.y < noted.y - 0.5f
                                                 : false;
        if (moved) return {};
        return "the character did not move " + direction + ": from (" + std::to_string(noted.x) + ", " + std::to_string(noted.y) + ") to (" +
               std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    });
    // "play-job Warrior|Archer|Wizard": the current character takes that job and comes back at the in-portal.
    engine::Script::addCommand("play-job", [](const std::string& name) -> std::string {
        const auto job = record::enumFromName<CharacterManager::CharacterType>(name);
        // None and Length are names in the enum as well, so the lookup can return them although
        // they are not jobs.
        if (!job || *job == CharacterManager::CharacterType::None || *job == CharacterManager::CharacterType::Length)
            return "no job '" + name + "' (Warrior, Archer or Wizard)";
        // playAsJob also returns false for a missing record; testing it here keeps that case apart
        // from a failed spawn in the message.
        if (CharacterManager::currentCharacterRecord() == nullptr) return "no character plays";
        return playAsJob(*job) ? std::string() : "the " + name + " did not spawn";
    });
    // "hit-character AMOUNT": the current character takes a forced physical hit.
    engine::Script::addCommand("hit-character", [character](const std::string& args) -> std::string {
        std::istringstream in(args);
        double amount = 0;
        // Zero is accepted; a negative amount, which would turn the hit round, is refused.
        if (!(in >> amount) || amount < 0) return "hit-character needs an amount (hit-character 30)";
        CharacterObject* c = character();
        if (c == nullptr) return "no character plays";
        // The hit has no attacker, hence nullptr. The true near the end is what makes it forced;
        // hit-monster passes false there.
        c->decreaseHP(amount, 0.0, nullptr, false, false, 1.0f, true, false);
        return {};
    });
    // "add-character JOB LEVEL": the account gets another own character; the current one's stats
    // are gathered again.
    engine::Script::addCommand("add-character", [character](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        std::int64_t level = 0;
        if (!(in >> name >> level) || level < 1) return "add-character needs a job and a level (add-character Archer 100)";
        const auto job = record::enumFromName<CharacterManager::CharacterType>(name);
        // The two enum entries that are no jobs are refused here too, before the account is
        // touched.
        if (!job || *job == CharacterManager::CharacterType::None || *job == CharacterManager::CharacterType::Length)
            return "no job '" + name + "' (Warrior, Archer or Wizard)";
        const auto& data = DataManager::currentGameData;
        if (data == nullptr || data->characterDataList == nullptr) return "no account is loaded";
        auto added = std::make_shared<DataManager::CharacterData>();
        added->characterType = *job;
        added->characterLevel = level;
        added->isMine = true;
        // Finds the lowest free key: with 0, 1 and 3 taken, the new character goes to 2 and no
        // existing entry is overwritten.
        int index = 0;
        while (data->characterDataList->contains(index)) ++index;
        (*data->characterDataList)[index] = added;
        // Without a playing character there is nothing to refresh, and the command still succeeds,
        // since the account has its new character by then.
        if (CharacterObject* c = character()) c->refreshStat();
        return {};
    });
    // "expect-stat NAME VALUE": the current character's stat, to two decimals.
    engine::Script::addCommand("expect-stat", [character](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string name;
        double expected = 0.0;
        if (!(in >> name >> expected)) return "expect-stat needs a stat and a value (expect-stat CriticalChance 30)";
        const auto stat = record::enumFromName<StatManager::StatType>(name);
        if (!stat) return "no stat '" + name + "'";
        CharacterObject* c = character();
        if (c == nullptr || c->currentStat == nullptr) return "no character plays";
        const double value = c->currentStat->getValue(*stat);
        // Half a unit of the second decimal: for an expected 30, a value of 30.004 passes and
        // 30.006 does not.
        if (std::abs(value - expected) < 0.005) return {};
        return name + " is " + Util::Format("{0:0.##}", value) + ", not " + Util::Format("{0:0.##}", expected);
    });
    // "prepare-job-change": the current character gets the level and everything its next job change asks.
    engine::Script::addCommand("prepare-job-change", [](const std::string&) -> std::string {
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        // The job after the current one: a character at index 1 is prepared for job 2, and both
        // the level and the quests are looked up for that.
        const int target = record->jobIndex + 1;
        // Raises a level that is too low and leaves a higher one alone: with 100 required, 60
        // becomes 100 and 140 stays.
        record->characterLevel = std::max<std::int64_t>(record->characterLevel, CharacterManager::getJobQuestRequireLevel(target));
        for (const auto& quest : CharacterManager::getJobQuestData(target)) {
            // A level quest is met by setting its counter to the required count. The others are
            // met by handing over the items in full, whatever the character already holds.
            if (quest.questType == CharacterManager::JobQuestType::AutoLevel) record->setCurrentAutoLevel(quest.completeCount);
            else InventoryManager::obtainEtcItem(*record, quest.etcItemType, quest.completeCount, false, true);
        }
        return {};
    });
    // "change-job": the current character's job change; it fails when refused.
    engine::Script::addCommand("change-job", [](const std::string&) -> std::string {
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        // Goes through the game's own test, so it can be refused when prepare-job-change has not
        // run. The refusal comes back as translated text and so depends on the current language.
        if (!CharacterManager::tryChangeJob(*record, false)) return I18NManager::Get("CANNOT_COMPLETE_FOR_CHANGE_JOB");
        return {};
    });
    // "expect-job N": the current character's job index.
    engine::Script::addCommand("expect-job", [](const std::string& args) -> std::string {
        const auto record = CharacterManager::currentCharacterRecord();
        if (record == nullptr) return "no character plays";
        const std::string job = std::to_string(record->jobIndex);
        // Compared as text, so the number has to be written plainly: "2" matches job 2, while "02"
        // or a trailing space does not.
        return job == args ? std::string() : "the character is at job " + job + ", not " + args;
    });
    engine::Script::addCommand("expect-character-state", [character](const std::string& name) -> std::string {
        CharacterObject* c = character();
        if (c == nullptr) return "no character plays";
        const std::string state(record::enumName(c->currentState));
        // The whole argument must equal the state's name in the enum, upper and lower case
        // included.
        return state == name ? std::string() : "the character is in " + state + ", not in " + name;
    });
    engine::Script::addCommand("expect-character-blinking", [character](const std::string&) -> std::string {
        CharacterObject* c = character();
        if (c == nullptr) return "no character plays";
        const engine::Skeleton* skeleton = c->cachedSkeleton ? c->cachedSkeleton->skeleton() : nullptr;
        // Needs both the invincible flag and a skeleton that is partly transparent at this
        // instant, so a moment of full opacity within the blink fails as well.
        if (!c->m_isInvincible || skeleton == nullptr || skeleton->alpha() >= 1.0f) return "the character does not blink";
        return {};
    });
    // "expect-near-portal in|out": the character stands within reach of that portal (0.3).
    engine::Script::addCommand("expect-near-portal", [character](const std::string& which) -> std::string {
        CharacterObject* c = character();
        if (c == nullptr) return "no character plays";
        if (which != "in" && which != "out") return "expect-near-portal needs in or out";
        bool isInPortal = false;
        const engine::Vector2 at = c->transform().position().xy();
        // isClosestPortal() reports whether a portal is in reach and fills isInPortal with which
        // one it is. The && makes sure that the flag is compared after the call has set it.
        if (FieldManager::isClosestPortal(at, isInPortal) && isInPortal == (which == "in")) return {};
        return "the character at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") is not at the " + which + "-portal";
    });
    // "expect-character-under NAME": the character stands below the middle of that platform of the
    // field on screen (0.3 in from either end), whatever its height; a check for hold-until, since a
    // slow window walks further per frame than a fast one.
    engine::Script::addCommand("expect-character-under", [character](const std::string& name) -> std::string {
        CharacterObject* c = character();
        if (c == nullptr) return "no character plays";
        FieldManager* fields = FieldManager::instance();
        FieldObject* field = fields != nullptr ? fields->currentFieldObject.get() : nullptr;
        if (field == nullptr) return "no field is on screen";
        const float x = c->transform().position().x;
        for (const auto& ref : field->totalGroundObjectList) {
            GroundObject* ground = ref.get();
            // References to platforms that are gone are skipped. The first platform with the name
            // decides: if the character is outside its range, no other one of that name is tried.
            if (ground == nullptr || ground->gameObject().name() != name) continue;
            // A platform from x 2 to x 6 accepts 2.3 to 5.7. One narrower than 0.6 accepts no
            // position, since left then lies beyond right.
            const float left = ground->leftTopPosition().x + 0.3f;
            const float right = ground->rightTopPosition().x - 0.3f;
            if (x >= left && x <= right) return {};
            return "the character at x " + std::to_string(x) + " is not under " + name + " (" + std::to_string(left) + " to " +
                   std::to_string(right) + ")";
        }
        return "the field has no platform named " + name;
    });
    // "expect-field NAME": that field is on screen and no move between fields is under way.
    engine::Script::addCommand("expect-field", [](const std::string& name) -> std::string {
        FieldManager* fields = FieldManager::instance();
        const FieldObject* field = fields != nullptr ? fields->currentFieldObject.get() : nullptr;
        const std::string shown = field != nullptr ? std::string(record::enumName(field->currentFieldType)) : "no field";
        // Tested before the name, so the wanted field is not accepted while the move to it is
        // still under way.
        if (FieldManager::isFieldChanging) return "still moving to another field (" + shown + " on screen)";
        if (shown != name) return shown + " is on screen, not " + name;
        return {};
    });
    engine::Script::addCommand("expect-character-on", [character](const std::string& name) -> std::string {
        CharacterObject* c = character();
        if (c == nullptr) return "no character plays";
        const GroundObject* ground = c->currentStayingGround.get();
        const std::string on = ground != nullptr ? ground->gameObject().name() : "nothing";
        // Both have to hold: the recorded ground has the wanted name, and the character is
        // standing on it now. A message naming the same platform twice means that the second part
        // failed.
        if (on != name || !c->isStayingOnGround()) return "the character stands on " + on + ", not on " + name;
        return {};
    });
}

namespace {

std::string kindNames(const std::vector<MonsterManager::MonsterType>& kinds) {
    std::string names;
    // Lists the names with single spaces between them, the way expect-monster-kinds takes them, so
    // that a list from the message can be pasted into a script. An empty list reads "none".
    for (const MonsterManager::MonsterType kind : kinds) {
        if (!names.empty()) names += ' ';
        names += record::enumName(kind);
    }
    return names.empty() ? "none" : names;
}

}  // namespace

void DesktopVerbs::addMonsterRuleCommands() {
    using FieldType = FieldManager::FieldType;
    using MonsterType = MonsterManager::MonsterType;
    engine::Script::addCommand("expect-monster-kinds", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string fieldName;
        if (!(in >> fieldName)) return "expect-monster-kinds needs a field and its kinds (expect-monster-kinds Field1_4 PoisonMushroom LeafSlime)";
        const auto field = record::enumFromName<FieldType>(fieldName);
        if (!field) return "no field named '" + fieldName + "'";
        std::vector<MonsterType> want;
        // An unknown name ends the command at once. Giving no kinds is allowed and checks that the
        // field has none.
        for (std::string name; in >> name;) {
            const auto kind = record::enumFromName<MonsterType>(name);
            if (!kind) return "no monster kind named '" + name + "'";
            want.push_back(*kind);
        }
        const auto kinds = MonsterManager::getMonsterTypeListByField(*field);
        // Vector equality, so number and order count as well: a field listing PoisonMushroom then
        // LeafSlime does not match the two the other way round.
        if (kinds == want) return {};
        return fieldName + " has " + kindNames(kinds) + ", not " + kindNames(want);
    });
    engine::Script::addCommand("expect-hunt-field", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string kindName;
        std::string fieldName;
        if (!(in >> kindName >> fieldName)) return "expect-hunt-field needs a monster kind and a field (expect-hunt-field Mushroom Field1_1)";
        const auto kind = record::enumFromName<MonsterType>(kindName);
        if (!kind) return "no monster kind named '" + kindName + "'";
        const FieldType current = FieldManager::currentFieldType();
        // The answer depends on the field the player is on, so the same kind can give another
        // result from elsewhere; the message therefore names the starting field.
        const FieldType field = MonsterManager::getFieldTypeByMonsterSpawned(current, *kind);
        // None is shown as "no field". The wanted name is a single word, so it cannot equal that
        // text, and a kind without a field fails the check.
        const std::string found(field == FieldType::None ? "no field" : record::enumName(field));
        // The wanted field is compared as text and not looked up in the enum first, so a misspelt
        // name shows up as a mismatch.
        if (found == fieldName) return {};
        return kindName + " is hunted on " + found + " from " + std::string(record::enumName(current)) + ", not on " + fieldName;
    });
}

namespace {

// The monster place-monster put on the field last.
PooledRef<MonsterObject>& lastPlacedMonster() {
    // Written by place-monster and read by scriptMonster. It is empty before the first placement,
    // and it can come back empty later, which scriptMonster reports as the monster no longer being
    // on the field.
    static PooledRef<MonsterObject> placed;
    return placed;
}

}  // namespace

// Null when there is no manager as well as when the manager has no character object, so one test
// by the caller covers both.
CharacterObject* DesktopVerbs::playingCharacter() {
    return CharacterManager::instance() != nullptr ? CharacterManager::instance()->currentCharacterObject() : nullptr;
}

bool DesktopVerbs::playAsJob(CharacterManager::CharacterType job) {
    CharacterManager* characters = CharacterManager::instance();
    const auto record = CharacterManager::currentCharacterRecord();
    if (characters == nullptr || record == nullptr) return false;
    // The order matters: the unit of the old job is recycled while the record still has that job,
    // then the record is changed, and startGame() brings the character back from it. Moving to the
    // portal needs the new unit, so it comes last.
    characters->recycleCharacter(playingCharacter());
    record->characterType = job;
    characters->startGame();
    IngameScene::standAtInPortal();
    // Tells from the result whether a new unit exists, since the steps above report nothing back
    // here.
    return playingCharacter() != nullptr;
}

// Turns a script's word for a monster into the object: "placed", or a place in the field's list
// counted from 1. error is written when the result is nullptr and otherwise left alone.
MonsterObject* DesktopVerbs::scriptMonster(const std::string& name, std::string& error) {
    if (name == "placed") {
        MonsterObject* placed = lastPlacedMonster().get();
        if (placed == nullptr) error = "the placed monster is not on the field";
        return placed;
    }
    std::size_t index = 0;
    std::istringstream(name) >> index;
    const auto& list = MonsterManager::totalCurrentFieldMonsterList;
    // "1" means list[0]. A word that is no number leaves index at 0, which fails the range test
    // like a place past the end, and that test comes before the access. The entry itself may also
    // refer to a monster that is gone.
    MonsterObject* monster = index >= 1 && index <= list.size() ? list[index - 1].get() : nullptr;
    if (monster == nullptr) error = "no monster " + name + " on the field (" + std::to_string(list.size()) + " listed)";
    return monster;
}

void DesktopVerbs::addMonsterCommands() {
    using MonsterType = MonsterManager::MonsterType;
    engine::Script::addCommand("place-monster", [](const std::string& args) -> std::string {
        const char* usage = "place-monster needs a kind, a level, mini or boss if so, and a world x or ahead (place-monster KingMushroom 3 boss 4)";
        std::istringstream in(args);
        std::string kindName;
        std::int64_t level = 0;
        std::string third;
        // The third word is either the rank or already the place, so it is read as text and sorted
        // out below.
        if (!(in >> kindName >> level >> third) || level < 1) return usage;
        const auto kind = record::enumFromName<MonsterType>(kindName);
        if (!kind || *kind == MonsterType::None || *kind == MonsterType::Length) return "no monster kind named '" + kindName + "'";
        const bool isMiniBoss = third == "mini";
        const bool isBoss = third == "boss";
        // "ahead" stands for a world x one unit in front of the playing character, wherever its walk ended.
        std::string where = third;
        // A rank pushes the place to the fourth word: "KingMushroom 3 boss 4" means x 4, while in
        // "Mushroom 1 ahead" the third word is the place itself.
        if ((isMiniBoss || isBoss) && !(in >> where)) return usage;
        CharacterObject* character = playingCharacter();
        float x = 0.0f;
        if (where == "ahead") {
            if (character == nullptr) return "place-monster ahead needs a playing character";
            // The direction serves as a signed step of one unit: from x 5 it gives 6 when facing
            // right and 4 when facing left.
            x = character->transform().position().x + character->getDirection();
        } else {
            std::istringstream number(where);
            if (!(number >> x)) return usage;
        }
        if (!ObjectPool::IsExistCreatedPool(MonsterObject::poolName)) return "the pools are not made yet";
        const engine::GameObject* portal = FieldManager::inPortal();
        // Takes the height of the character, else that of the in-portal, else 0.
        const float y = character != nullptr ? character->transform().position().y : portal != nullptr ? portal->transform().position().y : 0.0f;
        // The ground is searched for below the given point, so the point is lifted by half a unit
        // to lie above the floor at that height.
        MonsterObject* monster = spawnMonster(*kind, level, isMiniBoss, isBoss, {x, y + 0.5f});
        if (monster == nullptr) return "no monster from " + std::string(MonsterObject::poolName);
        // Replaces the monster remembered before, which stays on the field and can still be
        // reached by its place in the list.
        lastPlacedMonster() = monster;
        // The monster is turned towards the character; with none playing it keeps the direction it
        // was spawned with.
        if (character != nullptr)
            monster->setDirection(MovingObject::calculateDirection(monster->transform().position().xy(), character->transform().position().xy()));
        return {};
    });
    engine::Script::addCommand("expect-monster-hp", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string place;
        std::string want;
        if (!(in >> place >> want) || (want != "full" && want != "hurt" && want != "dead"))
            return "expect-monster-hp needs a monster (placed or its place in the list) and full, hurt or dead (expect-monster-hp placed hurt 2)";
        std::string error;
        MonsterObject* monster = scriptMonster(place, error);
        if (monster == nullptr) return error;
        double recorded = 0.0;
        // Adds up the damage of all recorded attackers, since several characters may have hit the
        // same monster.
        for (const auto& [record, damage] : monster->m_attackCharacterList) recorded += damage;
        const double hp = monster->currentHP;
        // The maximum also sets the rounding allowance below: at 1000 HP the record may fall short
        // of the loss by 0.001, and at a maximum of 1 or less by 0.000001. With 700 of 1000 HP
        // left, at least 299.999 must be on record.
        const double max = monster->maxHP;
        // Monsters heal between hits, so the record holds at least the HP lost, and more by what was healed.
        const bool recordMatches = recorded >= (max - hp) - 1e-6 * std::max(1.0, max);
        bool ok = false;
        // Full HP alone is not enough: a monster that was hit and has healed back still has an
        // attacker on record and does not count.
        if (want == "full") ok = hp == max && monster->m_attackCharacterList.size() == 0;
        // Strictly between zero and the maximum, so the three words exclude one another.
        if (want == "hurt") ok = hp > 0.0 && hp < max && recordMatches;
        // Zero HP has to go together with the Die state, so a monster whose state has not followed
        // yet is not accepted.
        if (want == "dead") ok = hp == 0.0 && recordMatches && monster->currentState == StateManager::State::Die;
        float scale = 0.0f;
        // The scale is optional: with no number left the extraction fails and the HP test alone
        // decides. A difference above 0.001 turns a pass into a failure, but a right scale cannot
        // rescue a failed HP test.
        if (in >> scale && std::abs(monster->scale() - scale) > 1e-3f) ok = false;
        if (ok) return {};
        std::ostringstream shown;
        shown << "monster " << place << " (" << record::enumName(monster->currentMonsterType) << ") is not " << want << ": HP " << hp << " of "
              << max << ", " << recorded << " recorded, " << record::enumName(monster->currentState) << ", scale " << monster->scale();
        return shown.str();
    });
    engine::Script::addCommand("hit-monster", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string place;
        double amount = 0.0;
        // An amount of zero is accepted and still goes through decreaseHP(); a negative one is
        // refused.
        if (!(in >> place >> amount) || amount < 0.0) return "hit-monster needs a monster (placed or its place in the list) and an amount (hit-monster placed 30)";
        std::string error;
        MonsterObject* monster = scriptMonster(place, error);
        if (monster == nullptr) return error;
        // The playing character is passed as the attacker, or nullptr when none plays.
        monster->decreaseHP(amount, 0.0, playingCharacter(), false, false, 1.0f, false, false);
        return {};
    });
}

void DesktopVerbs::addTapCommands() {
    engine::Script::addCommand("tap", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        float x = 0;
        float y = 0;
        if (!(in >> x >> y)) return "tap needs a world point (tap -10 0.5)";
        CachedManager* cached = CachedManager::instance();
        const engine::Camera* camera = cached != nullptr ? cached->ingameCamera.get() : nullptr;
        engine::Runtime* runtime = engine::Runtime::current();
        if (camera == nullptr || runtime == nullptr) return "tap needs the in-game camera";
        // Converted with the camera as it stands now. Press and release carry this same screen
        // point, so a camera that moves between the two frames does not turn the tap into a drag.
        const engine::Vector2 at = camera->worldToScreen({x, y, 0.0f}).xy();
        // Press and release go into separate frames with the same touch id, 0, so that they read
        // as one finger touching and lifting.
        engine::Input::FrameState down;
        down.touches.push_back({0, engine::TouchPhase::Began, at});
        engine::Input::FrameState up;
        up.touches.push_back({0, engine::TouchPhase::Ended, at});
        // The frames are handed over in the order they are to be played: press, release, then one
        // without touches.
        runtime->backend().inject(std::move(down));
        runtime->backend().inject(std::move(up));
        // Ends the sequence with no finger on the screen, so the ended touch is not the last input
        // given.
        runtime->backend().inject(engine::Input::FrameState{});
        return {};
    });
    engine::Script::addCommand("expect-effect-count", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string pool;
        std::size_t expected = 0;
        if (!(in >> pool >> expected)) return "expect-effect-count needs a pool and a count (expect-effect-count @Effect_Teleport_In 1)";
        const ObjectPool* pools = ObjectPool::instance();
        // Without a pool manager the count is 0, so expecting 0 passes then, whereas expect-effect
        // fails in the same situation.
        const std::size_t shown = pools != nullptr ? pools->usingCount(pool) : 0;
        if (shown == expected) return {};
        return std::to_string(shown) + " of " + pool + " are shown, not " + std::to_string(expected);
    });
}

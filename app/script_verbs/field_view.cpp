// "view X" centres the in-game camera on a world x; "figure CLASS X Y" stands a character figure at
// a world point. The in-game screen's pictures and checks: "overhead", "attack-demo", "attack",
// "heal-demo", "expect-chat NAME KEY [ARG...]" and "expect-effect POOL".
#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"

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

using script_verbs::onGround;
using script_verbs::spawnMonster;

namespace {

// Stands a figure on the ground below a point of the current field, playing its idle animation.
template <class Unit>
Unit& placeFigure(engine::Scene& scene, const char* name, const char* skeleton, const char* skin, engine::Vector2 near) {
    auto& object = scene.createObject(name);
    engine::Vector2 at = near;
    if (GroundObject* ground = GroundManager::getStayingGround(near)) at = GroundManager::getStayingGroundPosition(near, ground);
    object.transform().setPosition({at.x, at.y, at.y / 30.0f});
    auto& unit = object.addComponent<Unit>();
    if (auto data = engine::SkeletonData::load(skeleton)) {
        auto& view = object.addComponent<engine::WorldSkeleton>();
        view.setSkeletonDataAsset(data);
        view.initialSkinName = skin;
        view.startingAnimation = "idle";
        view.initialize(true);
    }
    return unit;
}


// "overhead": a character and a monster beside the camera's centre with what floats over units:
// the character's name label and a speech bubble, the monster's HP bar after a few hits, damage
// numbers (a critical one stacked on a plain one), a heal and a "MISS".
std::string showOverhead(engine::Scene& scene) {
    engine::Camera* camera = engine::Camera::main();
    CachedManager* cached = CachedManager::instance();
    if (camera == nullptr || cached == nullptr || cached->nameTextParentRectTransform.get() == nullptr) return "no in-game screen";
    if (!ObjectPool::IsExistCreatedPool("@ChatBubble") || !ObjectPool::IsExistCreatedPool("@HPGauge") ||
        !ObjectPool::IsExistCreatedPool(MonsterObject::poolName))
        return "the pools are not made yet";
    const engine::Vector2 centre = camera->transform().position().xy();
    auto& hero = placeFigure<CharacterObject>(scene, "OverheadHero", "characters/Warrior", "warrior01", centre + engine::Vector2{-1.6f, 0.5f});
    hero.currentCharacterData = std::make_shared<DataManager::CharacterData>();
    hero.currentCharacterData->characterName = "Velor";
    hero.currentHP = hero.maxHP = 100.0;
    if (CharacterManager* characters = CharacterManager::instance()) characters->totalPlayingCharacterList[hero.currentCharacterData] = &hero;
    MonsterObject* spawned = spawnMonster(MonsterManager::MonsterType::Mushroom, 1, false, false, centre + engine::Vector2{0.15f, 0.5f});
    if (spawned == nullptr) return "no monster from " + std::string(MonsterObject::poolName);
    MonsterObject& monster = *spawned;
    monster.setDirection(MovingObject::Direction::Left);
    monster.currentHP = monster.maxHP = 1000.0;

    if (auto* name = ObjectPool::Spawn<CharacterNameTextObject>("@CharacterNameTextObject", {}, &cached->nameTextParentRectTransform->gameObject()))
        name->initialize(&hero, hero.currentCharacterData->characterName);
    ChatManager::spawnChat("This mushroom is mine, stand back!", &hero);
    monster.decreaseHP(220.0, 0.0, &hero, false, false, 1.0f, false, false);
    monster.decreaseHP(0.0, 95.0, &hero, false, false, 1.0f, false, false);
    using Type = DamageTextObject::DamageTextType;
    const engine::Vector2 top = monster.topPosition() + engine::Vector2{0.0f, 0.3f};
    DamageTextObject* plain = DamageTextObject::spawnDamageText(Type::MonsterPhysicalDamage, top, 220.0, 1.0f);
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
    static std::vector<PooledRef<CharacterObject>> characters;
    return characters;
}

std::string showAttackDemo() {
    engine::Camera* camera = engine::Camera::main();
    CharacterManager* characters = CharacterManager::instance();
    if (camera == nullptr || characters == nullptr) return "no in-game screen";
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
        DataManager::refreshCharacterData(*record);
        CharacterObject* unit = characters->spawnCharacter(record, false);
        if (unit == nullptr) return std::string("no ") + f.name;
        const engine::Vector2 at = onGround(centre + engine::Vector2{f.x, 0.5f});
        unit->transform().setPosition({at.x, at.y, at.y / 30.0f});
        unit->initUnit();
        unit->setDirection(MovingObject::Direction::Right);
        if (unit->currentStat != nullptr) {
            unit->currentStat->setValue(StatManager::StatType::CriticalChance, 50.0);
            if (f.job == CharacterManager::CharacterType::Warrior) unit->currentStat->setValue(StatManager::StatType::AttackRange, 2.2);
            if (f.job == CharacterManager::CharacterType::Archer) unit->currentStat->setValue(StatManager::StatType::AttackRange, 5.0);
            if (f.job == CharacterManager::CharacterType::Wizard) unit->currentStat->setValue(StatManager::StatType::AttackRange, 6.0);
        }
        if (f.job == CharacterManager::CharacterType::Wizard) {
            unit->maxMana = std::max(unit->maxMana, 1000.0);
            unit->currentMana = unit->maxMana;
            if (auto* wizard = dynamic_cast<WizardObject*>(unit))
                for (int i = 0; i < CharacterManager::getOrdEnergyMaxCount(*record); ++i) wizard->spawnOrdEnergy();
        }
        if (f.job == CharacterManager::CharacterType::Archer) {
            auto blow = std::make_shared<BuffManager::BuffData>();
            blow->buffType = BuffManager::BuffType::AdditionalBlow;
            blow->duration = 60.0f;
            blow->buffValue = 50.0;
            BuffManager::m_totalBuffDataList[record].push_back(blow);
        }
        attackDemoCharacters().emplace_back(unit);
    }
    return {};
}

std::string attackOnce() {
    if (attackDemoCharacters().empty()) return "no attack-demo yet";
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
    AIManager::currentPartyCharacterList.clear();
    for (const bool healer : {false, true}) {
        auto record = std::make_shared<DataManager::CharacterData>(
            healer ? CharacterManager::CharacterType::Wizard : CharacterManager::CharacterType::Archer, healer ? "Ember" : "Wren");
        record->originLanguageType = I18NManager::currentLanguage;
        DataManager::refreshCharacterData(*record);
        if (healer) {
            record->jobIndex = 2;
            auto heal = std::make_shared<DataManager::SkillData>();
            heal->currentSkillType = SkillManager::SkillType::Heal;
            heal->level = 1;
            heal->isUnlocked = true;
            if (record->skillDataList == nullptr)
                record->skillDataList = std::make_shared<record::OrderedMap<SkillManager::SkillType, std::shared_ptr<DataManager::SkillData>>>();
            (*record->skillDataList)[SkillManager::SkillType::Heal] = heal;
        }
        CharacterObject* unit = characters->spawnCharacter(record, false);
        if (unit == nullptr) return std::string("no ") + record->characterName;
        const engine::Vector2 at = onGround(centre + engine::Vector2{healer ? -1.8f : 1.2f, 0.5f});
        unit->transform().setPosition({at.x, at.y, at.y / 30.0f});
        unit->initUnit();
        unit->setDirection(healer ? MovingObject::Direction::Right : MovingObject::Direction::Left);
        AIManager::currentPartyCharacterList.push_back(record);
        if (!healer) asking = unit;
    }
    asking->currentHP = asking->maxHP * 0.15;
    asking->lastHealRequestTime = ServerManager::utcNow().add(engine::TimeSpan::fromSeconds(-10.0));
    asking->tryHealRequest();
    return ChatManager::bubbleOf("Wren") != nullptr ? std::string() : "the archer did not ask for a heal";
}


}  // namespace

void ScriptVerbs::addFieldViewCommands() {
    // Centres the view on a world x (kept inside the field by the camera follow), at the in-portal's height.
    engine::Script::addCommand("view", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        float x = 0;
        if (!(in >> x)) return "view needs a world x (view 12)";
        CameraFollow* follow = CameraFollow::instance.get();
        engine::Scene* scene = engine::Scene::current();
        if (follow == nullptr || scene == nullptr) return "view needs the in-game camera";
        const engine::GameObject* portal = FieldManager::inPortal();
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
        if (in >> animation && !(in >> seconds)) return "figure needs the seconds into " + animation;
        if (animation.empty()) animation = "idle";
        float scale = 1.0f;
        in >> label >> scale;
        const bool job = type.find('/') == std::string::npos;
        auto data = engine::SkeletonData::load(job ? "characters/" + type : type);
        engine::Scene* scene = engine::Scene::current();
        if (!data || scene == nullptr) return "no skeleton '" + type + "'";
        if (data->findAnimation(animation) == nullptr) return "'" + type + "' has no animation '" + animation + "'";
        auto& unit = scene->createObject("Figure" + type.substr(type.rfind('/') + 1));
        unit.transform().setPosition({x, y, 0});
        unit.transform().setLocalScale({scale, scale, 1.0f});
        auto& view = unit.addComponent<engine::WorldSkeleton>();
        view.sortingOrder = -10;
        view.setSkeletonDataAsset(data);
        std::string skin = job ? type + "01" : "default";
        for (char& c : skin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        view.initialSkinName = skin;
        view.startingAnimation = animation;
        view.initialize(true);
        if (seconds >= 0.0f) {
            engine::AnimationState& state = *view.animationState();
            state.update(seconds);
            state.apply(*view.skeleton());
            state.setTimeScale(0.0f);
        }
        if (!label.empty()) {
            auto& text = scene->createObject("Label", &unit).addComponent<engine::TextMesh>();
            text.transform().setLocalPosition({0.0f, -0.2f, 0.0f});
            text.text = label;
            text.characterSize = 0.01f * scale;
        }
        return {};
    });
}

void ScriptVerbs::addInGameVerbs(engine::Scene& scene) {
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
        for (std::string value; in >> value;) values.push_back(value);
        const std::string want = name + " : " + Util::Format(I18NManager::Get(key), values);
        const ChatBubbleObject* bubble = ChatManager::bubbleOf(name);
        const std::string shown = bubble != nullptr && bubble->chatText.get() != nullptr ? bubble->chatText->text() : "(no bubble)";
        return shown == want ? std::string() : "the bubble over " + name + " reads '" + shown + "', not '" + want + "'";
    });
    // "expect-effect POOL": an effect of that pool is shown (a check for wait-until).
    engine::Script::addCommand("expect-effect", [](const std::string& pool) -> std::string {
        const ObjectPool* pools = ObjectPool::instance();
        return pools != nullptr && pools->usingCount(pool) > 0 ? std::string() : "no " + pool + " is shown";
    });
}

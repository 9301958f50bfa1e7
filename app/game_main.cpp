// The game's executable: a window where a display exists, else the headless runner. With
// --field NAME it plays that field in the in-game screen; without it, until the start-up screens
// exist, it shows the engine's demonstration scene (app/demo_scene.h).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/demo_scene.h"
#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "core/cached_manager.h"
#include "core/camera_follow.h"
#include "core/debug_manager.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/ingame_scene.h"
#include "core/object_pool.h"
#include "core/pooled_ref.h"
#include "core/record/enum_names.h"
#include "core/sprite_animation_manager.h"
#include "core/sprite_animation_sheet.h"
#include "core/util/util_format.h"
#include "data/data_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "engine/app/options.h"
#include "engine/app/runtime.h"
#include "engine/app/script.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/io/files.h"
#include "engine/io/folder_lock.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/util/random.h"
#include "monsters/monster_manager.h"
#include "monsters/monster_object.h"
#include "online/server_manager.h"
#include "skills/buff_manager.h"
#include "skills/skill_manager.h"
#include "ui/framework/demo_list_row.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/framework/ui_window_manager.h"
#include "units/character_name_text_object.h"
#include "units/character_object.h"
#include "units/chat_bubble_object.h"
#include "units/chat_manager.h"
#include "units/damage_text_object.h"
#include "units/joystick_controller.h"
#include "units/ord_energy_object.h"
#include "units/wizard_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/ground_manager.h"
#include "world/ground_object.h"
#ifdef VELOR_HAS_WINDOW
#include "engine/backend/sdl/sdl_backend.h"
#endif

namespace {

void addFieldViewCommands() {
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

    // Stands a character figure at a world point, drawn among the props as units are (checks of what
    // stands in front of it and behind it).
    engine::Script::addCommand("figure", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string type;
        float x = 0;
        float y = 0;
        if (!(in >> type >> x >> y)) return "figure needs a class and a position (figure Warrior 2 -2.8)";
        auto data = engine::SkeletonData::load("characters/" + type);
        engine::Scene* scene = engine::Scene::current();
        if (!data || scene == nullptr) return "no character skeleton '" + type + "'";
        auto& unit = scene->createObject("Figure" + type);
        unit.transform().setPosition({x, y, 0});
        auto& view = unit.addComponent<engine::WorldSkeleton>();
        view.sortingOrder = -10;
        view.setSkeletonDataAsset(data);
        std::string skin = type;
        for (char& c : skin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        view.initialSkinName = skin + "01";
        view.startingAnimation = "idle";
        view.initialize(true);
        return {};
    });
}

// The game's window layer over the demo: its managers, the texts and the pooled dialog, and the
// script commands that drive them ("dialog KEY", "language korean|english").
void buildWindowLayer(engine::Scene& scene) {
    auto& managers = scene.createObject("Managers");
    managers.setActive(false);
    managers.addComponent<GameManager>();
    managers.addComponent<ObjectPool>();
    auto& cached = managers.addComponent<CachedManager>();
    if (engine::GameObject* canvas = scene.find("Canvas")) cached.staticUICanvasRectTransform = &engine::ui::rectOf(*canvas);
    auto& texts = managers.addComponent<I18NManager>();
    managers.addComponent<UIWindowManager>();
    // The save in the data folder is loaded (or a new account started) as the managers start.
    managers.addComponent<DataManager>();
    // The index of the sprite-frame animations is built when the managers become active.
    managers.addComponent<SpriteAnimationManager>().loadSpriteList();
    if (!SpriteAnimationSheet::loadError().empty())
        std::fprintf(stderr, "velor: the sprite animations: %s\n", SpriteAnimationSheet::loadError().c_str());
    managers.setActive(true);
    if (!texts.startLoadI18NDataFromDocs(nullptr))
        std::fprintf(stderr, "velor: the texts did not load: %s\n", I18NManager::loadError().c_str());
    engine::GameObject* dialog = engine::Templates::base("UI/@Canvas (UI Dialog)");
    if (dialog != nullptr) ObjectPool::CreatePool<UIWindowDialog>(*dialog, 1, true);
    if (!ObjectPool::IsExistCreatedPool(UIWindowDialog::kPoolName)) std::fprintf(stderr, "velor: the dialog pool is missing\n");

    engine::Script::addCommand("dialog", [](const std::string& key) -> std::string {
        if (!I18NManager::ContainsKey(key)) return "no text has the key '" + key + "'";
        UIWindowDialog::openDialog(key, UIWindowDialog::DialogType::OkUI, true);
        return {};
    });
    engine::Script::addCommand("language", [](const std::string& name) -> std::string {
        if (name == "korean") I18NManager::ChangeLanguage(I18NManager::LanguageType::Korean);
        else if (name == "english") I18NManager::ChangeLanguage(I18NManager::LanguageType::English);
        else return "unknown language '" + name + "' (korean or english)";
        return {};
    });
}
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
    if (!ObjectPool::IsExistCreatedPool("@ChatBubble") || !ObjectPool::IsExistCreatedPool("@HPGauge")) return "the pools are not made yet";
    const engine::Vector2 centre = camera->transform().position().xy();
    auto& hero = placeFigure<CharacterObject>(scene, "OverheadHero", "characters/Warrior", "warrior01", centre + engine::Vector2{-1.6f, 0.5f});
    hero.currentCharacterData = std::make_shared<DataManager::CharacterData>();
    hero.currentCharacterData->characterName = "Velor";
    hero.currentHP = hero.maxHP = 100.0;
    auto& monster = placeFigure<MonsterObject>(scene, "OverheadMonster", "monsters/Mushroom", "default", centre + engine::Vector2{0.15f, 0.5f});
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
// facing a stand-in mushroom; "attack" has all of them attack it once. The warrior's reach is long
// enough for its slash; the archer's AdditionalBlow buff sends extra arrows after each hit, and its
// hits stack marks. The wizard has full mana, so its bolt explodes, and carries its ord energy orbs.
const bool attackDemoMonster = engine::Templates::add("Desktop/@AttackDemoMonster", [](engine::GameObject& root) {
    root.addComponent<MonsterObject>();
    if (auto data = engine::SkeletonData::load("monsters/Mushroom")) {
        auto& view = root.addComponent<engine::WorldSkeleton>();
        view.setSkeletonDataAsset(data);
        view.initialSkinName = "default";
        view.startingAnimation = "idle";
        view.initialize(true);
    }
});

std::vector<PooledRef<CharacterObject>>& attackDemoCharacters() {
    static std::vector<PooledRef<CharacterObject>> characters;
    return characters;
}

engine::Vector2 onGround(engine::Vector2 near) {
    if (GroundObject* ground = GroundManager::getStayingGround(near)) return GroundManager::getStayingGroundPosition(near, ground);
    return near;
}

std::string showAttackDemo() {
    engine::Camera* camera = engine::Camera::main();
    CharacterManager* characters = CharacterManager::instance();
    if (camera == nullptr || characters == nullptr) return "no in-game screen";
    if (!ObjectPool::IsExistCreatedPool("@Warrior") || !ObjectPool::IsExistCreatedPool("@Archer") ||
        !ObjectPool::IsExistCreatedPool("@Wizard") || !ObjectPool::IsExistCreatedPool("@Projectile") ||
        !ObjectPool::IsExistCreatedPool(OrdEnergyObject::poolName))
        return "the pools are not made yet";
    (void)attackDemoMonster;
    ObjectPool::CreatePool<MonsterObject>(*engine::Templates::base("Desktop/@AttackDemoMonster"), 1, false);
    const engine::Vector2 centre = camera->transform().position().xy();
    auto* monster = ObjectPool::Spawn<MonsterObject>("@AttackDemoMonster");
    if (monster == nullptr) return "no stand-in monster";
    const engine::Vector2 m = onGround(centre + engine::Vector2{1.5f, 0.5f});
    monster->transform().setPosition({m.x, m.y, m.y / 30.0f});
    monster->initUnit();
    monster->currentStat = std::make_shared<UnitManager::StatData>();
    monster->currentHP = monster->maxHP = 1e6;
    monster->setDirection(MovingObject::Direction::Left);
    MonsterManager::totalCurrentFieldMonsterList.emplace_back(monster);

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

// Script commands that drive and check the played character: "note-character" keeps its position,
// "expect-character-moved left|right|up|down" compares with it, "expect-character-on PLATFORM",
// "play-job JOB", "hit-character AMOUNT", "expect-character-state STATE", "expect-character-blinking".
void addCharacterCommands() {
    static engine::Vector3 noted{};
    auto character = [] { return CharacterManager::instance() != nullptr ? CharacterManager::instance()->currentCharacterObject() : nullptr; };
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
    engine::Script::addCommand("play-job", [character](const std::string& name) -> std::string {
        const auto job = record::enumFromName<CharacterManager::CharacterType>(name);
        CharacterManager* characters = CharacterManager::instance();
        const auto record = CharacterManager::currentCharacterRecord();
        if (!job || *job == CharacterManager::CharacterType::None || *job == CharacterManager::CharacterType::Length)
            return "no job '" + name + "' (Warrior, Archer or Wizard)";
        if (characters == nullptr || record == nullptr) return "no character plays";
        characters->recycleCharacter(character());
        record->characterType = *job;
        characters->startGame();
        IngameScene::standAtInPortal();
        return character() != nullptr ? std::string() : "the " + name + " did not spawn";
    });
    // "hit-character AMOUNT": the current character takes a forced physical hit.
    engine::Script::addCommand("hit-character", [character](const std::string& args) -> std::string {
        std::istringstream in(args);
        double amount = 0;
        if (!(in >> amount) || amount < 0) return "hit-character needs an amount (hit-character 30)";
        CharacterObject* c = character();
        if (c == nullptr) return "no character plays";
        c->decreaseHP(amount, 0.0, nullptr, false, false, 1.0f, true, false);
        return {};
    });
    engine::Script::addCommand("expect-character-state", [character](const std::string& name) -> std::string {
        CharacterObject* c = character();
        if (c == nullptr) return "no character plays";
        const std::string state(record::enumName(c->currentState));
        return state == name ? std::string() : "the character is in " + state + ", not in " + name;
    });
    engine::Script::addCommand("expect-character-blinking", [character](const std::string&) -> std::string {
        CharacterObject* c = character();
        if (c == nullptr) return "no character plays";
        const engine::Skeleton* skeleton = c->cachedSkeleton ? c->cachedSkeleton->skeleton() : nullptr;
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
        if (FieldManager::isClosestPortal(at, isInPortal) && isInPortal == (which == "in")) return {};
        return "the character at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") is not at the " + which + "-portal";
    });
    // "expect-field NAME": that field is on screen and no move between fields is under way.
    engine::Script::addCommand("expect-field", [](const std::string& name) -> std::string {
        FieldManager* fields = FieldManager::instance();
        const FieldObject* field = fields != nullptr ? fields->currentFieldObject.get() : nullptr;
        const std::string shown = field != nullptr ? std::string(record::enumName(field->currentFieldType)) : "no field";
        if (FieldManager::isFieldChanging) return "still moving to another field (" + shown + " on screen)";
        if (shown != name) return shown + " is on screen, not " + name;
        return {};
    });
    engine::Script::addCommand("expect-character-on", [character](const std::string& name) -> std::string {
        CharacterObject* c = character();
        if (c == nullptr) return "no character plays";
        const GroundObject* ground = c->currentStayingGround.get();
        const std::string on = ground != nullptr ? ground->gameObject().name() : "nothing";
        if (on != name || !c->isStayingOnGround()) return "the character stands on " + on + ", not on " + name;
        return {};
    });
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = engine::AppOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "velor: %s\n%s\n", error.c_str(), engine::AppOptions::usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s\n", engine::AppOptions::usage());
        return 0;
    }
    if (options->dataDir) engine::Files::setDataPath(*options->dataDir);
    if (options->seed) engine::Random::setSeed(*options->seed);
    if (!engine::Files::createDirectories(engine::Files::dataPath())) {
        std::fprintf(stderr, "velor: cannot create the data folder %s\n", engine::Files::dataPath().c_str());
        return 1;
    }
    // One game per data folder: a second one would write over the first one's saves.
    engine::FolderLock dataFolderLock;
    std::string lockNotice;
    if (dataFolderLock.take(engine::Files::dataPath(), &lockNotice) == engine::FolderLock::Outcome::HeldElsewhere) {
        std::fprintf(stderr, "velor: %s\n", lockNotice.c_str());
        return 1;
    }
    if (!lockNotice.empty()) DebugManager::LogWarning(lockNotice);
    std::optional<std::string> scriptText;
    if (options->script) {
        scriptText = engine::Files::readAll(*options->script);
        if (!scriptText) {
            std::fprintf(stderr, "velor: cannot read the script %s\n", options->script->c_str());
            return 2;
        }
    }

    std::unique_ptr<engine::Backend> backend;
    if (!options->headless) {
#ifdef VELOR_HAS_WINDOW
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if ((display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0')) {
            engine::WindowOptions w;
            w.mute = options->mute;
            backend = engine::createWindowBackend(w, error);
            if (!backend) std::fprintf(stderr, "velor: no window (%s): running headless\n", error.c_str());
        } else {
            std::fprintf(stderr, "velor: no display: running headless\n");
        }
#else
        std::fprintf(stderr, "velor: built without a window: running headless\n");
#endif
    }
    if (!backend) backend = std::make_unique<engine::HeadlessBackend>();
    const bool windowed = std::string(backend->name()) == "window";

    engine::Runtime runtime(std::move(backend));
    if (!engine::SpriteAtlas::loadResource(error)) std::fprintf(stderr, "velor: the sprite atlas: %s\n", error.c_str());
    DemoScene demo;
    if (options->field) {
        std::string warning;
        IngameScene::Parts parts = IngameScene::build(runtime.scene(), warning);
        if (!warning.empty()) std::fprintf(stderr, "velor: %s\n", warning.c_str());
        const FieldManager::FieldType field = IngameScene::fieldByName(*options->field);
        if (field == FieldManager::FieldType::None) {
            std::fprintf(stderr, "velor: no field named '%s'; fields: %s\n", options->field->c_str(), IngameScene::fieldNames().c_str());
            return 2;
        }
        IngameScene::playField(field, parts);
        engine::Script::addCommand("overhead", [&runtime](const std::string&) { return showOverhead(runtime.scene()); });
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
        // The arrows walk, Alt jumps, Ctrl attacks, Down twice drops; the mouse steers the stick.
        JoystickController::isKeyboardMode = options->keyboard.value_or(windowed);
        if (IngameScene::addJoystick(runtime.scene()) == nullptr) std::fprintf(stderr, "velor: the stick is missing\n");
        if (CharacterManager::instance() == nullptr || CharacterManager::instance()->currentCharacterObject() == nullptr)
            std::fprintf(stderr, "velor: no character to play\n");
        addCharacterCommands();
    } else {
        demo = buildDemoScene(runtime.scene());
        buildWindowLayer(runtime.scene());
        if (engine::GameObject* canvas = runtime.scene().find("Canvas"); canvas == nullptr || DemoListRow::addDemoList(*canvas) == nullptr)
            std::fprintf(stderr, "velor: the demo list is missing\n");
        buildAnimationShowcase(runtime.scene());
    }
    std::optional<engine::Script> script;
    if (scriptText) {
        addFieldViewCommands();
        script = engine::Script::parse(*scriptText, error);
        if (!script) {
            std::fprintf(stderr, "velor: %s: %s\n", options->script->c_str(), error.c_str());
            return 2;
        }
    }

    // Headless runs stop after a number of frames; a window runs until it is closed.
    const std::uint64_t limit = options->frames.value_or(windowed ? UINT64_MAX : 600);
    std::uint64_t ran = 0;
    while (runtime.isRunning() && ran < limit) {
        if (script && !script->step(runtime)) {
            for (const auto& m : script->messages()) std::printf("velor: %s\n", m.c_str());
            if (script->failed()) {
                std::fprintf(stderr, "velor: %s\n", script->error().c_str());
                return 1;
            }
            script.reset();
            if (!options->frames) break;
        }
        runtime.step();
        ++ran;
    }
    runtime.quit();

    if (options->field) {
        std::printf("velor: %s, %llu frames (%.2f s), field %s, data %s\n", runtime.backend().name(),
                    static_cast<unsigned long long>(ran), engine::Time::time(), options->field->c_str(), engine::Files::dataPath().c_str());
    } else {
        std::printf("velor: %s, %llu frames (%.2f s), %d fixed steps, %d routine moves, rotation %.1f deg, data %s\n",
                    runtime.backend().name(), static_cast<unsigned long long>(ran), engine::Time::time(), demo.fixedSteps(),
                    demo.routineMoves(), demo.rotation(), engine::Files::dataPath().c_str());
    }
    return DataManager::isSaveUnfinishedOnQuit ? 1 : 0;
}

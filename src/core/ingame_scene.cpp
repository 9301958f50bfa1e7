/*
 * Assembles the play scene in code and starts a field in it. build creates the cameras, canvases
 * and parent objects, adds the managers to one inactive object, fills in their references and
 * activates it, then loads the texts and balance tables and adds the camera follow. A load problem
 * does not stop the build: it is logged, and the first one is handed back as the warning.
 * fieldByName and fieldNames rely on the templates that build registers. playField makes sure
 * there is a character record where it can, moves it to the field and starts the game mode.
 */
#include "core/ingame_scene.h"

#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/cached_manager.h"
#include "core/camera_follow.h"
#include "core/debug_manager.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/multi_tasking_manager.h"
#include "core/object_pool.h"
#include "core/particle_system_manager.h"
#include "core/sprite_animation_manager.h"
#include "core/resources_manager.h"
#include "data/balance_manager.h"
#include "data/save_records.h"
#include "engine/render/camera.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "modes/npc_manager.h"
#include "modes/quest_manager.h"
#include "monsters/monster_manager.h"
#include "ui/framework/ui_window_manager.h"
#include "units/chat_manager.h"
#include "world/field_object.h"
#include "world/field_template_loader.h"
#include "world/ground_manager.h"
#include "world/world_manager.h"

namespace {
// The warning keeps the first problem, as later ones may just follow from it; the log gets them
// all.
void note(std::string& warning, const std::string& problem) {
    DebugManager::LogError(problem);
    if (warning.empty()) warning = problem;
}

engine::Camera& addCamera(engine::Scene& scene, engine::GameObject* parent, const char* name, bool isMain) {
    engine::GameObject& object = scene.createObject(name, parent);
    object.transform().setLocalPosition({0, 0, -10});
    auto& camera = object.addComponent<engine::Camera>();
    camera.isMain = isMain;
    return camera;
}

engine::ui::Canvas& addCanvas(engine::Scene& scene, const char* name, int sortOrder) {
    engine::GameObject& object = scene.createObject(name);
    auto& canvas = object.addComponent<engine::ui::Canvas>();
    canvas.sortOrder = sortOrder;
    return canvas;
}
}  // namespace

IngameScene::Parts IngameScene::build(engine::Scene& scene, std::string& warning) {
    Parts parts;
    std::string error;
    // After a failure the build goes on, and a field whose template is absent is then left out by
    // fieldNames and turned into None by fieldByName.
    if (!FieldTemplateLoader::registerAll(error)) note(warning, "The field templates did not load: " + error);

    // Cameras first: the scene cache names them and the camera follow reads them when created.
    engine::GameObject& cameraRoot = scene.createObject("CameraFollow");
    engine::Camera& ingameCamera = addCamera(scene, &cameraRoot, "Main Camera", true);
    engine::Camera& uiCamera = addCamera(scene, nullptr, "UI Camera", false);
    scene.createObject("EventSystem").addComponent<engine::ui::EventSystem>();
    // Sort orders 0, 10 and -1 put the static canvas over the main one and the world canvas under
    // both.
    engine::ui::Canvas& mainCanvas = addCanvas(scene, "Canvas", 0);
    engine::ui::Canvas& staticCanvas = addCanvas(scene, "StaticCanvas", 10);
    // Gauges, name labels and bubbles stand in the world over their units, under the HUD.
    engine::ui::Canvas& worldCanvas = addCanvas(scene, "IngameWorldCanvas", -1);
    worldCanvas.renderMode = engine::ui::Canvas::RenderMode::WorldSpace;
    worldCanvas.worldCamera = &ingameCamera;
    // Scaling by the inverse makes kCanvasUnitsPerWorldUnit canvas units span one world unit, so
    // the gauges and labels can be sized in canvas units.
    worldCanvas.transform().setLocalScale(engine::Vector3::one() * (1.0f / engine::ui::kCanvasUnitsPerWorldUnit));
    // Creates a named object under the world canvas and returns its rect, to serve as the parent
    // of one kind of label.
    auto worldParent = [&](const char* name) { return &engine::ui::rectOf(scene.createObject(name, &worldCanvas.gameObject())); };
    parts.ingameRoot = &scene.createObject("Ingame");
    engine::GameObject& monsters = scene.createObject("Monsters", parts.ingameRoot);
    engine::GameObject& drops = scene.createObject("DropItems", parts.ingameRoot);

    engine::GameObject& managers = scene.createObject("Managers");
    parts.managers = &managers;
    // Inactive while the components are added, so the creation hooks wait for setActive(true)
    // below. By then the cached references are set and the manager search finds the whole set;
    // activating earlier would let hooks run against a half-filled scene.
    managers.setActive(false);
    auto& cached = managers.addComponent<CachedManager>();
    cached.ingameCamera = &ingameCamera;
    cached.uiCamera = &uiCamera;
    cached.mainUICanvas = &mainCanvas;
    cached.statucUICanvas = &staticCanvas;
    cached.mainUICanvasRectTransform = &engine::ui::rectOf(mainCanvas.gameObject());
    cached.staticUICanvasRectTransform = &engine::ui::rectOf(staticCanvas.gameObject());
    cached.ingameSceneUICanvasObject = &mainCanvas.gameObject();
    cached.hpGaugeParentRectTransform = worldParent("HPGaugeParent");
    cached.nameTextParentRectTransform = worldParent("NameTextParent");
    cached.chatBubbleParentRectTransform = worldParent("ChatBubbleParent");
    cached.monsterTransform = &monsters;
    cached.dropItemTransform = &drops;
    // Managers join the start and end chains as their creation hooks run, so moving one of these
    // lines can change when its startGame and endGame are called.
    managers.addComponent<GameManager>();
    managers.addComponent<ObjectPool>();
    managers.addComponent<MultiTaskingManager>();
    auto& resources = managers.addComponent<ResourcesManager>();
    auto& texts = managers.addComponent<I18NManager>();
    auto& balance = managers.addComponent<BalanceManager>();
    managers.addComponent<AudioManager>();
    managers.addComponent<ParticleSystemManager>();
    // The sprite-frame animations (the butterflies), indexed when the managers become active.
    managers.addComponent<SpriteAnimationManager>().loadSpriteList();
    managers.addComponent<UIWindowManager>();
    // The save loads when the data manager is created; it joins the hooks first, as in the game.
    managers.addComponent<DataManager>();
    managers.addComponent<FieldManager>();
    managers.addComponent<GroundManager>();
    managers.addComponent<WorldManager>().worldSpriteDataList = WorldManager::defaultWorldSpriteDataList();
    managers.addComponent<MonsterManager>();
    managers.addComponent<NPCManager>();
    managers.addComponent<CharacterManager>();
    managers.addComponent<QuestManager>();
    managers.addComponent<ChatManager>();
    managers.setActive(true);

    // The text load finishes inside this call, so its result is the return value and no end action
    // is needed.
    if (!texts.startLoadI18NDataFromDocs(nullptr)) note(warning, "The texts did not load: " + I18NManager::loadError());
    if (!balance.startLoadBalanceDataFromDocs(nullptr)) note(warning, "The balance tables did not load: " + BalanceManager::loadError());
    resources.createPool();

    // Added once the cameras exist and the managers are active, because the camera follow reads
    // the cameras in its creation hook.
    auto& follow = cameraRoot.addComponent<CameraFollow>();
    follow.targetCamera = &ingameCamera;
    parts.cameraFollow = &follow;
    return parts;
}

FieldManager::FieldType IngameScene::fieldByName(const std::string& name) {
    const auto type = record::enumFromName<FieldManager::FieldType>(name);
    // None and Length are enum names too and would parse, but they are no playable fields, so they
    // give the same answer as an unknown name.
    if (!type || *type == FieldManager::FieldType::None || *type == FieldManager::FieldType::Length) return FieldManager::FieldType::None;
    // A real field without a registered template also gives None, which leaves the caller a single
    // value to test.
    if (!engine::Templates::exists(std::string(FieldTemplateLoader::kFolder) + FieldManager::getFieldPrafabName(*type)))
        return FieldManager::FieldType::None;
    return *type;
}

std::string IngameScene::fieldNames() {
    std::string out;
    for (int i = 0; i < static_cast<int>(FieldManager::FieldType::Length); ++i) {
        const auto type = static_cast<FieldManager::FieldType>(i);
        // The same template test as in fieldByName, so a type that could not be built stays off
        // the list.
        if (!engine::Templates::exists(std::string(FieldTemplateLoader::kFolder) + FieldManager::getFieldPrafabName(type))) continue;
        // The space goes in front of every name but the first, so the list has no trailing blank.
        if (!out.empty()) out += ' ';
        out += record::enumName(type);
    }
    return out;
}

void IngameScene::playField(FieldManager::FieldType fieldType, Parts& parts) {
    auto record = CharacterManager::currentCharacterRecord();
    // A record is made up only when a save with a character list is present. Without one, record
    // stays null, the field change below is skipped and the game mode still starts.
    if (record == nullptr && DataManager::currentGameData != nullptr && DataManager::currentGameData->characterDataList != nullptr) {
        auto& list = *DataManager::currentGameData->characterDataList;
        // Searches for the lowest free slot, so no existing character is overwritten: with 0, 1
        // and 3 taken, the new record goes to 2.
        int slot = 0;
        while (list.find(slot) != list.end()) ++slot;
        record = std::make_shared<DataManager::CharacterData>();
        record->isMine = true;
        DataManager::refreshCharacterData(*record);
        list[slot] = record;
        // Set together with the list entry, so the save's playing index points at a record that
        // exists.
        DataManager::currentGameData->currentPlayingCharacterIndex = slot;
        DebugManager::Log("The account had no character: an empty one plays in slot " + std::to_string(slot));
    }
    // The field changes before the mode starts, and a record already on that field is left alone.
    if (record != nullptr && record->currentFieldType != fieldType) FieldManager::changeField(*record, fieldType);
    GameManager::gameStart(GameManager::GameModeType::Field);
    // The portal is asked for after the field change and the start, so the camera is not given one
    // from before them.
    if (parts.cameraFollow != nullptr) parts.cameraFollow->setTraget(FieldManager::inPortal(), true, false);
}

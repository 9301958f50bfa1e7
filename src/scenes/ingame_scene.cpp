#include "scenes/ingame_scene.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "characters/ai_manager.h"
#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/audio_manager.h"
#include "core/cached_manager.h"
#include "core/camera_follow.h"
#include "core/camera_shake.h"
#include "core/debug_manager.h"
#include "core/game_manager.h"
#include "core/game_scene_manager.h"
#include "core/i18n_manager.h"
#include "core/multi_tasking_manager.h"
#include "core/object_pool.h"
#include "core/particle_system_manager.h"
#include "core/spine_manager.h"
#include "core/sprite_animation_manager.h"
#include "core/resources_manager.h"
#include "data/balance_manager.h"
#include "data/game_resources_manager.h"
#include "data/level_manager.h"
#include "data/save_records.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/templates.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/clip_player.h"
#include "engine/ui/image.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/random_state.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/drop_item_manager.h"
#include "items/equipment_amplification_manager.h"
#include "items/inventory_manager.h"
#include "items/item_manager.h"
#include "items/potion_manager.h"
#include "items/weapon_manager.h"
#include "modes/achievement_manager.h"
#include "modes/boss_raid_manager.h"
#include "modes/chalange_top_manager.h"
#include "modes/daily_quest_manager.h"
#include "modes/daily_reward_manager.h"
#include "modes/dungeon_manager.h"
#include "modes/fever_manager.h"
#include "modes/monster_collection_manager.h"
#include "modes/npc_manager.h"
#include "modes/quest_manager.h"
#include "modes/soul_stone_manager.h"
#include "modes/tutorial_manager.h"
#include "monsters/monster_manager.h"
#include "monsters/pet_manager.h"
#include "online/notice_manager.h"
#include "online/platform_manager.h"
#include "online/plugin_manager.h"
#include "online/server_manager.h"
#include "skills/buff_manager.h"
#include "skills/skill_manager.h"
#include "ui/framework/button.h"
#include "ui/framework/ui_window_manager.h"
#include "ui/framework/window_builder.h"
#include "ui/hud/ui_window_ingame.h"
#include "ui/items/inventory_item_information_ui.h"
#include "ui/items/ui_window_achievement.h"
#include "ui/items/ui_window_buy_inventory.h"
#include "ui/items/ui_window_daily_quest.h"
#include "ui/items/ui_window_daily_reward.h"
#include "ui/items/ui_window_equipment_result.h"
#include "ui/items/ui_window_forge.h"
#include "ui/items/ui_window_inventory.h"
#include "ui/items/ui_window_item_result.h"
#include "ui/items/ui_window_job_quest.h"
#include "ui/items/ui_window_monster_collection.h"
#include "ui/items/ui_window_pet.h"
#include "ui/items/ui_window_pet_catch.h"
#include "ui/items/ui_window_post_box.h"
#include "ui/items/ui_window_quest.h"
#include "ui/items/ui_window_select_sell_item.h"
#include "ui/items/ui_window_shop.h"
#include "ui/items/ui_window_soul_stone.h"
#include "ui/windows/ui_window_boss_raid_entry.h"
#include "ui/windows/ui_window_boss_raid_ranking_reward.h"
#include "ui/windows/ui_window_chalange_top_entry.h"
#include "ui/windows/ui_window_character_information.h"
#include "ui/windows/ui_window_converstation.h"
#include "ui/windows/ui_window_die.h"
#include "ui/windows/ui_window_dungeon_entry.h"
#include "ui/windows/ui_window_fever.h"
#include "ui/windows/ui_window_loading.h"
#include "ui/windows/ui_window_lunar_event.h"
#include "ui/windows/ui_window_result.h"
#include "ui/windows/ui_window_skill.h"
#include "ui/windows/ui_window_tutorial.h"
#include "ui/windows/ui_window_world_map.h"
#include "units/character_object.h"
#include "units/chat_manager.h"
#include "units/joystick_controller.h"
#include "units/projectile_manager.h"
#include "world/field_object.h"
#include "world/field_template_loader.h"
#include "world/ground_manager.h"
#include "world/world_manager.h"

namespace {
// The name of the warrior an account without a character plays here.
constexpr const char* kNewCharacterName = "Velor";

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

// The snow knight's snow: flakes spread over the view, carried by the camera; hidden until a
// character on the field wears the skin.
engine::GameObject& addSnow(engine::Scene& scene, engine::GameObject& cameraRoot) {
    engine::GameObject& snow = scene.createObject("Snow", &cameraRoot);
    const auto flake = engine::Sprites::find("Snowflake");
    for (int i = 0; i < 90; ++i) {
        // A fixed scatter, the same in every run.
        const float x = static_cast<float>((i * 37) % 90) / 90.0f * 18.0f - 9.0f;
        const float y = static_cast<float>((i * 53) % 97) / 97.0f * 10.0f - 5.0f;
        engine::GameObject& piece = scene.createObject("Flake", &snow);
        piece.transform().setLocalPosition({x, y, 0.0f});
        piece.transform().setLocalScale(engine::Vector3::one() * (1.0f + static_cast<float>(i % 3) * 0.5f));
        auto& renderer = piece.addComponent<engine::SpriteRenderer>();
        renderer.setSprite(flake);
        renderer.sortingOrder = 40;
    }
    snow.setActive(false);
    return snow;
}

// The black cover over the field while the game moves between fields (transparent until a move).
FadeUI& addCover(engine::Scene& scene, engine::ui::Canvas& canvas) {
    engine::GameObject& object = scene.createObject("IngameFade", &canvas.gameObject());
    engine::ui::rectOf(object).stretchToParent();
    auto& image = object.addComponent<engine::ui::Image>();
    image.color = engine::Color::black();
    image.raycastTarget = false;
    auto& group = object.addComponent<engine::ui::CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    auto& fade = object.addComponent<FadeUI>();
    fade.targetCanvasGroup = &group;
    return fade;
}

// The fever's pictures: its background over the whole field under the windows (transparent until
// a fever), and its gauge at the bottom right above the potion buttons.
void addFeverObjects(engine::Scene& scene, engine::ui::Canvas& mainCanvas, engine::ui::Canvas& staticCanvas, FeverManager& fever) {
    engine::GameObject& background = scene.createObject("FeverBackground", &mainCanvas.gameObject());
    background.setAsFirstSibling();
    engine::ui::rectOf(background).stretchToParent();
    auto& picture = background.addComponent<engine::ui::Image>();
    picture.setSprite(engine::Sprites::find("FeverBackground"));
    picture.raycastTarget = false;
    auto& group = background.addComponent<engine::ui::CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    auto& fade = background.addComponent<FadeUI>();
    fade.targetCanvasGroup = &group;
    fever.feverBackgroundFadeUI = &fade;

    engine::GameObject& gauge = scene.createObject("FeverGauge", &staticCanvas.gameObject());
    auto& rect = engine::ui::rectOf(gauge);
    rect.setAnchors({1.0f, 0.0f});
    rect.setPivot({1.0f, 0.0f});
    rect.setAnchoredPosition({-24.0f, 232.0f});
    rect.setSizeDelta({208.0f, 18.0f});
    WindowBuilder b(gauge);
    b.image(gauge, engine::Color::bytes(30, 20, 20, 200)).raycastTarget = false;
    auto& fill = b.image(b.node(gauge, "Fill", {0.0f, 0.0f}, {200.0f, 12.0f}), engine::Color::bytes(255, 150, 40, 255));
    fill.raycastTarget = false;
    fill.type = engine::ui::Image::Type::Filled;
    fill.fillMethod = engine::ui::Image::FillMethod::Horizontal;
    fill.setFillAmount(0.0f);
    b.bind(fever, &FeverManager::feverGaugeImage, &fill, "feverGaugeImage");
}

// The die window (closed): a veil over the field with the automatic-rebirth countdown and the
// choice to revive in town.
void addDieWindow(engine::Scene& scene, engine::ui::Canvas& canvas) {
    engine::GameObject& root = scene.createObject("UIWindowDie", &canvas.gameObject());
    engine::ui::rectOf(root).stretchToParent();
    WindowBuilder b(root);
    b.image(root, engine::Color{0.0f, 0.0f, 0.0f, 0.55f});
    auto& window = root.addComponent<UIWindowDie>();
    engine::GameObject& timer = b.node(root, "AutoRebirthTimer", {0.0f, 140.0f}, {300.0f, 130.0f});
    b.bind(window, &UIWindowDie::autoRebirthTimerObject, &timer, "autoRebirthTimerObject");
    b.bind(window, &UIWindowDie::autoRebirthTimerText, &b.label(timer, "10", 96, false), "autoRebirthTimerText");
    Button& rebirth = b.button(root, "Rebirth", {0.0f, -60.0f}, {380.0f, 90.0f}, "REBIRTH_IN_TOWN");
    const engine::Ref<UIWindowDie> self(&window);
    rebirth.m_OnClick.add(&window, [self] {
        if (UIWindowDie* w = self.get()) w->rebirthEvent(false);
    });
    root.setActive(false);
}

// A window over the whole canvas, named after its class and closed until the window manager's
// first opening or closing.
template <class W>
W& addWindow(engine::Scene& scene, engine::ui::Canvas& canvas) {
    engine::GameObject& root = scene.createObject(std::string(W::staticClassName()), &canvas.gameObject());
    engine::ui::rectOf(root).stretchToParent();
    W& window = root.addComponent<W>();
    root.setActive(false);
    return window;
}

// The conversation window (closed): a panel at the bottom with the current line.
void addConversationWindow(engine::Scene& scene, engine::ui::Canvas& canvas) {
    UIWindowConverstation& window = addWindow<UIWindowConverstation>(scene, canvas);
    WindowBuilder b(window.gameObject());
    engine::GameObject& panel = b.node(window.gameObject(), "ConversationPanel", {0.0f, -330.0f}, {1500.0f, 220.0f});
    b.image(panel, engine::Color{0.05f, 0.06f, 0.1f, 0.85f});
    engine::GameObject& line = b.node(panel, "ConversationText", {0.0f, 0.0f}, {1400.0f, 180.0f});
    b.bind(window, &UIWindowConverstation::conversationText, &b.label(line, "", 40, false), "conversationText");
}

// The HUD, open from the start, and the windows whose contents come with them, so that the calls
// the game makes to them arrive; a tap on a wild pet opens the pet-catch window.
UIWindowIngame& addWindows(engine::Scene& scene, engine::ui::Canvas& canvas) {
    UIWindowIngame& hud = addWindow<UIWindowIngame>(scene, canvas);
    hud.isOpenOnInit = true;
    addWindow<UIWindowPetCatch>(scene, canvas);
    addWindow<UIWindowBossRaidEntry>(scene, canvas);
    addWindow<UIWindowBossRaidRankingReward>(scene, canvas);
    addWindow<UIWindowFever>(scene, canvas);
    addWindow<UIWindowLunarEvent>(scene, canvas);
    addWindow<UIWindowResult>(scene, canvas);
    addConversationWindow(scene, canvas);
    addWindow<UIWindowSkill>(scene, canvas);
    addWindow<UIWindowWorldMap>(scene, canvas);
    addWindow<UIWindowTutorial>(scene, canvas);
    addWindow<UIWindowLoading>(scene, canvas);
    addWindow<UIWindowDungeonEntry>(scene, canvas);
    addWindow<UIWindowChalangeTopEntry>(scene, canvas);
    addWindow<UIWindowCharacterInformation>(scene, canvas);
    addWindow<InventoryItemInformationUI>(scene, canvas);
    addWindow<UIWindowAchievement>(scene, canvas);
    addWindow<UIWindowBuyInventory>(scene, canvas);
    addWindow<UIWindowDailyQuest>(scene, canvas);
    addWindow<UIWindowEquipmentResult>(scene, canvas);
    addWindow<UIWindowJobQuest>(scene, canvas);
    addWindow<UIWindowMonsterCollection>(scene, canvas);
    addWindow<UIWindowPostBox>(scene, canvas);
    addWindow<UIWindowQuest>(scene, canvas);
    addWindow<UIWindowSelectSellItem>(scene, canvas);
    addWindow<UIWindowSoulStone>(scene, canvas);
    addWindow<UIWindowInventory>(scene, canvas);
    addWindow<UIWindowForge>(scene, canvas);
    addWindow<UIWindowItemResult>(scene, canvas);
    addWindow<UIWindowShop>(scene, canvas);
    addWindow<UIWindowDailyReward>(scene, canvas);
    addWindow<UIWindowPet>(scene, canvas);
    return hud;
}

// The buff bar until the HUD exists: a row at the top left, under the black cover of the field moves.
engine::ui::HorizontalLayoutGroup& addBuffBar(engine::Scene& scene, engine::ui::Canvas& canvas) {
    engine::GameObject& object = scene.createObject("BuffSlotParent", &canvas.gameObject());
    object.setAsFirstSibling();
    auto& rect = engine::ui::rectOf(object);
    rect.setAnchors({0.0f, 1.0f});
    rect.setPivot({0.0f, 1.0f});
    rect.setAnchoredPosition({24.0f, -24.0f});
    rect.setSizeDelta({720.0f, 60.0f});
    auto& row = object.addComponent<engine::ui::HorizontalLayoutGroup>();
    row.spacing = 8.0f;
    row.childAlignment = engine::ui::ChildAlignment::MiddleLeft;
    return row;
}

// One potion button's object name, place, the potion manager's references and their names' prefix.
struct PotionButtonRefs {
    const char* name;
    engine::Vector2 position;
    engine::Ref<engine::ui::Image> PotionManager::*icon;
    engine::Ref<engine::ui::Text> PotionManager::*count;
    engine::Ref<engine::ui::Image> PotionManager::*overlay;
    engine::Ref<engine::ui::Text> PotionManager::*seconds;
    const char* prefix;
};

// One potion button until the HUD exists: the chosen potion's icon with its count at the lower
// right, and over it the dark overlay of the cool-down with its seconds.
Button& addPotionButton(WindowBuilder& b, engine::GameObject& parent, PotionManager& potions, const PotionButtonRefs& refs) {
    engine::GameObject& root = b.node(parent, refs.name, refs.position, {96.0f, 96.0f});
    b.image(root, engine::Color::bytes(20, 24, 36, 190));
    Button& button = root.addComponent<Button>();
    auto& icon = b.image(b.node(root, "Icon", {0.0f, 4.0f}, {48.0f, 48.0f}), engine::Color::white());
    icon.raycastTarget = false;
    icon.gameObject().transform().setLocalScale(engine::Vector3::one() * 1.5f);
    b.bind(potions, refs.icon, &icon, std::string(refs.prefix) + "PotionImage");
    auto& overlay = b.image(b.stretched(root, "Cooltime"), engine::Color::bytes(0, 0, 0, 160));
    overlay.raycastTarget = false;
    overlay.type = engine::ui::Image::Type::Filled;
    overlay.fillMethod = engine::ui::Image::FillMethod::Radial360;
    overlay.setFillAmount(0.0f);
    b.bind(potions, refs.overlay, &overlay, std::string(refs.prefix) + "PotionCooltimeBackground");
    engine::GameObject& countNode = b.node(root, "Count", {-6.0f, 6.0f}, {84.0f, 30.0f});
    auto& countRect = engine::ui::rectOf(countNode);
    countRect.setAnchors({1.0f, 0.0f});
    countRect.setPivot({1.0f, 0.0f});
    auto& count = b.label(countNode, "0", 22, false);
    count.alignment = engine::ui::Text::Alignment::LowerRight;
    count.richText = false;
    b.bind(potions, refs.count, &count, std::string(refs.prefix) + "PotionText");
    auto& seconds = b.label(b.stretched(root, "CooltimeText"), "", 34, false);
    seconds.richText = false;
    seconds.gameObject().setActive(false);
    b.bind(potions, refs.seconds, &seconds, std::string(refs.prefix) + "PotionCooltimeText");
    return button;
}

// The HP and mana potion buttons at the lower right until the HUD exists, and above them the
// crowd-control button (hidden until a crowd control can be cured).
void addPotionButtons(engine::Scene& scene, engine::ui::Canvas& canvas, PotionManager& potions) {
    engine::GameObject& object = scene.createObject("PotionButtons", &canvas.gameObject());
    object.setAsFirstSibling();
    auto& rect = engine::ui::rectOf(object);
    rect.setAnchors({1.0f, 0.0f});
    rect.setPivot({1.0f, 0.0f});
    rect.setAnchoredPosition({-24.0f, 24.0f});
    rect.setSizeDelta({208.0f, 200.0f});
    WindowBuilder b(object);
    const engine::Ref<PotionManager> self(&potions);
    for (const bool isHP : {true, false}) {
        const PotionButtonRefs refs =
            isHP ? PotionButtonRefs{"HPPotionButton", {-56.0f, -52.0f}, &PotionManager::hpPotionImage, &PotionManager::hpPotionText,
                                    &PotionManager::hpPotionCooltimeBackground, &PotionManager::hpPotionCooltimeText, "hp"}
                 : PotionButtonRefs{"MPPotionButton", {56.0f, -52.0f}, &PotionManager::mpPotionImage, &PotionManager::mpPotionText,
                                    &PotionManager::mpPotionCooltimeBackground, &PotionManager::mpPotionCooltimeText, "mp"};
        addPotionButton(b, object, potions, refs).m_OnClick.add(&potions, [self, isHP] {
            if (PotionManager* p = self.get()) p->OnClickUsePotion(isHP);
        });
    }
    engine::GameObject& cc = b.node(object, "CCPotionButton", {0.0f, 52.0f}, {96.0f, 72.0f});
    b.image(cc, engine::Color::bytes(200, 120, 40, 220));
    auto& ccIcon = b.image(b.node(cc, "Icon", {-18.0f, 0.0f}, {48.0f, 48.0f}), engine::Color::white());
    ccIcon.raycastTarget = false;
    ccIcon.setSprite(engine::Sprites::find("ConsumableIcon_EnergyDrink"));
    auto& ccCount = b.label(b.node(cc, "Count", {24.0f, 0.0f}, {44.0f, 40.0f}), "0", 22, false);
    ccCount.richText = false;
    b.bind(potions, &PotionManager::ccPotionCountText, &ccCount, "ccPotionCountText");
    cc.addComponent<Button>().m_OnClick.add(&potions, [self] {
        if (PotionManager* p = self.get()) p->OnClickUseCCPotion();
    });
    b.bind(potions, &PotionManager::ccPotionButtonObject, &cc, "ccPotionButtonObject");
    cc.setActive(false);
}

// The on and off icons of the five inventory tabs, from the atlas rows "TabIcon_" + tab + "On"/"Off".
void setInventoryTabIcons(CachedManager& cached) {
    const std::pair<const char*, std::pair<CachedManager::SpriteRef CachedManager::*, CachedManager::SpriteRef CachedManager::*>> tabs[] = {
        {"Weapon", {&CachedManager::weaponTabIconOn, &CachedManager::weaponTabIconOff}},
        {"Armor", {&CachedManager::armorTabIconOn, &CachedManager::armorTabIconOff}},
        {"Accessory", {&CachedManager::accessoryTabIconOn, &CachedManager::accessoryTabIconOff}},
        {"Consumable", {&CachedManager::consumableTabIconOn, &CachedManager::consumableTabIconOff}},
        {"Etc", {&CachedManager::etcTabIconOn, &CachedManager::etcTabIconOff}},
    };
    for (const auto& [tab, icons] : tabs) {
        cached.*icons.first = engine::Sprites::find(std::string("TabIcon_") + tab + "On");
        cached.*icons.second = engine::Sprites::find(std::string("TabIcon_") + tab + "Off");
    }
}

// Where the player's own drops fly: a point at the top right of the view, carried by the camera.
// The achievement banner at the top of the HUD (off until a grade is announced): its clip fades it
// in and out and hands the end to the manager, which shows the next queued one.
void addAchievementBanner(engine::Scene& scene, engine::ui::Canvas& canvas, AchievementManager& achievements) {
    engine::GameObject& root = scene.createObject("AchievementComplete", &canvas.gameObject());
    WindowBuilder b(root);
    engine::GameObject& banner = b.node(root, "achievementCompleteObject", {0.0f, 280.0f}, {720.0f, 110.0f});
    b.image(banner, engine::Color::bytes(20, 24, 34, 220));
    engine::GameObject& text = b.stretched(banner, "achievementCompleteNameText");
    achievements.achievementCompleteNameText = &b.label(text, "", 24, false);
    auto& clips = banner.addComponent<engine::ui::ClipPlayer>();
    engine::ui::Clip show{AchievementManager::kBannerClip, AchievementManager::kBannerSeconds};
    const float end = AchievementManager::kBannerSeconds;
    const engine::Ref<AchievementManager> self(&achievements);
    show.track("", engine::ui::ClipProperty::Alpha, {{0, 0}, {0.2f, 1}, {end - 0.3f, 1}, {end, 0}}).event(end, "OnEndAchievementCompleteEvent", [self] {
        if (AchievementManager* manager = self.get()) manager->OnEndAchievementCompleteEvent();
    });
    clips.addClip(show);
    clips.defaultClip = AchievementManager::kBannerClip;
    achievements.achievementCompleteObject = &banner;
    banner.setActive(false);
}

// The operator's notices scroll across a band at the top of the screen, switched on while one shows.
void addNoticeTicker(engine::Scene& scene, engine::ui::Canvas& canvas, NoticeManager& notices) {
    engine::GameObject& root = scene.createObject("Notice", &canvas.gameObject());
    WindowBuilder b(root);
    const float height = 44.0f;
    engine::GameObject& ticker = b.node(root, "noticeObject", {0.0f, engine::ui::kReferenceResolution.y / 2 - height / 2 - 6.0f},
                                        {engine::ui::kReferenceResolution.x, height});
    b.image(ticker, engine::Color::bytes(12, 16, 28, 200));
    engine::GameObject& text = b.node(ticker, "descriptionText", {NoticeManager::kStartX, 0.0f}, {1600.0f, height});
    engine::ui::Text& label = b.label(text, "", 24, false);
    // The operator's text is shown as it is written, never as markup.
    label.richText = false;
    auto& clips = ticker.addComponent<engine::ui::ClipPlayer>();
    engine::ui::Clip open{NoticeManager::kOpenClip, 0.3f};
    open.track("", engine::ui::ClipProperty::Alpha, {{0, 0}, {0.3f, 1}});
    clips.addClip(open);
    engine::ui::Clip close{NoticeManager::kCloseClip, 0.3f};
    const engine::Ref<engine::GameObject> self(&ticker);
    close.track("", engine::ui::ClipProperty::Alpha, {{0, 1}, {0.3f, 0}}).event(0.3f, "OnEndCloseNotice", [self] {
        if (engine::GameObject* object = self.get()) object->setActive(false);
    });
    clips.addClip(close);
    clips.defaultClip = NoticeManager::kOpenClip;
    clips.playOnActivate = true;
    notices.noticeObject = &ticker;
    notices.noticeAnimation = &clips;
    notices.descriptionText = &label;
    notices.descriptionTextRectTransform = &engine::ui::rectOf(text);
    ticker.setActive(false);
}

// The HUD's new-field banner below the achievement banner (off until a field or mode start shows
// it for a few seconds). Stand-in: a plain text panel (its thumbnail and animation come with the
// HUD's banner).
void addNewFieldBanner(engine::Scene& scene, engine::ui::Canvas& canvas, UIWindowIngame& hud) {
    engine::GameObject& root = scene.createObject("NewFieldEntry", &canvas.gameObject());
    WindowBuilder b(root);
    engine::GameObject& banner = b.node(root, "newFieldEntryEffectObject", {0.0f, 160.0f}, {720.0f, 110.0f});
    b.image(banner, engine::Color::bytes(20, 24, 34, 200));
    engine::GameObject& text = b.stretched(banner, "newFieldText");
    hud.newFieldText = &b.label(text, "", 26, false);
    hud.newFieldEntryEffectObject = &banner;
    banner.setActive(false);
}

engine::GameObject& addDropItemTarget(engine::Scene& scene, engine::GameObject& cameraRoot) {
    engine::GameObject& target = scene.createObject("DropItemTarget", &cameraRoot);
    target.transform().setLocalPosition({7.6f, 4.0f, 0.0f});
    return target;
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
    if (!FieldTemplateLoader::registerAll(error)) note(warning, "The field templates did not load: " + error);

    // Cameras first: the scene cache names them and the camera follow reads them when created.
    // The follow moves the root; the shake tilts the object between, about the view's centre, so
    // that the in-game camera behind it swings while the follow's position stays as it was.
    engine::GameObject& cameraRoot = scene.createObject("CameraFollow");
    engine::GameObject& shakeObject = scene.createObject("CameraShake", &cameraRoot);
    shakeObject.addComponent<CameraShake>();
    engine::Camera& ingameCamera = addCamera(scene, &shakeObject, "Main Camera", true);
    engine::Camera& uiCamera = addCamera(scene, nullptr, "UI Camera", false);
    scene.createObject("EventSystem").addComponent<engine::ui::EventSystem>();
    engine::ui::Canvas& mainCanvas = addCanvas(scene, "Canvas", 0);
    engine::ui::Canvas& staticCanvas = addCanvas(scene, "StaticCanvas", 10);
    // Gauges, name labels and bubbles are placed in the world over their units, under the HUD.
    engine::ui::Canvas& worldCanvas = addCanvas(scene, "IngameWorldCanvas", -1);
    worldCanvas.renderMode = engine::ui::Canvas::RenderMode::WorldSpace;
    worldCanvas.worldCamera = &ingameCamera;
    worldCanvas.transform().setLocalScale(engine::Vector3::one() * (1.0f / engine::ui::kCanvasUnitsPerWorldUnit));
    auto worldParent = [&](const char* name) { return &engine::ui::rectOf(scene.createObject(name, &worldCanvas.gameObject())); };
    parts.ingameRoot = &scene.createObject("Ingame");
    engine::GameObject& monsters = scene.createObject("Monsters", parts.ingameRoot);
    engine::GameObject& drops = scene.createObject("DropItems", parts.ingameRoot);

    engine::GameObject& managers = scene.createObject("Managers");
    parts.managers = &managers;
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
    cached.ingameFadeUI = &addCover(scene, staticCanvas);
    addDieWindow(scene, mainCanvas);
    addNewFieldBanner(scene, staticCanvas, addWindows(scene, mainCanvas));
    cached.dropItemTransform = &drops;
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
    // Spending and crediting currencies in play (the teleport level, skills, drops).
    managers.addComponent<GameResourcesManager>();
    // Before the field manager: at the end of a game the monsters are recorded with their spawners
    // before the field goes.
    managers.addComponent<MonsterManager>();
    managers.addComponent<FieldManager>();
    managers.addComponent<GroundManager>();
    managers.addComponent<WorldManager>().worldSpriteDataList = WorldManager::defaultWorldSpriteDataList();
    managers.addComponent<ProjectileManager>().setDefaultSprites();
    managers.addComponent<NPCManager>();
    managers.addComponent<CharacterManager>().setDefaultSprites();
    managers.addComponent<AIManager>();
    managers.addComponent<SpineManager>().loadSkeletonDataLists();
    managers.addComponent<QuestManager>();
    managers.addComponent<ChatManager>();
    managers.addComponent<BuffManager>().buffSlotParent = &addBuffBar(scene, staticCanvas);
    managers.addComponent<CharacterSkinManager>().snowObject = &addSnow(scene, cameraRoot);
    // Casts, their cool-downs and the end of the casts that a field change ends.
    managers.addComponent<SkillManager>().setDefaultSprites();
    // The pets that follow the characters and the wild pets.
    managers.addComponent<PetManager>();
    // Fever time: its gauge and background, and the kinds' icons.
    auto& fever = managers.addComponent<FeverManager>();
    addFeverObjects(scene, mainCanvas, staticCanvas, fever);
    fever.setDefaultSprites();
    // The boss raid: its parties, runs and drops.
    managers.addComponent<BossRaidManager>();
    // The challenge tower's spawn ticks run on its frame hook.
    managers.addComponent<ChalangeTopManager>();
    // Dungeon runs: the free-hunt timer and the end steps the result window calls.
    managers.addComponent<DungeonManager>();
    // The monster collection and the soul stones keep their entries in the records.
    managers.addComponent<MonsterCollectionManager>();
    managers.addComponent<SoulStoneManager>();
    // Achievements: their tier and list icons and the banner that announces a reached grade.
    addAchievementBanner(scene, staticCanvas, managers.addComponent<AchievementManager>());
    AchievementManager::setDefaultSprites();
    // The daily quests watch the server day; the play-time track counts the frames.
    managers.addComponent<DailyQuestManager>();
    DailyQuestManager::setDefaultSprites();
    managers.addComponent<DailyRewardManager>();
    // The tutorial scripts; the elements they press and highlight follow below.
    auto& tutorials = managers.addComponent<TutorialManager>();
    // The drops fly to a point at the top right of the view.
    managers.addComponent<DropItemManager>().dropItemTargetTransform = &addDropItemTarget(scene, cameraRoot);
    // Kills hand out experience.
    managers.addComponent<LevelManager>();
    // Its buttons' icons follow at the mode start, from the inventory's lists.
    addPotionButtons(scene, staticCanvas, managers.addComponent<PotionManager>());
    managers.addComponent<PlatformManager>();
    // Analytics from the start (what an earlier run left pending first) and the offer wall.
    managers.addComponent<PluginManager>();
    // The backend connection and its calls.
    managers.addComponent<ServerManager>();
    // The operator's notices on their ticker.
    addNoticeTicker(scene, staticCanvas, managers.addComponent<NoticeManager>());
    // The inventories' icons and grade sprites, and the inventory tabs' icons of the cache.
    managers.addComponent<InventoryManager>().setDefaultSprites();
    // The equipment families' icon lists.
    managers.addComponent<WeaponManager>().setDefaultSprites();
    managers.addComponent<ArmorManager>().setDefaultSprites();
    managers.addComponent<AccessoryManager>().setDefaultSprites();
    // The amplification grades' frames and backgrounds.
    managers.addComponent<EquipmentAmplificationManager>().setDefaultSprites();
    // The backers' packages.
    managers.addComponent<ItemManager>();
    setInventoryTabIcons(cached);
    cached.goldIcon = engine::Sprites::find("CurrencyIcon_Gold");
    cached.diamondIcon = engine::Sprites::find("CurrencyIcon_Diamond");
    cached.newQuestBubbleSprite = engine::Sprites::find("QuestBubble_New");
    cached.questProgressingBubbleSprite = engine::Sprites::find("QuestBubble_Progressing");
    cached.questCompleteBubbleSprite = engine::Sprites::find("QuestBubble_Complete");
    addTutorialReferences(scene, staticCanvas, tutorials);
    managers.setActive(true);

    if (!texts.startLoadI18NDataFromDocs(nullptr)) note(warning, "The texts did not load: " + I18NManager::loadError());
    if (!balance.startLoadBalanceDataFromDocs(nullptr)) note(warning, "The balance tables did not load: " + BalanceManager::loadError());
    resources.createPool();

    auto& follow = cameraRoot.addComponent<CameraFollow>();
    follow.targetCamera = &ingameCamera;
    parts.cameraFollow = &follow;
    return parts;
}

FieldManager::FieldType IngameScene::fieldByName(const std::string& name) {
    const auto type = record::enumFromName<FieldManager::FieldType>(name);
    if (!type || *type == FieldManager::FieldType::None || *type == FieldManager::FieldType::Length) return FieldManager::FieldType::None;
    if (!engine::Templates::exists(std::string(FieldTemplateLoader::kFolder) + FieldManager::getFieldPrafabName(*type)))
        return FieldManager::FieldType::None;
    return *type;
}

std::string IngameScene::fieldNames() {
    std::string out;
    for (int i = 0; i < static_cast<int>(FieldManager::FieldType::Length); ++i) {
        const auto type = static_cast<FieldManager::FieldType>(i);
        if (!engine::Templates::exists(std::string(FieldTemplateLoader::kFolder) + FieldManager::getFieldPrafabName(type))) continue;
        if (!out.empty()) out += ' ';
        out += record::enumName(type);
    }
    return out;
}

namespace {

// The account's skin-card streams, from which the making of simulated players draws their skins.
std::array<DataManager::RandomData*, 8> cardStreams(DataManager::GameData& data) {
    return {&data.specialCharacterSkinLotteryGradeRandom, &data.specialCharacterSkinLotterySkinTypeRandom,
            &data.specialCharacterSkinLotteryCharacterTypeRandom, &data.normalCharacterSkinLotteryGradeRandom,
            &data.normalCharacterSkinLotterySkinTypeRandom, &data.normalCharacterSkinLotteryCharacterTypeRandom,
            &data.noneCharacterSkinLotterySkinTypeRandom, &data.noneCharacterSkinLotteryCharacterTypeRandom};
}

// Runs every queued heavy task now, those they queue too.
void runQueuedTasks() {
    auto& tasks = MultiTaskingManager::totalTaskList();
    while (!tasks.empty()) {
        std::function<void()> task = std::move(tasks.front());
        tasks.pop_front();
        if (task) task();
    }
}

}  // namespace

void IngameScene::playField(FieldManager::FieldType fieldType, Parts& parts) {
    // Play starts straight in the in-game scene: no intro, loading or login screens come first.
    GameSceneManager::currentSceneType = GameSceneManager::SceneType::Ingame;
    auto record = CharacterManager::currentCharacterRecord();
    if (record == nullptr && DataManager::currentGameData != nullptr && DataManager::currentGameData->characterDataList != nullptr) {
        auto& list = *DataManager::currentGameData->characterDataList;
        int slot = 0;
        while (list.find(slot) != list.end()) ++slot;
        record = std::make_shared<DataManager::CharacterData>(CharacterManager::CharacterType::Warrior, kNewCharacterName);
        // In the account's list first: the repair decides from it that the record is the player's own.
        list[slot] = record;
        DataManager::refreshCharacterData(*record);
        DataManager::currentGameData->currentPlayingCharacterIndex = slot;
        DebugManager::Log("The account had no character: a new warrior plays in slot " + std::to_string(slot));
    }
    if (record != nullptr) {
        const int job = static_cast<int>(record->characterType);
        // A record without a job could not be spawned: it plays as a warrior.
        if (job < 0 || job >= static_cast<int>(CharacterManager::CharacterType::Length))
            record->characterType = CharacterManager::CharacterType::Warrior;
        if (record->currentFieldType != fieldType) FieldManager::changeField(*record, fieldType);
    }
    // There is no loading screen here: the start-up pools are made at once.
    runQueuedTasks();
    // The simulated players' start-up, too, runs at once, and so does the making of those a field lacks.
    if (AIManager* ai = AIManager::instance()) {
        ai->onStart();
        if (AIManager::isShouldCreateAIData()) {
            // The making leaves the random sequence of play and the account's card streams as they
            // were, so a seeded start plays and draws cards the same on a new data folder as on one
            // whose players are made.
            const engine::RandomState random = engine::RandomState::save();
            std::array<DataManager::RandomData, 8> cards{};
            DataManager::GameData* account = DataManager::currentGameData.get();
            if (account != nullptr)
                for (std::size_t i = 0; i < cards.size(); ++i) cards[i] = *cardStreams(*account)[i];
            ai->createNewAIData(nullptr);
            runQueuedTasks();
            random.restore();
            if (account != nullptr && account == DataManager::currentGameData.get())
                for (std::size_t i = 0; i < cards.size(); ++i) *cardStreams(*account)[i] = cards[i];
        }
    }
    // What the start-up drew differs between a new folder and an old one; play draws the same.
    GameManager::restartFreshStreamSeeds();
    GameManager::gameStart(GameManager::GameModeType::Field);
    standAtInPortal();
    // Stand-in: without the online start-up, unforced saves are allowed from the start of play here,
    // which counts as the start-up steps having passed (comes with the loading window that runs them).
    if (!parts.startUpGatesSaves) DataManager::isBlockSave = false;
}

void IngameScene::standAtInPortal() {
    const CharacterManager* characters = CharacterManager::instance();
    CharacterObject* character = characters != nullptr ? characters->currentCharacterObject() : nullptr;
    const engine::GameObject* portal = FieldManager::inPortal();
    if (character == nullptr || portal == nullptr) return;
    const engine::Vector3 at = portal->transform().position();
    character->transform().setPosition({at.x, at.y, character->transform().position().z});
    character->updateStayingGround();
}

JoystickController* IngameScene::addJoystick(engine::Scene& scene) {
    using engine::ui::rectOf;
    engine::GameObject* canvas = scene.find("Canvas");
    if (canvas == nullptr) return nullptr;
    engine::GameObject& root = scene.createObject("Joystick", canvas);
    auto& rect = rectOf(root);
    rect.setAnchors({0.0f, 0.0f});
    rect.setAnchoredPosition({190.0f, 170.0f});
    rect.setSizeDelta({240.0f, 240.0f});
    auto& ring = root.addComponent<engine::ui::Image>();
    ring.setSprite(engine::Sprites::find("Joystick_Ring"));
    auto& stick = root.addComponent<JoystickController>();

    // The four arrow highlights, lit while their direction is held.
    struct Arrow {
        const char* name;
        engine::Vector2 at;
        engine::Ref<engine::ui::ClipPlayer> JoystickController::*animation;
        engine::Ref<engine::ui::CanvasGroup> JoystickController::*group;
    };
    for (const Arrow& a : {Arrow{"Left", {-95, 0}, &JoystickController::leftSelectedAnimation, &JoystickController::leftSelectedCanvasGroup},
                           Arrow{"Right", {95, 0}, &JoystickController::rightSelectedAnimation, &JoystickController::rightSelectedCanvasGroup},
                           Arrow{"Up", {0, 95}, &JoystickController::upSelectedAnimation, &JoystickController::upSelectedCanvasGroup},
                           Arrow{"Down", {0, -95}, &JoystickController::downSelectedAnimation, &JoystickController::downSelectedCanvasGroup}}) {
        engine::GameObject& node = scene.createObject(a.name, &root);
        auto& r = rectOf(node);
        r.setAnchoredPosition(a.at);
        r.setSizeDelta({44.0f, 44.0f});
        auto& image = node.addComponent<engine::ui::Image>();
        image.setSprite(engine::Sprites::find(std::string("Joystick_Arrow") + a.name));
        image.color = engine::Color{1.0f, 0.85f, 0.3f, 1.0f};
        image.raycastTarget = false;
        auto& group = node.addComponent<engine::ui::CanvasGroup>();
        group.alpha = 0.0f;
        auto& clips = node.addComponent<engine::ui::ClipPlayer>();
        JoystickController::addHighlightClips(clips);
        stick.*a.animation = &clips;
        stick.*a.group = &group;
    }

    engine::GameObject& knob = scene.createObject("JoystickImage", &root);
    auto& knobRect = rectOf(knob);
    knobRect.setSizeDelta({110.0f, 110.0f});
    auto& knobImage = knob.addComponent<engine::ui::Image>();
    knobImage.setSprite(engine::Sprites::find("Joystick_Knob"));
    knobImage.color = engine::Color{1.0f, 1.0f, 1.0f, 0.85f};
    knobImage.raycastTarget = false;
    stick.joystickImageRectTransform = &knobRect;

    using Type = JoystickController::JoystickInputType;
    using Order = CharacterManager::InputType;
    for (const auto& [type, order] : {std::pair{Type::Left, Order::MoveLeft}, std::pair{Type::Right, Order::MoveRight},
                                      std::pair{Type::None, Order::NoMoveInput}, std::pair{Type::NoUpDownInput, Order::NoUpDownInput},
                                      std::pair{Type::Up, Order::Up}, std::pair{Type::Down, Order::Down}}) {
        JoystickController::JoystickInputEventData binding;
        binding.controllerType = type;
        binding.boundEvent.add(&stick, [order = order] {
            if (CharacterManager* characters = CharacterManager::instance()) characters->OnClickOrderToCharacter(static_cast<int>(order));
        });
        stick.eventDataList.push_back(std::move(binding));
    }
    // The tutorials open the stick only at their walking steps.
    if (TutorialManager* tutorials = TutorialManager::instance()) {
        tutorials->joyStick = &stick;
        if (TutorialManager::isPlayingTutorial()) stick.interactable = false;
    }
    return &stick;
}

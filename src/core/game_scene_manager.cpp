/*
 * Moves the game through its screens: changeScene records the target in currentSceneType, and
 * changeStep then enters it, at once or when the static fade has come in. changeStep takes no
 * argument and reads currentSceneType when it runs, so a second request made during a fade also
 * changes what the first fade enters. The start-up chain is onStart to Intro and, a frame later,
 * Loading; Login and Ingame wait for further changeScene calls.
 */
#include "core/game_scene_manager.h"

#include "core/cached_manager.h"
#include "core/fade_ui.h"
#include "core/game_manager.h"
#include "core/ios_push_register.h"
#include "core/util/util_timer.h"
#include "engine/core/static_reset.h"
#include "items/shop_manager.h"
#include "modes/achievement_manager.h"
#include "modes/quest_manager.h"
#include "ui/windows/ui_window_loading_ingame_scene.h"
#include "ui/windows/ui_window_select_character.h"

namespace {

// The scene type is static and so outlives a manager instance; back at None, onStart's request for
// Intro passes the same-screen test in changeScene.
const bool sceneReset = engine::StaticReset::add([] { GameSceneManager::currentSceneType = GameSceneManager::SceneType::None; });

constexpr float kSceneFadeSpeed = 1.7f;

void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->setActive(shown);
}

// Clears the caller's own reference too, so resetObjectActive can keep passing all four roots to
// setShown, which skips an empty one.
void destroy(engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* o = object.get()) engine::GameObject::destroy(o);
    object.reset();
}

}  // namespace

void GameSceneManager::onStart() { changeScene(SceneType::Intro, false); }

void GameSceneManager::changeScene(SceneType sceneType, bool force) {
    if (sceneType == currentSceneType) return;
    currentSceneType = sceneType;

    CachedManager* cached = CachedManager::instance();
    FadeUI* fade = cached != nullptr ? cached->staticFadeUI.get() : nullptr;
    if (force || fade == nullptr) {
        changeStep();
        return;
    }
    // The callback captures nothing and looks both managers up again, because either may be gone
    // by the time the fade has come in.
    fade->fadeIn(
        [] {
            if (GameSceneManager* scenes = instance()) scenes->changeStep();
            CachedManager* cachedNow = CachedManager::instance();
            if (FadeUI* fadeNow = cachedNow != nullptr ? cachedNow->staticFadeUI.get() : nullptr)
                fadeNow->fadeOut(nullptr, kSceneFadeSpeed);
        },
        kSceneFadeSpeed);
}

void GameSceneManager::resetObjectActive() {
    setShown(introSceneObject, false);
    setShown(loadingSceneObject, false);
    setShown(loginSceneObject, false);
    setShown(ingameSceneObject, false);
}

void GameSceneManager::changeStep() {
    resetObjectActive();
    switch (currentSceneType) {
        case SceneType::Intro: {
            GameManager::checkLowMode();
            if (CachedManager* cached = CachedManager::instance()) setShown(cached->ingameScenePopupUIObject, false);
            setShown(introSceneObject, true);
            // Loading is requested a frame later, not from inside this step, so the intro root is
            // active before the next change begins.
            Util::waitFrame(1, [] {
                if (GameSceneManager* scenes = instance()) scenes->changeScene(SceneType::Loading, false);
            });
            break;
        }
        case SceneType::Loading:
            destroy(introSceneObject);
            setShown(loadingSceneObject, true);
            break;
        case SceneType::Login:
            if (UIWindowLoadingIngameScene* loading = UIWindowLoadingIngameScene::instance()) loading->close(true);
            destroy(loadingSceneObject);
            setShown(loginSceneObject, true);
            ShopManager::setUpStore();
            AchievementManager::refreshAchievementData();
            if (UIWindowSelectCharacter* select = UIWindowSelectCharacter::instance()) select->openCharacterSlot();
            Velor::IOS::IOSPushRegister::registerPush();
            break;
        case SceneType::Ingame:
            if (UIWindowSelectCharacter* select = UIWindowSelectCharacter::instance()) select->close(false);
            QuestManager::refreshIngameQuestObject();
            // The root is activated before gameStart, so the objects under it are already active
            // when field play begins.
            setShown(ingameSceneObject, true);
            GameManager::gameStart(GameManager::GameModeType::Field);
            break;
        default:
            break;
    }
}

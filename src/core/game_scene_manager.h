#pragma once

#include <cstdint>

#include "core/record/enum_names.h"
#include "core/singleton.h"
#include "engine/core/object.h"
#include "engine/scene/game_object.h"

// The scene sequence Intro, Loading, Login, Ingame: shows exactly one of the four root objects and
// runs the work of entering it, behind the static fade.
class GameSceneManager : public Singleton<GameSceneManager> {
    VELOR_CLASS(GameSceneManager)
public:
    enum class SceneType : std::int32_t { None = -1, Intro = 0, Loading = 1, Login = 2, Ingame = 3, Length = 4 };

    // The screen last asked for.
    static inline SceneType currentSceneType = SceneType::None;

    // The four roots, set in the scene; the intro and loading roots are destroyed once left.
    engine::Ref<engine::GameObject> introSceneObject;
    engine::Ref<engine::GameObject> loadingSceneObject;
    engine::Ref<engine::GameObject> loginSceneObject;
    engine::Ref<engine::GameObject> ingameSceneObject;

    // Starts with the intro.
    void onStart() override;

    // Switches to another screen: at once with force, else behind the static fade. Asking for the
    // current screen does nothing.
    virtual void changeScene(SceneType sceneType, bool force);
    // Hides the four roots.
    void resetObjectActive();

private:
    // Hides every root and enters the screen currentSceneType names now.
    void changeStep();
};

VELOR_ENUM(GameSceneManager::SceneType, "GameSceneManager+SceneType", None, Intro, Loading, Login, Ingame, Length);

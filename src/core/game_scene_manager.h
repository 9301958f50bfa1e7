#pragma once

#include <cstdint>

#include "core/record/enum_names.h"
#include "core/singleton.h"

// The scene sequence Intro, Loading, Login, Ingame. Only what the game life cycle uses is declared so far.
class GameSceneManager : public Singleton<GameSceneManager> {
    VELOR_CLASS(GameSceneManager)
public:
    enum class SceneType : std::int32_t { None = -1, Intro = 0, Loading = 1, Login = 2, Ingame = 3, Length = 4 };

    // The screen showing now.
    static inline SceneType currentSceneType = SceneType::None;

    // Switches to another screen (at once with force, else behind a fade).
    virtual void changeScene(SceneType sceneType, bool /*force*/) { currentSceneType = sceneType; }
};

VELOR_ENUM(GameSceneManager::SceneType, "GameSceneManager+SceneType", None, Intro, Loading, Login, Ingame, Length);

#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/util/action.h"

// Marks the gameplay managers (ManagerSingleton<T>); nothing else implements it.
class IManagerSingleton {
public:
    virtual ~IManagerSingleton() = default;
};

// The registry of the gameplay managers and the two chained start and end hooks.
class ManagerRegistry {
public:
    ManagerRegistry() = delete;

    // Every registered manager's startGame, in registration order.
    static engine::Action<> totalManagerStartGameAction;
    // Every registered manager's endGame, in registration order.
    static engine::Action<> totalManagerEndGameAction;
    // The managers' objects that have run their creation hook, in that order.
    static std::vector<engine::Ref<engine::GameObject>> currentRegistredInstaceList;
    // Every manager present in the loaded scene when the search ran.
    static std::vector<engine::Ref<engine::Behaviour>> m_totalManagerInstanceList;
    static bool m_isSearchedManager;

    // On the first call only, lists every loaded manager, including those not yet created.
    static void searchAllManagerScript();
    // True when every manager found by the search has registered itself.
    static bool isLoadedAllManager();
};

/*
 * Registers a manager when it is created: its instance is resolved, its object recorded, the
 * one-time search run and its hooks chained.
 */
#include "core/manager_singleton.h"

void ManagerSingletonBase::onCreate() {
    resolveInstance();
    ManagerRegistry::currentRegistredInstaceList.emplace_back(&gameObject());
    ManagerRegistry::searchAllManagerScript();
    addManagerAction();
}

void ManagerSingletonBase::addManagerAction() {
    // The chains hold a Ref, so a manager that is gone when a hook fires is skipped.
    const engine::Ref<ManagerSingletonBase> self(this);
    ManagerRegistry::totalManagerStartGameAction.add(this, [self] {
        if (ManagerSingletonBase* manager = self.get()) manager->startGame();
    });
    ManagerRegistry::totalManagerEndGameAction.add(this, [self] {
        if (ManagerSingletonBase* manager = self.get()) manager->endGame();
    });
}

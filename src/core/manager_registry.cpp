/*
 * Holds the lists and hook chains that the managers share. One search lists the managers present
 * in the scene, each manager's base onCreate adds its object to a second list, and
 * isLoadedAllManager compares the two.
 */
#include "core/manager_registry.h"

#include "core/debug_manager.h"
#include "core/interface_helper.h"
#include "engine/core/static_reset.h"

engine::Action<> ManagerRegistry::totalManagerStartGameAction;
engine::Action<> ManagerRegistry::totalManagerEndGameAction;
std::vector<engine::Ref<engine::GameObject>> ManagerRegistry::currentRegistredInstaceList;
std::vector<engine::Ref<engine::Behaviour>> ManagerRegistry::m_totalManagerInstanceList;
bool ManagerRegistry::m_isSearchedManager = false;

namespace {

const bool registryReset = engine::StaticReset::add([] {
    ManagerRegistry::totalManagerStartGameAction.clear();
    ManagerRegistry::totalManagerEndGameAction.clear();
    ManagerRegistry::currentRegistredInstaceList.clear();
    ManagerRegistry::m_totalManagerInstanceList.clear();
    ManagerRegistry::m_isSearchedManager = false;
});

}  // namespace

void ManagerRegistry::searchAllManagerScript() {
    (void)registryReset;
    if (m_isSearchedManager) return;
    // Stays set even when nothing was found, so managers added to the scene later are not listed
    // until a static reset clears the flag.
    m_isSearchedManager = true;
    for (IManagerSingleton* manager : InterfaceHelper::FindObjects<IManagerSingleton>(false, "IManagerSingleton"))
        m_totalManagerInstanceList.emplace_back(dynamic_cast<engine::Behaviour*>(manager));
}

bool ManagerRegistry::isLoadedAllManager() {
    // Compares sizes only: 3 registered of 5 found is false, while two empty lists count as
    // loaded.
    const bool loaded = currentRegistredInstaceList.size() == m_totalManagerInstanceList.size();
    if (!loaded) DebugManager::Log("All ManagerSingletons didn't initialize yet. But someone called IsLoadedAllManager()");
    return loaded;
}

#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/debug_manager.h"
#include "engine/scene/scene.h"

// Finds loaded scene objects by an interface their class implements.
class InterfaceHelper {
public:
    InterfaceHelper() = delete;

    // Every loaded component implementing I, active or not and whether or not its onCreate has run,
    // in creation order; with firstOnly, only the first component of each implementing class.
    template <class I>
    static std::vector<I*> FindObjects(bool firstOnly, std::string_view interfaceName) {
        std::vector<I*> found;
        engine::Scene* scene = engine::Scene::current();
        if (scene != nullptr) {
            std::unordered_set<std::string_view> seenClasses;
            for (I* object : scene->findAll<I>(true)) {
                if (firstOnly && !seenClasses.insert(dynamic_cast<engine::Object*>(object)->className()).second) continue;
                found.push_back(object);
            }
        }
        if (found.empty()) DebugManager::LogError(std::string("No descendants found for type ") + std::string(interfaceName));
        return found;
    }
};

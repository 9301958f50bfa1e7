#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/manager_singleton.h"
#include "engine/scene/game_object.h"

// Creates every start-up object pool while the loading screen shows, one pool per frame, and reports
// the progress; hands out the two sprite shaders.
class ResourcesManager : public ManagerSingleton<ResourcesManager> {
    VELOR_CLASS(ResourcesManager)
public:
    enum class ShaderType : std::int32_t { Default = 0, GrayScale = 1 };

    // One row of the start-up pool table ("StartupPoolTable", from assets/pools/startup_pools.tsv).
    struct PoolRow {
        std::string folder;  // "-" for templates made in code
        std::string poolName;
        int count = 0;
        std::string className;  // "GameObject" for the plain scene object
        int line = 0;
    };
    // Parses the table; nothing with "<fileName>:<line>: <reason>" in error for a bad table.
    static std::optional<std::vector<PoolRow>> parsePoolTable(std::string_view text, std::string_view fileName, std::string& error);
    // The template a row is loaded from: its folder and pool name ("Ingame/@Monster").
    static std::string templateName(const PoolRow& row);

    // How a pooled class is found on a copy and put on a placeholder template.
    struct PooledClass {
        std::function<engine::Object*(engine::GameObject&)> pick;
        std::function<void(engine::GameObject&)> attach;
    };
    static void registerPooledClass(std::string className, PooledClass pooledClass);
    template <class T>
    static bool registerPooledClass() {
        registerPooledClass(std::string(T::staticClassName()),
                            PooledClass{[](engine::GameObject& copy) -> engine::Object* { return copy.getComponent<T>(); },
                                        [](engine::GameObject& root) { root.addComponent<T>(); }});
        return true;
    }
    // The registered pooled class, or nothing.
    static const PooledClass* pooledClass(std::string_view className);

    // Queues the whole table on the per-frame task queue (templates are loaded now).
    void createPool();
    // 1 - (tasks not yet run / tasks queued); 0 right after createPool, 1 once every pool exists.
    static float currentLoadingStaticPoolProgress();
    // The shader of the type, or nullptr for any other value.
    static const std::string* getShader(ShaderType type);

    std::string spriteDefaultShader = "Default";
    std::string spriteGrayScaleShader = "GrayScale";

private:
    void createStaticPool(engine::GameObject* poolTemplate, const PoolRow& row);
};

/*
 * Turns a text table into queued pool-creation tasks and tracks how many are still waiting.
 * createPool loads and parses the table, resolves each row's template at once and queues one task
 * per row; the task later hands ObjectPool a picker that finds the pooled object on a copy.
 * Pickers come from a class registry, which placeholder templates also use to choose the component
 * they attach. Two file-level counters, raised on queueing and lowered as tasks finish, give the
 * loading progress.
 */
#include "core/resources_manager.h"

#include <charconv>
#include <map>

#include "core/debug_manager.h"
#include "core/multi_tasking_manager.h"
#include "core/object_pool.h"
#include "core/pool_placeholders.h"
#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/core/static_reset.h"
#include "engine/io/tsv_reader.h"
#include "engine/resources/resources.h"
#include "engine/scene/templates.h"
#include "engine/ui/rect_transform.h"

namespace {
// Built on first call, so registrations made during static initialisation, like builtIns below,
// find a constructed map. std::less<> lets a string_view be looked up without building a string.
std::map<std::string, ResourcesManager::PooledClass, std::less<>>& pooledClasses() {
    static std::map<std::string, ResourcesManager::PooledClass, std::less<>> m;
    return m;
}

// The plain scene object and the audio source are pooled as they are.
const bool builtIns = [] {
    ResourcesManager::registerPooledClass(
        "GameObject", {[](engine::GameObject& copy) -> engine::Object* { return &copy; }, [](engine::GameObject&) {}});
    ResourcesManager::registerPooledClass<engine::AudioSource>();
    return true;
}();

// Pool-creation tasks queued so far, and those not yet run.
std::int64_t m_totalCreateStaticPoolTaskCount = 0;
std::int64_t m_currentCreateStaticPoolTaskCount = 0;

const bool registered = engine::StaticReset::add([] {
    m_totalCreateStaticPoolTaskCount = 0;
    m_currentCreateStaticPoolTaskCount = 0;
});
}  // namespace

void ResourcesManager::registerPooledClass(std::string className, PooledClass pooledClass) {
    // A second registration under the same name replaces the first.
    pooledClasses()[std::move(className)] = std::move(pooledClass);
}

const ResourcesManager::PooledClass* ResourcesManager::pooledClass(std::string_view className) {
    auto it = pooledClasses().find(className);
    // The pointer refers to the map's own entry and stays valid when other classes are added.
    return it == pooledClasses().end() ? nullptr : &it->second;
}

std::optional<std::vector<ResourcesManager::PoolRow>> ResourcesManager::parsePoolTable(std::string_view text, std::string_view fileName,
                                                                                      std::string& error) {
    std::vector<PoolRow> rows;
    bool header = false;
    engine::TsvReader in{std::string(fileName), text};
    // The first problem ends the reading.
    const auto fail = [&](std::string_view why) {
        in.fail(why);
        return false;
    };
    const auto readRow = [&] {
        const auto& cells = in.cells();
        if (!header) {
            if (cells != std::vector<std::string_view>{"folder", "pool", "count", "class"}) return fail("the header must be folder, pool, count, class");
            header = true;
            return true;
        }
        if (cells.size() != 4) return fail("4 columns expected, found " + std::to_string(cells.size()));
        PoolRow row{std::string(cells[0]), std::string(cells[1]), 0, std::string(cells[3]), in.lineNumber()};
        const std::string_view c = cells[2];
        // "12x" fails because parsing stops at the x, "99999999999" overflows int, and "0" or "-3"
        // parse but fall below 1.
        auto [p, ec] = std::from_chars(c.data(), c.data() + c.size(), row.count);
        if (ec != std::errc{} || p != c.data() + c.size() || row.count < 1) return fail("the count must be a whole number above 0");
        if (row.folder.empty() || row.poolName.empty() || row.className.empty()) return fail("empty cell");
        if (row.poolName[0] != '@') return fail("a pool name starts with '@'");
        // Only pool names are compared, so the same name in two folders is still a duplicate.
        for (const PoolRow& other : rows)
            if (other.poolName == row.poolName) return fail("pool " + row.poolName + " listed twice");
        rows.push_back(std::move(row));
        return true;
    };
    while (in.next() && in.ok() && readRow()) {
    }
    // Catches a table without any row, while an earlier error keeps its own message. A header
    // alone is valid and gives an empty list.
    if (in.ok() && !header) in.fail(in.endLine(), "no header");
    if (!in.ok()) {
        error = in.errors().front();
        return std::nullopt;
    }
    return rows;
}

std::string ResourcesManager::templateName(const PoolRow& row) {
    return row.folder == "-" ? row.poolName : row.folder + "/" + row.poolName;
}

void PoolPlaceholder::registerTemplate(const Row& row) {
    const std::string name = row.templateName;
    const std::string className = row.className;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    const bool isUI = name.rfind("UI/", 0) == 0;
    engine::Templates::addPlaceholder(name, [className, isUI](engine::GameObject& root) {
        if (isUI) engine::ui::rectOf(root);
        // Looked up when the template is built, so a class registered after this placeholder is
        // still found.
        if (const ResourcesManager::PooledClass* known = ResourcesManager::pooledClass(className))
            known->attach(root);
        else
            root.addComponent<PoolPlaceholder>(className);
    });
}

float ResourcesManager::currentLoadingStaticPoolProgress() {
    const auto total = static_cast<float>(m_totalCreateStaticPoolTaskCount);
    // Avoids dividing by zero while nothing is queued. With 4 tasks queued and 1 waiting, the
    // result below is 1 - 1/4 = 0.75.
    if (total <= 0.0f) return 0.0f;
    return 1.0f - static_cast<float>(m_currentCreateStaticPoolTaskCount) / total;
}

const std::string* ResourcesManager::getShader(ShaderType type) {
    ResourcesManager* self = instance();
    // The returned pointers refer to the manager's own strings, so they need a live instance and
    // must not outlive it.
    if (self == nullptr) return nullptr;
    switch (type) {
        case ShaderType::Default: return &self->spriteDefaultShader;
        case ShaderType::GrayScale: return &self->spriteGrayScaleShader;
    }
    return nullptr;
}

void ResourcesManager::createStaticPool(engine::GameObject* poolTemplate, const PoolRow& row) {
    ++m_totalCreateStaticPoolTaskCount;
    ++m_currentCreateStaticPoolTaskCount;
    engine::Ref<engine::GameObject> templateRef(poolTemplate);
    // The row is copied because createPool's list is gone once that function returns, before later
    // tasks run.
    MultiTaskingManager::addTask([templateRef, row] {
        if (engine::GameObject* t = templateRef.get()) {
            const PooledClass* cls = pooledClass(row.className);
            ObjectPool* pool = ObjectPool::instance();
            if (pool != nullptr) {
                // A class not registered here is found on the copy by its class name.
                ObjectPool::Picker pick = cls != nullptr ? cls->pick : [name = row.className](engine::GameObject& copy) -> engine::Object* {
                    for (const auto& c : copy.components())
                        if (c->className() == name) return c.get();
                    return nullptr;
                };
                pool->createPool(*t, row.count, false, std::move(pick));
            }
        } else {
            DebugManager::LogError("ResourcesManager: no template " + templateName(row));
        }
        // Lowered for a missing template too, so one bad row cannot hold the progress below 1.
        --m_currentCreateStaticPoolTaskCount;
    });
}

void ResourcesManager::createPool() {
    std::string error;
    auto text = engine::Resources::loadText("StartupPoolTable");
    auto rows = text ? parsePoolTable(*text, "StartupPoolTable", error) : std::nullopt;
    if (!rows) {
        // The parser's error is empty when the text never loaded, hence the separate message.
        // Either failure queues nothing.
        DebugManager::LogError("ResourcesManager: " + (text ? error : std::string("StartupPoolTable is missing")));
        return;
    }
    for (const PoolRow& row : *rows) createStaticPool(engine::Templates::base(templateName(row)), row);
    // Not counted in the progress.
    MultiTaskingManager::addTask([] { engine::Application::unloadUnusedAssets(); });
}

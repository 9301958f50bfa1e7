/*
 * Checks the start-up pool table and the loading that turns its rows into pools. The table tests
 * parse text directly; the loading tests put the managers in a headless scene, queue one task per
 * row and step frames to watch the progress rise. The row test also scans the project's headers
 * for declared classes, so the table, the templates and the registered pool classes are held
 * against the code itself. Adding a row or a class can therefore make a test here fail until the
 * matching registration or count is updated.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "characters/character_manager.h"
#include "core/multi_tasking_manager.h"
#include "core/object_pool.h"
#include "core/pool_placeholders.h"
#include "core/record/enum_names.h"
#include "core/resources_manager.h"
#include "engine/audio/audio.h"
#include "engine/resources/resources.h"
#include "engine/scene/templates.h"
#include "support/headless_fixture.h"
#include "ui/framework/button.h"
#include "ui/framework/button_click_effect_object.h"
#include "ui/framework/stat_information_object.h"
#include "ui/framework/ui_window_dialog.h"
#include "units/level_up_effect_object.h"
#include "velor_source_dir.h"

namespace {

namespace fs = std::filesystem;

// Classes of the table that exist only as stand-ins of later subsystems: their rows keep a
// placeholder template until the class itself is built.
const std::set<std::string> kStandInClasses = {};

// Every class the game and the engine declare (VELOR_CLASS(Name) in a header).
std::set<std::string> declaredClasses() {
    std::set<std::string> names;
    // Captures the name between the brackets of the macro. The scan is textual, so a declaration
    // in a comment would count as well.
    const std::regex declaration(R"(VELOR_CLASS\((\w+)\))");
    for (const char* folder : {"src", "engine"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(VELOR_SOURCE_DIR) / folder)) {
            // Classes declared in .cpp files are left out.
            if (entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) names.insert((*it)[1]);
        }
    }
    return names;
}

std::vector<ResourcesManager::PoolRow> table() {
    std::string error;
    auto text = engine::Resources::loadText("StartupPoolTable");
    EXPECT_TRUE(text) << "the build did not copy the start-up pool table";
    // parsePoolTable gives no value on a bad table and puts the reason in error, which the check
    // below prints.
    auto rows = text ? ResourcesManager::parsePoolTable(*text, "StartupPoolTable", error) : std::nullopt;
    EXPECT_TRUE(rows) << error;
    // A failure yields an empty list, so the caller carries on and fails at its own row count
    // instead of dereferencing nothing.
    return rows.value_or(std::vector<ResourcesManager::PoolRow>{});
}

TEST(StartupPoolTable, HasEveryRowWithATemplate) {
    // There is no fixture in this suite, so static state left by earlier tests is reset by hand
    // before the table is loaded.
    engine::StaticReset::resetAll();
    const auto rows = table();
    ASSERT_EQ(rows.size(), 127u);
    // Sum of the count column. The totals 127 and 1490 are fixed below, so an edit of the table
    // has to change them too.
    int copies = 0;
    for (const auto& row : rows) {
        copies += row.count;
        EXPECT_TRUE(engine::Templates::exists(ResourcesManager::templateName(row))) << "no template for " << row.poolName;
    }
    EXPECT_EQ(copies, 1490);
    // The job pools follow the job values 0, 1, 2.
    int job = 0;
    // Table order matters for this folder: the first row found must carry the name of job value 0,
    // the next that of 1, and so on. Rows of other folders may stand in between, as they do not
    // advance job.
    for (const auto& row : rows) {
        if (row.folder != "Ingame/Characters") continue;
        EXPECT_EQ(row.poolName, "@" + std::string(record::enumName(static_cast<CharacterManager::CharacterType>(job)))) << job;
        ++job;
    }
    EXPECT_EQ(job, 3);
}

TEST(StartupPoolTable, BadTablesNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {Case{"pool\tcount\n", "t.tsv:1: the header must be folder, pool, count, class"},
                          Case{"folder\tpool\tcount\tclass\nUI\t@A\t0\tX\n", "t.tsv:2: the count must be a whole number above 0"},
                          Case{"folder\tpool\tcount\tclass\nUI\tA\t1\tX\n", "t.tsv:2: a pool name starts with '@'"},
                          Case{"folder\tpool\tcount\tclass\n# c\nUI\t@A\t1\tX\nUI\t@A\t2\tX\n", "t.tsv:4: pool @A listed twice"},
                          Case{"folder\tpool\tcount\tclass\nUI\t@A\t1\n", "t.tsv:2: 4 columns expected, found 3"},
                          Case{"# only a note\n", "t.tsv:2: no header"}}) {
        std::string error;
        EXPECT_FALSE(ResourcesManager::parsePoolTable(c.text, "t.tsv", error));
        EXPECT_EQ(error, c.error);
    }
}

class ResourcesManagerTest : public test::HeadlessTest {};

TEST_F(ResourcesManagerTest, OnePoolPerFrameThenTheCleanUp) {
    auto& managers = scene().createObject("Managers");
    managers.addComponent<MultiTaskingManager>();
    auto* pool = &managers.addComponent<ObjectPool>();
    auto& resources = managers.addComponent<ResourcesManager>();
    resources.createPool();
    EXPECT_FLOAT_EQ(ResourcesManager::currentLoadingStaticPoolProgress(), 0.0f);
    // 127 pool tasks and the clean-up task queued behind them.
    EXPECT_EQ(MultiTaskingManager::totalTaskList().size(), 128u);
    // One task runs per frame, so 126 of 127 pools are done here and the progress is just below 1.
    // It counts pools alone and reaches 1 one frame before the clean-up runs.
    frames(126);
    EXPECT_LT(ResourcesManager::currentLoadingStaticPoolProgress(), 1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(ResourcesManager::currentLoadingStaticPoolProgress(), 1.0f);
    EXPECT_EQ(MultiTaskingManager::totalTaskList().size(), 1u);  // the clean-up runs in frame 128
    frames(1);
    EXPECT_TRUE(MultiTaskingManager::totalTaskList().empty());

    // Every pool holds its count, and Spawn hands out the row's class.
    const std::set<std::string> declared = declaredClasses();
    for (const auto& row : table()) {
        SCOPED_TRACE(row.poolName + " (" + row.className + ")");
        EXPECT_EQ(pool->copyCount(row.poolName), static_cast<std::size_t>(row.count));
        // The last argument accepts any object, so the spawn returns what the pool really holds
        // and the class checks below can judge it by name.
        engine::Object* spawned = pool->spawn(row.poolName, {}, {}, engine::Vector3::one(), nullptr, [](engine::Object*) { return true; });
        ASSERT_NE(spawned, nullptr);
        // A job's pool hands out a character of that job.
        if (row.className == "CharacterObject")
            EXPECT_EQ(spawned->className(), row.poolName.substr(1) + "Object");
        else
            EXPECT_EQ(spawned->className(), row.className);
        // A class the game has is spawned as itself from its own template, never from a stand-in.
        if (row.className == "GameObject" || !declared.count(row.className)) continue;
        // From here on the class is one declared in the headers. Rows of plain GameObjects and of
        // undeclared classes have already been skipped.
        const std::string templateName = ResourcesManager::templateName(row);
        // The set is empty now, so each row that gets here must have its own template and a
        // registered class.
        if (kStandInClasses.count(row.className)) {
            EXPECT_TRUE(engine::Templates::isPlaceholder(templateName))
                << "the row has its own template now: take " << row.className << " off the stand-in list";
            continue;
        }
        EXPECT_FALSE(engine::Templates::isPlaceholder(templateName))
            << "the class exists: register its template and remove the row's line from src/core/pool_placeholders.cpp";
        // Registered, the pool hands out the class's own component (found by its type).
        EXPECT_NE(ResourcesManager::pooledClass(row.className), nullptr)
            << "register the class with ResourcesManager::registerPooledClass";
        EXPECT_EQ(dynamic_cast<PoolPlaceholder*>(spawned), nullptr);
    }
    // The classes the game spawns by their type.
    EXPECT_NE(ObjectPool::Spawn<engine::AudioSource>("@AudioObject"), nullptr);
    // These go through the typed spawn, which looks for the component by its C++ type, unlike the
    // call by pool name in the loop. The loop returned no copies, so a pool with a single copy has
    // to grow here.
    EXPECT_NE(ObjectPool::Spawn<ButtonClickEffectObject>(Button::kClickEffectPool), nullptr);
    EXPECT_NE(ObjectPool::Spawn<StatInformationObject>("@StatInformationObject"), nullptr);
    EXPECT_NE(ObjectPool::Spawn<StatInformationObject>("@AmplificationStatInformationObject"), nullptr);
    EXPECT_NE(ObjectPool::Spawn<UIWindowDialog>(UIWindowDialog::kPoolName), nullptr);
    EXPECT_NE(ObjectPool::Spawn<LevelUpEffectObject>("@Effect_LevelUp"), nullptr);

    // Dereferenced to compare the shader held by the component, not an address.
    EXPECT_EQ(*ResourcesManager::getShader(ResourcesManager::ShaderType::GrayScale), resources.spriteGrayScaleShader);
    // A value outside the known shader types gives null.
    EXPECT_EQ(ResourcesManager::getShader(static_cast<ResourcesManager::ShaderType>(5)), nullptr);
}

TEST_F(ResourcesManagerTest, AMissingTemplateStillCountsItsTask) {
    // Replaces the real table with two rows: the first has no template, the second uses a real
    // one.
    engine::Resources::setOverride("StartupPoolTable", "folder\tpool\tcount\tclass\nNowhere\t@Missing\t3\tGameObject\n"
                                                       "Ingame\t@Monster\t2\tMonsterObject\n");
    auto& managers = scene().createObject("Managers");
    managers.addComponent<MultiTaskingManager>();
    auto& pool = managers.addComponent<ObjectPool>();
    managers.addComponent<ResourcesManager>().createPool();
    // One frame for each row; the clean-up task is not needed for the progress to be full.
    frames(2);
    // The missing row must count as done. If it were left out, the progress would stop at 1 of 2
    // and loading would never finish.
    EXPECT_FLOAT_EQ(ResourcesManager::currentLoadingStaticPoolProgress(), 1.0f);
    EXPECT_FALSE(ObjectPool::IsExistCreatedPool("@Missing"));
    EXPECT_EQ(pool.copyCount("@Monster"), 2u);
}

}  // namespace

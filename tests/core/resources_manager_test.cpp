#include <gtest/gtest.h>

#include "characters/character_manager.h"
#include "core/multi_tasking_manager.h"
#include "core/object_pool.h"
#include "core/record/enum_names.h"
#include "core/resources_manager.h"
#include "engine/audio/audio.h"
#include "engine/resources/resources.h"
#include "engine/scene/templates.h"
#include "support/headless_fixture.h"

namespace {

std::vector<ResourcesManager::PoolRow> table() {
    std::string error;
    auto text = engine::Resources::loadText("StartupPoolTable");
    EXPECT_TRUE(text) << "the build did not copy the start-up pool table";
    auto rows = text ? ResourcesManager::parsePoolTable(*text, error) : std::nullopt;
    EXPECT_TRUE(rows) << error;
    return rows.value_or(std::vector<ResourcesManager::PoolRow>{});
}

TEST(StartupPoolTable, HasEveryRowWithATemplate) {
    engine::StaticReset::resetAll();
    const auto rows = table();
    ASSERT_EQ(rows.size(), 127u);
    int copies = 0;
    for (const auto& row : rows) {
        copies += row.count;
        EXPECT_TRUE(engine::Templates::exists(ResourcesManager::templateName(row))) << "no template for " << row.poolName;
    }
    EXPECT_EQ(copies, 1490);
    // The job pools follow the job values 0, 1, 2.
    int job = 0;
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
    for (const Case& c : {Case{"pool\tcount\n", "line 1: the header must be folder, pool, count, class"},
                          Case{"folder\tpool\tcount\tclass\nUI\t@A\t0\tX\n", "line 2: the count must be a whole number above 0"},
                          Case{"folder\tpool\tcount\tclass\nUI\tA\t1\tX\n", "line 2: a pool name starts with '@'"},
                          Case{"folder\tpool\tcount\tclass\n# c\nUI\t@A\t1\tX\nUI\t@A\t2\tX\n", "line 4: pool @A listed twice"},
                          Case{"folder\tpool\tcount\tclass\nUI\t@A\t1\n", "line 2: 4 columns expected, found 3"}}) {
        std::string error;
        EXPECT_FALSE(ResourcesManager::parsePoolTable(c.text, error));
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
    EXPECT_EQ(MultiTaskingManager::totalTaskList().size(), 128u);
    frames(126);
    EXPECT_LT(ResourcesManager::currentLoadingStaticPoolProgress(), 1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(ResourcesManager::currentLoadingStaticPoolProgress(), 1.0f);
    EXPECT_EQ(MultiTaskingManager::totalTaskList().size(), 1u);  // the clean-up runs in frame 128
    frames(1);
    EXPECT_TRUE(MultiTaskingManager::totalTaskList().empty());

    // Every pool holds its count, and Spawn hands out the row's class.
    for (const auto& row : table()) {
        EXPECT_EQ(pool->copyCount(row.poolName), static_cast<std::size_t>(row.count)) << row.poolName;
        engine::Object* spawned = pool->spawn(row.poolName, {}, {}, engine::Vector3::one(), nullptr, [](engine::Object*) { return true; });
        ASSERT_NE(spawned, nullptr) << row.poolName;
        EXPECT_EQ(spawned->className(), row.className) << row.poolName;
    }
    EXPECT_NE(ObjectPool::Spawn<engine::AudioSource>("@AudioObject"), nullptr);

    EXPECT_EQ(*ResourcesManager::getShader(ResourcesManager::ShaderType::GrayScale), resources.spriteGrayScaleShader);
    EXPECT_EQ(ResourcesManager::getShader(static_cast<ResourcesManager::ShaderType>(5)), nullptr);
}

TEST_F(ResourcesManagerTest, AMissingTemplateStillCountsItsTask) {
    engine::Resources::setOverride("StartupPoolTable", "folder\tpool\tcount\tclass\nNowhere\t@Missing\t3\tGameObject\n"
                                                       "Ingame\t@Monster\t2\tMonsterObject\n");
    auto& managers = scene().createObject("Managers");
    managers.addComponent<MultiTaskingManager>();
    auto& pool = managers.addComponent<ObjectPool>();
    managers.addComponent<ResourcesManager>().createPool();
    frames(2);
    EXPECT_FLOAT_EQ(ResourcesManager::currentLoadingStaticPoolProgress(), 1.0f);
    EXPECT_FALSE(ObjectPool::IsExistCreatedPool("@Missing"));
    EXPECT_EQ(pool.copyCount("@Monster"), 2u);
}

}  // namespace

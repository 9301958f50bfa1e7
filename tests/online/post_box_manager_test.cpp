#include "online/post_box_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/save_records.h"

namespace {

TEST(PostBoxManager, ALocalPostTakesTheNextIdAndIsNotSaved) {
    using Resource = GameResourcesManagerTypes::GameResourceType;
    const auto before = DataManager::currentGameData;
    DataManager::currentGameData = std::make_shared<DataManager::GameData>();
    DataManager::currentGameData->targetPostBoxIndex = 7;
    PostBoxManager::addPost("Title", "Text", ItemManagerTypes::ItemData(Resource::Diamond, 30.0), false);
    PostBoxManager::addPost("Second", "More", ItemManagerTypes::ItemData(Resource::Gold, 5.0), true);  // no HUD: no red dots
    const auto& posts = *DataManager::currentGameData->totalPostBoxDataList;
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0]->id, 7);
    EXPECT_EQ(posts[0]->title, "Title");
    EXPECT_EQ(posts[0]->description, "Text");
    EXPECT_EQ(posts[0]->rewardData->gameResourceType, Resource::Diamond);
    EXPECT_EQ(posts[0]->rewardData->realValue, 30.0);
    EXPECT_FALSE(posts[0]->exqireDate.has_value());
    EXPECT_EQ(posts[1]->id, 8);
    EXPECT_EQ(posts[1]->title, "Second");
    EXPECT_EQ(DataManager::currentGameData->targetPostBoxIndex, 9);
    DataManager::currentGameData = before;
}

}  // namespace

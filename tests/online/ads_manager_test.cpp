#include <gtest/gtest.h>

#include <vector>

#include "core/game_manager.h"
#include "engine/scene/game_object.h"
#include "online/ads_manager.h"
#include "support/headless_fixture.h"

namespace {

class AdsManagerTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene().createObject("Managers").addComponent<GameManager>();
    }
};

TEST_F(AdsManagerTest, AdvertsAnswerAFrameLaterWithTheScriptedResult) {
    std::vector<AdsManager::AdsResponseType> answers;
    AdsManager::scriptedResponse = AdsManager::AdsResponseType::Fail;
    AdsManager::showAds(AdsManager::AdsType::WorldMapWarp, [&answers](AdsManager::AdsResponseType r) { answers.push_back(r); });
    EXPECT_TRUE(answers.empty());
    frames(1);
    EXPECT_EQ(answers, (std::vector<AdsManager::AdsResponseType>{AdsManager::AdsResponseType::Fail}));

    GameManager::instance()->gameObject().setActive(false);
    AdsManager::scriptedResponse = AdsManager::AdsResponseType::Success;
    AdsManager::showAds(AdsManager::AdsType::Rebirth, [&answers](AdsManager::AdsResponseType r) { answers.push_back(r); });
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], AdsManager::AdsResponseType::Fail);
}

}  // namespace

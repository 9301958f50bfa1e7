#include <gtest/gtest.h>

#include <memory>

#include "data/save_records.h"
#include "skills/buff_manager.h"
#include "support/headless_fixture.h"
#include "units/character_object.h"

namespace {

class BuffManagerTest : public test::HeadlessTest {};

TEST_F(BuffManagerTest, TheWarriorAndArcherBuffsShareOneSlot) {
    using Buff = BuffManager::BuffType;
    auto& character = scene().createObject("Hero").addComponent<CharacterObject>();
    character.currentCharacterData = std::make_shared<DataManager::CharacterData>();
    EXPECT_EQ(BuffManager::getBuffData(&character, Buff::ChargedSmash), nullptr);
    EXPECT_EQ(BuffManager::getBuffData(nullptr, Buff::ChargedSmash), nullptr);
    auto smash = std::make_shared<BuffManager::BuffData>();
    smash->buffType = Buff::ChargedSmash;
    smash->buffValue = 25.0;
    auto blow = std::make_shared<BuffManager::BuffData>();
    blow->buffType = Buff::AdditionalBlow;
    BuffManager::m_totalBuffDataList[character.currentCharacterData] = {smash, blow};
    EXPECT_EQ(BuffManager::getBuffData(&character, Buff::WeakPoint), smash);
    BuffManager::clearBuff(&character, Buff::WeakPoint);
    EXPECT_EQ(BuffManager::getBuffData(&character, Buff::ChargedSmash), nullptr);
    EXPECT_EQ(BuffManager::getBuffData(&character, Buff::AdditionalBlow), blow);
    BuffManager::clearBuff(&character, Buff::AdditionalBlow);
    EXPECT_TRUE(BuffManager::m_totalBuffDataList.empty());
}

}  // namespace

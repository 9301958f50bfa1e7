#pragma once

#include <gtest/gtest.h>

#include "data/balance_manager.h"
#include "engine/resources/resources.h"
#include "support/headless_fixture.h"

namespace test {

// A headless runtime with the compiled "BalanceData" loaded as the game loads it.
class CompiledBalanceTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene().createObject("BalanceManager").addComponent<BalanceManager>();
        ASSERT_TRUE(engine::Resources::exists(BalanceManager::kResourceName)) << "the resource BalanceData was not built";
        ASSERT_TRUE(BalanceManager::instance()->startLoadBalanceDataFromDocs({})) << BalanceManager::loadError();
    }
};

}  // namespace test

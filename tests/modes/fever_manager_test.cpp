#include "modes/fever_manager.h"

#include <gtest/gtest.h>

#include <climits>

#include "support/headless_fixture.h"

namespace {

class FeverManagerTest : public test::HeadlessTest {};

TEST_F(FeverManagerTest, KillsFillTheGaugeUpToTheIntMaximumButNotDuringAFever) {
    using Fever = FeverManager::FeverType;
    auto& fever = scene().createObject("Managers").addComponent<FeverManager>();
    struct Case {
        Fever running;
        int start;
        int value;
        int expected;
    };
    for (const Case& c : {Case{Fever::None, 0, 1, 1}, Case{Fever::None, INT_MAX - 1, 5, INT_MAX},
                          Case{Fever::None, INT_MAX, INT_MAX, INT_MAX}, Case{Fever::Sweep, 3, 1, 3},
                          Case{Fever::NormalFever, 3, 1, 3}}) {
        FeverManager::currentPlayingFeverType = c.running;
        fever.currentFeverValue = c.start;
        fever.increaseFever(c.value);
        EXPECT_EQ(fever.currentFeverValue, c.expected) << static_cast<int>(c.running) << ": " << c.start << " + " << c.value;
        EXPECT_TRUE(FeverManager::isPlayingFever(c.running));
    }
}

}  // namespace

/*
 * Starts shakes on one CameraShake in a headless scene, steps frames and checks the tilt, the
 * remaining time and the running flag. The fixture first sets the static state a shake depends on,
 * the game data and the time scale, and then adds the component. The expected counts assume 60
 * frames a second, so 0.5 s is 30 frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/camera_shake.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "data/save_records.h"
#include "engine/util/random.h"
#include "support/headless_fixture.h"

namespace {

class CameraShakeTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        GameManager::timeScale = 1.0f;
        // A fixed seed makes the draws from engine::Random, and so the tilt, repeat from run to
        // run.
        engine::Random::setSeed(7);
        DataManager::currentGameData = std::make_shared<DataManager::GameData>();
        shakeObject = &scene().createObject("Shake");
        shake = &shakeObject->addComponent<CameraShake>();
    }
    void TearDown() override {
        DataManager::currentGameData.reset();
        GameManager::timeScale = 1.0f;
        HeadlessTest::TearDown();
    }
    float tilt() const {
        const engine::Vector3 e = shakeObject->transform().localEulerAngles();
        return std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);
    }
    int framesUntilStill(int limit = 300) {
        int n = 0;
        // The limit ends the loop even if the shake never stops; the count of 300 then fails the
        // caller's check instead of hanging the run.
        while (shake->isRunning && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }

    engine::GameObject* shakeObject = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, AShakeFadesOutOverItsDurationAndResetsTheTilt) {
    shake->shakeCamera(2.0f, 0.5f);
    EXPECT_TRUE(shake->isRunning);
    EXPECT_GT(tilt(), 0.0f);
    EXPECT_LE(tilt(), 2.0f);
    frames(15);
    // Halfway through, the strength should be about 2 x 15 / 30 = 1.0; the bound leaves a little
    // over one frame of slack.
    EXPECT_LT(shake->currentShakeAmount(), 1.1f);
    EXPECT_NEAR(framesUntilStill() + 15, 30, 1);
    EXPECT_FLOAT_EQ(tilt(), 0.0f);
    EXPECT_FLOAT_EQ(shake->currentShakeAmount(), 0.0f);
}

TEST_F(CameraShakeTest, NothingShakesWhenItCannot) {
    struct Case {
        const char* what;
        bool option;
        bool active;
        float duration;
    };
    for (const Case& c : {Case{"option off", false, true, 0.3f}, Case{"object inactive", true, false, 0.3f},
                          Case{"duration 0", true, true, 0.0f}}) {
        SCOPED_TRACE(c.what);
        DataManager::currentGameData->isCameraShakeOn = c.option;
        shakeObject->setActive(c.active);
        shake->shakeCamera(1.0f, c.duration);
        EXPECT_FALSE(shake->isRunning);
        EXPECT_FLOAT_EQ(tilt(), 0.0f);
        frames(2);
        EXPECT_FLOAT_EQ(tilt(), 0.0f);
        // Switched on again so that the next case is blocked by its own condition alone.
        shakeObject->setActive(true);
    }
    DataManager::currentGameData.reset();
    shake->shakeCamera();
    EXPECT_FALSE(shake->isRunning);
}

TEST_F(CameraShakeTest, ASecondShakeRestartsTheDecayInTheSameRoutine) {
    shake->shakeCamera();
    frames(10);
    shake->shakeCamera(3.0f, 0.5f);
    EXPECT_FLOAT_EQ(shake->currentShakeAmount(), 3.0f);
    EXPECT_FLOAT_EQ(shake->currentShakeDuration(), 0.5f);
    // One routine counts the time down once per frame: 0.5 s takes 30 frames, not 15.
    EXPECT_NEAR(framesUntilStill(), 30, 1);
}

TEST_F(CameraShakeTest, AShakeHoldsItsStrengthWhileGameTimeStandsStill) {
    shake->shakeCamera(1.0f, 0.3f);
    frames(3);
    GameManager::timeScale = 0.0f;
    // About 15 of the 18 frames are left here, so 60 frames would end the shake if halted time
    // still counted.
    const float duration = shake->currentShakeDuration();
    frames(60);
    EXPECT_TRUE(shake->isRunning);
    EXPECT_FLOAT_EQ(shake->currentShakeDuration(), duration);
    GameManager::timeScale = 1.0f;
    EXPECT_LT(framesUntilStill(), 30);
}

TEST_F(CameraShakeTest, DeactivationEndsTheShake) {
    shake->shakeCamera(1.0f, 1.0f);
    frames(3);
    // No frame runs between off and on, so the deactivation itself has to stop the shake and clear
    // the tilt.
    shakeObject->setActive(false);
    shakeObject->setActive(true);
    EXPECT_FALSE(shake->isRunning);
    EXPECT_FLOAT_EQ(tilt(), 0.0f);
    shake->shakeCamera(1.0f, 0.2f);
    EXPECT_TRUE(shake->isRunning);
}

}  // namespace

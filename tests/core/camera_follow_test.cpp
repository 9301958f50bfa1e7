/*
 * Checks how CameraFollow keeps an orthographic camera on its target: held within the field,
 * centred on narrow fields, zoomed in for a conversation and still while paused. The fixture joins
 * a camera rig and two side blocks to a field and a current character placed by hand. A test sets
 * the field size, moves the character and runs enough frames for the smoothed camera to settle.
 * Jumps through setTraget() are checked without running a frame, since they take effect at once.
 */
#include <gtest/gtest.h>

#include "characters/character_manager.h"
#include "core/cached_manager.h"
#include "core/camera_follow.h"
#include "core/game_manager.h"
#include "data/data_manager.h"
#include "engine/render/camera.h"
#include "support/headless_fixture.h"
#include "units/character_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"

namespace {

class PlacedCharacterManager : public CharacterManager {
    VELOR_CLASS(PlacedCharacterManager)
public:
    void place(CharacterObject* character) { placed = character; }
    CharacterObject* currentCharacterObject() const override { return placed.get(); }
    engine::Ref<CharacterObject> placed;
};

// The headless screen is 1280 x 720: at size 5 the view is 160 / 9 wide and 10 high.
constexpr float kViewWidth = 160.0f / 9.0f;

class CameraFollowTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // These flags are static, so a pause left over from another test would freeze the camera
        // here.
        GameManager::isPause = false;
        GameManager::timeScale = 1.0f;
        DataManager::isLoadedData = true;
        cached = &scene().createObject("CachedManager").addComponent<CachedManager>();
        fields = &scene().createObject("FieldManager").addComponent<FieldManager>();
        characters = &scene().createObject("CharacterManager").addComponent<PlacedCharacterManager>();
        auto& fieldObject = scene().createObject("Field");
        field = &fieldObject.addComponent<FieldObject>();
        fields->currentFieldObject = field;

        auto& rig = scene().createObject("CameraRig");
        // The rig stays inactive until its components are added and their references set, so it
        // becomes active with the camera and both blocks in place.
        rig.setActive(false);
        camera = &rig.addComponent<engine::Camera>();
        cached->ingameCamera = camera;
        follow = &rig.addComponent<CameraFollow>();
        follow->targetCamera = camera;
        leftBlock = &scene().createObject("LeftBlock");
        rightBlock = &scene().createObject("RightBlock");
        follow->leftBlock = leftBlock;
        follow->rightBlock = rightBlock;
        rig.setActive(true);

        auto& characterObject = scene().createObject("Character");
        character = &characterObject.addComponent<CharacterObject>();
        characters->place(character);
    }
    void TearDown() override {
        GameManager::isPause = false;
        HeadlessTest::TearDown();
    }
    // Tests read the blocks and the limits right after this call, with no frame in between, so the
    // refresh must directly follow the new area.
    void setField(float width, float height) {
        field->fieldArea = {width, height};
        follow->refreshCameraOffset();
    }
    engine::Vector3 cameraAt() const { return follow->transform().position(); }

    CachedManager* cached = nullptr;
    FieldManager* fields = nullptr;
    PlacedCharacterManager* characters = nullptr;
    FieldObject* field = nullptr;
    engine::Camera* camera = nullptr;
    CameraFollow* follow = nullptr;
    engine::GameObject* leftBlock = nullptr;
    engine::GameObject* rightBlock = nullptr;
    CharacterObject* character = nullptr;
};

TEST_F(CameraFollowTest, SideBlocksCoverTheViewBesideNarrowFields) {
    EXPECT_EQ(CameraFollow::instance.get(), follow);
    // This is the full width of the view, not the orthographic size of 5.
    EXPECT_NEAR(follow->cameraSize(), kViewWidth, 1e-4);
    struct Case {
        const char* what;
        float width;
        bool shown;
        float scaleX;
    };
    // The x scale is (view - field) * 50 + 50, so a field 10 wide gives 7.78 * 50 + 50 = 438.9. At
    // equal width the blocks still show at 50; a wider field hides them.
    const Case cases[] = {
        {"narrower", 10.0f, true, (kViewWidth - 10.0f) * 50.0f + 50.0f},
        {"as wide", kViewWidth, true, 50.0f},
        {"wider", 40.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resetting x and y keeps the previous case's scale from passing the check, and the 7
        // shows that a refresh leaves z alone.
        leftBlock->transform().setLocalScale({1, 1, 7});
        setField(c.width, 8.0f);
        for (engine::GameObject* block : {leftBlock, rightBlock}) {
            EXPECT_EQ(block->activeSelf(), c.shown);
            EXPECT_NEAR(block->transform().localScale().x, c.scaleX, 1e-3);
            EXPECT_NEAR(block->transform().localScale().y, 8.0f * 125.0f, 1e-3);
        }
        EXPECT_FLOAT_EQ(leftBlock->transform().localScale().z, 7.0f);
        EXPECT_FLOAT_EQ(leftBlock->transform().position().x, -c.width / 2.0f);
        EXPECT_FLOAT_EQ(rightBlock->transform().position().x, c.width / 2.0f);
    }
}

// Without room to scroll sideways x stays at 0 although the character stands at 4, while the
// height still follows. A field exactly as wide as the view counts as narrow.
TEST_F(CameraFollowTest, TheCameraCentresOnFieldsNoWiderThanTheView) {
    for (float width : {10.0f, kViewWidth}) {
        SCOPED_TRACE(width);
        setField(width, 20.0f);
        character->transform().setPosition({4.0f, 6.0f, 0.0f});
        frames(240);
        EXPECT_FLOAT_EQ(cameraAt().x, 0.0f);
        EXPECT_NEAR(cameraAt().y, 6.0f, 1e-2);
    }
}

TEST_F(CameraFollowTest, TheCameraFollowsWithinTheFieldBounds) {
    setField(40.0f, 20.0f);
    follow->offset = {0.0f, 1.0f, 0.0f};
    // The camera centre stays half a view inside the field edge: 20 - 8.89 = 11.11.
    const float maxX = 20.0f - kViewWidth / 2.0f;
    struct Case {
        engine::Vector2 at;
        engine::Vector2 camera;
    };
    // The first case is inside the limits, so it gets just the offset and y goes from 2 to 3. The
    // vertical edges -5.35 and 23.04, moved in by half the view height, hold y between -0.35 and
    // 18.04.
    const Case cases[] = {
        {{3.0f, 2.0f}, {3.0f, 3.0f}},
        {{19.0f, 2.0f}, {maxX, 3.0f}},
        {{-30.0f, -20.0f}, {-maxX, -5.35f + 5.0f}},
        {{0.0f, 40.0f}, {0.0f, 23.04f - 5.0f}},
    };
    for (const Case& c : cases) {
        character->transform().setPosition({c.at.x, c.at.y, 0.0f});
        frames(300);
        EXPECT_NEAR(cameraAt().x, c.camera.x, 1e-2);
        EXPECT_NEAR(cameraAt().y, c.camera.y, 1e-2);
        EXPECT_FLOAT_EQ(cameraAt().z, 0.0f);
    }
    // These two hold the edges of the visible area, not limits for the camera centre.
    EXPECT_NEAR(follow->cameraMinPosition.x, cameraAt().x - kViewWidth / 2.0f, 1e-2);
    EXPECT_NEAR(follow->cameraMaxPosition.y, cameraAt().y + 5.0f, 1e-2);
}

TEST_F(CameraFollowTest, AFieldLowerThanTheViewStillGivesOneHeight) {
    setField(40.0f, 1.0f);  // top 4.04, bottom -5.35: lower than the view's 10
    // The limits are inverted: the lower is -5.35 + 5 = -0.35, the upper 4.04 - 5 = -0.96. The
    // lower one must win both when following a character above and when jumping to one below.
    ASSERT_GT(follow->minPosition().y, follow->maxPosition().y);
    character->transform().setPosition({0.0f, 2.0f, 0.0f});
    frames(120);
    EXPECT_FLOAT_EQ(cameraAt().y, follow->minPosition().y);
    character->transform().setPosition({0.0f, -20.0f, 0.0f});
    follow->setTraget(&character->gameObject(), true, false);
    EXPECT_FLOAT_EQ(cameraAt().y, follow->minPosition().y);
}

TEST_F(CameraFollowTest, SetTargetJumpsToTheTargetWithTheOffset) {
    setField(40.0f, 20.0f);
    follow->offset = {1.0f, 0.5f, 0.0f};
    auto& other = scene().createObject("Other");
    other.transform().setPosition({-2.0f, 4.0f, 0.0f});
    follow->setTraget(&other, true, false);
    // Target plus offset is (-2 + 1, 4 + 0.5), which lies inside the limits. The null target
    // further down leaves x unchanged.
    EXPECT_FLOAT_EQ(cameraAt().x, -1.0f);
    EXPECT_FLOAT_EQ(cameraAt().y, 4.5f);
    EXPECT_EQ(follow->targetTransform.get(), &other);
    follow->setTraget(nullptr, true, false);
    EXPECT_FLOAT_EQ(cameraAt().x, -1.0f);
}

TEST_F(CameraFollowTest, AConversationZoomsInOnTheSpeakerAndBackOut) {
    setField(40.0f, 20.0f);
    auto& speaker = scene().createObject("Speaker");
    speaker.transform().setPosition({5.0f, 4.0f, 0.0f});
    follow->setCameraType(CameraFollow::CameraFocusType::Conversation, &speaker);
    frames(1);
    // The first frame closes 4/60 of the gap from 5 to 3.3, about 0.113, which gives 4.887.
    EXPECT_NEAR(camera->orthographicSize, 5.0f - 1.7f * (4.0f / 60.0f), 1e-4);
    frames(300);
    EXPECT_NEAR(camera->orthographicSize, 3.3f, 1e-3);
    EXPECT_NEAR(cameraAt().x, 5.0f, 1e-2);
    EXPECT_NEAR(cameraAt().y, 4.0f - 0.23f, 1e-2);
    EXPECT_EQ(follow->targetTransform.get(), &speaker);

    // No target is passed here, so the camera has to go back to the current character by itself.
    follow->setCameraType(CameraFollow::CameraFocusType::None, nullptr);
    frames(300);
    EXPECT_NEAR(camera->orthographicSize, 5.0f, 1e-3);
    EXPECT_EQ(follow->targetTransform.get(), &character->gameObject());
}

TEST_F(CameraFollowTest, WhilePausedTheCameraNeitherMovesNorZooms) {
    setField(40.0f, 20.0f);
    // Size and character are both off their resting values, so zoom and movement have work to do
    // and it is the pause that holds them.
    camera->orthographicSize = 4.0f;
    character->transform().setPosition({6.0f, 2.0f, 0.0f});
    GameManager::isPause = true;
    frames(60);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.0f);
    EXPECT_FLOAT_EQ(cameraAt().x, 0.0f);
    GameManager::isPause = false;
    frames(1);
    EXPECT_GT(camera->orthographicSize, 4.0f);
    EXPECT_GT(cameraAt().x, 0.0f);
}

}  // namespace

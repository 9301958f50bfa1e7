/*
 * Drives a Button with simulated touches and checks what follows: its callbacks, its sounds, its
 * press clips and the pooled effect shown on a click. The fixture builds a fresh scene for each
 * test, with the managers, the pools and one 200 by 80 button whose callbacks feed a log and a
 * frame counter. Tests send a touch, let frames run where the result needs time, then compare the
 * log, the sounds and the button's public state. Flags such as interactable or isTabButton are set
 * on the live button before or during a press.
 */
#include "ui/framework/button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/audio_manager.h"
#include "core/cached_manager.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "engine/scene/templates.h"
#include "engine/ui/clip_player.h"
#include "engine/ui/image.h"
#include "support/effect_sounds.h"
#include "support/temp_folder.h"
#include "support/ui_driver.h"
#include "ui/framework/button_click_effect_object.h"

namespace {

class ButtonTest : public test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        engine::Files::setDataPath(folder_.path());
        engine::AudioClips::clear();
        engine::Resources::setOverride(std::string(AudioManager::kClipListResource),
                                       "fx_button\t0.3\nfx_button_tab\t0.3\n");
        scene().createObject("GameManager").addComponent<GameManager>();
        scene().createObject("ObjectPool").addComponent<ObjectPool>();
        // The pools are filled after the ObjectPool component has been added to the scene, and
        // before any click can ask for a sound or an effect object.
        ObjectPool::CreatePool<engine::AudioSource>(*engine::Templates::base("@AudioObject"), 2, false);
        ObjectPool::CreatePool<ButtonClickEffectObject>(*engine::Templates::base(ButtonClickEffectObject::kTemplateName), 1, false);
        audio = &scene().createObject("AudioManager").addComponent<AudioManager>();
        auto* cached = &scene().createObject("CachedManager").addComponent<CachedManager>();
        cached->statucUICanvas = &canvas();

        auto& go = node("OK", {0, 0}, {200, 80});
        go.addComponent<engine::ui::Image>();
        button = &go.addComponent<Button>();
        // Click, down and up write to one shared log, so comparing its lines checks their order as
        // well as how often each ran.
        button->m_OnClick.add(this, [this] { log.add("click"); });
        button->onDown.add(this, [this] { log.add("down"); });
        button->onUp.add(this, [this] { log.add("up"); });
        // Held frames go to a counter instead of the log, otherwise the exact log comparisons
        // would depend on how many frames a press lasts.
        button->onPressing.add(this, [this] { ++pressingFrames; });
    }
    // The overrides, audio clips and data path are static state that outlives the fixture, so they
    // are reset here to keep them from reaching the next test.
    void TearDown() override {
        engine::Resources::clearOverrides();
        engine::AudioClips::clear();
        UITest::TearDown();
        engine::Files::setDataPath("");
    }
    // The effect clips started since the last call.
    std::vector<std::string> sounds() { return test::effectSoundsSince(*audio, seenSounds); }
    // Adds a new ClipPlayer to the current button on each call. Clips are taken in order, so a
    // count of 1 gives only PointerDown; count must not exceed 2, the length of names.
    engine::ui::ClipPlayer& addPressClips(int count) {
        auto& clips = button->gameObject().addComponent<engine::ui::ClipPlayer>();
        const char* names[] = {"PointerDown", "PointerUp"};
        for (int i = 0; i < count; ++i) clips.addClip(engine::ui::Clip(names[i], 0.5f));
        return clips;
    }
    // Returns the first effect object the pool reports through IsExistCurrentPool, or null if
    // there is none. The tests read null as the effect having gone back to its pool.
    ButtonClickEffectObject* usedEffect() {
        for (ButtonClickEffectObject* e : scene().findAll<ButtonClickEffectObject>(false))
            if (ObjectPool::IsExistCurrentPool(e)) return e;
        return nullptr;
    }

    test::TempFolder folder_;
    test::Log log;
    AudioManager* audio = nullptr;
    // Points at the button under test; a test that destroys the button must store its replacement
    // here, since the helpers use this pointer.
    Button* button = nullptr;
    int pressingFrames = 0;
    int seenSounds = 0;
};

TEST_F(ButtonTest, APressAndReleaseOnTheButtonClicks) {
    click(button->gameObject());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_FALSE(button->isPressing);
    EXPECT_FALSE(button->currentPointerEventData.has_value());
    EXPECT_EQ(sounds(), (std::vector<std::string>{"fx_button"}));

    log.clear();
    // This press starts at the button's centre too, but with {5, 5} as its second point it logs
    // down and up without a click.
    press(screenCenter(button->gameObject()), {5, 5});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"down", "up"}));
}

TEST_F(ButtonTest, OnPressingRunsEveryFrameWhileHeld) {
    const engine::Vector2 at = screenCenter(button->gameObject());
    touch(engine::TouchPhase::Began, at);
    EXPECT_TRUE(button->isPressing);
    ASSERT_TRUE(button->currentPointerEventData.has_value());
    // Taken after the Began touch, so pressing calls made during that frame don't count towards
    // the five expected from the five Stationary touches.
    const int before = pressingFrames;
    for (int i = 0; i < 5; ++i) touch(engine::TouchPhase::Stationary, at);
    EXPECT_EQ(pressingFrames - before, 5);
    touch(engine::TouchPhase::Ended, at);
    release();
    const int after = pressingFrames;
    frames(5);
    EXPECT_EQ(pressingFrames, after);
}

TEST_F(ButtonTest, TheSoundFollowsTheButtonKind) {
    struct Case {
        const char* what;
        bool tab;
        bool silent;
        std::vector<std::string> sounds;
    };
    // The last case sets both flags: isDisableSFX wins over isTabButton, so no sound is expected.
    const Case cases[] = {
        {"plain", false, false, {"fx_button"}},
        {"tab", true, false, {"fx_button_tab"}},
        {"silent", false, true, {}},
        {"silent tab", true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        button->isTabButton = c.tab;
        button->isDisableSFX = c.silent;
        click(button->gameObject());
        EXPECT_EQ(sounds(), c.sounds);
    }
}

TEST_F(ButtonTest, ANonInteractableButtonIgnoresDownAndClickButEndsAHeldPress) {
    // Two clips are needed here, because with a single clip none would play even on an
    // interactable button and the isPlaying checks would prove nothing.
    auto& clips = addPressClips(2);
    button->interactable = false;
    click(button->gameObject());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"up"}));
    EXPECT_TRUE(sounds().empty());
    EXPECT_FALSE(clips.isPlaying());

    log.clear();
    button->interactable = true;
    const engine::Vector2 at = screenCenter(button->gameObject());
    touch(engine::TouchPhase::Began, at);
    EXPECT_TRUE(clips.isPlaying("PointerDown"));
    // Interactable is switched off in mid-press. The release still clears isPressing and logs up,
    // but it starts no PointerUp clip and gives no click.
    button->interactable = false;
    touch(engine::TouchPhase::Ended, at);
    release();
    EXPECT_FALSE(button->isPressing);
    EXPECT_FALSE(clips.isPlaying("PointerUp"));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"down", "up"}));
}

TEST_F(ButtonTest, PressClipsPlayOnlyWithMoreThanOneClip) {
    for (int count : {1, 2}) {
        SCOPED_TRACE(count);
        if (auto* old = button->gameObject().getComponent<engine::ui::ClipPlayer>()) old->setEnabled(false);
        auto& clips = addPressClips(count);
        const engine::Vector2 at = screenCenter(button->gameObject());
        touch(engine::TouchPhase::Began, at);
        EXPECT_EQ(clips.isPlaying("PointerDown"), count > 1);
        touch(engine::TouchPhase::Ended, at);
        EXPECT_EQ(clips.isPlaying("PointerUp"), count > 1);
        release();
        // The next count needs a button without the clips of this pass, so the old one is
        // destroyed, a frame runs, and a new one is built. The new button has no logging
        // callbacks, which is fine as this test never reads the log.
        engine::GameObject::destroy(&button->gameObject());
        frames(1);
        auto& go = node("OK", {0, 0}, {200, 80});
        go.addComponent<engine::ui::Image>();
        button = &go.addComponent<Button>();
    }
}

TEST_F(ButtonTest, ActivationResetsTheScaleAndForgetsThePress) {
    const engine::Vector2 at = screenCenter(button->gameObject());
    touch(engine::TouchPhase::Began, at);
    button->transform().setLocalScale({0.9f, 0.9f, 1.0f});
    button->gameObject().setActive(false);
    button->gameObject().setActive(true);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
    EXPECT_FALSE(button->currentPointerEventData.has_value());
    // The touch has not ended, and switching the object off and on drops the event data but leaves
    // this flag set.
    EXPECT_TRUE(button->isPressing);
}

TEST_F(ButtonTest, TheClickEffectCopiesTheButtonsPictureAndGoesBackWhenItsClipEnds) {
    // Both sprites get the same arguments apart from the name, so the name alone accounts for the
    // inset expected with the second.
    const auto plain = engine::Sprites::add({"ui_panel_1", "", 0, 0, 10, 10, {}});
    const auto bordered = engine::Sprites::add({"ui_btn_01", "", 0, 0, 10, 10, {}});
    auto& picture = *button->gameObject().getComponent<engine::ui::Image>();
    struct Case {
        const char* what;
        const char* firstChild;  // nullptr: no child
        std::shared_ptr<const engine::Sprite> sprite;
        bool backgroundShown;
        bool inset;
    };
    const Case cases[] = {
        {"own picture", nullptr, plain, true, false},
        {"own bordered picture", nullptr, bordered, true, true},
        {"child Image", "Image", bordered, true, true},
        {"child Background", "Background", plain, true, false},
        {"child Icon", "Icon", plain, false, false},
    };
    button->isButtonClickEffectOn = true;
    button->isEnableAlphaMask = false;
    button->transform().setLocalScale({1, 1, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* child = nullptr;
        if (c.firstChild != nullptr) {
            child = &node(c.firstChild, {0, 0}, {50, 50}, &button->gameObject());
            child->addComponent<engine::ui::Image>().setSprite(c.sprite);
            // The child covers the middle of the button, where the click lands, so it must not
            // take the touch itself.
            child->getComponent<engine::ui::Image>()->raycastTarget = false;
            // With the button's own picture empty, a matching background sprite can only have come
            // from the child.
            picture.setSprite(nullptr);
        } else {
            picture.setSprite(c.sprite);
        }
        click(button->gameObject());
        ButtonClickEffectObject* effect = usedEffect();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->followedButton(), button->cachedRectTransform());
        EXPECT_EQ(effect->backgroundIamge->gameObject().activeSelf(), c.backgroundShown);
        if (c.backgroundShown) {
            EXPECT_EQ(effect->backgroundIamge->sprite(), c.sprite);
        }
        // A positive minimum and a negative maximum both move the edges inwards; without the inset
        // the background keeps offsets of 0.
        EXPECT_FLOAT_EQ(effect->alphaBackgroundRectTransform->offsetMin().x, c.inset ? 5.695f : 0.0f);
        EXPECT_FLOAT_EQ(effect->alphaBackgroundRectTransform->offsetMax().y, c.inset ? -5.515f : 0.0f);
        EXPECT_FALSE(effect->maskImage->gameObject().activeSelf());
        // For the 200 by 80 button the particle shape is 165 wide, less than the full width, while
        // its z scale equals the height.
        EXPECT_FLOAT_EQ(effect->dustParticle->shapeScale.x, 165.0f);
        EXPECT_FLOAT_EQ(effect->dustParticle->shapeScale.z, 80.0f);
        EXPECT_TRUE(effect->parentParticle->isPlaying());
        const engine::Vector3 a = effect->transform().position();
        const engine::Vector3 b = button->transform().position();
        EXPECT_NEAR(a.x, b.x, 1e-5);
        EXPECT_NEAR(a.y, b.y, 1e-5);
        // Thirty frames are enough for the effect to finish. It is pooled, not destroyed, so the
        // pointer can still be read to check that it let go of the button.
        frames(30);
        EXPECT_EQ(usedEffect(), nullptr);
        EXPECT_EQ(effect->followedButton(), nullptr);
        // The child is removed and a frame runs so that the next case doesn't find it on the
        // button.
        if (child != nullptr) engine::GameObject::destroy(child);
        frames(1);
    }
}

TEST_F(ButtonTest, TheClickEffectFollowsTheButtonAndCentresItsParticles) {
    button->isButtonClickEffectOn = true;
    // This pivot is the top left corner, so the centre of the 200 by 80 button lies at (100, -40)
    // from it, which is where the particles must sit.
    button->cachedRectTransform()->setPivot({0.0f, 1.0f});
    click(button->gameObject());
    ButtonClickEffectObject* effect = usedEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->maskImage->gameObject().activeSelf());
    const engine::Vector3 local = effect->particleParent->transform().localPosition();
    EXPECT_FLOAT_EQ(local.x, 100.0f);
    EXPECT_FLOAT_EQ(local.y, -40.0f);
    // The button moves and shrinks after the click, so the effect matches it a frame later only if
    // it keeps following instead of copying the place once.
    button->cachedRectTransform()->setAnchoredPosition({120, 30});
    button->transform().setLocalScale({0.8f, 0.8f, 1.0f});
    frames(1);
    const engine::Vector3 a = effect->transform().position();
    const engine::Vector3 b = button->transform().position();
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
    EXPECT_FLOAT_EQ(effect->transform().localScale().x, 0.8f);
    // A null button sends the effect back to the pool at once, with no frame in between.
    effect->initButtonEffect(nullptr, true);
    EXPECT_EQ(usedEffect(), nullptr);
}

}  // namespace

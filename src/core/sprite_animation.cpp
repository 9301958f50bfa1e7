/*
 * Plays a named frame list on an image or a sprite renderer. The playAnimation overloads all end
 * in the longest one, which checks the name, stops the previous play, stores the settings in
 * members and starts animationRoutine. The routine adds up fixed-step time and shows frames as it
 * falls due, running their actions on the way. Those actions may start or stop a play themselves,
 * which the routine detects by comparing m_play with the number it was given.
 */
#include "core/sprite_animation.h"

#include <cmath>
#include <utility>

#include "core/game_manager.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

bool SpriteAnimation::isUIAnimation() const { return cachedImage.get() != nullptr; }

void SpriteAnimation::resetTargets() {
    cachedSpriteRenderer = gameObject().getComponent<engine::SpriteRenderer>();
    cachedImage = gameObject().getComponent<engine::ui::Image>();
    cachedImageRectTransform = gameObject().getComponent<engine::ui::RectTransform>();
}

void SpriteAnimation::playAnimation(std::string targetAnimationName, bool loop) {
    // The 0.1 also replaces the stored duration, which later activations reuse.
    playAnimation(std::move(targetAnimationName), 0.1f, loop, std::nullopt, nullptr);
}

void SpriteAnimation::playAnimation(std::string targetAnimationName, float frameDuration, bool loop) {
    playAnimation(std::move(targetAnimationName), frameDuration, loop, std::nullopt, nullptr);
}

void SpriteAnimation::playAnimation(std::string targetAnimationName, float frameDuration, bool loop, std::function<void()> endAction) {
    playAnimation(std::move(targetAnimationName), frameDuration, loop, std::nullopt, std::move(endAction));
}

void SpriteAnimation::playAnimation(std::string targetAnimationName, float frameDuration, bool loop, std::optional<EventData> eventData,
                                    std::function<void()> endAction) {
    // The frame table is fetched at the first play unless initAnimation was called with a prefix
    // before.
    if (!m_isInited) initAnimation(animationPrefix);
    // An unknown name returns before anything is stopped or stored, so a running play goes on.
    if (!m_animationListDictionary || m_animationListDictionary->find(targetAnimationName) == m_animationListDictionary->end()) return;
    isPlaying = false;
    // The old routine reads its settings from the members below, so it is stopped before they
    // change.
    stopPlay();
    animationName = std::move(targetAnimationName);
    duration = frameDuration;
    isLoop = loop;
    m_currentEventData = std::move(eventData);
    m_currentEndAction = std::move(endAction);
    // On an inactive object the settings are just stored; onActivate can start the play later, but
    // without its event and end actions.
    if (enabled() && gameObject().activeInHierarchy()) m_animationRoutine = startRoutine(animationRoutine(m_play));
    isPlaying = true;
}

void SpriteAnimation::initAnimation(std::string_view prefix) {
    // A running play survives this, as its routine holds its own reference to the table.
    if (prefix.empty()) {
        m_animationListDictionary.reset();
        return;
    }
    isPlaying = false;
    stopPlay();
    m_animationListDictionary = SpriteAnimationManager::getAnimationSpriteDictionary(prefix);
    m_isInited = true;
}

void SpriteAnimation::stopAnimation() {
    isPlaying = false;
    stopPlay();
}

int SpriteAnimation::getAnimationCount(std::string_view targetAnimationName) const {
    // Before the first play the table is only looked at, so that counting does not stop anything.
    const auto table = m_isInited ? m_animationListDictionary : SpriteAnimationManager::getAnimationSpriteDictionary(animationPrefix);
    if (!table) return 0;
    auto it = table->find(targetAnimationName);
    return it == table->end() ? 0 : static_cast<int>(it->second.size());
}

void SpriteAnimation::onActivate() {
    if (isPlayOnActivate) playAnimation(animationName, duration, isLoop, std::nullopt, nullptr);
}

void SpriteAnimation::stopPlay() {
    // Stopping may be asked for from within the routine's own action. The new count tells the
    // routine to end once that action returns.
    ++m_play;
    if (m_animationRoutine) stopRoutine(m_animationRoutine);
    m_animationRoutine = {};
}

void SpriteAnimation::showFrame(const SpriteAnimationManager::SpritePtr& sprite) {
    // With both targets set, the image wins and the renderer is left alone.
    if (engine::ui::Image* image = cachedImage.get()) {
        image->setSprite(sprite);
        // The sprite's pivot is in pixels and the rectangle's is a fraction: x 16 in a width of 64
        // gives 0.25. The size checks prevent a division by zero.
        if (engine::ui::RectTransform* rect = cachedImageRectTransform.get(); rect != nullptr && sprite && sprite->width > 0 && sprite->height > 0)
            rect->setPivot({sprite->pivot.x / sprite->width, sprite->pivot.y / sprite->height});
        image->setNativeSize();
    } else if (engine::SpriteRenderer* renderer = cachedSpriteRenderer.get()) {
        renderer->setSprite(sprite);
    }
}

engine::Routine SpriteAnimation::animationRoutine(std::uint64_t play) {
    // The table is shared and never changes; holding it keeps the frame list alive for this play.
    const auto table = m_animationListDictionary;
    const auto found = table->find(animationName);
    if (found == table->end()) co_return;
    const std::vector<SpriteAnimationManager::SpritePtr>& frames = found->second;
    // Starting with a full frame time makes the first frame due at the first step instead of one
    // duration later.
    float timer = duration;
    std::size_t index = 0;
    bool firstStep = true;
    for (;;) {
        // Read anew at each step, so switching between game time and real time takes effect during
        // a play.
        const float step = m_isCalculateWithTimeScale ? GameManager::fixedDeltaTime() : engine::Time::fixedDeltaTime();
        timer += step;
        // A frame time of 0 or less (or not a number) would never empty the timer: one frame per step then.
        const bool oneFramePerStep = !(duration > 0.0f) || !std::isfinite(duration);
        int shown = 0;
        // A long step shows several frames: with duration 0.125 and step 0.3125 the timer starts
        // at 0.4375, shows three frames and keeps 0.0625. In one-frame mode the first frame
        // appears even when time stands still, and later ones wait for a step above 0.
        while (index < frames.size() && (oneFramePerStep ? shown == 0 && (firstStep || step > 0.0f) : timer >= duration)) {
            showFrame(frames[index]);
            if (m_currentEventData) {
                const auto& actions = m_currentEventData->spriteAnimationEventData;
                if (auto a = actions.find(static_cast<int>(index)); a != actions.end() && a->second) {
                    // Called through a copy, because an action that starts another play replaces
                    // m_currentEventData and would destroy the function while it runs.
                    const std::function<void()> action = a->second;
                    action();
                    // The action replaced or stopped this play.
                    if (m_play != play) co_return;
                }
            }
            // Subtracting keeps the remainder, so the average speed stays right when steps do not
            // divide the duration.
            if (!oneFramePerStep) timer -= duration;
            ++index;
            ++shown;
            if (index < frames.size()) continue;
            if (!isLoop) {
                if (m_currentEndAction) {
                    const std::function<void()> endAction = m_currentEndAction;
                    endAction();
                }
                // An end action that starts the next play keeps it playing.
                if (m_play == play) {
                    isPlaying = false;
                    m_animationRoutine = {};
                }
                co_return;
            }
            index = 0;
        }
        firstStep = false;
        co_await engine::nextFixedStep();
    }
}

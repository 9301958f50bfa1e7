/*
 * Builds the click effect's template and runs one showing of it. initButtonEffect copies the
 * button's picture, size and pivot, then starts the clip and the particles; onFrame keeps the
 * effect on the button, and the clip's last event calls deInit, which returns it to the pool.
 * Since instances are reused, each showing has to overwrite what the previous button left behind.
 */
#include "ui/framework/button_click_effect_object.h"

#include "core/object_pool.h"
#include "core/resources_manager.h"
#include "engine/scene/templates.h"
#include "engine/ui/clip_player.h"

namespace {
// The translucent background sits inside the frame of sprites drawn with a border.
constexpr const char* kBorderedSpriteName = "ui_btn_0";
// Distance kept from each side: x on the left and right, y at the bottom and top.
constexpr engine::Vector2 kBorderInset{5.695f, 5.515f};
constexpr float kDustInset = 35.0f;

engine::ui::Image& addImage(engine::GameObject& node, engine::Color color) {
    engine::ui::rectOf(node).stretchToParent();
    auto& image = node.addComponent<engine::ui::Image>();
    image.color = color;
    // The effect lies over the button, so its images must not catch the pointer in the button's
    // place.
    image.raycastTarget = false;
    return image;
}

// A white flash over the button's picture and a puff of dust, gone after a third of a second.
void buildButtonClickEffect(engine::GameObject& root) {
    engine::ui::rectOf(root);
    auto& effect = root.addComponent<ButtonClickEffectObject>();

    auto& background = root.createChild("AlphaBackground");
    engine::ui::rectOf(background).stretchToParent();
    effect.alphaBackgroundRectTransform = &engine::ui::rectOf(background);
    effect.backgroundIamge = &addImage(background.createChild("Background"), {1.0f, 1.0f, 1.0f, 0.5f});
    effect.maskImage = &addImage(root.createChild("Mask"), {1.0f, 1.0f, 1.0f, 0.35f});

    auto& particles = root.createChild("Particles");
    effect.particleParent = &particles;
    auto& flash = particles.addComponent<engine::ParticleSystem>();
    // Both particle systems wait for initButtonEffect, which restarts this one once the effect has
    // been sized and placed.
    flash.playOnActivate = false;
    flash.duration = 0.3f;
    effect.parentParticle = &flash;
    auto& dust = particles.createChild("Dust").addComponent<engine::ParticleSystem>();
    dust.playOnActivate = false;
    dust.duration = 0.3f;
    effect.dustParticle = &dust;

    auto& clips = root.addComponent<engine::ui::ClipPlayer>();
    engine::ui::Clip clip(ButtonClickEffectObject::kClipName, 0.35f);
    clip.track("", engine::ui::ClipProperty::Alpha, {{0.0f, 1.0f}, {0.35f, 0.0f}});
    // The callback holds a Ref instead of a plain pointer and checks it, so it does nothing once
    // the effect has been destroyed.
    engine::Ref<ButtonClickEffectObject> self = &effect;
    // The event time equals the clip length and the end of the fade. Change the three together, or
    // the effect is recycled while still visible or lingers after fading out.
    clip.event(0.35f, "deInit", [self] {
        if (ButtonClickEffectObject* e = self.get()) e->deInit();
    });
    clips.addClip(std::move(clip));
    clips.defaultClip = ButtonClickEffectObject::kClipName;
}
const bool registered = engine::Templates::add(ButtonClickEffectObject::kTemplateName, buildButtonClickEffect) &&
                        ResourcesManager::registerPooledClass<ButtonClickEffectObject>();
}  // namespace

// A null source hides the background and clears the inset.
void ButtonClickEffectObject::setBackground(const engine::ui::Image* source) {
    engine::ui::Image* background = backgroundIamge.get();
    const bool shown = source != nullptr;
    if (background != nullptr) {
        background->gameObject().setActive(shown);
        if (shown) background->setSprite(source->sprite());
    }
    // The match works anywhere in the sprite's name, so a longer name such as "ui_btn_01" counts
    // as bordered too.
    const bool bordered = shown && source->sprite() && source->sprite()->name.find(kBorderedSpriteName) != std::string::npos;
    if (engine::ui::RectTransform* rect = alphaBackgroundRectTransform.get()) {
        // The maximum offsets are negated because they are measured from the parent's upper right
        // corner, where inward is negative. The zero case matters as well: it removes an inset
        // left by an earlier bordered button.
        rect->setOffsetMin(bordered ? kBorderInset : engine::Vector2{});
        rect->setOffsetMax(bordered ? engine::Vector2{-kBorderInset.x, -kBorderInset.y} : engine::Vector2{});
    }
}

void ButtonClickEffectObject::initButtonEffect(engine::ui::RectTransform* parent, bool enableAlphaBackground) {
    if (parent == nullptr) {
        ObjectPool::Recycle(this);
        return;
    }
    // Must be set before refreshPosition below, which reads it.
    m_parent = parent;

    engine::GameObject& button = parent->gameObject();
    engine::GameObject* first = button.childCount() > 0 ? button.child(0) : nullptr;
    const engine::ui::Image* firstImage = first != nullptr ? first->getComponent<engine::ui::Image>() : nullptr;
    // The first child's image takes precedence over the button's own. If that child has an image
    // but is named neither "Image" nor "Background", no picture is copied at all; the button's own
    // image is used only when the first child has none.
    if (firstImage != nullptr) {
        const bool picture = first->name() == "Image" || first->name() == "Background";
        setBackground(picture ? firstImage : nullptr);
    } else {
        setBackground(button.getComponent<engine::ui::Image>());
    }

    if (engine::ui::Image* mask = maskImage.get()) mask->gameObject().setActive(enableAlphaBackground);

    const engine::Vector2 size = parent->size();
    const engine::Vector2 pivot = parent->pivot();
    engine::ui::RectTransform& own = engine::ui::rectOf(gameObject());
    // With the button's pivot and size, putting both transforms at the same position makes the
    // rectangles coincide.
    own.setPivot(pivot);
    own.setSizeDelta(size);
    if (engine::ParticleSystem* dust = dustParticle.get()) dust->shapeScale = {size.x - kDustInset, 1.0f, size.y};
    // Moves the particles from the pivot to the rectangle's centre. For a 200 x 80 button with
    // pivot (0, 0) that is (100, 40); with a centred pivot it is (0, 0).
    if (engine::GameObject* particles = particleParent.get())
        particles->transform().setLocalPosition({size.x * (0.5f - pivot.x), size.y * (0.5f - pivot.y), 0.0f});
    // After the resize, which lays the rectangle out again.
    refreshPosition();

    if (engine::ui::ClipPlayer* clips = cachedAnimation()) clips->play();
    if (engine::ParticleSystem* particle = parentParticle.get()) particle->restart();
}

void ButtonClickEffectObject::refreshPosition() {
    if (engine::ui::RectTransform* parent = m_parent.get())
        transform().setPosition(parent->gameObject().transform().position());
}

void ButtonClickEffectObject::onFrame() {
    engine::ui::RectTransform* parent = m_parent.get();
    // If the button is destroyed meanwhile, the effect stays at its last place until the clip
    // ends.
    if (parent == nullptr) return;
    transform().setPosition(parent->gameObject().transform().position());
    // Following the scale each frame keeps the effect matched to a button whose size is being
    // animated.
    transform().setLocalScale(parent->gameObject().transform().localScale());
}

void ButtonClickEffectObject::deInit() {
    // Cleared before recycling, so that a pooled effect no longer refers to its last button.
    m_parent.reset();
    ObjectPool::Recycle(this);
}

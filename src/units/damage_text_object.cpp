/*
 * Builds the templates of the floating combat texts, registers them during static initialisation
 * and spawns copies from the pool. The shorter spawnDamageText overloads end in the long one,
 * which checks the account's setting, works out the place, takes a copy from the kind's pool and
 * has initDamageText write it. From then on the copy runs by itself: its clip lifts and fades the
 * text, and an event at the end of the clip recycles it. UnitObject's floatingTextHook points
 * here, so the texts it reports take the same path.
 */
#include "units/damage_text_object.h"

#include "core/object_pool.h"
#include "core/resources_manager.h"
#include "core/util/util_format.h"
#include "data/data_manager.h"
#include "data/save_records.h"
#include "engine/core/static_reset.h"
#include "engine/render/color.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/ui/clip_player.h"
#include "units/unit_object.h"

namespace {

constexpr const char* kRiseClip = "Rise";

// How one kind of text looks and rises.
struct Look {
    // poolName returns these names without the "Ingame/" folder, so a template that is added or
    // renamed needs the same change there.
    const char* templateName;
    engine::Color color;
    float characterSize;
    // Height gained over `seconds`, in the root's local units, so the spawn scale stretches it
    // too: a rise of 0.5 at scale 2 covers 1.0.
    float rise;
    float seconds;
};

// Damage to monsters white and blue, to characters red, criticals larger and warmer, heals green.
const Look kLooks[] = {
    {"Ingame/@MonsterPhysicalDamage", engine::Color::bytes(255, 244, 214), 0.035f, 0.5f, 0.8f},
    {"Ingame/@MonsterMagicalDamage", engine::Color::bytes(128, 206, 255), 0.035f, 0.5f, 0.8f},
    {"Ingame/@CharacterDamage", engine::Color::bytes(255, 84, 84), 0.035f, 0.45f, 0.8f},
    {"Ingame/@CriticalDamage", engine::Color::bytes(255, 176, 36), 0.05f, 0.6f, 1.0f},
    {"Ingame/@HealText", engine::Color::bytes(96, 255, 128), 0.035f, 0.5f, 0.9f},
    {"Ingame/@EditableDamageText", engine::Color::bytes(236, 236, 236), 0.035f, 0.4f, 0.8f},
    {"Ingame/@MagicalCriticalDamage", engine::Color::bytes(204, 128, 255), 0.05f, 0.6f, 1.0f},
    {"Ingame/@MonsterHealText", engine::Color::bytes(132, 232, 120), 0.035f, 0.5f, 0.9f},
    {"Ingame/@ShadowDamage", engine::Color::bytes(150, 96, 210), 0.035f, 0.5f, 0.8f},
    {"Ingame/@SuperCriticalDamage", engine::Color::bytes(255, 64, 32), 0.065f, 0.7f, 1.2f},
};

// The text rises from the spawn point and fades in the last third; the end of the clip gives the
// copy back to its pool. The clip runs on game time, so texts stand still while the game is paused.
void buildDamageText(engine::GameObject& root, const Look& look) {
    auto& object = root.addComponent<DamageTextObject>();
    auto& node = root.createChild("Text");
    auto& text = node.addComponent<engine::TextMesh>();
    text.color = look.color;
    text.characterSize = look.characterSize;
    // initDamageText writes through this reference and does nothing when it is empty.
    object.damageText = &text;

    auto& clips = root.addComponent<engine::ui::ClipPlayer>();
    clips.useGameTime = true;
    clips.playOnActivate = true;
    clips.defaultClip = kRiseClip;
    engine::ui::Clip clip(kRiseClip, look.seconds);
    // The clip moves the child and not the root. The root stays at the spawn point, so a text
    // stacked on this one is placed from there and not from the risen height.
    clip.track("Text", engine::ui::ClipProperty::LocalY, {{0.0f, 0.0f}, {look.seconds, look.rise}});
    // With 0.9 s the text is opaque until 0.6 s and reaches zero alpha at 0.9 s, together with the
    // recycle event.
    clip.track("Text", engine::ui::ClipProperty::ColorA, {{0.0f, 1.0f}, {look.seconds * 2.0f / 3.0f, 1.0f}, {look.seconds, 0.0f}});
    // The handler asks the Ref when the event fires, so a text that is destroyed by then is
    // skipped.
    engine::Ref<DamageTextObject> self = &object;
    clip.event(look.seconds, "recycle", [self] {
        if (DamageTextObject* t = self.get()) ObjectPool::Recycle(t);
    });
    clips.addClip(std::move(clip));
}

const bool registered = [] {
    // The builders capture their row by reference. That holds because kLooks has static storage
    // and stands earlier in this file; a local table would leave them dangling.
    for (const Look& look : kLooks)
        engine::Templates::add(look.templateName, [&look](engine::GameObject& root) { buildDamageText(root, look); });
    return ResourcesManager::registerPooledClass<DamageTextObject>();
}();

// The unit base's heals, words and super-critical hits show as floating texts.
void showUnitText(const UnitObject::FloatingText& text) {
    using Kind = UnitObject::FloatingText::Kind;
    using Type = DamageTextObject::DamageTextType;
    // Editable passes a word and so picks the string overload; the other two kinds pass the
    // amount.
    switch (text.kind) {
        case Kind::Heal: DamageTextObject::spawnDamageText(Type::Heal, text.position, text.amount, text.scale); break;
        case Kind::Editable: DamageTextObject::spawnDamageText(Type::Editable, text.position, text.word, text.scale); break;
        case Kind::SuperCritical: DamageTextObject::spawnDamageText(Type::SuperCritical, text.position, text.amount, text.scale); break;
    }
}

// Installed at start and again at every reset (tests replace it with recorders).
const bool unitTextsShown = [] {
    UnitObject::floatingTextHook() = showUnitText;
    return engine::StaticReset::add([] { UnitObject::floatingTextHook() = showUnitText; });
}();

// Without game data the answer is yes, so texts show before an account is loaded.
bool isDamageTextOn() {
    const auto& data = DataManager::currentGameData;
    return data == nullptr || data->isDamageTextOn;
}

// Without game data the answer is no, and amounts use the "F0" pattern.
bool isPrintByUnit() {
    const auto& data = DataManager::currentGameData;
    return data != nullptr && data->isDamageTextPrintByUnit;
}

}  // namespace

// Both character kinds share one pool. None, Length and values outside the enum give "", on which
// spawnDamageText spawns nothing.
const char* DamageTextObject::poolName(DamageTextType damageType) {
    switch (damageType) {
        case DamageTextType::MonsterPhysicalDamage: return "@MonsterPhysicalDamage";
        case DamageTextType::MonsterMagicalDamage: return "@MonsterMagicalDamage";
        case DamageTextType::CharacterPhysicalDamage:
        case DamageTextType::CharacterMagicalDamage: return "@CharacterDamage";
        case DamageTextType::CriticalDamage: return "@CriticalDamage";
        case DamageTextType::Heal: return "@HealText";
        case DamageTextType::Editable: return "@EditableDamageText";
        case DamageTextType::MagicalCriticalDamage: return "@MagicalCriticalDamage";
        case DamageTextType::MonsterHeal: return "@MonsterHealText";
        case DamageTextType::ShadowDamage: return "@ShadowDamage";
        case DamageTextType::SuperCritical: return "@SuperCriticalDamage";
        default: return "";
    }
}

DamageTextObject* DamageTextObject::spawnDamageText(DamageTextType damageType, engine::Vector2 spawnPosition, double damage,
                                                    const std::string& script, DamageTextObject* parent, float scale) {
    if (!isDamageTextOn()) return nullptr;
    engine::Vector3 position{spawnPosition.x, spawnPosition.y, 0.0f};
    // A parent overrides spawnPosition. With a parent at y 2.0 the new text starts at 2.33, and
    // one stacked on that at 2.66. The place is read once, so the text does not follow its parent
    // afterwards.
    if (parent != nullptr) position = parent->transform().position() + engine::Vector3{0.0f, intervalBetweenParentDamageText, 0.0f};
    const std::string pool = poolName(damageType);
    if (pool.empty()) return nullptr;
    auto* text = ObjectPool::Spawn<DamageTextObject>(pool, position, {}, engine::Vector3::one() * scale, nullptr);
    if (text == nullptr) return nullptr;
    text->initDamageText(damageType, damage, script);
    return text;
}

DamageTextObject* DamageTextObject::spawnDamageText(DamageTextType damageType, engine::Vector2 spawnPosition, const std::string& script,
                                                    float scale) {
    // The 0.0 is a filler that a non-empty script hides; an empty script would show it as the
    // amount.
    return spawnDamageText(damageType, spawnPosition, 0.0, script, nullptr, scale);
}

DamageTextObject* DamageTextObject::spawnDamageText(DamageTextType damageType, engine::Vector2 spawnPosition, double damage, float scale) {
    return spawnDamageText(damageType, spawnPosition, damage, "", nullptr, scale);
}

// The zero position counts only when parent is null; the text then appears at the origin.
DamageTextObject* DamageTextObject::spawnDamageText(DamageTextType damageType, DamageTextObject* parent, double damage, float scale) {
    return spawnDamageText(damageType, {0.0f, 0.0f}, damage, "", parent, scale);
}

void DamageTextObject::initDamageText(DamageTextType damageType, double damage, const std::string& script) {
    engine::TextMesh* text = damageText.get();
    if (text == nullptr) return;
    // A script wins over the amount and is shown unchanged, without the plus sign of a heal.
    if (!script.empty()) {
        text->text = script;
        return;
    }
    const std::string amount = Util::Format(isPrintByUnit() ? "{0:N0}" : "{0:F0}", damage);
    // The plus sign belongs to Heal alone; MonsterHeal shows the bare amount.
    text->text = damageType == DamageTextType::Heal ? "+" + amount : amount;
}

// Depth is derived from the root's height: y 3 gives z -0.1 and y 6 gives z -0.2. The rise moves
// only the child, so it does not change this value.
void DamageTextObject::onLateFrame() {
    engine::Vector3 p = transform().position();
    p.z = -p.y / 30.0f;
    transform().setPosition(p);
}

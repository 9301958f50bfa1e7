// The wild pet and its template "@FieldPet": the unit, an empty skeleton child that initFieldPet
// fills with the kind's skeleton, and a fade on the skeleton.
#include "monsters/field_pet_object.h"

#include <algorithm>

#include "core/cached_manager.h"
#include "core/fade_ui.h"
#include "core/game_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/pooled_ref.h"
#include "core/resources_manager.h"
#include "core/util/util_format.h"
#include "core/util/util_scene.h"
#include "data/stat_manager.h"
#include "engine/scene/templates.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/random.h"
#include "monsters/monster_manager.h"
#include "monsters/pet_manager.h"
#include "monsters/pet_object.h"
#include "ui/items/ui_window_pet_catch.h"
#include "units/character_name_text_object.h"
#include "world/field_manager.h"
#include "world/field_object.h"
#include "world/ground_object.h"

namespace {

constexpr float kIdleMin = 1.5f;
constexpr float kIdleMax = 4.5f;
constexpr int kFirstStateDraw = 100;
constexpr float kDepthJitter = 0.1f;

// The fade and the unit sit on the root while the skeleton is a child, so the fade is pointed at
// the child's view, and the unit keeps the fade for initUnit and dieInit.
void buildFieldPet(engine::GameObject& root) {
    auto& unit = root.addComponent<FieldPetObject>();
    engine::WorldSkeleton& view = PetObject::addSkeletonNode(root, unit);
    auto& fade = root.addComponent<FadeUI>();
    fade.targetSkeleton = &view;
    unit.cachedFadeUI = &fade;
}

const bool registered = engine::Templates::add("Ingame/@FieldPet", buildFieldPet) && ResourcesManager::registerPooledClass<FieldPetObject>();

double moveSpeed(const UnitObject& unit) {
    return unit.currentStat == nullptr ? 0.0 : unit.currentStat->getValue(StatManager::StatType::MoveSpeed);
}

}  // namespace

// The subscription made in onCreate is keyed by this pointer, so the same key takes it out before
// the object is gone.
FieldPetObject::~FieldPetObject() { I18NManager::changeLanguageNotification().remove(this); }

void FieldPetObject::onCreate() {
    UnitObject::onCreate();
    (void)registered;
    // Subscribed once per object and not per spawn, so a pet resting in its pool still hears a
    // language change; refreshPetNameText then returns at once because the object is inactive.
    I18NManager::changeLanguageNotification().add(this, [self = engine::Ref<FieldPetObject>(this)] {
        if (FieldPetObject* pet = self.get()) pet->refreshPetNameText();
    });
}

// The order matters: position, kind and stats have to be in place before initUnit, which builds
// the wander box from the position and may start a walk at the stats' speed. The z already on the
// transform is kept.
void FieldPetObject::initFieldPet(MonsterManagerTypes::MonsterType petType, engine::Vector2 position, std::int64_t level) {
    remainCatchCount = PetManager::fieldPetCatchCount;
    remainLifeTime = PetManager::fieldPetLifeTime;
    unitLevel = level;
    transform().setPosition({position.x, position.y, transform().position().z});
    currentPetType = petType;
    PetObject::setMonsterSkeleton(*this, petType);
    m_currentAnimationName.clear();
    currentStat = std::make_shared<UnitManager::StatData>(MonsterManager::getMonsterStat(petType, 1));
    refreshHP();
    refreshPetNameText();
    initUnit();
}

// Spawns the label on the first call of a life and reuses it afterwards, so a language change only
// rewrites its text. With no CachedManager the label is spawned without a parent.
void FieldPetObject::refreshPetNameText() {
    if (!gameObject().activeInHierarchy()) return;
    CharacterNameTextObject* label = m_nameTextObject.get();
    if (label == nullptr) {
        CachedManager* cached = CachedManager::instance();
        engine::ui::RectTransform* parent = cached != nullptr ? cached->nameTextParentRectTransform.get() : nullptr;
        label = ObjectPool::Spawn<CharacterNameTextObject>("@CharacterNameTextObject", {}, parent != nullptr ? &parent->gameObject() : nullptr);
        m_nameTextObject = label;
    }
    if (label != nullptr) label->initialize(this, Util::Format(I18NManager::Get("NO_OWN_PET"), MonsterManager::getMonsterName(currentPetType)));
}

void FieldPetObject::initUnit() {
    UnitObject::initUnit();
    if (FadeUI* fade = cachedFadeUI.get()) {
        fade->setAlpha(0.0f);
        fade->fadeIn(nullptr, fadeSpeed);
    }
    setDontStop(false);

    const engine::Vector3 p = transform().position();
    // Without a ground both edges stay at the pet's own x, which shrinks the wander box to a
    // single point.
    float groundMin = p.x;
    float groundMax = p.x;
    if (GroundObject* ground = currentStayingGround.get()) {
        groundMin = ground->leftTopPosition().x;
        groundMax = ground->rightTopPosition().x;
    }
    m_groundMinPosition = {groundMin, p.y};
    m_groundMaxPosition = {groundMax, p.y};
    m_moveMinPosition = m_moveMaxPosition = p.xy();
    // It wanders within moveRange to the left of where it appeared.
    m_moveMinPosition.x = std::max(p.x - moveRange, m_groundMinPosition.x);
    // Measured from the clamped left end, so the box keeps its width near the ground's left edge.
    // At x = 5 on ground from 0 to 20 it is 3.5 to 5; on ground from 4 to 20 it is 4 to 5.5.
    m_moveMaxPosition.x = std::min(m_moveMinPosition.x + moveRange, m_groundMaxPosition.x);
    const FieldManager* fields = FieldManager::instance();
    if (const FieldObject* field = fields != nullptr ? fields->currentFieldObject.get() : nullptr) {
        // The field is taken as centred on x = 0: a width of 20 leaves -9.7 to 9.7.
        const float low = -field->fieldArea.x / 2.0f + fieldEdgeMargin;
        const float high = field->fieldArea.x / 2.0f - fieldEdgeMargin;
        m_groundMinPosition.x = std::max(m_groundMinPosition.x, low);
        m_moveMinPosition.x = std::max(m_moveMinPosition.x, low);
        m_groundMaxPosition.x = std::min(m_groundMaxPosition.x, high);
        m_moveMaxPosition.x = std::min(m_moveMaxPosition.x, high);
    }
    m_originYPos = p.y;

    // The draw is 0 to 99, so both states are equally likely. It comes after the box is finished
    // because Move picks its target there.
    setState(engine::Random::range(0, kFirstStateDraw) % 2 == 0 ? State::Move : State::Idle);
    engine::Vector3 at = transform().position();
    // Besides the random offset of up to 0.1, a larger pet gets a lower z: scale 1.6 shifts it by
    // -0.2, scale 1 not at all.
    at.z += engine::Random::range(-kDepthJitter, kDepthJitter) + (scale() - 1.0f) / -3.0f;
    transform().setPosition(at);
}

engine::Routine FieldPetObject::Idle() {
    idleInit();
    const float wait = engine::Random::range(kIdleMin, kIdleMax);
    float waited = 0.0f;
    while (currentState == State::Idle && waited < wait) {
        co_await engine::nextFrame();
        // Paused frames go by without counting toward the wait.
        if (!GameManager::isPause) waited += GameManager::deltaTime();
    }
    // A wild pet that ran out of life stays in Die.
    if (currentState != State::Die) setState(State::Move);
}

void FieldPetObject::moveInit() {
    UnitObject::moveInit();
    const engine::Vector3 point = Util::calculateRandomPosition(m_moveMinPosition, m_moveMaxPosition);
    const PooledRef<FieldPetObject> self(this);
    // The walk ends later, when the pet may be gone or dying, so the callback goes through a
    // PooledRef and turns to Idle only from Move.
    moveTo(point.xy(), static_cast<float>(moveSpeed(*this)), [self] {
        if (FieldPetObject* pet = self.get(); pet != nullptr && pet->currentState == State::Move) pet->setState(State::Idle);
    });
}

void FieldPetObject::dieInit() {
    UnitObject::dieInit();
    const PooledRef<FieldPetObject> self(this);
    auto leave = [self] {
        if (FieldPetObject* pet = self.get()) PetManager::recycleFieldPet(pet);
    };
    // Recycling waits for the end of the fade; without a fade component it happens at once, or the
    // dead pet would stay on the field.
    if (FadeUI* fade = cachedFadeUI.get())
        fade->fadeOut(std::move(leave), fadeSpeed);
    else
        leave();
}

void FieldPetObject::deInit() {
    UnitObject::deInit();
    stopMove();
    if (CharacterNameTextObject* label = m_nameTextObject.get()) ObjectPool::Recycle(label);
    // Forgetting the label makes the next life spawn its own instead of writing to one that the
    // pool may have given to another unit.
    m_nameTextObject.reset();
}

void FieldPetObject::onFrame() {
    if (GameManager::isPause) return;
    UnitObject::onFrame();
    const UIWindowPetCatch* window = UIWindowPetCatch::instance();
    const bool isShown = window != nullptr && window->isOpen.value_or(false) && window->currentFieldPetObject.get() == this;
    if (isShown) return;
    remainLifeTime -= GameManager::deltaTime();
    // The life time stays below zero during the fade-out, so the state check keeps Die from being
    // entered again on each frame.
    if (remainLifeTime <= 0.0f && currentState != State::Die) setState(State::Die);
}

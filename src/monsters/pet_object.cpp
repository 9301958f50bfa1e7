// The following pet, its template "@Pet" (the unit and an empty skeleton child that initPet fills
// with the kind's skeleton) and the pets' level-up flash "@Effect_PetLevelUp".
#include "monsters/pet_object.h"

#include "characters/character_manager.h"
#include "core/cached_manager.h"
#include "core/i18n_manager.h"
#include "core/object_pool.h"
#include "core/resources_manager.h"
#include "core/spine_manager.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "engine/render/color.h"
#include "engine/scene/templates.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "monsters/monster_manager.h"
#include "monsters/pet_manager.h"
#include "units/character_name_text_object.h"
#include "units/character_object.h"
#include "units/flash_effect.h"

namespace {

// The skeleton's depth before the owner: just in front for the player's pet, scattered behind for others.
constexpr float kOwnPetDepth = -0.1f;
constexpr float kOtherPetDepthMax = 0.1f;

// The PetObject is added first because addSkeletonNode needs a unit to bind the new node to.
void buildPet(engine::GameObject& root) { PetObject::addSkeletonNode(root, root.addComponent<PetObject>()); }

// Registration runs while this constant is initialised. The steps are chained with &&, so one that
// returns false keeps the later ones from running.
const bool registered =
    engine::Templates::add("Ingame/@Pet", buildPet) && ResourcesManager::registerPooledClass<PetObject>() &&
    engine::Templates::add("Ingame/Effects/@Effect_PetLevelUp",
                           FlashEffect::builder("Effect_PetLevelUp", engine::Color{1.0f, 0.86f, 0.35f, 0.9f}, 0.8f, 1.6f));

// Null when there is no CachedManager or its rect is gone; initPet then spawns the label with a
// null parent.
engine::GameObject* nameTextParent() {
    CachedManager* cached = CachedManager::instance();
    engine::ui::RectTransform* rect = cached != nullptr ? cached->nameTextParentRectTransform.get() : nullptr;
    return rect != nullptr ? &rect->gameObject() : nullptr;
}

}  // namespace

// Setting the two cached references here is what lets initPet and setMonsterSkeleton find the node
// later; both skip their skeleton work when the references are null.
engine::WorldSkeleton& PetObject::addSkeletonNode(engine::GameObject& root, UnitObject& unit) {
    engine::GameObject& node = root.createChild("Skeleton");
    auto& view = node.addComponent<engine::WorldSkeleton>();
    view.sortingOrder = -10;
    view.startingAnimation = "idle";
    view.clearStateOnDeactivate = true;
    unit.cachedSkeleton = &view;
    unit.cachedSkeletonTransform = &node;
    return view;
}

void PetObject::setMonsterSkeleton(UnitObject& unit, MonsterManagerTypes::MonsterType monsterType) {
    engine::WorldSkeleton* view = unit.cachedSkeleton.get();
    auto data = SpineManager::getMonsterSkeletonData(monsterType);
    // Returning before anything is detached leaves the old skeleton and its animation event as
    // they were when the view or the kind's data is missing.
    if (view == nullptr || data == nullptr) return;
    // The unit's animation event comes off before the asset is swapped and goes back on after the
    // view is initialised again, so it is not attached while the skeleton changes.
    unit.removeAnimationEvent();
    view->setSkeletonDataAsset(data);
    view->initialize(true);
    unit.addAnimationEvent();
}

PetObject::~PetObject() { I18NManager::changeLanguageNotification().remove(this); }

void PetObject::onCreate() {
    AutoPlayableUnitObject::onCreate();
    (void)registered;
    // The pet itself is the key, which the destructor uses to remove the entry. The callback goes
    // through a Ref and tests it, so it does not rely on a raw pointer to the pet.
    I18NManager::changeLanguageNotification().add(this, [self = engine::Ref<PetObject>(this)] {
        if (PetObject* pet = self.get()) pet->refreshPetNameText();
    });
}

// Walks from the owner to its character and on to that character's data; a break at any link gives
// null, which refreshPetNameText takes as a pet without a record.
std::shared_ptr<DataManager::PetData> PetObject::m_currentPetData() const {
    const UnitObject* owner = m_targetUnit.get();
    const CharacterObject* character = owner != nullptr ? owner->myCharacterObject() : nullptr;
    if (character == nullptr || character->currentCharacterData == nullptr) return nullptr;
    return PetManager::getPetData(*character->currentCharacterData, m_currentPetType);
}

// The kind and the owner are stored first because m_currentPetData, which the label's refresh
// calls further down, reads both.
void PetObject::initPet(MonsterManagerTypes::MonsterType petType, UnitObject* owner) {
    m_currentPetType = petType;
    setCharacterAllience(false);
    currentHP = maxHP = petHP;
    m_targetUnit = owner;
    // The owner's stats from the start, so that the first step of the walk has its speed.
    if (owner != nullptr) currentStat = owner->currentStat;

    const CharacterObject* character = owner != nullptr ? owner->myCharacterObject() : nullptr;
    // A missing owner, or one that is no character, counts as not the player's, so its pet gets a
    // random depth from 0 to 0.1.
    const float z = character != nullptr && character->isMine ? kOwnPetDepth : engine::Random::range(0.0f, kOtherPetDepthMax);
    if (engine::GameObject* node = cachedSkeletonTransform.get()) {
        node->transform().setLocalPosition({0.0f, 0.0f, z});
        const float scale = MonsterManager::isBossMonster(petType) ? bossPetScale : petScale;
        node->transform().setLocalScale(engine::Vector3::one() * scale);
    }
    setMonsterSkeleton(*this, petType);
    // setMonsterSkeleton leaves the unit's remembered animation name alone. It is cleared between
    // the swap and setState so that Idle starts on the new skeleton even if the old one was idling
    // too.
    m_currentAnimationName.clear();
    setState(State::Idle);

    // A pet given a new kind without a deInit in between keeps its label, so no second one is
    // spawned.
    if (m_nameTextObject.get() == nullptr)
        m_nameTextObject = ObjectPool::Spawn<CharacterNameTextObject>("@CharacterNameTextObject", {}, nameTextParent());
    // Must follow the spawn: without a label the refresh returns at once and the name would stay
    // blank.
    refreshPetNameText();
    CharacterManager::startPathFind(this, owner, PetManager::followDistance);
}

void PetObject::refreshPetNameText() {
    CharacterNameTextObject* label = m_nameTextObject.get();
    // A language change can also reach a pet that is inactive in its pool. It is skipped here, and
    // the next initPet writes the label in the language then current.
    if (!gameObject().activeInHierarchy() || label == nullptr) return;
    const auto pet = m_currentPetData();
    // Without a record the label falls back to level 1 and the kind's default name, so it begins
    // with "[Lv.1] ".
    const int level = pet != nullptr ? pet->level : 1;
    const std::string name = pet != nullptr ? PetManager::getPetName(*pet) : PetManager::getPetDefaultName(m_currentPetType);
    // The level's colour is markup; the name, which the player chose, is shown as it stands.
    if (engine::ui::Text* text = label->characterNameText.get()) text->richText = true;
    // Only the name is escaped. The colour tag has to stay markup, while any tag characters in the
    // name must not be read as such now that rich text is on.
    label->initialize(this, Util::plantColorTag(Util::Format("[Lv.{0:N0}] ", level), levelColor) + engine::ui::escapeMarkup(name));
}

void PetObject::onFrame() {
    AutoPlayableUnitObject::onFrame();
    UnitObject* owner = m_targetUnit.get();
    if (owner == nullptr) {
        // The owner went back to its pool without taking its pet along.
        if (isInited)
            if (PetManager* pets = PetManager::instance()) pets->clearPet(this, false);
        return;
    }
    // Taken again each frame, so a change in the owner's stats after initPet reaches the pet too.
    currentStat = owner->currentStat;
}

void PetObject::deInit() {
    AutoPlayableUnitObject::deInit();
    if (CharacterNameTextObject* label = m_nameTextObject.get()) {
        // Labels are shared with the characters, whose names are shown as they stand.
        if (engine::ui::Text* text = label->characterNameText.get()) text->richText = false;
        // Rich text is switched off before this call, because once recycled the label may be
        // handed to another unit.
        ObjectPool::Recycle(label);
    }
    // Emptying the reference makes the next initPet spawn a label instead of reusing one that has
    // gone back to the pool.
    m_nameTextObject.reset();
}

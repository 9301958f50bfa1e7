/*
 * Constructs the game's save records and gives them their runtime behaviour. Building an inventory
 * record stamps the time, fixes its slot type and, for equipment and consumables, draws seeds for
 * its random streams; the seed words come from a replaceable source or from a per-thread
 * generator. Each stream then turns its integer seed into one value per call and steps the seed
 * on. Other code holding a base inventory record asks it for a typed view, which is null when the
 * record is of another kind. Character records pick between their own fields and the shared game
 * data.
 */
#include "data/save_records.h"

#include <atomic>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "characters/character_manager.h"
#include "characters/character_skin_manager.h"
#include "core/debug_manager.h"
#include "core/util/util_serialize.h"
#include "engine/core/static_reset.h"
#include "engine/time/time.h"
#include "engine/util/random.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/inventory_manager.h"
#include "items/weapon_manager.h"

const DataManager::SerializableVector3 DataManager::SerializableVector3::zero{0.0f, 0.0f, 0.0f};

namespace {

// Seeds drawn by setSeed lie in [1, kSeedLimit); 0 would mean "not seeded".
constexpr std::int64_t kSeedLimit = 536870911;

// A function-local static is built on first use, so the source can be reached during static
// initialisation whatever order the translation units start in.
std::function<std::uint32_t()>& seedSource() {
    static std::function<std::uint32_t()> source;
    return source;
}

// The thread that set the source draws from it; any other (the save writer's verifying decode) draws
// from its own generator, so it neither races the source nor moves a seeded run's sequence on.
std::atomic<std::thread::id>& sourceThread() {
    // Atomic because threads other than the one that set the source read it on their draws. A
    // default-constructed id equals no running thread, so that value means that nobody owns the
    // source.
    static std::atomic<std::thread::id> id;
    return id;
}

// The thread test comes first and short-circuits: a thread that doesn't own the source never
// touches the std::function, which has no lock of its own. Swapping the two conditions would bring
// back the race.
std::uint32_t nextSeedWord() {
    if (std::this_thread::get_id() == sourceThread().load() && seedSource()) return seedSource()();
    // Seeded once per thread, at that thread's first draw here, and needs no lock because no two
    // threads share it.
    thread_local std::mt19937 generator(engine::Random::nonRepeatableSeed());
    return static_cast<std::uint32_t>(generator());
}

// The initialiser exists for its side effect of registering the callback. Once the callback has
// run, draws fall through to the per-thread generators until a source is set again.
const bool seedReset = engine::StaticReset::add([] {
    seedSource() = nullptr;
    sourceThread() = std::thread::id{};
});

// Taken in UTC, so stored acquisition times don't shift with the device's time zone.
std::int64_t utcTicksNow() { return engine::DateTime::fromTimePoint(engine::Time::utcNow()).ticks(); }

}  // namespace

// ---- RandomData ----

void DataManager::RandomData::setSeedSource(std::function<std::uint32_t()> source) {
    (void)seedReset;
    // The source is tested before the next line moves from it; after the move its state would say
    // nothing reliable. The calling thread becomes the owner, so call this on the thread that will
    // build the records. An empty function clears the owner.
    sourceThread() = source ? std::this_thread::get_id() : std::thread::id{};
    seedSource() = std::move(source);
}

// Maps a 32-bit word onto [lo, hi), with hi excluded; an empty or reversed range gives lo. For u =
// 2^31, lo = 1 and hi = 11, range is 10, high is 0, low is 10, offset is 5 and the result is 6.
// The difference hi - lo must itself fit in 64 signed bits.
std::int64_t DataManager::RandomData::uniform(std::uint32_t u, std::int64_t lo, std::int64_t hi) {
    if (hi <= lo) return lo;
    // floor(u * range / 2^32) with range split into 32-bit halves, so nothing overflows.
    const std::uint64_t range = static_cast<std::uint64_t>(hi - lo);
    const std::uint64_t high = range >> 32;
    const std::uint64_t low = range & 0xFFFFFFFFu;
    // u * high is already a whole number, so flooring only the low product still gives the exact
    // floor of the full one. As u is below 2^32, offset stays below range.
    const std::uint64_t offset = u * high + ((u * low) >> 32);
    return lo + static_cast<std::int64_t>(offset);
}

void DataManager::RandomData::setSeed() {
    // A word of 0 gives seed 1 and the largest word gives 536870910, so the result fits an int and
    // is never taken for unseeded.
    seed = static_cast<int>(uniform(nextSeedWord(), 1, kSeedLimit));
}

// Returns a value from min up to but not including max, in steps of 0.001; equal bounds return
// min. A new generator is built from the seed on each call and only its first output is used, so
// the seed alone fixes the next value and is the whole state of the stream. With min 0, max 100
// and u = 2^31, n is 50000 and the result is 50.0.
double DataManager::RandomData::getRandomValue(int min, int max) {
    // Seeding is lazy: a stream whose seed is still 0 or negative gets one at its first draw.
    if (seed < 1) setSeed();
    std::mt19937 generator(static_cast<std::uint32_t>(seed));
    const std::uint32_t u = static_cast<std::uint32_t>(generator());
    // A wrapped seed would read as unseeded; the stream starts over at 1 instead.
    seed = seed == INT_MAX ? 1 : seed + 1;
    // By this point the seed has moved on, so a call with reversed bounds also uses up one step of
    // the stream.
    if (min > max) {
        DebugManager::LogError("RandomData::getRandomValue: min " + std::to_string(min) + " is above max " + std::to_string(max));
        return min;
    }
    // The bounds are widened before the multiplication, since an int above about 2.1 million times
    // 1000 would overflow 32 bits.
    const std::int64_t n = uniform(u, static_cast<std::int64_t>(min) * 1000, static_cast<std::int64_t>(max) * 1000);
    return static_cast<double>(n) / 1000.0;
}

// ---- inventory records ----

DataManager::InventoryData::InventoryData() : acquiredTime(utcTicksNow()) {}

namespace {

// The result shares ownership with the record's existing owners. A record not held by a
// shared_ptr, such as one on the stack or still under construction, has an empty weak pointer, so
// the result is null rather than an exception. A failed cast is null too.
template <class To>
std::shared_ptr<To> viewAs(DataManager::InventoryData& self) {
    return std::dynamic_pointer_cast<To>(self.weak_from_this().lock());
}

}  // namespace

// The slot type plays no part here; the dynamic type alone decides.
std::shared_ptr<DataManager::EquipmentInventoryData> DataManager::InventoryData::currentEquipmentInventoryData() {
    return viewAs<EquipmentInventoryData>(*this);
}

std::shared_ptr<DataManager::CountableInventoryData> DataManager::InventoryData::currentCountableInventoryData() {
    return viewAs<CountableInventoryData>(*this);
}

// Both the slot type and the dynamic type must agree, otherwise the result is null. The other
// slot-specific views below follow the same rule, so changing currentSlotType on a live record
// hides its typed view.
std::shared_ptr<DataManager::WeaponInventoryData> DataManager::InventoryData::currentWeaponInventoryData() {
    if (currentSlotType != InventoryManager::InventorySlotType::Weapon) return nullptr;
    return viewAs<WeaponInventoryData>(*this);
}

std::shared_ptr<DataManager::ArmorInventoryData> DataManager::InventoryData::currentArmorInventoryData() {
    if (currentSlotType != InventoryManager::InventorySlotType::Armor) return nullptr;
    return viewAs<ArmorInventoryData>(*this);
}

std::shared_ptr<DataManager::AccessoryInventoryData> DataManager::InventoryData::currentAccessoryInventoryData() {
    if (currentSlotType != InventoryManager::InventorySlotType::Accessory) return nullptr;
    return viewAs<AccessoryInventoryData>(*this);
}

std::shared_ptr<DataManager::ConsumableInventoryData> DataManager::InventoryData::currentConsumableInventoryData() {
    if (currentSlotType != InventoryManager::InventorySlotType::Consumable) return nullptr;
    return viewAs<ConsumableInventoryData>(*this);
}

std::shared_ptr<DataManager::EtcInventoryData> DataManager::InventoryData::currentEtcInventoryData() {
    if (currentSlotType != InventoryManager::InventorySlotType::Etc) return nullptr;
    return viewAs<EtcInventoryData>(*this);
}

// Three separate seeds keep the streams independent: drawing from one leaves the others where they
// were. The order of the calls matters when a seed source is set, because each takes the next word
// and reordering would change a seeded run.
void DataManager::EquipmentInventoryData::seedEquipmentStreams() {
    reinforcementRandom.setSeed();
    amplificationRandom.setSeed();
    awakenRandom.setSeed();
}

// The other weapon constructors delegate here, so the slot type and seeds are in place before the
// grade and weapon type are assigned. The armor and accessory constructors are arranged the same
// way.
DataManager::WeaponInventoryData::WeaponInventoryData() {
    currentSlotType = InventoryManager::InventorySlotType::Weapon;
    seedEquipmentStreams();
}

DataManager::WeaponInventoryData::WeaponInventoryData(WeaponManager::WeaponTypeData::WeaponClassType classType,
                                                      WeaponManager::WeaponTypeData::WeaponType weaponType,
                                                      WeaponManager::WeaponTypeData::WeaponAttributeType attribute,
                                                      InventoryManager::Grade grade)
    : WeaponInventoryData(std::make_shared<WeaponManager::WeaponTypeData>(classType, weaponType, attribute), grade) {}

// Keeps the pointer it is given, so records built from one pointer share a single type object, and
// null is stored as it is. The overload above allocates a new object for each record.
DataManager::WeaponInventoryData::WeaponInventoryData(std::shared_ptr<WeaponManager::WeaponTypeData> weaponType,
                                                      InventoryManager::Grade grade)
    : WeaponInventoryData() {
    currentGrade = grade;
    currentWeaponType = std::move(weaponType);
}

DataManager::ArmorInventoryData::ArmorInventoryData() {
    currentSlotType = InventoryManager::InventorySlotType::Armor;
    seedEquipmentStreams();
}

DataManager::ArmorInventoryData::ArmorInventoryData(ArmorManager::ArmorTypeData::ArmorSlotType slot,
                                                    ArmorManager::ArmorTypeData::ArmorType armorType,
                                                    ArmorManager::ArmorTypeData::ArmorAttributeType attribute,
                                                    InventoryManager::Grade grade)
    : ArmorInventoryData() {
    currentGrade = grade;
    currentArmorType = std::make_shared<ArmorManager::ArmorTypeData>(slot, armorType, attribute);
}

DataManager::AccessoryInventoryData::AccessoryInventoryData() {
    currentSlotType = InventoryManager::InventorySlotType::Accessory;
    seedEquipmentStreams();
}

DataManager::AccessoryInventoryData::AccessoryInventoryData(AccessoryManager::AccessoryTypeData::AccessorySlotType slot,
                                                            AccessoryManager::AccessoryTypeData::AccessoryType accessoryType,
                                                            AccessoryManager::AccessoryTypeData::AccessoryAttributeType attribute,
                                                            InventoryManager::Grade grade)
    : AccessoryInventoryData() {
    currentGrade = grade;
    currentAccessoryType = std::make_shared<AccessoryManager::AccessoryTypeData>(slot, accessoryType, attribute);
}

// Reads the grade from the second underscore-separated part of the enumerator's name: a name
// shaped A_B_C or A_B yields B. Renaming an enumerator can therefore change the grade of newly
// built items. A name without an underscore gives None.
InventoryManager::Grade DataManager::ConsumableInventoryData::gradeFromName(InventoryManager::InventoryConsumableItemType type) {
    const std::string_view name = record::enumName(type);
    const size_t first = name.find('_');
    if (first == std::string_view::npos) return InventoryManager::Grade::None;
    std::string_view part = name.substr(first + 1);
    // Without a second underscore, find returns npos and substr keeps everything that is left.
    part = part.substr(0, part.find('_'));
    return Util::ToEnum(part, InventoryManager::Grade::None);
}

DataManager::ConsumableInventoryData::ConsumableInventoryData() {
    currentSlotType = InventoryManager::InventorySlotType::Consumable;
    lotteryRandom.setSeed();
}

DataManager::ConsumableInventoryData::ConsumableInventoryData(InventoryManager::InventoryConsumableItemType type, int countValue)
    : ConsumableInventoryData(type, countValue, gradeFromName(type)) {}

// The grade passed in is used as given and the item's name is not consulted. The count is stored
// unchecked, zero and negative values included.
DataManager::ConsumableInventoryData::ConsumableInventoryData(InventoryManager::InventoryConsumableItemType type, int countValue,
                                                              InventoryManager::Grade grade)
    : ConsumableInventoryData() {
    currentConsumableType = type;
    count = countValue;
    currentGrade = grade;
}

// Calls no setSeed, unlike the constructors for the other slots.
DataManager::EtcInventoryData::EtcInventoryData() {
    currentSlotType = InventoryManager::InventorySlotType::Etc;
}

DataManager::EtcInventoryData::EtcInventoryData(InventoryManager::InventoryEtcItemType type, int countValue,
                                                InventoryManager::Grade grade)
    : EtcInventoryData() {
    currentEtcType = type;
    count = countValue;
    currentGrade = grade;
}

// ---- CharacterData ----

DataManager::CharacterData::CharacterData(CharacterManager::CharacterType type, std::string name)
    : characterName(std::move(name)), characterType(type) {}

// The player's own characters read the level from the linked game data, so those linked to the
// same game data share one level. Others, or an own character not linked yet, use the record's
// field.
int DataManager::CharacterData::currentAutoLevel() const {
    return isMine && currentGameData ? currentGameData->autoLevel : autoLevel;
}

void DataManager::CharacterData::setCurrentAutoLevel(int value) {
    // The condition must match the getter's, or a write would land where the getter doesn't look.
    // Nothing is copied between the two places when isMine or the link changes.
    if (isMine && currentGameData) currentGameData->autoLevel = value;
    else autoLevel = value;
}

double DataManager::CharacterData::currentAutoLevelExp() const {
    return isMine && currentGameData ? currentGameData->autoLevelExp : autoLevelExp;
}

void DataManager::CharacterData::setCurrentAutoLevelExp(double value) {
    if (isMine && currentGameData) currentGameData->autoLevelExp = value;
    else autoLevelExp = value;
}

// The first entry flagged as equipped wins, so list order decides if several are. Null entries are
// skipped, and a missing list or no match gives Normal.
CharacterSkinManager::CharacterSkinType DataManager::CharacterData::currentEquippedSkin() const {
    if (characterSkinDataList) {
        for (const auto& skin : *characterSkinDataList)
            if (skin && skin->isEquipped) return skin->skinType;
    }
    return CharacterSkinManager::CharacterSkinType::Normal;
}

// Goes by a flag separate from isEquipped, so this can name a different skin from
// currentEquippedSkin.
CharacterSkinManager::CharacterSkinType DataManager::CharacterData::currentEquippedJustSkin() const {
    if (characterSkinDataList) {
        for (const auto& skin : *characterSkinDataList)
            if (skin && skin->isEquippedJustSkin) return skin->skinType;
    }
    return CharacterSkinManager::CharacterSkinType::Normal;
}

// The one build of these records' descriptions (their header declares them extern).
VELOR_RECORD_DESCRIPTION(DataManager::MedalData);
// A record type declared extern in the header needs its line in this list; without it the
// description would be defined nowhere and code using it would fail to link.
VELOR_RECORD_DESCRIPTION(DataManager::FriendData);
VELOR_RECORD_DESCRIPTION(DataManager::AchievementData);
VELOR_RECORD_DESCRIPTION(DataManager::PostData);
VELOR_RECORD_DESCRIPTION(DataManager::ShopProductData);
VELOR_RECORD_DESCRIPTION(DataManager::ShopPurchasedData);
VELOR_RECORD_DESCRIPTION(DataManager::DungeonMaxClearData);
VELOR_RECORD_DESCRIPTION(DataManager::AwakenData);
VELOR_RECORD_DESCRIPTION(DataManager::InventoryData);
VELOR_RECORD_DESCRIPTION(DataManager::EquipmentInventoryData);
VELOR_RECORD_DESCRIPTION(DataManager::WeaponInventoryData);
VELOR_RECORD_DESCRIPTION(DataManager::ArmorInventoryData);
VELOR_RECORD_DESCRIPTION(DataManager::AccessoryInventoryData);
VELOR_RECORD_DESCRIPTION(DataManager::CountableInventoryData);
VELOR_RECORD_DESCRIPTION(DataManager::ConsumableInventoryData);
VELOR_RECORD_DESCRIPTION(DataManager::EtcInventoryData);
VELOR_RECORD_DESCRIPTION(DataManager::SafeData);
VELOR_RECORD_DESCRIPTION(DataManager::SkillData);
VELOR_RECORD_DESCRIPTION(DataManager::SkillButtonData);
VELOR_RECORD_DESCRIPTION(DataManager::QuestData);
VELOR_RECORD_DESCRIPTION(DataManager::FeverData);
VELOR_RECORD_DESCRIPTION(DataManager::DungeonData);
VELOR_RECORD_DESCRIPTION(DataManager::ChalangeTopData);
VELOR_RECORD_DESCRIPTION(DataManager::BossRaidData);
VELOR_RECORD_DESCRIPTION(DataManager::DailyQuestData);
VELOR_RECORD_DESCRIPTION(DataManager::MonsterCollectionData);
VELOR_RECORD_DESCRIPTION(DataManager::PetData);
VELOR_RECORD_DESCRIPTION(DataManager::CharacterSkinData);
VELOR_RECORD_DESCRIPTION(DataManager::CharacterData);
VELOR_RECORD_DESCRIPTION(DataManager::GameData);

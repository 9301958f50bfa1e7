/*
 * Turns one stone into a new grade and a new set of stat lines on an equipment piece, and supplies
 * the values, names, colours and sprites that go with a grade. tryAmplification checks and spends
 * the stone, then changeAmplificationOption picks the grade through getRandomGradeType and fills
 * the lines from the grade's pool. The piece's amplificationRandom is advanced by each draw, so
 * the number and order of draws are part of the result. Much of the arithmetic relies on Rare to
 * Legendary being the values 0 to 3.
 */
#include "items/equipment_amplification_manager.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "core/audio_manager.h"
#include "core/cached_manager.h"
#include "core/i18n_manager.h"
#include "core/record/enum_names.h"
#include "data/save_records.h"
#include "items/inventory_manager.h"
#include "items/shop_manager.h"
#include "modes/achievement_manager.h"
#include "online/plugin_manager.h"
#include "ui/framework/ui_window_dialog.h"
#include "ui/items/ui_window_forge.h"
#include "ui/items/ui_window_shop.h"
#include "units/character_object.h"

namespace {

using Grade = EquipmentAmplificationManager::EquipmentAmplicationGradeType;
using Stat = StatManagerTypes::StatType;
using SpriteRef = EquipmentAmplificationManager::SpriteRef;
using Achievement = AchievementManager::AchievementType;

constexpr auto kStone = InventoryManagerTypes::InventoryEtcItemType::EquipmentAmplificationStone;

// Rare's pool, then what each higher grade adds to the one below it.
constexpr std::array kRarePool = {Stat::ExtraPhysicalDamage, Stat::ExtraMagicalDamage, Stat::ExtraPhysicalArmor, Stat::ExtraMagicalArmor,
                                  Stat::ExtraHP, Stat::ExtraMana, Stat::ExtraAttackSpeed, Stat::ExtraMagicalArmor, Stat::ExtraHPHeal,
                                  Stat::ExtraManaHeal, Stat::SkillCooltimeDecrease, Stat::SkillManaConsumptionDecrease,
                                  Stat::PotionValueIncreases, Stat::ExtraMoveSpeed, Stat::ExtraDamageForNormalMonster};
// Appended after Rare's 15 entries, these take positions 15 to 17. Lines are drawn by position, so
// reordering or inserting entries changes which stat a given draw yields.
constexpr std::array kEpicAdds = {Stat::CriticalChance, Stat::GoldGain, Stat::ItemDropChance};
// Positions 18 and 19, for a pool of 20 at Unique.
constexpr std::array kUniqueAdds = {Stat::ExtraCriticalDamage, Stat::LifeSteal};
// Positions 20 and 21, for a pool of 22 at Legendary.
constexpr std::array kLegendaryAdds = {Stat::ExtraDamageForBoss, Stat::ArmorPenetration};

// Whether the grade is one of Rare to Legendary.
bool isAmplified(Grade grade) { return grade >= Grade::Rare && grade <= Grade::Legendary; }

// The chance in percent that a try from the grade rolls one grade up (what the roll compares with).
double rolledGradeUpChance(Grade grade) {
    switch (grade) {
        case Grade::Rare: return 8.0;
        case Grade::Epic: return 1.6;
        case Grade::Unique: return 0.8;
        // A draw in [0, 100) is never below 0, so a piece without a grade gets no step beyond Rare
        // on its first try.
        default: return 0.0;
    }
}

// The yes-action of the missing-stone question: the shop's game items.
void openGameShop() {
    if (UIWindowShop* shop = UIWindowShop::instance()) shop->openUI(ShopManager::ShopCategoryType::Game);
}

// The achievement a new grade counts, if any.
std::optional<Achievement> gradeAchievement(Grade grade) {
    switch (grade) {
        case Grade::Epic: return Achievement::GetEpicAmplificationGrade;
        case Grade::Unique: return Achievement::GetUniqueAmplificationGrade;
        case Grade::Legendary: return Achievement::GetLegendAmplificationGrade;
        // Reaching Rare is still logged by announceTry as a new grade but counts no achievement.
        default: return std::nullopt;
    }
}

// What the own record's try reports, shows and saves once its new lines are drawn.
void announceTry(const std::shared_ptr<DataManager::InventoryData>& piece, Grade previous, Grade now) {
    if (now != previous) {
        PluginManager::LogEvent(PluginManager::EventType::BecomeAmplificationGrade, std::string(record::enumName(now)));
        if (const auto achievement = gradeAchievement(now)) AchievementManager::increaseAchievementValue(*achievement, 1.0);
    }
    // Only a forge window that is already open is refreshed with the piece; a closed one is not
    // brought up by a try.
    if (UIWindowForge* forge = UIWindowForge::instance(); forge != nullptr && forge->isOpen.value_or(false))
        forge->openForge(UIWindowForge::ForgeType::Amplification, piece);
    // Comes after the stone is spent, the counters are raised and the lines are drawn, so that one
    // save holds them all.
    DataManager::saveData(true);
    AudioManager::playEffectSound("fx_change_option", 1.0f);
}

// The manager's sprite of the grade through the member for Rare to Legendary, else the cache's.
SpriteRef gradeSprite(Grade grade, const std::array<SpriteRef EquipmentAmplificationManager::*, 4>& members,
                      SpriteRef CachedManager::*fallback) {
    // This test also guards the array access below: only grades 0 to 3 may index the four members.
    if (!isAmplified(grade)) {
        const CachedManager* cached = CachedManager::instance();
        return cached != nullptr ? cached->*fallback : nullptr;
    }
    const EquipmentAmplificationManager* manager = EquipmentAmplificationManager::instance();
    return manager != nullptr ? manager->*members[static_cast<std::size_t>(grade)] : nullptr;
}

// The entries must stand in the order of the grade values, since both gradeSprite and
// setDefaultSprites use the grade as the index; kBackgrounds follows the same rule.
constexpr std::array<SpriteRef EquipmentAmplificationManager::*, 4> kFrames = {
    &EquipmentAmplificationManager::rareFrameSprite, &EquipmentAmplificationManager::epicFrameSprite,
    &EquipmentAmplificationManager::uniqueFrameSprite, &EquipmentAmplificationManager::legendaryFrameSprite};
constexpr std::array<SpriteRef EquipmentAmplificationManager::*, 4> kBackgrounds = {
    &EquipmentAmplificationManager::rareBackgroundSprite, &EquipmentAmplificationManager::epicBackgroundSprite,
    &EquipmentAmplificationManager::uniqueBackgroundSprite, &EquipmentAmplificationManager::legendaryBackgroundSprite};

}  // namespace

void EquipmentAmplificationManager::setDefaultSprites() {
    // The index doubles as the grade, so one pass fills the frame and the background of the same
    // grade from its enum name.
    for (std::size_t i = 0; i < kFrames.size(); ++i) {
        const std::string grade(record::enumName(static_cast<Grade>(i)));
        this->*kFrames[i] = engine::Sprites::find("AmplificationFrame_" + grade);
        this->*kBackgrounds[i] = engine::Sprites::find("AmplificationBackground_" + grade);
    }
}

bool EquipmentAmplificationManager::tryAmplification(DataManager::CharacterData& record, const std::shared_ptr<DataManager::InventoryData>& piece,
                                                     EquipmentAmplicationGradeType fixedGradeType) {
    const auto equipment = piece != nullptr ? piece->currentEquipmentInventoryData() : nullptr;
    if (equipment == nullptr) return false;
    const auto stone = InventoryManager::getEtcItemData(record, kStone);
    // A record with no stone entry and one whose count has run down to 0 are treated alike.
    if (stone == nullptr || stone->count <= 0) {
        if (record.isMine)
            UIWindowDialog::openDialog("NOT_ENOUGH_EQUIPMENT_AMPLIFICATION_STONE", UIWindowDialog::DialogType::DelegateOKAndCancelUI,
                                       &openGameShop, true);
        return false;
    }
    // All refusals lie above this line. From here the stone is gone whatever the draw brings, even
    // if the grade stays the same.
    InventoryManager::consumeEtcItem(record, kStone, 1, false);
    if (record.isMine) AchievementManager::increaseAchievementValue(Achievement::TryAmplification, 1.0);
    // Read before the change, which overwrites it; announceTry needs both grades to tell whether a
    // new one was reached.
    const Grade previous = equipment->currentAmplificationGradeType;
    changeAmplificationOption(equipment, fixedGradeType);
    if (record.isMine) announceTry(piece, previous, equipment->currentAmplificationGradeType);
    // Runs after the new lines are in place so that the unit's stats include them; a record with
    // no unit on the field skips it.
    if (CharacterObject* character = CharacterManager::getCharacterObjectByData(record)) character->refreshCharacterStat();
    return true;
}

std::shared_ptr<DataManager::EquipmentInventoryData> EquipmentAmplificationManager::changeAmplificationOption(
    const std::shared_ptr<DataManager::InventoryData>& piece, EquipmentAmplicationGradeType fixedGradeType) {
    const auto equipment = piece != nullptr ? piece->currentEquipmentInventoryData() : nullptr;
    if (equipment == nullptr) return nullptr;
    // A fixed grade skips the grade draw, so the line draws then start one draw earlier in the
    // piece's stream.
    const Grade grade = fixedGradeType == Grade::None ? getRandomGradeType(*equipment, equipment->currentAmplificationGradeType) : fixedGradeType;
    equipment->currentAmplificationGradeType = grade;
    auto& lines = equipment->totalAmplificationStatList;
    // A piece may come without a list; it gets one here, while an existing list is emptied and
    // refilled in place.
    if (lines == nullptr) lines = std::make_shared<std::vector<std::shared_ptr<EquipmentAmplicationStatData>>>();
    lines->clear();
    // A fixed grade outside Rare to Legendary ends here with the grade set and no lines.
    if (!isAmplified(grade)) return equipment;
    const std::vector<Stat> pool = getTotalAmplificationStatType(grade);
    const int poolSize = static_cast<int>(pool.size());
    // Each line draws its stat first and its value grade second, and this order must stay for a
    // stream to repeat its results. A piece going from no grade to Rare makes three draws: grade,
    // stat, value grade. Nothing bars the same stat from filling several lines.
    for (int i = 0; i < getAplificationStatCount(grade); ++i) {
        // The cast cuts the fraction off, so with 15 entries a draw of 14.7 picks position 14. The
        // clamp keeps a draw at the very end of the range inside the pool.
        const int position = std::clamp(static_cast<int>(equipment->amplificationRandom.getRandomValue(0, poolSize)), 0, poolSize - 1);
        auto line = std::make_shared<EquipmentAmplicationStatData>();
        line->statType = pool[static_cast<std::size_t>(position)];
        line->valueGrade = getRandomStatValueGrade(*equipment, grade);
        lines->push_back(std::move(line));
    }
    return equipment;
}

EquipmentAmplificationManager::EquipmentAmplicationGradeType EquipmentAmplificationManager::getRandomGradeType(
    DataManager::EquipmentInventoryData& piece, EquipmentAmplicationGradeType previousGradeType) {
    const Grade grade = std::max(previousGradeType, Grade::Rare);
    if (grade >= Grade::Legendary) return Grade::Legendary;
    const double draw = piece.amplificationRandom.getRandomValue(0, 100);
    // The chance is looked up for the previous grade, not the raised one, so a piece without a
    // grade does not use Rare's chance. From Rare, a draw of 7.9 gives Epic and 8.0 stays at Rare.
    return draw < rolledGradeUpChance(previousGradeType) ? static_cast<Grade>(static_cast<int>(grade) + 1) : grade;
}

int EquipmentAmplificationManager::getRandomStatValueGrade(DataManager::EquipmentInventoryData& piece, EquipmentAmplicationGradeType gradeType) {
    // The ranges come out as 1 to 1 for Rare, 1 to 2 for Epic, 1 to 3 for Unique and 2 to 4 for
    // Legendary.
    const int lo = std::max(static_cast<int>(gradeType) - 1, 1);
    const int hi = getMaxStatValueGrade(gradeType);
    // The upper bound is hi + 1 because the cast drops the fraction: Legendary draws from 2 up to
    // 5, and 4.6 becomes 4. Rare has one possible result but still makes its draw, which moves the
    // stream on.
    const int drawn = static_cast<int>(piece.amplificationRandom.getRandomValue(lo, hi + 1));
    return std::clamp(std::clamp(drawn, lo, hi), 1, statValueMaxGrade);
}

std::vector<StatManagerTypes::StatType> EquipmentAmplificationManager::getTotalAmplificationStatType(EquipmentAmplicationGradeType gradeType) {
    if (!isAmplified(gradeType)) return {};
    // The pool is built cumulatively in grade order, which leaves the lower grades' positions
    // unchanged in the higher pools.
    std::vector<Stat> pool(kRarePool.begin(), kRarePool.end());
    if (gradeType >= Grade::Epic) pool.insert(pool.end(), kEpicAdds.begin(), kEpicAdds.end());
    if (gradeType >= Grade::Unique) pool.insert(pool.end(), kUniqueAdds.begin(), kUniqueAdds.end());
    if (gradeType >= Grade::Legendary) pool.insert(pool.end(), kLegendaryAdds.begin(), kLegendaryAdds.end());
    return pool;
}

int EquipmentAmplificationManager::getAplificationStatCount(EquipmentAmplicationGradeType gradeType) {
    // Rare is 0, hence the + 1: Rare has one line and Legendary four.
    return isAmplified(gradeType) ? static_cast<int>(gradeType) + 1 : 0;
}

int EquipmentAmplificationManager::getMaxStatValueGrade(EquipmentAmplicationGradeType gradeType) {
    // The lower clamp keeps the result at 1 or more even for a grade below Rare, where the line
    // count would be 0.
    return std::clamp(static_cast<int>(gradeType) + 1, 1, statValueMaxGrade);
}

double EquipmentAmplificationManager::getAmplificationStatValuePerAValueGrade(StatType statType) {
    // A stat added to one of the pools needs a case here too, or its lines fall to the default and
    // are worth nothing.
    switch (statType) {
        case Stat::ExtraPhysicalDamage:
        case Stat::ExtraMagicalDamage:
        case Stat::ExtraPhysicalArmor:
        case Stat::ExtraMagicalArmor:
        case Stat::ExtraHP:
        case Stat::ExtraMana:
        case Stat::PotionValueIncreases:
        case Stat::GoldGain: return 3.0;
        case Stat::ExtraAttackSpeed:
        case Stat::ItemDropChance: return 2.5;
        case Stat::ExtraHPHeal:
        case Stat::ExtraManaHeal:
        case Stat::ExtraDamageForNormalMonster:
        case Stat::ExtraDamageForBoss: return 5.0;
        case Stat::SkillCooltimeDecrease: return 1.0;
        case Stat::SkillManaConsumptionDecrease:
        case Stat::ExtraMoveSpeed:
        case Stat::CriticalChance:
        case Stat::ArmorPenetration: return 1.5;
        case Stat::ExtraCriticalDamage: return 4.0;
        case Stat::LifeSteal: return 0.05;
        default: return 0.0;
    }
}

double EquipmentAmplificationManager::getAmplificationStatValue(StatType statType, int valueGrade) {
    // An ExtraHP line of value grade 4 is worth 4 * 3.0 = 12, a LifeSteal line of the same grade 4
    // * 0.05 = 0.2.
    return valueGrade * getAmplificationStatValuePerAValueGrade(statType);
}

double EquipmentAmplificationManager::getGradeUpChance(EquipmentAmplicationGradeType currentGradeType) {
    switch (currentGradeType) {
        case Grade::Rare: return 10.0;
        case Grade::Epic: return 2.0;
        case Grade::Unique: return 1.0;
        default: return 0.0;
    }
}

std::string EquipmentAmplificationManager::getAmplificationStatTailString(StatType /*statType*/) { return "%"; }

std::string EquipmentAmplificationManager::getAmplificationGradeName(EquipmentAmplicationGradeType gradeType) {
    if (!isAmplified(gradeType)) return {};
    // The text keys count from 1 while the grades count from 0, so Legendary looks up
    // AMPLIFICATION_GRADE_NAME_4.
    return I18NManager::Get("AMPLIFICATION_GRADE_NAME_" + std::to_string(static_cast<int>(gradeType) + 1));
}

engine::Color EquipmentAmplificationManager::getAmplificationGradeColor(EquipmentAmplicationGradeType gradeType) {
    switch (gradeType) {
        case Grade::Rare: return engine::Color::bytes(76, 137, 200);
        case Grade::Epic: return engine::Color::bytes(128, 109, 187);
        case Grade::Unique: return engine::Color::bytes(234, 191, 23);
        case Grade::Legendary: return engine::Color::bytes(220, 74, 35);
        default: return engine::Color::clear();
    }
}

EquipmentAmplificationManager::SpriteRef EquipmentAmplificationManager::getAmplificationFrameSprite(EquipmentAmplicationGradeType gradeType) {
    // The fallback goes in as a member pointer, so the cache is touched only when the grade has no
    // sprite of its own.
    return gradeSprite(gradeType, kFrames, &CachedManager::defaultFrameImage);
}

EquipmentAmplificationManager::SpriteRef EquipmentAmplificationManager::getAmplificationBackgroundSprite(
    EquipmentAmplicationGradeType gradeType) {
    return gradeSprite(gradeType, kBackgrounds, &CachedManager::defaultBackgroundImage);
}

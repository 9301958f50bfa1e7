/*
 * Turns the text of the named balance sheets into one BalanceData object, or into a list of
 * problems. BalanceSheetCompiler stores the texts by bare file name, and its build() hands them to
 * a Builder, which fills the tables one after another. The order counts: rewards come before the
 * tables that name reward ids, equipment loads the grade multipliers the set bonuses use, and the
 * search for unused rewards comes last. Problems go into one shared error vector while reading
 * continues, and the data is handed out only if that vector stays empty.
 */
#include "tools/sheets/balance_sheet_compiler.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <tuple>

#include "characters/character_manager.h"
#include "data/game_resources_manager.h"
#include "data/save_records.h"
#include "data/stat_manager.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/drop_item_manager.h"
#include "items/equipment_amplification_manager.h"
#include "items/inventory_manager.h"
#include "items/weapon_manager.h"
#include "modes/achievement_manager.h"
#include "modes/fever_manager.h"
#include "modes/npc_manager.h"
#include "modes/quest_manager.h"
#include "monsters/monster_manager.h"
#include "skills/skill_manager.h"
#include "tools/sheets/balance_sheet_cells.h"
#include "tools/sheets/sheet_enum.h"
#include "tools/sheets/sheet_reader.h"
#include "tools/sheets/sheet_text.h"
#include "world/field_manager.h"
#include "world/world_manager.h"

namespace {

using BM = BalanceManager;
using StatType = StatManager::StatType;
using Grade = InventoryManager::Grade;
using WT = WeaponManager::WeaponTypeData;
using AT = ArmorManager::ArmorTypeData;
using CT = AccessoryManager::AccessoryTypeData;
using Row = SheetRow;
using sheet::allValues;
using sheet::enumOf;
using sheet::nameOf;
using sheet::parseDouble;
using sheet::parseInt;
using sheet::shortTypeName;
using sheet::split;

// Keeps two decimals so that scaled stats carry no long binary fractions into the output. 7 *
// 0.333 = 2.331 becomes 233.1, then 233, then 2.33.
double round2(double v) { return std::round(v * 100.0) / 100.0; }

// The record of a sheet whose every column is a key column.
struct KeyColumnsOnly {
    // With no fields to fill, the cells arrive as plain text in row.extra, and the method that
    // reads the sheet has to parse and check them itself.
    VELOR_RECORD(KeyColumnsOnly, "BalanceSheet+KeyColumnsOnly") {}
};

// The cast is unchecked, so R must be the type the row was read with, meaning the R given to
// rows().
template <class R>
std::shared_ptr<R> recordOf(const Row& row) {
    return std::static_pointer_cast<R>(row.record);
}

// ---- sheets and their tables ----

const std::vector<std::string> kSheetNames = {
    "rewards.tsv",          "quests.tsv",           "drops_normal.tsv",         "drops_mini_boss.tsv",
    "drops_boss.tsv",       "classes.tsv",          "monsters.tsv",             "equipment_grades.tsv",
    "equipment_base.tsv",   "equipment_attribute.tsv", "armor_type_sets.tsv",   "armor_attribute_sets.tsv",
    "accessory_type_sets.tsv", "accessory_attribute_sets.tsv", "promotions.tsv", "reinforcement.tsv",
    "soul_stones.tsv",      "skills.tsv",           "dungeons.tsv",             "tower.tsv",
    "pet_stats.tsv",        "fevers.tsv",           "raid_bosses.tsv",          "raid_drops.tsv",
    "achievements.tsv",     "awaken.tsv",
};

// Serves for a single build. The grade multipliers, reward ids and reward lines pile up in members
// while the tables are filled, so a second run on the same object would start with leftovers. It
// keeps references to the sheets and the error vector, which must outlive it.
class Builder {
public:
    Builder(const std::map<std::string, std::pair<std::string, std::string>>& sheets, std::vector<std::string>& errors)
        : sheets_(sheets), errors_(errors), reader_(errors, BalanceSheetCells::types()) {}

    // Goes on after a faulty table so that one run reports as many problems as it can. Tables
    // filled from faulty rows are therefore possible in between, but they are dropped at the end
    // because the error vector is no longer empty.
    std::shared_ptr<BM::BalanceData> build() {
        auto data = std::make_shared<BM::BalanceData>();
        for (const auto& name : kSheetNames)
            if (!sheets_.count(name)) errors_.push_back(name + ": missing sheet");
        for (const auto& [name, sheet] : sheets_)
            if (std::find(kSheetNames.begin(), kSheetNames.end(), name) == kSheetNames.end())
                errors_.push_back(sheet.first + ": unknown sheet (no table has this name)");
        // Has to come before the first table: fileOf() and rows() look sheets up with at(), which
        // throws for a name that is not there.
        if (!errors_.empty()) return nullptr;

        // Fills rewardIds_, against which quests, dungeons and tower check their lists. Run later,
        // it would make valid ids look dangling.
        rewards(*data);
        quests(*data);
        data->normalMonsterItemDropChanceData = drops("drops_normal.tsv");
        data->miniBossItemDropChanceData = drops("drops_mini_boss.tsv");
        data->bossItemDropChanceData = drops("drops_boss.tsv");
        classes(*data);
        monsters(*data);
        // Loads gradeFactors_ through grades(), so it must precede the setEffects calls below,
        // which scale their "All" rows by them.
        equipment(*data);
        // The number is the largest piece count a row may name: 4 for armour here, 5 for
        // accessories below.
        data->armorTypeSetEffectData = setEffects<AT::ArmorType>("armor_type_sets.tsv", 4);
        data->armorAttributeTypeSetEffectData = setEffects<AT::ArmorAttributeType>("armor_attribute_sets.tsv", 4);
        data->accessoryTypeSetEffectData = setEffects<CT::AccessoryType>("accessory_type_sets.tsv", 5);
        data->accessoryAttributeTypeSetEffectData = setEffects<CT::AccessoryAttributeType>("accessory_attribute_sets.tsv", 5);
        promotions(*data);
        data->reinforcementData = dense<BM::ReinforcementData>("reinforcement.tsv", &BM::ReinforcementData::reinforcementLevel, 1);
        soulStones(*data);
        skills(*data);
        dungeons(*data);
        tower(*data);
        data->petStatData = keyed<BM::PetStatData>("pet_stats.tsv", &BM::PetStatData::statType);
        // keyed() accepts a sheet without rows, so emptiness needs its own test. Which stats have
        // a row is left open, unlike in the tables read with complete().
        if (data->petStatData && data->petStatData->empty()) fail("pet_stats.tsv", 1, "no pet stats");
        data->feverData = complete<BM::FeverData>("fevers.tsv", &BM::FeverData::feverType);
        raids(*data);
        data->achievementData = complete<BM::AchievementData>("achievements.tsv", &BM::AchievementData::achievementType);
        awaken(*data);
        // Must stay behind quests, dungeons and tower, which record the ids they use. Called
        // earlier, it would report rewards that are in use.
        unreferencedRewards();
        if (!errors_.empty()) return nullptr;
        return data;
    }

private:
    // Takes the bare sheet name and reports under the path the sheet was added with, so messages
    // point to the real file.
    void fail(const std::string& sheet, size_t line, const std::string& reason) {
        reader_.fail(fileOf(sheet), line, reason);
    }
    const std::string& fileOf(const std::string& sheet) { return sheets_.at(sheet).first; }

    // Reads one sheet into rows of R. Leaving required empty demands a column for each field of R
    // plus the extra ones; sheets of plain key columns pass their list explicitly. The shared
    // reader is pointed at the new file first, since it still carries the name and header line of
    // the sheet before.
    template <class R>
    std::vector<Row> rows(const std::string& sheet, const std::vector<std::string>& extra = {},
                          std::vector<std::string> required = {}) {
        reader_.file = fileOf(sheet);
        reader_.headerLine = 1;
        if (required.empty()) {
            required = SheetReader::fieldColumns(record::typeDesc<R>());
            required.insert(required.end(), extra.begin(), extra.end());
        }
        auto out = reader_.read(sheets_.at(sheet).second, record::typeDesc<R>(), extra, required);
        // Saved for complaints about rows that do not exist and so have no line. It describes the
        // sheet read last, so such checks must run before the next call of rows().
        headerLine_ = reader_.headerLine;
        return out;
    }

    // A key cell of a column that is no field.
    template <record::NamedEnum E>
    std::optional<E> keyOf(const std::string& sheet, const Row& row, const std::string& column) {
        // An absent column is treated like an empty cell, so both end in the message about an
        // unknown name and the lookup cannot throw.
        const auto it = row.extra.find(column);
        const std::string cell = it == row.extra.end() ? std::string() : it->second;
        const auto v = enumOf<E>(cell);
        // Enumerators below 0 have names that parse but are no usable keys, so they are refused
        // along with unknown names.
        if (!v || static_cast<std::int32_t>(*v) < 0) {
            fail(sheet, row.line, "column \"" + column + "\": unknown " + std::string(shortTypeName<E>()) + " name \"" + cell + "\"");
            return std::nullopt;
        }
        return v;
    }

    // Rows keyed by one of their fields, each key once.
    template <class R, class K>
    record::MapRef<K, std::shared_ptr<R>> keyed(const std::string& sheet, K R::*key, std::map<K, size_t>* lines = nullptr) {
        // The first row with a key wins; later ones are reported with the line of the first and
        // left out. Callers that pass lines get the line of each kept key, which lets their own
        // checks point at the right row.
        auto out = std::make_shared<record::OrderedMap<K, std::shared_ptr<R>>>();
        std::map<K, size_t> seen;
        for (const Row& row : rows<R>(sheet)) {
            auto r = recordOf<R>(row);
            const K k = (*r).*key;
            // Applies to enumerations, where a negative value means that no key was given. Number
            // and text keys pass, so dense() judges the numbers and rewards() looks for the empty
            // id.
            if constexpr (std::is_enum_v<K>) {
                if (static_cast<std::int32_t>(k) < 0) {
                    fail(sheet, row.line, "missing key");
                    continue;
                }
            }
            if (const auto it = seen.find(k); it != seen.end()) {
                fail(sheet, row.line, "duplicate key (first on line " + std::to_string(it->second) + ")");
                continue;
            }
            seen[k] = row.line;
            out->insert(k, r);
        }
        if (lines) *lines = seen;
        return out;
    }

    // Rows keyed by an enumeration field, one for every value.
    template <class R, record::NamedEnum K>
    record::MapRef<K, std::shared_ptr<R>> complete(const std::string& sheet, K R::*key, std::map<K, size_t>* lines = nullptr) {
        // Builds on keyed() and then compares with the values of the enumeration. A new enumerator
        // therefore fails the build until its row is added. A row refused for another reason can
        // also show up here as missing.
        auto out = keyed<R>(sheet, key, lines);
        for (K v : allValues<K>())
            if (!out->contains(v)) fail(sheet, headerLine_, "missing row for " + std::string(shortTypeName<K>()) + " " + nameOf(v));
        return out;
    }

    // Rows keyed by a number, every number from 1 to the last; lines (when given) gets each key's line.
    template <class R>
    record::MapRef<std::int32_t, std::shared_ptr<R>> dense(const std::string& sheet, std::int32_t R::*key, std::int32_t atLeast,
                                                           std::map<std::int32_t, size_t>* keyLines = nullptr) {
        // Collected locally because the checks below need the lines even when the caller did not
        // ask for them. The map is sorted, so its last entry is the highest key.
        std::map<std::int32_t, size_t> lines;
        auto out = keyed<R>(sheet, key, &lines);
        if (keyLines) *keyLines = lines;
        const std::int32_t last = lines.empty() ? 0 : lines.rbegin()->first;
        for (const auto& [k, line] : lines)
            if (k < 1) fail(sheet, line, "out of range: key " + std::to_string(k) + " (keys start at 1)");
        // With keys 1, 2 and 4 the highest is 4, so 3 is reported as missing. Keys below 1 were
        // reported just above and do not shift the range.
        for (std::int32_t k = 1; k <= last; ++k)
            if (!lines.count(k)) fail(sheet, headerLine_, "missing key " + std::to_string(k) + " (keys run 1 to " + std::to_string(last) + " without gaps)");
        // Compares the highest key, not the number of rows. Together with the gap check this
        // amounts to the same: keys 1 and 78 alone would satisfy a minimum of 78, but 2 to 77 are
        // reported as missing.
        if (last < atLeast) fail(sheet, headerLine_, "expected at least " + std::to_string(atLeast) + " rows");
        // Stored in key order.
        auto ordered = std::make_shared<record::OrderedMap<std::int32_t, std::shared_ptr<R>>>();
        // The lines map holds exactly the keys that keyed() kept, so at() finds each of them.
        for (const auto& [k, line] : lines) ordered->insert(k, out->at(k));
        return ordered;
    }

    // Every reward id of a list names a reward row, once.
    void checkRewards(const std::string& sheet, size_t line, const BM::IdList& ids) {
        // A null list means that the row grants nothing, which is allowed here. Sheets that demand
        // or forbid rewards test that themselves.
        if (!ids) return;
        std::set<std::string> seen;
        for (const auto& id : *ids) {
            // Recorded before the id is checked. An id without a reward row does no harm here,
            // because unreferencedRewards() looks up only ids that have a row.
            referencedRewardIds_.insert(id);
            if (!rewardIds_.count(id)) fail(sheet, line, "dangling reward id \"" + id + "\" (not in rewards.tsv)");
            if (!seen.insert(id).second) fail(sheet, line, "reward id \"" + id + "\" listed twice");
        }
    }

    // An equipment code string: seven fields joined by ":".
    static bool isEquipmentString(std::string_view s, InventoryManager::InventorySlotType family) {
        using Slot = InventoryManager::InventorySlotType;
        // The fields are slot or class, type, attribute, level, reinforcement, grade and
        // amplification, in that order. The count is tested first since the code below indexes up
        // to f[6].
        const auto f = split(s, ':');
        if (f.size() != 7) return false;
        // The attribute may be "None" in each family, while the first two fields may not. That is
        // why this flag alone can start out true.
        bool head = false, type = false, attribute = f[2] == "None";
        if (family == Slot::Weapon) {
            // A weapon has a second accepted form: a first field that contains "MyWeapon" passes
            // without being the name of a weapon class.
            head = f[0].find("MyWeapon") != std::string_view::npos || (enumOf<WT::WeaponClassType>(f[0]) && f[0] != "None");
            type = enumOf<WT::WeaponType>(f[1]) && f[1] != "None";
            attribute = attribute || enumOf<WT::WeaponAttributeType>(f[2]);
        } else if (family == Slot::Armor) {
            head = enumOf<AT::ArmorSlotType>(f[0]) && f[0] != "None";
            type = enumOf<AT::ArmorType>(f[1]) && f[1] != "None";
            attribute = attribute || enumOf<AT::ArmorAttributeType>(f[2]);
        } else {
            head = enumOf<CT::AccessorySlotType>(f[0]) && f[0] != "None";
            type = enumOf<CT::AccessoryType>(f[1]) && f[1] != "None";
            attribute = attribute || enumOf<CT::AccessoryAttributeType>(f[2]);
        }
        const auto level = parseInt(f[3]);
        const auto reinforcement = parseInt(f[4]);
        const auto grade = enumOf<Grade>(f[5]);
        const bool amplification =
            f[6] == "None" || enumOf<EquipmentAmplificationManager::EquipmentAmplicationGradeType>(f[6]).has_value();
        // Each optional is tested before it is read, so the order within the expression matters.
        // Level 1 with reinforcement 0 is the lowest accepted pair; level 0 or reinforcement -1
        // fails.
        return head && type && attribute && level && *level >= 1 && reinforcement && *reinforcement >= 0 && grade &&
               *grade != Grade::None && amplification;
    }

    void rewards(BM::BalanceData& data) {
        using RT = InventoryManager::ItemRewardType;
        using Slot = InventoryManager::InventorySlotType;
        const std::string sheet = "rewards.tsv";
        std::map<std::string, size_t> lines;
        data.itemRewardDataList = keyed<BM::ItemRewardData>(sheet, &BM::ItemRewardData::id, &lines);
        // Kept beyond this method because unreferencedRewards() reports unused rows by their line
        // at the end of the build.
        rewardLines_ = lines;
        for (const auto& [id, row] : *data.itemRewardDataList) {
            const size_t line = lines[id];
            rewardIds_.insert(id);
            // keyed() tests only enumeration keys for being absent, so an empty text id gets
            // through to here.
            if (id.empty()) fail(sheet, line, "missing key");
            const auto need = [&, &row = row](bool ok, const std::string& what) {
                if (!ok) fail(sheet, line, nameOf(row->rewardType) + " reward needs " + what);
            };
            // The reward type decides which of the other columns must be filled. An absent code
            // string is read as empty text, which has too few fields and so fails like a malformed
            // one.
            switch (row->rewardType) {
                case RT::None: fail(sheet, line, "missing rewardType"); break;
                case RT::Weapon: need(isEquipmentString(row->weaponDataString.value_or(""), Slot::Weapon), "a weapon code string in weaponDataString"); break;
                case RT::Armor: need(isEquipmentString(row->armorDataString.value_or(""), Slot::Armor), "an armour code string in armorDataString"); break;
                case RT::Accessory:
                    need(isEquipmentString(row->accessoryDataString.value_or(""), Slot::Accessory), "an accessory code string in accessoryDataString");
                    break;
                case RT::Consumable: need(row->consumableType != InventoryManager::InventoryConsumableItemType::None, "a consumableType"); break;
                case RT::Etc: need(row->etcType != InventoryManager::InventoryEtcItemType::None, "an etcType"); break;
                case RT::Exp_PercentFromLevel:
                case RT::Exp_LevelMonster:
                // These three types take their amount from a level, so the -1 that the cell check
                // lets through as "none" is refused for them.
                case RT::Gold_LevelMonster: need(row->targetLevel >= 1, "a targetLevel of 1 or more"); break;
                default: break;
            }
            // Equipment rewards are described fully by their code string, so their rewardValue is
            // not looked at. For the other types, 0 would grant nothing.
            if (row->rewardType != RT::Weapon && row->rewardType != RT::Armor && row->rewardType != RT::Accessory)
                need(row->rewardValue > 0, "a rewardValue above 0");
        }
    }

    void quests(BM::BalanceData& data) {
        using QT = QuestManager::QuestType;
        const std::string sheet = "quests.tsv";
        std::map<std::int32_t, size_t> lines;
        // Keys without gaps are what the check for the closing row relies on, because it compares
        // the index with the number of rows. The 78 is a lower limit, so quests may be added at
        // the end.
        data.questDataDictionary = dense<BM::QuestData>(sheet, &BM::QuestData::questIndex, 78, &lines);
        for (const auto& [index, q] : *data.questDataDictionary) {
            const size_t line = lines[index];
            checkRewards(sheet, line, q->rewardIDList);
            const QT type = q->questType;
            const auto need = [&](bool ok, const std::string& what) {
                if (!ok) fail(sheet, line, "a " + nameOf(type) + " quest needs " + what);
            };
            // This check and the one for the client NPC stand before the test for the closing row,
            // so that row must satisfy them too.
            if (q->questRequireLevel < 1 || q->questRequireLevel > 200)
                fail(sheet, line, "out of range: questRequireLevel must be 1 to 200");
            if (q->clientNpcType == NPCManager::NPCType::None) fail(sheet, line, "missing clientNpcType");
            // The last row may close the chain: no type, no goal, no rewards.
            if (q->questType == QT::None) {
                // As keys run from 1 without gaps, the last index equals the size. In a table of
                // 78 quests only index 78 may lack a type; a row 40 without one is an error.
                if (index != static_cast<std::int32_t>(data.questDataDictionary->size()))
                    fail(sheet, line, "missing questType (only the last row, closing the chain, has none)");
                else if (q->rewardIDList != nullptr && !q->rewardIDList->empty())
                    fail(sheet, line, "the closing row pays nothing: no rewardIDList");
                // Skips the goal checks, which a row without a type could not meet.
                continue;
            }
            if (q->questCompleteValue <= 0) fail(sheet, line, "out of range: questCompleteValue must be above 0");
            switch (type) {
                case QT::Hunt:
                    need(q->targetMonsterType != MonsterManager::MonsterType::None, "a targetMonsterType");
                    // The field is optional for a hunt. When one is named, the monster must be in
                    // that field's list, since otherwise the quest could not be finished there.
                    if (q->targetFieldType != FieldManager::FieldType::None) {
                        const auto kinds = MonsterManager::getMonsterTypeListByField(q->targetFieldType);
                        if (std::find(kinds.begin(), kinds.end(), q->targetMonsterType) == kinds.end())
                            fail(sheet, line, nameOf(q->targetMonsterType) + " does not live on " + nameOf(q->targetFieldType));
                    }
                    break;
                case QT::HuntMiniBoss:
                case QT::SpawnBoss:
                case QT::MoveToField: need(q->targetFieldType != FieldManager::FieldType::None, "a targetFieldType"); break;
                case QT::ConversationNPC:
                    // Either way of naming the partner is enough: a conversation that targets the
                    // player needs no NPC type.
                    need(q->isTargetIsMe || q->targetNPCType != NPCManager::NPCType::None, "a targetNPCType or isTargetIsMe");
                    break;
                case QT::CollectEtcItem:
                    need(q->targetEtcItemType != InventoryManager::InventoryEtcItemType::None, "a targetEtcItemType");
                    break;
                case QT::CollectConsumableItem:
                    need(q->targetConsumableItemType != InventoryManager::InventoryConsumableItemType::None,
                         "a targetConsumableItemType");
                    break;
                default: break;
            }
        }
    }

    BM::DropTable drops(const std::string& sheet) {
        auto out = std::make_shared<std::vector<std::shared_ptr<BM::ItemDropChanceData>>>();
        for (const Row& row : rows<BM::ItemDropChanceData>(sheet)) {
            auto r = recordOf<BM::ItemDropChanceData>(row);
            // Rows without a kind are left out here, which is what allows the comparison below to
            // dereference the entries of out without a further test.
            if (!r->dropItemType) {
                fail(sheet, row.line, "missing dropItemType");
                continue;
            }
            // Compares the kinds themselves, not the pointers, as each row has its own object. A
            // duplicate is still appended, which does no harm because the recorded error makes
            // build() return null.
            for (const auto& other : *out)
                if (*other->dropItemType == *r->dropItemType) fail(sheet, row.line, "duplicate drop kind");
            out->push_back(r);
        }
        if (out->empty()) fail(sheet, headerLine_, "no drops");
        return out;
    }

    // Rows keyed by an enumeration cell of a column that is no field, one for every value; check
    // sees each row kept.
    template <class R, record::NamedEnum K>
    record::MapRef<K, std::shared_ptr<R>> completeByColumn(const std::string& sheet, const std::string& column,
                                                           const std::function<void(const R&, size_t)>& check) {
        auto out = std::make_shared<record::OrderedMap<K, std::shared_ptr<R>>>();
        std::map<K, size_t> seen;
        // The key column is passed as an extra because R has no field for it. With no explicit
        // required list, rows() demands it along with the fields of R.
        for (const Row& row : rows<R>(sheet, {column})) {
            const auto type = keyOf<K>(sheet, row, column);
            // Skipped without a message, since keyOf() has already reported the cell.
            if (!type) continue;
            if (const auto it = seen.find(*type); it != seen.end()) {
                fail(sheet, row.line, "duplicate key (first on line " + std::to_string(it->second) + ")");
                continue;
            }
            seen[*type] = row.line;
            auto r = recordOf<R>(row);
            // Runs after the duplicate test, so a repeated row is not examined a second time. Its
            // complaints do not drop the row, and the table then has no false gap for this key.
            check(*r, row.line);
            out->insert(*type, r);
        }
        for (K v : allValues<K>())
            if (!out->contains(v)) fail(sheet, headerLine_, "missing row for " + std::string(shortTypeName<K>()) + " " + nameOf(v));
        return out;
    }

    void classes(BM::BalanceData& data) {
        const std::string sheet = "classes.tsv";
        data.characterBaseData = completeByColumn<BM::UnitData, CharacterManager::CharacterType>(
            sheet, "characterType", [&](const BM::UnitData& r, size_t line) {
                // An empty stat cell leaves no StatData to read, so an empty one takes its place.
                // The loop then names each of the thirteen stats as lacking instead of
                // dereferencing null.
                const BM::StatData stats = r.unitBaseStat ? *r.unitBaseStat : BM::StatData();
                for (StatType t : {StatType::PhysicalDamage, StatType::MagicalDamage, StatType::PhysicalArmor,
                                   StatType::MagicalArmor, StatType::BaseHp, StatType::Mana, StatType::BaseAttackSpeed,
                                   StatType::MoveSpeed, StatType::AttackRange, StatType::CriticalChance,
                                   StatType::CriticalDamage, StatType::HpHeal, StatType::ManaHeal})
                    if (stats.getValue(t) <= 0) fail(sheet, line, "unitBaseStat lacks " + nameOf(t));
                // The first half of the condition keeps a class without CriticalDamage from being
                // reported twice. A value of 50 is refused here, while 100 and 150 pass.
                if (stats.getValue(StatType::CriticalDamage) > 0 && stats.getValue(StatType::CriticalDamage) < 100)
                    fail(sheet, line, "out of range: CriticalDamage of a class must be 100 or more");
            });
    }

    void monsters(BM::BalanceData& data) {
        const std::string sheet = "monsters.tsv";
        data.monsterBaseData = completeByColumn<BM::MonsterData, MonsterManager::MonsterType>(
            sheet, "monsterType", [&](const BM::MonsterData& r, size_t line) {
                // A positive BaseHp is the one stat a monster must have; the others may be left
                // out of the cell.
                if (!r.statData || r.statData->getValue(StatType::BaseHp) <= 0) fail(sheet, line, "statData lacks BaseHp");
            });
    }

    // ---- equipment: generator sheets expanded over every kind, attribute and grade ----

    static BM::StatData scaled(const BM::StatData& s, double factor) {
        // Returns a new set and leaves the source alone, because one base row is scaled anew for
        // each grade. A stat of 12.5 with factor 1.3 becomes 16.25.
        BM::StatData out;
        for (const auto& [type, value] : s.entries()) out.setValue(type, round2(value * factor));
        return out;
    }

    // Filled by grades() and read with operator[], which yields 0 for a grade that has no entry.
    // That case has been reported by then, so tables scaled by 0 are not handed out.
    std::map<Grade, double> gradeFactors_;

    void grades() {
        const std::string sheet = "equipment_grades.tsv";
        // Both columns are named twice, first as extra columns to hand back and then as the
        // complete list of required ones.
        for (const Row& row : rows<KeyColumnsOnly>(sheet, {"grade", "multiplier"}, {"grade", "multiplier"})) {
            const auto grade = enumOf<Grade>(row.extra.at("grade"));
            const auto factor = parseDouble(row.extra.at("multiplier"));
            if (!grade || *grade == Grade::None) {
                fail(sheet, row.line, "unknown Grade name \"" + row.extra.at("grade") + "\"");
                continue;
            }
            if (!factor || *factor <= 0) {
                fail(sheet, row.line, "out of range: multiplier must be a number above 0");
                continue;
            }
            // emplace keeps the first multiplier of a grade, and its false result exposes the
            // repeated row.
            if (!gradeFactors_.emplace(*grade, *factor).second) fail(sheet, row.line, "duplicate key");
        }
        for (Grade g : allValues<Grade>())
            if (!gradeFactors_.count(g)) fail(sheet, headerLine_, "missing row for Grade " + nameOf(g));
    }

    // The stat cells of a generator sheet by (family, kind) text keys.
    std::map<std::pair<std::string, std::string>, BM::StatData> generator(const std::string& sheet,
                                                                          const std::vector<std::string>& keyColumns,
                                                                          const std::string& statColumn,
                                                                          const std::vector<std::vector<std::string>>& valid) {
        // Reads the equipment sheets that give one stat cell per kind instead of one row per item.
        // The caller supplies the valid pairs of family and kind, which serve both ways: a row
        // outside them is refused, and a pair without a row is reported at the end. The first key
        // column has to be "family", because it is read by that name.
        std::map<std::pair<std::string, std::string>, BM::StatData> out;
        std::vector<std::string> columns = keyColumns;
        columns.push_back(statColumn);
        for (const Row& row : rows<KeyColumnsOnly>(sheet, columns, columns)) {
            const std::string& family = row.extra.at("family");
            std::string kind;
            // Joins the key columns after the family with ":". For family, slot and type the key
            // is "slot:type"; for family and attribute it is the attribute alone. addKinds() and
            // expand() form the same text, and a different separator in one of them would break
            // the lookup.
            for (size_t i = 1; i < keyColumns.size(); ++i) kind += (i > 1 ? ":" : "") + row.extra.at(keyColumns[i]);
            if (std::find_if(valid.begin(), valid.end(), [&](const auto& v) { return v[0] == family && v[1] == kind; }) == valid.end()) {
                fail(sheet, row.line, "unknown equipment kind \"" + family + " " + kind + "\"");
                continue;
            }
            std::string reason;
            // An empty cell or "-" is accepted as no stats, so a kind without stats still needs
            // its row but no invented value.
            auto stats = BalanceSheetCells::parseStats(row.extra.at(statColumn), reason);
            if (!stats) {
                fail(sheet, row.line, "column \"" + statColumn + "\": " + reason);
                continue;
            }
            if (!out.emplace(std::make_pair(family, kind), std::move(*stats)).second) fail(sheet, row.line, "duplicate key");
        }
        for (const auto& v : valid)
            if (!out.count({v[0], v[1]})) fail(sheet, headerLine_, "missing row for " + v[0] + " " + v[1]);
        return out;
    }

    template <record::NamedEnum S, record::NamedEnum T>
    static void addKinds(std::vector<std::vector<std::string>>& base, const std::string& family) {
        // Pairs each slot with each type, so 3 slots and 4 types give 12 valid kinds.
        for (S s : allValues<S>())
            for (T t : allValues<T>()) base.push_back({family, nameOf(s) + ":" + nameOf(t)});
    }
    template <record::NamedEnum A>
    static void addAttributes(std::vector<std::vector<std::string>>& out, const std::string& family) {
        for (A a : allValues<A>()) out.push_back({family, nameOf(a)});
    }

    template <class Key, record::NamedEnum S, record::NamedEnum T, record::NamedEnum A, class Table>
    void expand(Table& table, const std::string& family,
                const std::map<std::pair<std::string, std::string>, BM::StatData>& base,
                const std::map<std::pair<std::string, std::string>, BM::StatData>& attributes) {
        // The container type is taken from the table pointer, so the same code fills the weapon,
        // armour and accessory tables. What the table held before is replaced.
        table = std::make_shared<typename Table::element_type>();
        // None is put in front so that equipment without an attribute gets rows as well. With 2
        // slots, 3 types, 2 attributes and 4 grades the loops write 2 * 3 * (2 + 1) * 4 = 72 rows.
        std::vector<A> attributeList{A::None};
        for (A a : allValues<A>()) attributeList.push_back(a);
        for (S s : allValues<S>())
            for (T t : allValues<T>())
                for (A a : attributeList)
                    for (Grade g : allValues<Grade>()) {
                        const auto b = base.find({family, nameOf(s) + ":" + nameOf(t)});
                        const auto at = attributes.find({family, nameOf(a)});
                        auto row = std::make_shared<BM::EquipmentData>();
                        row->grade = g;
                        // A kind without base stats gets an empty set and not a null pointer. The
                        // same goes for attributes in the next statement, so readers of the table
                        // find both stat pointers set.
                        row->statData = std::make_shared<BM::StatData>(b == base.end() ? BM::StatData() : scaled(b->second, gradeFactors_[g]));
                        row->attributeStatData = std::make_shared<BM::StatData>(
                            at == attributes.end() ? BM::StatData() : scaled(at->second, gradeFactors_[g]));
                        // The key holds slot, type and attribute but not the grade. Rows that
                        // differ only in grade are thus inserted under equal keys and are told
                        // apart by the grade stored in the row.
                        table->insert(std::make_shared<Key>(s, t, a), row);
                    }
    }

    void equipment(BM::BalanceData& data) {
        // Comes first because expand() multiplies by the factors loaded here.
        grades();
        // The lists cover the three families together, since each of the two generator sheets
        // holds weapons, armour and accessories. Listing one family alone would make the rows of
        // the others unknown.
        std::vector<std::vector<std::string>> base, attributes;
        addKinds<WT::WeaponClassType, WT::WeaponType>(base, "Weapon");
        addKinds<AT::ArmorSlotType, AT::ArmorType>(base, "Armor");
        addKinds<CT::AccessorySlotType, CT::AccessoryType>(base, "Accessory");
        addAttributes<WT::WeaponAttributeType>(attributes, "Weapon");
        addAttributes<AT::ArmorAttributeType>(attributes, "Armor");
        addAttributes<CT::AccessoryAttributeType>(attributes, "Accessory");
        const auto baseStats = generator("equipment_base.tsv", {"family", "slot", "type"}, "statData", base);
        const auto attributeStats = generator("equipment_attribute.tsv", {"family", "attribute"}, "attributeStatData", attributes);
        expand<WT, WT::WeaponClassType, WT::WeaponType, WT::WeaponAttributeType>(data.weaponBaseData, "Weapon", baseStats, attributeStats);
        expand<AT, AT::ArmorSlotType, AT::ArmorType, AT::ArmorAttributeType>(data.armorBaseData, "Armor", baseStats, attributeStats);
        expand<CT, CT::AccessorySlotType, CT::AccessoryType, CT::AccessoryAttributeType>(data.accessoryBaseData, "Accessory",
                                                                                        baseStats, attributeStats);
    }

    // Set bonuses: type, piece count and grade ("All" for every grade, scaled by the grade multiplier).
    template <record::NamedEnum K>
    record::MapRef<K, BM::SetEffectTable> setEffects(const std::string& sheet, int maxCount) {
        auto out = std::make_shared<record::OrderedMap<K, BM::SetEffectTable>>();
        // Remembers which combinations of type, count and grade are filled. It serves to find
        // duplicates while reading and gaps afterwards.
        std::set<std::tuple<K, int, Grade>> seen;
        for (const Row& row : rows<KeyColumnsOnly>(sheet, {"type", "count", "grade", "statData"}, {"type", "count", "grade", "statData"})) {
            const auto type = keyOf<K>(sheet, row, "type");
            const auto count = parseInt(row.extra.at("count"));
            if (!type) continue;
            if (!count || *count < 1 || *count > maxCount) {
                fail(sheet, row.line, "out of range: count must be 1 to " + std::to_string(maxCount));
                continue;
            }
            std::string reason;
            const auto stats = BalanceSheetCells::parseStats(row.extra.at("statData"), reason);
            // A bonus without stats is refused here, unlike an empty cell in the equipment sheets,
            // where it is a valid way to say none.
            if (!stats || stats->size() == 0) {
                fail(sheet, row.line, "column \"statData\": " + (stats ? std::string("no stats") : reason));
                continue;
            }
            std::vector<std::pair<Grade, double>> grades;
            // With "All" the written value is the base and each grade gets its share: a stat of 10
            // and a multiplier of 1.5 give 15. A row that names one grade is taken as written, so
            // the same 10 stays 10 there.
            if (row.extra.at("grade") == "All") {
                for (Grade g : allValues<Grade>()) grades.emplace_back(g, gradeFactors_[g]);
            } else if (auto g = enumOf<Grade>(row.extra.at("grade")); g && *g != Grade::None) {
                grades.emplace_back(*g, 1.0);
            } else {
                fail(sheet, row.line, "column \"grade\": unknown Grade name \"" + row.extra.at("grade") + "\" (or All)");
                continue;
            }
            // The nested tables are created when the first row for a type, and then for a count,
            // arrives. Later rows for the same set find them and add their grades.
            auto& byCount = (*out)[*type];
            if (!byCount) byCount = std::make_shared<record::OrderedMap<std::int32_t, std::shared_ptr<BM::SetEffectData>>>();
            auto& effect = (*byCount)[static_cast<std::int32_t>(*count)];
            if (!effect) {
                effect = std::make_shared<BM::SetEffectData>();
                effect->setIndex = static_cast<std::int32_t>(*count);
                effect->statData = std::make_shared<record::OrderedMap<Grade, std::shared_ptr<BM::StatData>>>();
            }
            for (const auto& [g, factor] : grades) {
                // A row for a single grade does not override an "All" row of the same type and
                // count. The grade is a duplicate whichever comes first, and the remaining grades
                // of the row are still stored.
                if (!seen.insert({*type, static_cast<int>(*count), g}).second) {
                    fail(sheet, row.line, "duplicate key (" + nameOf(*type) + " " + std::to_string(*count) + " " + nameOf(g) + ")");
                    continue;
                }
                effect->statData->insert(g, std::make_shared<BM::StatData>(scaled(*stats, factor)));
            }
        }
        // Bonuses for 2 and 4 pieces are compulsory for each type and grade. Other counts up to
        // maxCount are optional, so a set may leave out 1 or 3.
        for (K k : allValues<K>())
            for (int count : {2, 4})
                for (Grade g : allValues<Grade>())
                    if (!seen.count({k, count, g}))
                        fail(sheet, headerLine_, "missing set bonus " + nameOf(k) + " " + std::to_string(count) + " " + nameOf(g));
        return out;
    }

    void promotions(BM::BalanceData& data) {
        const std::string sheet = "promotions.tsv";
        data.promotionBaseData = keyed<BM::PromotionData>(sheet, &BM::PromotionData::grade);
        // The grade of a row is the one promoted to, which is why C needs none. The test below
        // refuses a row for C, so that the table cannot hold an entry with no meaning.
        for (Grade g : allValues<Grade>())
            if (g != Grade::C && !data.promotionBaseData->contains(g)) fail(sheet, headerLine_, "missing row for Grade " + nameOf(g));
        if (data.promotionBaseData->contains(Grade::C)) fail(sheet, headerLine_, "out of range: nothing promotes to grade C");
    }

    void soulStones(BM::BalanceData& data) {
        using Etc = InventoryManager::InventoryEtcItemType;
        const std::string sheet = "soul_stones.tsv";
        std::map<Etc, size_t> lines;
        data.soultStoneStatData = keyed<BM::SoulStoneStatData>(sheet, &BM::SoulStoneStatData::currentSoultStoneType, &lines);
        for (const auto& [type, line] : lines) {
            const auto row = data.soultStoneStatData->at(type);
            // Soul stones are recognised by the name of the enumerator. The loop at the end uses
            // the same prefix to find stones without a row, so a new enumerator with that prefix
            // needs one at once.
            if (!nameOf(type).starts_with("SoulStone_")) fail(sheet, line, nameOf(type) + " is no soul stone");
            if (row->statType == StatType::None) fail(sheet, line, "missing statType");
            if (row->soulStoneGrade == Grade::None) fail(sheet, line, "missing soulStoneGrade");
            if (row->maxLevel < 1) fail(sheet, line, "out of range: maxLevel must be 1 or more");
            if (row->increaseValue <= 0) fail(sheet, line, "out of range: increaseValue must be above 0");
        }
        for (Etc e : allValues<Etc>())
            if (nameOf(e).starts_with("SoulStone_") && !lines.count(e)) fail(sheet, headerLine_, "missing row for " + nameOf(e));
    }

    void dungeons(BM::BalanceData& data) {
        using World = WorldManager::WorldType;
        const std::string sheet = "dungeons.tsv";
        auto out = std::make_shared<record::OrderedMap<World, BM::DungeonTable>>();
        std::map<std::pair<World, int>, size_t> seen;
        for (const Row& row : rows<BM::DungeonData>(sheet)) {
            auto d = recordOf<BM::DungeonData>(row);
            // The bounds are tested on the number because both None and Length can be named in the
            // enumeration, yet neither is a world.
            const auto w = static_cast<std::int32_t>(d->worldType);
            if (w < 0 || w >= static_cast<std::int32_t>(World::Length)) {
                fail(sheet, row.line, "out of range: worldType must be one of the five worlds");
                continue;
            }
            if (d->dungeonIndex < 1 || d->dungeonIndex > 11) {
                fail(sheet, row.line, "out of range: dungeonIndex must be 1 to 11");
                continue;
            }
            // Marked as seen before the content is checked. A dungeon with a faulty row is then
            // reported for its faults alone and not as missing as well.
            if (!seen.emplace(std::make_pair(d->worldType, d->dungeonIndex), row.line).second) {
                fail(sheet, row.line, "duplicate key");
                continue;
            }
            if (!d->normalMonsterTypeList || d->normalMonsterTypeList->empty()) fail(sheet, row.line, "no normal monsters");
            if (d->bossMonsterType == MonsterManager::MonsterType::None) fail(sheet, row.line, "missing bossMonsterType");
            if (!d->dungeonStatData || d->dungeonStatData->getValue(StatType::BaseHp) <= 0) fail(sheet, row.line, "dungeonStatData lacks BaseHp");
            checkRewards(sheet, row.line, d->firstClearRewardIDList);
            auto& byIndex = (*out)[d->worldType];
            if (!byIndex) byIndex = std::make_shared<record::OrderedMap<std::int32_t, std::shared_ptr<BM::DungeonData>>>();
            byIndex->insert(d->dungeonIndex, d);
        }
        // Requires the full grid of worlds and indexes 1 to 11, which for five worlds makes 55
        // rows.
        for (int w = 0; w < static_cast<int>(World::Length); ++w)
            for (int i = 1; i <= 11; ++i)
                if (!seen.count({static_cast<World>(w), i}))
                    fail(sheet, headerLine_, "missing dungeon " + nameOf(static_cast<World>(w)) + " " + std::to_string(i));
        data.dungeonBaseData = out;
    }

    void tower(BM::BalanceData& data) {
        const std::string sheet = "tower.tsv";
        std::map<std::int32_t, size_t> lines;
        // The minimum is 55 floors. More may follow, as long as the numbering has no gap.
        data.chalangeTopBaseData = dense<BM::ChalangeTopData>(sheet, &BM::ChalangeTopData::floor, 55, &lines);
        for (const auto& [floor, t] : *data.chalangeTopBaseData) {
            const size_t line = lines[floor];
            if (t->totalWave < 1 || t->monsterCountPerWave < 1) fail(sheet, line, "out of range: totalWave and monsterCountPerWave must be 1 or more");
            // A null list means that the floor has no mini-boss. Otherwise each wave must exist:
            // with totalWave 5, a mini-boss in wave 6 would never appear, so it is refused.
            if (t->miniBossSpawnWave)
                for (const auto wave : *t->miniBossSpawnWave)
                    if (wave < 1 || wave > t->totalWave) fail(sheet, line, "out of range: mini-boss wave " + std::to_string(wave));
            if (!t->normalMonsterTypeList || t->normalMonsterTypeList->empty()) fail(sheet, line, "no normal monsters");
            if (!t->chalangeTopStatData || t->chalangeTopStatData->getValue(StatType::BaseHp) <= 0)
                fail(sheet, line, "chalangeTopStatData lacks BaseHp");
            checkRewards(sheet, line, t->clearRewardIDList);
        }
    }

    void raids(BM::BalanceData& data) {
        using MT = MonsterManager::MonsterType;
        const std::string sheet = "raid_bosses.tsv";
        std::map<MT, size_t> lines;
        data.bossRaidData = keyed<BM::BossRaidData>(sheet, &BM::BossRaidData::bossType, &lines);
        for (const auto& [boss, line] : lines)
            if (!MonsterManager::isBossMonster(boss)) fail(sheet, line, nameOf(boss) + " is no raid boss");
        // Has to stay before raid_drops.tsv is read, because rows() then replaces headerLine_ and
        // the message would carry the header line of the other sheet.
        for (MT m : allValues<MT>())
            if (MonsterManager::isBossMonster(m) && !lines.count(m)) fail(sheet, headerLine_, "missing row for MonsterType " + nameOf(m));

        const std::string dropSheet = "raid_drops.tsv";
        auto drops = std::make_shared<record::OrderedMap<MT, BM::DropTable>>();
        // The boss stands in an extra column, as the record describes a single drop. Several rows
        // may name the same boss, and they are gathered into its list in sheet order.
        for (const Row& row : rows<BM::ItemDropChanceData>(dropSheet, {"bossType"})) {
            const auto boss = keyOf<MT>(dropSheet, row, "bossType");
            if (!boss) continue;
            if (!MonsterManager::isBossMonster(*boss)) {
                fail(dropSheet, row.line, nameOf(*boss) + " is no raid boss");
                continue;
            }
            auto r = recordOf<BM::ItemDropChanceData>(row);
            auto& list = (*drops)[*boss];
            if (!list) list = std::make_shared<std::vector<std::shared_ptr<BM::ItemDropChanceData>>>();
            for (const auto& other : *list)
                if (*other->dropItemType == *r->dropItemType) fail(dropSheet, row.line, "duplicate drop kind");
            list->push_back(r);
        }
        for (MT m : allValues<MT>())
            if (MonsterManager::isBossMonster(m) && !drops->contains(m)) fail(dropSheet, headerLine_, "missing drops of " + nameOf(m));
        data.bossRaidDropData = drops;
    }

    // Every skill's tier is one of the job tiers 1 to the highest job.
    void skills(BM::BalanceData& data) {
        const std::string sheet = "skills.tsv";
        std::map<SkillManager::SkillType, size_t> lines;
        data.skillData = complete<BM::SkillData>(sheet, &BM::SkillData::skillType, &lines);
        for (const auto& [type, line] : lines) {
            const auto& row = data.skillData->at(type);
            // The upper limit comes from CharacterManager, so a change to the highest job there
            // moves this check with it.
            if (row->jobIndex < 1 || row->jobIndex > CharacterManager::jobMaxIndex)
                fail(sheet, line, "out of range: jobIndex " + std::to_string(row->jobIndex) + " (the job tiers are 1 to " +
                                      std::to_string(CharacterManager::jobMaxIndex) + ")");
            if (row->maxLevel < 1) fail(sheet, line, "out of range: maxLevel must be 1 or more");
        }
    }

    // A reward row that no quest, dungeon or tower floor names is never granted.
    void unreferencedRewards() {
        // The lines are sorted by id, so the messages come in the order of the ids and not in that
        // of the sheet.
        for (const auto& [id, line] : rewardLines_)
            if (!referencedRewardIds_.count(id))
                fail("rewards.tsv", line, "reward \"" + id + "\" is referenced by no quest, dungeon or tower floor");
    }

    void awaken(BM::BalanceData& data) {
        const std::string sheet = "awaken.tsv";
        auto out = std::make_shared<std::vector<std::shared_ptr<BM::AwakenData>>>();
        // Finds repeated stats, as the table is a plain list without keys. Rows without a stat
        // count as equal too, so the second of them is reported twice, as missing and as
        // duplicate.
        std::set<StatType> seen;
        for (const Row& row : rows<BM::AwakenData>(sheet)) {
            auto r = recordOf<BM::AwakenData>(row);
            if (r->statType == StatType::None) fail(sheet, row.line, "missing statType");
            if (!seen.insert(r->statType).second) fail(sheet, row.line, "duplicate key");
            // Equal bounds are allowed and give a fixed value: 2 to 2 passes, 3 to 2 fails, and so
            // does 0 to 5.
            if (r->minValue <= 0 || r->maxValue < r->minValue) fail(sheet, row.line, "out of range: 0 < minValue <= maxValue");
            out->push_back(r);
        }
        if (out->empty()) fail(sheet, headerLine_, "no awakening stats");
        data.awakenData = out;
    }

    // Maps the bare file name to the path as it was given and the text. It refers to a local map
    // of BalanceSheetCompiler::build(), which lives until the builder is done.
    const std::map<std::string, std::pair<std::string, std::string>>& sheets_;
    // Shared with reader_, so cell errors and table checks end up in one list, in the order they
    // are found. build() judges success by whether it is empty.
    std::vector<std::string>& errors_;
    SheetReader reader_;
    size_t headerLine_ = 1;
    // Filled by rewards() and read by checkRewards().
    std::set<std::string> rewardIds_;
    // Collects the ids seen by checkRewards() across quests, dungeons and tower, for the
    // comparison at the end of the build.
    std::set<std::string> referencedRewardIds_;
    std::map<std::string, size_t> rewardLines_;
};

}  // namespace

const std::vector<std::string>& BalanceSheetCompiler::sheetNames() { return kSheetNames; }

// Copies both arguments, so the caller's buffers may go away afterwards. Nothing is parsed yet;
// whether the name belongs to a table is decided in build().
void BalanceSheetCompiler::add(std::string_view fileName, std::string_view text) {
    // Sheets are known by file name without directory, so "a/quests.tsv" and "b/quests.tsv"
    // collide. The first one is kept and the second is reported.
    const std::string name = std::filesystem::path(std::string(fileName)).filename().string();
    if (sheets_.count(name)) {
        errors_.push_back(std::string(fileName) + ": a second sheet named " + name);
        return;
    }
    sheets_[name] = Sheet{std::string(fileName), std::string(text)};
}

std::shared_ptr<BalanceManager::BalanceData> BalanceSheetCompiler::build() {
    // Stops on errors left by add(). Since the vector is not cleared here, a call after a failed
    // build returns null at once with the earlier messages still in place.
    if (!errors_.empty()) return nullptr;
    std::map<std::string, std::pair<std::string, std::string>> sheets;
    for (const auto& [name, sheet] : sheets_) sheets[name] = {sheet.fileName, sheet.text};
    Builder builder(sheets, errors_);
    return builder.build();
}

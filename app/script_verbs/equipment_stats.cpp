// The current character's equipment stats: "expect-piece-stat N STAT VALUE" (piece N's stat with its
// amplification, within 0.001), "expect-set-effect armor|accessory STAT VALUE" (the worn armour's
// or accessories' set-effect stat, within 0.001) and "expect-piece-gain N VALUE" (the fighting
// power piece N brings the character in its slot, within 0.01). Pieces are numbered as for
// wear-piece.
#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"
#include "characters/character_manager.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "data/stat_manager_types.h"
#include "engine/app/script.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/weapon_manager.h"
#include "units/unit_stat_data.h"

namespace {

using Stat = StatManagerTypes::StatType;
using Piece = std::shared_ptr<DataManager::EquipmentInventoryData>;

std::string shown(double value) { return Util::Format("{0:0.###}", value); }

// The failure of a value that is not within tolerance of the expected one, or empty.
std::string compare(const std::string& what, double value, double expected, double tolerance) {
    // The limit itself still passes. With a tolerance of 0.001, 8.0005 is accepted for 8 and 8.01
    // is not. A NaN value makes the comparison false, so it is reported as a failure and cannot
    // pass.
    if (std::abs(value - expected) <= tolerance) return {};
    return what + " is " + shown(value) + ", not " + shown(expected);
}

// Asks the manager of the piece's family, found by its runtime type, for the calculated stat. All
// three managers answer with the same UnitStatData, so the caller can read any stat from it
// without knowing the family.
UnitStatData pieceStat(const Piece& piece) {
    if (const auto weapon = std::dynamic_pointer_cast<DataManager::WeaponInventoryData>(piece))
        return WeaponManager::getWeaponCalculatedStat(*weapon, true);
    if (const auto armor = std::dynamic_pointer_cast<DataManager::ArmorInventoryData>(piece))
        return ArmorManager::getArmorCalculatedStat(*armor, true);
    if (const auto accessory = std::dynamic_pointer_cast<DataManager::AccessoryInventoryData>(piece))
        return AccessoryManager::getAccessoryCalculatedStat(*accessory, true);
    // A piece of no known family gives default stat data, not an error.
    return {};
}

// Works out the gain for this character, so the same piece can give another value for another
// character. The family is found by casting, as in pieceStat.
double pieceGain(const DataManager::CharacterData& me, const Piece& piece) {
    if (const auto weapon = std::dynamic_pointer_cast<DataManager::WeaponInventoryData>(piece)) return WeaponManager::getRealFightingPower(me, *weapon);
    if (const auto armor = std::dynamic_pointer_cast<DataManager::ArmorInventoryData>(piece)) return ArmorManager::getRealFightingPower(me, *armor);
    // An accessory may fit either of two slots, and none is named here: -1 is passed, the same
    // value wear-piece uses when the script gives no slot.
    if (const auto accessory = std::dynamic_pointer_cast<DataManager::AccessoryInventoryData>(piece))
        return AccessoryManager::getRealFightingPower(me, *accessory, -1);
    return 0.0;
}

// Reads "N" then the rest of a piece verb's arguments; the failure, or empty with the piece set.
std::string readPiece(std::istringstream& in, const std::string& usage, Piece& piece, std::shared_ptr<DataManager::CharacterData>& me) {
    // Only the number is taken from the stream, so the caller goes on reading from the word after
    // it. The character is handed back along with the piece, which lets expectPieceGain measure
    // against the same record the piece came from. On failure me may already be set while piece is
    // still null, so the caller must return the message first.
    int number = 0;
    if (!(in >> number)) return usage;
    me = CharacterManager::currentCharacterRecord();
    if (me == nullptr) return "no character plays";
    piece = script_verbs::pieceNumbered(*me, number);
    if (piece == nullptr) return "the character holds no piece " + std::to_string(number);
    return {};
}

std::string expectPieceStat(const std::string& args) {
    static const std::string usage = "expect-piece-stat needs a piece number, a stat and a value (expect-piece-stat 1 PhysicalDamage 8)";
    std::istringstream in(args);
    Piece piece;
    std::shared_ptr<DataManager::CharacterData> me;
    if (std::string failure = readPiece(in, usage, piece, me); !failure.empty()) return failure;
    std::string name;
    double expected = 0.0;
    // These words are read after the piece has been found, so a line with both a wrong piece
    // number and a missing value reports the piece.
    if (!(in >> name >> expected)) return usage;
    const auto stat = script_verbs::memberNamed<Stat>(name);
    if (!stat) return "no stat '" + name + "'";
    // For "expect-piece-stat 1 PhysicalDamage 8", a value of 8.0004 passes, while 9 gives "the
    // piece's PhysicalDamage is 9, not 8".
    return compare("the piece's " + name, pieceStat(piece).getValue(*stat), expected, 0.001);
}

std::string expectSetEffect(const std::string& args) {
    static const std::string usage = "expect-set-effect needs armor or accessory, a stat and a value (expect-set-effect armor ExtraPhysicalDamage 8)";
    std::istringstream in(args);
    std::string family, name;
    double expected = 0.0;
    if (!(in >> family >> name >> expected)) return usage;
    // This check must come before the choice of manager below, which treats every word other than
    // "armor" as accessory.
    if (family != "armor" && family != "accessory") return "expect-set-effect takes armor or accessory, not " + family;
    const auto stat = script_verbs::memberNamed<Stat>(name);
    if (!stat) return "no stat '" + name + "'";
    const auto me = CharacterManager::currentCharacterRecord();
    if (me == nullptr) return "no character plays";
    // None, the null piece and, for accessories, -1 name no slot or piece to try on, so the result
    // is for what the character wears now.
    const UnitStatData sets = family == "armor"
                                  ? ArmorManager::getAvailableSetEffectStat(*me, ArmorManager::ArmorSlotType::None, nullptr)
                                  : AccessoryManager::getAvailableSetEffectStat(*me, AccessoryManager::AccessorySlotType::None, -1, nullptr);
    return compare("the " + family + " set effects' " + name, sets.getValue(*stat), expected, 0.001);
}

std::string expectPieceGain(const std::string& args) {
    static const std::string usage = "expect-piece-gain needs a piece number and a value (expect-piece-gain 1 120.5)";
    std::istringstream in(args);
    Piece piece;
    std::shared_ptr<DataManager::CharacterData> me;
    if (std::string failure = readPiece(in, usage, piece, me); !failure.empty()) return failure;
    double expected = 0.0;
    if (!(in >> expected)) return usage;
    // The tolerance is ten times wider than for single stats. For an expected 120.5, a gain of
    // 120.495 passes and 120.6 fails.
    return compare("the piece's fighting-power gain", pieceGain(*me, piece), expected, 0.01);
}

}  // namespace

// These handlers need no lambda, because each function already takes the argument text and returns
// the failure or an empty string.
void ScriptVerbs::addEquipmentStatCommands() {
    engine::Script::addCommand("expect-piece-stat", expectPieceStat);
    engine::Script::addCommand("expect-set-effect", expectSetEffect);
    engine::Script::addCommand("expect-piece-gain", expectPieceGain);
}

// The current character's equipment: "give-piece FAMILY HEAD TYPE ATTRIBUTE GRADE [refused]" (a
// Weapon, Armor or Accessory piece of that class or slot, type, attribute and grade, with the next
// item index, obtained within the slot count, no save; with refused it must be refused),
// "wear-piece N [SLOTINDEX]" (piece N worn, an earring or ring in slot SLOTINDEX or where the game
// picks), "take-off-piece N" (piece N's slot emptied as the item window does it),
// "expect-worn SLOTFIELD N|none" (the worn slot field, equippedWeaponDataIndex to
// equippedRingData2Index, names piece N, which is marked worn, or is empty) and "expect-dialog KEY|none
// [ARG...]" (an open dialog or notice shows that key's text, its {0}, {1}... filled with the ARGs;
// none: no dialog or notice is open). Pieces are numbered 1, 2, ... across the
// weapon, armour and accessory lists in that order, each list in arrival order.
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_verbs/script_verbs.h"
#include "app/script_verbs/verb_support.h"
#include "characters/character_manager.h"
#include "core/i18n_manager.h"
#include "core/record/enum_names.h"
#include "core/util/util_format.h"
#include "data/save_records.h"
#include "engine/app/script.h"
#include "engine/ui/text.h"
#include "items/accessory_manager.h"
#include "items/armor_manager.h"
#include "items/inventory_manager.h"
#include "items/weapon_manager.h"
#include "ui/framework/ui_window_dialog.h"

namespace {

using Character = DataManager::CharacterData;
using WeaponKind = WeaponManager::WeaponTypeData;
using ArmorKind = ArmorManager::ArmorTypeData;
using AccessoryKind = AccessoryManager::AccessoryTypeData;

using script_verbs::memberNamed;
using script_verbs::pieceNumbered;

// A new piece of the family from the names of its three values and grade, or null.
template <class Piece, class Head, class Type, class Attribute>
std::shared_ptr<Piece> makePiece(const std::string& head, const std::string& type, const std::string& attribute,
                                 InventoryManager::Grade grade) {
    // The same word is looked up in a different enum for each family, since givePiece picks Head,
    // Type and Attribute. All three lookups run before the check, so a null result does not tell
    // which word was wrong; that is why the caller's message repeats all three.
    const auto h = memberNamed<Head>(head);
    const auto t = memberNamed<Type>(type);
    const auto a = memberNamed<Attribute>(attribute);
    if (!h || !t || !a) return nullptr;
    // Nothing is created until all three names have resolved. The new piece has no item index set
    // here; givePiece sets it before the piece is obtained.
    return std::make_shared<Piece>(*h, *t, *a, grade);
}

// Wears piece N (slotIndex for an earring or ring, negative: the game's pick) or, with takeOff,
// empties its slot.
void wearOrTakeOff(Character& me, const std::shared_ptr<DataManager::EquipmentInventoryData>& piece, int slotIndex, bool takeOff) {
    // The piece's runtime type chooses the manager, as each family has its own equip call. A piece
    // of none of the three types falls through and nothing happens.
    if (const auto weapon = std::dynamic_pointer_cast<DataManager::WeaponInventoryData>(piece)) {
        // A null weapon is the request to empty the slot. slotIndex plays no part here, because
        // the character has a single weapon field.
        WeaponManager::equipWeapon(me, takeOff ? nullptr : weapon);
    } else if (const auto armor = std::dynamic_pointer_cast<DataManager::ArmorInventoryData>(piece)) {
        // The slot is read from the piece itself, on take-off too, because the null passed then
        // could not say which slot to empty. A piece without type data gives None instead of a
        // null dereference.
        const auto slot = armor->currentArmorType ? armor->currentArmorType->currentSlotType : ArmorKind::ArmorSlotType::None;
        ArmorManager::equipArmor(me, slot, takeOff ? nullptr : armor);
    } else if (const auto accessory = std::dynamic_pointer_cast<DataManager::AccessoryInventoryData>(piece)) {
        const auto slot = accessory->currentAccessoryType ? accessory->currentAccessoryType->currentSlotType : AccessoryKind::AccessorySlotType::None;
        // Earrings and rings have two fields each, so the slot type alone does not say which one
        // to empty. The index is looked up from where this accessory is worn now, and the script's
        // slotIndex is not used for a take-off.
        if (takeOff) AccessoryManager::equipAccessory(me, slot, nullptr, AccessoryManager::getAccessoryEquippedIndex(me, *accessory));
        else AccessoryManager::equipAccessory(me, slot, accessory, slotIndex);
    }
}

// The ten worn slot fields by name.
const std::map<std::string, std::int64_t Character::*>& slotFields() {
    // The map is built on the first call and lives until the program ends, so the returned
    // reference and iterators into it stay valid between calls. The values are pointers to
    // members, applied to a character record by expect-worn. The keys are plain strings, so
    // renaming a field does not rename the word scripts use; a new slot field needs its own entry
    // here.
    static const std::map<std::string, std::int64_t Character::*> fields = {
        {"equippedWeaponDataIndex", &Character::equippedWeaponDataIndex},
        {"equippedHelmetDataIndex", &Character::equippedHelmetDataIndex},
        {"equippedArmorDataIndex", &Character::equippedArmorDataIndex},
        {"equippedCapeDataIndex", &Character::equippedCapeDataIndex},
        {"equippedBootsDataIndex", &Character::equippedBootsDataIndex},
        {"equippedNecklaceDataIndex", &Character::equippedNecklaceDataIndex},
        {"equippedEarringData1Index", &Character::equippedEarringData1Index},
        {"equippedEarringData2Index", &Character::equippedEarringData2Index},
        {"equippedRingData1Index", &Character::equippedRingData1Index},
        {"equippedRingData2Index", &Character::equippedRingData2Index},
    };
    return fields;
}

using script_verbs::dialogText;

std::string givePiece(const std::string& args) {
    std::istringstream in(args);
    std::string family, head, type, attribute, gradeName, word;
    // Extraction splits on blanks, so none of the five words can contain a space. In "give-piece
    // Weapon Sword Ice Will C", head is Sword, type is Ice, attribute is Will and gradeName is C.
    if (!(in >> family >> head >> type >> attribute >> gradeName))
        return "give-piece needs a family, a class or slot, a type, an attribute and a grade (give-piece Weapon Sword Ice Will C)";
    // Whether a sixth word could be read is itself the flag, and the next line then insists that
    // the word is "refused". A misspelt word therefore stops the verb here, before any piece is
    // made.
    const bool refused = static_cast<bool>(in >> word);
    if (refused && word != "refused") return "give-piece ends with 'refused' or nothing, not '" + word + "'";
    const auto grade = memberNamed<InventoryManager::Grade>(gradeName);
    // The grade and the character are checked before the family branches, so a failure in either
    // leaves the inventory as it was.
    if (!grade) return "no grade " + gradeName;
    const auto me = CharacterManager::currentCharacterRecord();
    if (me == nullptr) return "no character plays";
    bool obtained = false;
    // The branches differ only in the piece type, its enums and the manager that takes the piece.
    // For a weapon the head word is a class; for armour and accessories it is a slot.
    if (family == "Weapon") {
        const auto piece = makePiece<DataManager::WeaponInventoryData, WeaponKind::WeaponClassType, WeaponKind::WeaponType,
                                     WeaponKind::WeaponAttributeType>(head, type, attribute, *grade);
        if (piece == nullptr) return "no weapon kind " + head + " " + type + " " + attribute;
        // The index must be set before the piece is obtained, so that it already has its identity
        // when the manager receives it. expect-worn later compares a slot field with this
        // itemIndex.
        InventoryManager::setItemIndex(*piece, false);
        obtained = WeaponManager::obtainWeapon(*me, piece, false);
    } else if (family == "Armor") {
        const auto piece = makePiece<DataManager::ArmorInventoryData, ArmorKind::ArmorSlotType, ArmorKind::ArmorType,
                                     ArmorKind::ArmorAttributeType>(head, type, attribute, *grade);
        if (piece == nullptr) return "no armour kind " + head + " " + type + " " + attribute;
        InventoryManager::setItemIndex(*piece, false);
        obtained = ArmorManager::obtainArmor(*me, piece, false);
    } else if (family == "Accessory") {
        const auto piece = makePiece<DataManager::AccessoryInventoryData, AccessoryKind::AccessorySlotType, AccessoryKind::AccessoryType,
                                     AccessoryKind::AccessoryAttributeType>(head, type, attribute, *grade);
        if (piece == nullptr) return "no accessory kind " + head + " " + type + " " + attribute;
        InventoryManager::setItemIndex(*piece, false);
        obtained = AccessoryManager::obtainAccessory(*me, piece, false);
    } else {
        return "no equipment family " + family + " (Weapon, Armor or Accessory)";
    }
    // Only a mismatch between outcome and expectation fails: obtained without "refused" passes,
    // and so does not obtained with it. A piece obtained against expectation is not taken back, so
    // it still counts in the numbering afterwards.
    if (obtained && refused) return "the " + head + " was obtained, not refused";
    if (!obtained && !refused) return "the " + head + " found no place";
    return {};
}

std::string wearVerb(const std::string& verb, const std::string& args, bool takeOff) {
    std::istringstream in(args);
    int number = 0;
    if (!(in >> number)) return verb + " needs a piece number (" + verb + " 1)";
    int slotIndex = -1;
    // A stream that fails to parse a number writes 0 to its target, which would name slot 0. With
    // "wear-piece 3 x" the reset brings slotIndex back to -1, the game's pick. For a take-off the
    // short circuit skips the read, so slotIndex stays -1.
    if (!takeOff && !(in >> slotIndex)) slotIndex = -1;
    const auto me = CharacterManager::currentCharacterRecord();
    if (me == nullptr) return "no character plays";
    const auto piece = pieceNumbered(*me, number);
    if (piece == nullptr) return "the character holds no piece " + std::to_string(number);
    // The equip call reports nothing back, so an empty result means only that the call was made. A
    // script confirms the effect with expect-worn.
    wearOrTakeOff(*me, piece, slotIndex, takeOff);
    return {};
}

}  // namespace

// Registers each verb with a handler that returns an empty string on success and the failure text
// otherwise. The handlers keep no state and fetch the current character on each run, so they
// follow a change of character between commands. The wear and take-off verbs share wearVerb and
// pass their own name for its messages.
void ScriptVerbs::addEquipmentCommands() {
    engine::Script::addCommand("give-piece", givePiece);
    engine::Script::addCommand("wear-piece", [](const std::string& args) { return wearVerb("wear-piece", args, false); });
    engine::Script::addCommand("take-off-piece", [](const std::string& args) { return wearVerb("take-off-piece", args, true); });
    engine::Script::addCommand("expect-worn", [](const std::string& args) -> std::string {
        std::istringstream in(args);
        std::string field, what;
        if (!(in >> field >> what)) return "expect-worn needs a slot field and a piece number or none (expect-worn equippedRingData1Index 3)";
        const auto slot = slotFields().find(field);
        if (slot == slotFields().end()) return "no worn slot field " + field;
        const auto me = CharacterManager::currentCharacterRecord();
        if (me == nullptr) return "no character plays";
        const std::int64_t worn = (*me).*(slot->second);
        // -1 marks an empty slot. "none" must be handled before the conversion below, because
        // std::stoi would throw on it. If the field holds 7, the failure reads "names item 7, not
        // none".
        if (what == "none") return worn == -1 ? std::string() : field + " names item " + std::to_string(worn) + ", not none";
        int number = 0;
        try {
            // std::stoi throws one exception for text without a number and another for a number
            // outside int; both derive from std::exception, so one catch turns either into a
            // failure message.
            number = std::stoi(what);
        } catch (const std::exception&) {
            return "expect-worn needs a piece number or none, not " + what;
        }
        const auto piece = pieceNumbered(*me, number);
        if (piece == nullptr) return "the character holds no piece " + what;
        // A piece number is a position across the lists, while the slot field holds an item index,
        // so the number is first turned into a piece. If piece 3 has itemIndex 12, the field must
        // hold 12, not 3.
        if (worn != piece->itemIndex)
            return "expected " + field + " to name piece " + what + " (item " + std::to_string(piece->itemIndex) + "); it names " +
                   (worn == -1 ? std::string("none") : "item " + std::to_string(worn));
        // Wearing is recorded twice, in the character's slot field and in the piece's own flag.
        // The flag is tested after the field has matched, so this message means that the two
        // disagree.
        if (!piece->isEquipped) return "piece " + what + " is in " + field + " but not marked worn";
        return {};
    });
    engine::Script::addCommand("expect-dialog", [](const std::string& args) -> std::string {
        // Words after the key fill the text's {0}, {1}...
        std::istringstream in(args);
        std::string key;
        std::vector<std::string> fill;
        in >> key;
        for (std::string word; in >> word;) fill.push_back(word);
        if (key.empty()) return "expect-dialog needs a text key or none";
        // Without fill words the text is compared as stored, placeholders included, and Format is
        // not called. With them, the first word fills {0}, the second {1}, and so on. "none" has
        // no text to look up.
        const std::string text = key == "none" ? std::string() : fill.empty() ? I18NManager::Get(key) : Util::Format(I18NManager::Get(key), fill);
        std::string shown;
        for (const auto& ref : UIWindowDialog::dialogInstances()) {
            const UIWindowDialog* dialog = ref.get();
            if (dialog == nullptr || dialog->isOpen != true) continue;
            // One matching open dialog is enough, whatever else is open. For "none" this test is
            // skipped, so the loop goes on to collect the text of every open dialog for the
            // message.
            if (key != "none" && dialogText(*dialog) == text) return {};
            // Each text is quoted, so two dialogs give 'A', 'B'. An open dialog with empty text
            // still adds a pair of quotes, which lets an empty shown mean that no dialog is open.
            shown += (shown.empty() ? "'" : ", '") + dialogText(*dialog) + "'";
        }
        if (key == "none") return shown.empty() ? std::string() : "expected no dialog open; the open ones show " + shown;
        if (shown.empty()) return "expected a dialog showing '" + text + "' (" + key + "); none is open";
        return "expected a dialog showing '" + text + "' (" + key + "); the open ones show " + shown;
    });
}

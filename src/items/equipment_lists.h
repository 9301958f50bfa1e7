#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/record/enum_names.h"

#include "data/save_records.h"
#include "items/inventory_manager.h"

// What the three equipment families do alike with their lists of pieces and their worn slots.
namespace equipment_lists {

template <class Piece>
using List = DataManager::CharacterData::List<Piece>;

// The first piece of the list with that item index, or null.
template <class Piece>
std::shared_ptr<Piece> findPiece(const List<Piece>& list, std::int64_t itemIndex) {
    if (!list) return nullptr;
    for (const auto& piece : *list)
        if (piece != nullptr && piece->itemIndex == itemIndex) return piece;
    return nullptr;
}

// Whether the piece itself (not one with its item index) is in the list.
template <class Piece>
bool holds(const List<Piece>& list, const std::shared_ptr<Piece>& piece) {
    if (!list || piece == nullptr) return false;
    for (const auto& held : *list)
        if (held == piece) return true;
    return false;
}

// The HUD's red line of a refused item (a piece or a new stack), whichever character was refused.
void printNoRoomLine();
// A refused piece: the InventoryFull achievement for an own record, the HUD's red line for any.
void noteRefused(const DataManager::CharacterData& record);
// A piece about to join the record's list: the ObtainEquipment daily quest.
void noteObtaining(DataManager::CharacterData& record);
// A piece that joined an own record's list: the HUD's obtain effect and its inventory dot.
void noteObtained(const DataManager::CharacterData& record, const std::shared_ptr<DataManager::InventoryData>& piece);

// Appends the piece to the record's list when one more inventory entry fits or the limit is ignored,
// with the notices of obtaining and of a refusal. Saves nothing.
template <class Piece>
bool appendPiece(DataManager::CharacterData& record, List<Piece>& list, const std::shared_ptr<Piece>& piece, bool ignoreInventoryCount) {
    if (piece == nullptr) return false;
    if (!ignoreInventoryCount && !InventoryManager::isCanObtainInventoryItem(record, 1)) {
        noteRefused(record);
        return false;
    }
    noteObtaining(record);
    if (!list) list = DataManager::CharacterData::newList<Piece>();
    list->push_back(piece);
    noteObtained(record, piece);
    return true;
}

// Makes the slot name the piece, or nothing without one: the piece the slot named loses its mark.
// The caller has checked that the list holds the piece.
template <class Piece>
void wear(const List<Piece>& list, std::int64_t& slot, const std::shared_ptr<Piece>& piece) {
    if (const auto worn = findPiece(list, slot); worn != nullptr && worn != piece) worn->isEquipped = false;
    slot = -1;
    if (piece == nullptr) return;
    slot = piece->itemIndex;
    piece->isEquipped = true;
}

// The pieces of the list offered as material, in list order: not excepted, not worn, of the grade
// (None: any), never reinforced, levelled or amplified, and Legend only when withLegend.
template <class Piece, class IsExcepted, class IsLegend>
InventoryManager::InventoryDataList materialPieces(const List<Piece>& list, InventoryManager::Grade grade, bool withLegend,
                                                   IsExcepted isExcepted, IsLegend isLegend) {
    InventoryManager::InventoryDataList pieces;
    if (!list) return pieces;
    for (const auto& piece : *list) {
        if (piece == nullptr || isExcepted(piece) || piece->isEquipped) continue;
        if (grade != InventoryManager::Grade::None && piece->currentGrade != grade) continue;
        if (piece->reinforcementLevel > 0 || piece->level > 1 || static_cast<int>(piece->currentAmplificationGradeType) >= 0) continue;
        if (!withLegend && isLegend(*piece)) continue;
        pieces.push_back(piece);
    }
    return pieces;
}

// The text of prefix + (value + 1) in plain decimal (a None value gives 0).
std::string numberedText(const std::string& prefix, int value);

// The family's icon list from the atlas: one entry per class or slot, type and attribute, in value
// order, each with the row prefix + "<class or slot>_<type>" (the four attributes share it).
template <class Entry, class Kind, class Head, class Type, class Attribute>
std::vector<Entry> atlasIcons(const std::string& prefix) {
    std::vector<Entry> icons;
    for (int h = 0; h < static_cast<int>(Head::Length); ++h)
        for (int t = 0; t < static_cast<int>(Type::Length); ++t) {
            const auto icon = engine::Sprites::find(prefix + std::string(record::enumName(static_cast<Head>(h))) + "_" +
                                                    std::string(record::enumName(static_cast<Type>(t))));
            for (int a = 0; a < static_cast<int>(Attribute::Length); ++a)
                icons.push_back(Entry{Kind(static_cast<Head>(h), static_cast<Type>(t), static_cast<Attribute>(a)), icon});
        }
    return icons;
}

// The icon of the list's last entry of that kind (all three values), or none.
template <class Entry, class Kind>
std::shared_ptr<const engine::Sprite> lastIcon(const std::vector<Entry>& list, Kind Entry::*kindOf, const Kind& kind) {
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry)
        if (Kind::compare((*entry).*kindOf, kind)) return entry->icon;
    return nullptr;
}

}  // namespace equipment_lists

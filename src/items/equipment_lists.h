#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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

// Appends the piece to the record's list when one more inventory entry fits or the limit is ignored.
template <class Piece>
bool appendPiece(DataManager::CharacterData& record, List<Piece>& list, const std::shared_ptr<Piece>& piece, bool ignoreInventoryCount) {
    if (piece == nullptr) return false;
    if (!ignoreInventoryCount && !InventoryManager::isCanObtainInventoryItem(record, 1)) return false;
    if (!list) list = DataManager::CharacterData::newList<Piece>();
    list->push_back(piece);
    return true;
}

// Makes the slot name the piece, or nothing without one: the piece the slot named loses its mark.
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

}  // namespace equipment_lists

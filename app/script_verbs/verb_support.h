#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/record/enum_names.h"
#include "data/data_manager.h"
#include "engine/math/vector.h"
#include "items/item_code_string.h"
#include "monsters/monster_manager.h"

class MonsterObject;
class UIWindowDialog;

// Helpers shared by several verb files.
namespace script_verbs {

// The member of the enumeration with that name, other than None and the count member: the item
// code strings' strict reading of a name.
using item_code_string::memberNamed;

// The point on the ground below a point of the current field (the point itself over no ground).
engine::Vector2 onGround(engine::Vector2 near);

// A monster from "@Monster" set up as the spawn operations do, standing on the ground below a point
// and listed on the field; nullptr before the pool is made.
MonsterObject* spawnMonster(MonsterManager::MonsterType kind, std::int64_t level, bool isMiniBoss, bool isBoss, engine::Vector2 near);

// Piece N (from 1) of the record, numbered across its weapon, armour and accessory lists in that
// order, each list in arrival order; null when there is no such piece.
std::shared_ptr<DataManager::EquipmentInventoryData> pieceNumbered(const DataManager::CharacterData& record, int number);

// A verb's first text (in double quotes when it starts with '"', else up to the first blank) and
// what follows it without its leading blanks; false for an empty or unclosed text.
bool splitText(const std::string& args, std::string& text, std::string& rest);

// The text an open dialog shows (its simple line or its description), or empty.
std::string dialogText(const UIWindowDialog& dialog);

// The newest open question dialog (not a simple one), or null.
UIWindowDialog* newestOpenDialog();

}  // namespace script_verbs

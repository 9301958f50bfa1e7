#pragma once

#include "core/record/record.h"
#include "items/inventory_manager.h"

// The worn pieces of one family grouped by grade, then by a type or attribute value: each group
// lists distinct pieces of one grade and one value. Built anew on every query.
template <class Key>
using SetEffectGrouping = record::OrderedMap<InventoryManagerTypes::Grade, record::OrderedMap<Key, InventoryManager::SetEffectData>>;

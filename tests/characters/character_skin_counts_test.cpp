// Skin copies never overflow: gains and losses saturate at the bounds a load keeps them in.

#include <gtest/gtest.h>

#include <climits>

#include "characters/character_skin_manager.h"
#include "data/save_records.h"

namespace {

using Skin = CharacterSkinManager::CharacterSkinType;
using Job = CharacterManagerTypes::CharacterType;

// Every case plants a count in a stored entry, applies one gain or loss to it and reads the entry
// back, so the starting value owes nothing to the clamping being tested.
TEST(CharacterSkinCounts, GainsAndLossesSaturateAtTheBounds) {
    const int most = DataManager::CharacterSkinData::maxCount;
    struct Case {
        const char* what;
        int held;
        bool gain;
        int count;
        int left;  // -1: the skin is gone
    };
    for (const Case& c : {
             // Here most - 1 + 5 would be most + 4 and is cut to most.
             Case{"a gain past the bound", most - 1, true, 5, most},
             Case{"a gain of INT_MAX onto the bound", most, true, INT_MAX, most},
             Case{"a gain of INT_MIN", 5, true, INT_MIN, 0},
             Case{"a loss of every copy", 5, false, 5, -1},
             Case{"a loss of more than are held", 5, false, 6, 5},
             Case{"a loss of INT_MIN", 5, false, INT_MIN, most},
             Case{"a loss of -1 at the bound", most, false, -1, most},
         }) {
        SCOPED_TRACE(c.what);
        DataManager::CharacterData record(Job::Warrior, "Holder");
        CharacterSkinManager::obtainCharacterSkin(record, Skin::Zeus, Job::Warrior, 1, false);
        CharacterSkinManager::getCharacterSkinData(record, Skin::Zeus, Job::Warrior)->count = c.held;
        if (c.gain)
            CharacterSkinManager::obtainCharacterSkin(record, Skin::Zeus, Job::Warrior, c.count, false);
        else
            CharacterSkinManager::removeCharacterSkin(record, Job::Warrior, Skin::Zeus, c.count, false);
        // No entry reads as -1, which keeps it apart from a count of 0: losing 5 of 5 removes the
        // entry, while a gain of INT_MIN on 5 leaves the entry with 0. Losing 6 of 5 is refused
        // whole, and 5 remain.
        const auto skin = CharacterSkinManager::getCharacterSkinData(record, Skin::Zeus, Job::Warrior);
        EXPECT_EQ(skin ? skin->count : -1, c.left);
    }
}

}  // namespace

/*
 * Defines a small set of reflected records and enumerations, one filled tree of them, and the
 * registry needed to write and read that tree. The records differ in how they hold data: by value,
 * behind shared pointers, in lists and in maps, so a test of the tree passes through each of these
 * forms. sampleSave builds the tree anew on each call, while sampleRegistry hands out one shared
 * registry. The tree's contents are also frozen in a golden fixture, so a change to a field or a
 * value here changes the expected bytes.
 */
#pragma once

// Save-like records in the game's library, shaped like the game's own (nested in a manager,
// a derived inventory record behind a base-typed field, maps keyed by enumerations and ints).

#include <memory>
#include <optional>
#include <string>

#include "core/nrbf/registry.h"
#include "core/record/record.h"

class SampleManager {
public:
    // Legend and Best share the value 3, so a name can be turned into a number but not always
    // back: 3 reads as Legend, the one listed first. None is negative, so the values are not
    // usable as plain indexes.
    enum class Grade : int32_t { None = -1, Normal = 0, Rare = 1, Epic = 2, Legend = 3, Best = 3 };
    enum class Slot : int32_t { Head = 0, Body = 1 };

    struct Vector3 {
        float x = 0, y = 0, z = 0;
        // Vector3 is held inline, as in SaveData::position, so it has no null state and no shared
        // identity.
        VELOR_VALUE_RECORD(Vector3, "SampleManager+Vector3") {
            VELOR_FIELD(x);
            VELOR_FIELD(y);
            VELOR_FIELD(z);
        }
    };

    struct EquipmentData {
        // The virtual destructor makes the type polymorphic, which the dynamic casts from the base
        // pointer to WeaponData depend on.
        virtual ~EquipmentData() = default;
        int32_t level = 1;
        Grade grade = Grade::Normal;
        int64_t acquiredTime = 0;
        VELOR_RECORD(EquipmentData, "SampleManager+EquipmentData") {
            VELOR_FIELD(level);
            VELOR_FIELD(grade);
            VELOR_FIELD(acquiredTime);
        }
    };

    struct WeaponData : EquipmentData {
        int32_t weaponType = 0;
        VELOR_RECORD(WeaponData, "SampleManager+WeaponData") {
            VELOR_FIELD(weaponType);
            // The base follows the own field, so the schema lists weaponType first and then level,
            // grade and acquiredTime: four fields in all.
            VELOR_BASE(EquipmentData);
        }
    };

    // Serves as a map key that is found by its field values, so two separate objects with equal
    // fields are the same key.
    struct KeyData {
        int32_t a = 0;
        Slot slot = Slot::Head;
        VELOR_RECORD(KeyData, "SampleManager+KeyData") {
            VELOR_FIELD(a);
            VELOR_FIELD(slot);
        }
    };

    struct SaveData {
        int32_t gold = 0;
        bool tutorial = false;
        double rate = 0;
        float speed = 0;
        std::string nickname;
        engine::DateTime created;
        std::optional<engine::DateTime> expireDate;
        Grade bestGrade = Grade::None;
        Vector3 position;
        std::shared_ptr<EquipmentData> equipped;
        std::shared_ptr<EquipmentData> spare;
        // ListRef and MapRef are shared pointers. Null means absent and is a different state from
        // a list or map with no elements.
        record::ListRef<std::shared_ptr<EquipmentData>> inventory;
        record::ListRef<std::string> rewards;
        record::ListRef<Grade> grades;
        record::MapRef<Grade, int32_t> countByGrade;
        record::MapRef<int32_t, std::shared_ptr<EquipmentData>> bySlot;
        record::MapRef<std::string, record::MapRef<Slot, std::string>> texts;
        record::MapRef<std::shared_ptr<KeyData>, int32_t> byKey;
        record::ListRef<int32_t> absentList;
        // Reflection sees the fields named here, in this order. A member added above without its
        // line here would take no part in writing or comparing.
        VELOR_RECORD(SaveData, "SampleManager+SaveData") {
            VELOR_FIELD(gold);
            VELOR_FIELD(tutorial);
            VELOR_FIELD(rate);
            VELOR_FIELD(speed);
            VELOR_FIELD(nickname);
            VELOR_FIELD(created);
            VELOR_FIELD(expireDate);
            VELOR_FIELD(bestGrade);
            VELOR_FIELD(position);
            VELOR_FIELD(equipped);
            VELOR_FIELD(spare);
            VELOR_FIELD(inventory);
            VELOR_FIELD(rewards);
            VELOR_FIELD(grades);
            VELOR_FIELD(countByGrade);
            VELOR_FIELD(bySlot);
            VELOR_FIELD(texts);
            VELOR_FIELD(byKey);
            VELOR_FIELD(absentList);
        }
    };
};

VELOR_ENUM(SampleManager::Grade, "SampleManager+Grade", None, Normal, Rare, Epic, Legend, Best);
VELOR_ENUM(SampleManager::Slot, "SampleManager+Slot", Head, Body);

// A filled tree: a shared weapon (equipped and in the inventory), an absent list, an absent
// optional date-time, a repeated text, a value outside the named grades.
inline std::shared_ptr<SampleManager::SaveData> sampleSave() {
    using S = SampleManager;
    // A new tree per call lets a test change its own copy and still compare it with an untouched
    // one. The fields spare, expireDate and absentList are left unset on purpose to stand for
    // absent values.
    auto s = std::make_shared<S::SaveData>();
    s->gold = 1234;
    s->tutorial = true;
    s->rate = 0.25;
    s->speed = 1.5f;
    // Non-ASCII UTF-8 given as escapes, so the text does not depend on the encoding of the source
    // file. The space also ends the last escape, which would otherwise take in any hex digits that
    // followed.
    s->nickname = "\xEC\x9A\xA9\xEC\x82\xAC hero";
    s->created = engine::DateTime(2016, 1, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc);
    s->bestGrade = S::Grade::Epic;
    s->position = {1, 2, 3};
    auto weapon = std::make_shared<S::WeaponData>();
    weapon->level = 7;
    // The enumeration has a fixed underlying type, so a cast from a number without a name is well
    // defined.
    weapon->grade = static_cast<S::Grade>(42);
    // Far beyond 32 bits, so a field narrowed on the way would show.
    weapon->acquiredTime = 636'000'000'000'000'000;
    weapon->weaponType = 3;
    auto plain = std::make_shared<S::EquipmentData>();
    s->equipped = weapon;
    s->inventory = std::make_shared<std::vector<std::shared_ptr<S::EquipmentData>>>();
    // The same pointer as equipped, not a copy; bySlot gets it too under key 10.
    s->inventory->push_back(weapon);
    s->inventory->push_back(nullptr);
    s->inventory->push_back(plain);
    s->rewards = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"gold_100", "gem_5", "gold_100"});
    s->grades = std::make_shared<std::vector<S::Grade>>(std::vector<S::Grade>{S::Grade::None, S::Grade::Legend});
    // Rare (1) goes in before Normal (0), so insertion order differs from value order and a map
    // that sorted its keys would be noticed.
    s->countByGrade = std::make_shared<record::OrderedMap<S::Grade, int32_t>>();
    (*s->countByGrade)[S::Grade::Rare] = 2;
    (*s->countByGrade)[S::Grade::Normal] = 5;
    s->bySlot = std::make_shared<record::OrderedMap<int32_t, std::shared_ptr<S::EquipmentData>>>();
    (*s->bySlot)[10] = weapon;
    (*s->bySlot)[20] = nullptr;
    // One inner map has an entry and the other has none. The text gem_5 also occurs in rewards, so
    // a repeat is found across containers too.
    s->texts = std::make_shared<record::OrderedMap<std::string, record::MapRef<S::Slot, std::string>>>();
    auto inner = std::make_shared<record::OrderedMap<S::Slot, std::string>>();
    (*inner)[S::Slot::Body] = "gem_5";
    (*s->texts)["hello"] = inner;
    (*s->texts)["empty"] = std::make_shared<record::OrderedMap<S::Slot, std::string>>();
    s->byKey = std::make_shared<record::OrderedMap<std::shared_ptr<S::KeyData>, int32_t>>();
    auto key = std::make_shared<S::KeyData>();
    key->a = 5;
    key->slot = S::Slot::Body;
    (*s->byKey)[key] = 99;
    return s;
}

// A registry that knows the sample tree's root and its derived weapon.
inline nrbf::Registry& sampleRegistry() {
    // Built once, on the first call, and never deleted, so references to it stay valid until the
    // process ends.
    static nrbf::Registry* r = [] {
        auto* reg = new nrbf::Registry();
        reg->add<SampleManager::SaveData>();
        // The weapon sits behind fields typed as its base, so the root's field types alone do not
        // lead to it.
        reg->add<SampleManager::WeaponData>();
        return reg;
    }();
    return *r;
}

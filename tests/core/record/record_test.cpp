#include "core/record/record.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string_view>

#include "core/nrbf/corpus_types.h"
#include "core/nrbf/sample_records.h"

namespace {

using S = SampleManager;

TEST(EnumNames, ExactNamesAndSharedValues) {
    EXPECT_EQ(record::enumFromName<S::Grade>("Legend"), S::Grade::Legend);
    EXPECT_EQ(record::enumFromName<S::Grade>("Best"), S::Grade::Legend);  // two names, one value
    EXPECT_EQ(record::enumName(S::Grade::Legend), "Legend");
    EXPECT_FALSE(record::enumFromName<S::Grade>("legend"));
    EXPECT_FALSE(record::enumFromName<S::Grade>("3"));
    EXPECT_FALSE(record::enumFromName<S::Grade>(""));
    EXPECT_EQ(record::enumName(static_cast<S::Grade>(77)), "");
    EXPECT_EQ(record::underlyingValue(S::Grade::None), -1);
    static_assert(record::EnumInfo<S::Grade>::names.size() == 6);
}

// The compile-time check of VELOR_ENUM: every value up to the end marker, in either spelling, has a name.
TEST(EnumNames, EveryValueUpToLengthOrLenghtNeedsItsName) {
    enum class E : int32_t {};
    struct Case {
        std::array<int32_t, 3> values;
        std::array<std::string_view, 3> names;
        bool named;
    };
    const Case cases[] = {
        {{0, 1, 2}, {"A", "B", "Length"}, true},
        {{0, 2, 3}, {"A", "C", "Length"}, false},
        {{0, 1, 2}, {"A", "B", "Lenght"}, true},
        {{0, 2, 3}, {"A", "C", "Lenght"}, false},
        {{-1, 1, 2}, {"None", "B", "Lenght"}, false},
        {{-1, 0, 1}, {"None", "A", "Lenght"}, true},
        {{0, 2, 3}, {"A", "C", "D"}, true},  // no end marker: not checked
    };
    for (const Case& c : cases) {
        std::array<E, 3> values{};
        for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<E>(c.values[i]);
        EXPECT_EQ(record::detail::namedUpToLength(values, c.names), c.named) << c.names[0] << " " << c.names[1] << " " << c.names[2];
    }
}

TEST(OrderedMap, IteratesInInsertionOrderAndReusesFreedSlots) {
    record::OrderedMap<std::string, int> m;
    for (int i = 0; i < 40; ++i) m["k" + std::to_string(i)] = i;  // grows past several rehashes
    EXPECT_TRUE(m.erase("k3"));
    EXPECT_TRUE(m.erase("k10"));
    EXPECT_FALSE(m.erase("k10"));
    m["new1"] = 100;  // the most recently freed slot: where k10 was
    m["new2"] = 200;  // then where k3 was
    m["new3"] = 300;  // then at the end
    std::vector<std::string> keys;
    for (const auto& kv : m) keys.push_back(kv.first);
    ASSERT_EQ(keys.size(), 41u);
    EXPECT_EQ(keys[3], "new2");
    EXPECT_EQ(keys[10], "new1");
    EXPECT_EQ(keys.back(), "new3");
    EXPECT_EQ(m.at("new1"), 100);
    EXPECT_EQ(m.size(), 41u);
    EXPECT_FALSE(m.insert("k0", 5).second);
    EXPECT_EQ(m.at("k0"), 0);
    EXPECT_THROW(m.at("k3"), std::out_of_range);
    record::OrderedMap<std::string, int> copy;
    copy = m;
    EXPECT_EQ(copy, m);
    copy.erase("k0");
    copy.erase("k1");
    copy["k0"] = 0;  // back into k1's slot
    copy["k1"] = 1;  // and k1 into k0's: same pairs, another order
    EXPECT_FALSE(copy == m);
}

// The change count and bucket count follow the platform's hash map: a bucket count of 3 at the
// first addition, the next prime past twice the slots when every slot is taken (a freed slot is
// taken first), nothing given back by removals or clearing.
TEST(OrderedMap, CountsChangesAndBucketsAsThePlatformsHashMap) {
    record::OrderedMap<int, int> m;
    EXPECT_EQ(m.version(), 0);
    EXPECT_EQ(m.hashSize(), 0);
    struct Step {
        std::function<void()> change;
        int32_t version, hashSize;
    };
    const std::vector<Step> steps = {
        {[&] { m.insert(1, 1); }, 1, 3},   {[&] { m.insert(2, 2); }, 2, 3},
        {[&] { m.insert(3, 3); }, 3, 3},   {[&] { m.insert(4, 4); }, 4, 7},
        {[&] { m.insert(4, 9); }, 4, 7},   // present: no change
        {[&] { m.erase(2); }, 5, 7},       {[&] { m.erase(2); }, 5, 7},  // absent: no change
        {[&] { m.insert(5, 5); }, 6, 7},   // into the freed slot
        {[&] { for (int k = 6; k <= 8; ++k) m.insert(k, k); }, 9, 7},  // seven slots now
        {[&] { m.insert(9, 9); }, 10, 17},
        {[&] { m.clear(); }, 11, 17},      {[&] { m.clear(); }, 11, 17},
        {[&] { m.insert(1, 1); }, 12, 17},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        steps[i].change();
        EXPECT_EQ(m.version(), steps[i].version);
        EXPECT_EQ(m.hashSize(), steps[i].hashSize);
    }
}

// Room made ahead changes nothing a caller sees: order, slot reuse, change and bucket counts.
TEST(OrderedMap, ReservingKeepsOrderAndHistory) {
    record::OrderedMap<int, int> plain, reserved;
    reserved.reserve(50);
    for (auto* m : {&plain, &reserved}) {
        for (int k = 0; k < 40; ++k) m->insert(k * 7 % 40, k);
        m->erase(5);
        m->erase(12);
        m->insert(100, 1);
        m->reserve(3);  // less than it holds: nothing to do
        m->insert(101, 2);
        m->insert(102, 3);
    }
    EXPECT_EQ(plain, reserved);
    EXPECT_EQ(plain.version(), reserved.version());
    EXPECT_EQ(plain.hashSize(), reserved.hashSize());
    for (int k = 0; k < 40; ++k) EXPECT_EQ(reserved.contains(k), k != 5 && k != 12) << k;
    EXPECT_EQ(reserved.at(102), 3);
}

TEST(RecordReflection, DerivedMembersOwnFirstThenBase) {
    const auto& fields = record::typeDesc<corpus::Derived>().schema().fields;
    std::vector<std::string> names;
    for (const auto& f : fields) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"hidden", "extra", "shared", "Base+hidden"}));
    const auto& weapon = record::typeDesc<S::WeaponData>().schema();
    EXPECT_EQ(weapon.typeName, "SampleManager+WeaponData");
    EXPECT_EQ(weapon.fields.front().name, "weaponType");
    EXPECT_EQ(weapon.fields.size(), 4u);
}

TEST(RecordReflection, EqualityFollowsFieldsAndCycles) {
    auto a = sampleSave();
    auto b = sampleSave();
    EXPECT_EQ(*a, *b);
    b->rewards->push_back("x");
    EXPECT_FALSE(*a == *b);
    b = sampleSave();
    std::static_pointer_cast<S::WeaponData>(b->equipped)->weaponType = 4;
    EXPECT_FALSE(*a == *b);
    b = sampleSave();
    b->expireDate = engine::DateTime(2016, 1, 1);
    EXPECT_FALSE(*a == *b);

    auto n1 = std::make_shared<corpus::Node>();
    auto n2 = std::make_shared<corpus::Node>();
    n1->next = n1;
    n2->next = n2;
    EXPECT_EQ(*n1, *n2);
    n2->v = 1;
    EXPECT_FALSE(*n1 == *n2);
    EXPECT_NE(record::dump(n1).find("(see #1)"), std::string::npos);
    record::release(n1);
    record::release(n2);
    EXPECT_EQ(n1, nullptr);
}

TEST(RecordReflection, DumpShowsFieldsAndValues) {
    const std::string d = record::dump(sampleSave());
    for (const char* part : {"SampleManager+SaveData", "gold = 1234", "bestGrade = Epic (2)", "grade = ? (42)",
                             "spare = null", "[2] #", "\"hello\" => #"}) {
        EXPECT_NE(d.find(part), std::string::npos) << part << "\n" << d;
    }
}

}  // namespace

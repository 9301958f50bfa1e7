/*
 * Pins down StatData as a sparse record of stats: a stat without an entry reads 0, and an entry
 * exists only while its value is positive and finite. Records are built through setValue by make
 * and flattened through entries() by contents, so many checks compare whole lists, where a
 * leftover entry or a different order fails as surely as a wrong number. The same rule is then
 * followed through + and -, copying, and a round trip through a byte stream.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/util/util_serialize.h"
#include "data/stat_manager.h"
#include "units/unit_manager.h"

namespace {

using S = StatManager::StatType;
using StatData = UnitManager::StatData;

// Values go through setValue one at a time, so a type listed twice keeps its later value and a
// non-positive one adds nothing.
StatData make(std::initializer_list<std::pair<S, double>> values) {
    StatData d;
    for (const auto& [type, value] : values) d.setValue(type, value);
    return d;
}

std::vector<std::pair<S, double>> contents(const StatData& d) {
    std::vector<std::pair<S, double>> out;
    for (const auto& [type, value] : d.entries()) out.emplace_back(type, value);
    return out;
}

TEST(StatDataTest, AbsentStatsReadZeroAndOnlyPositiveFiniteValuesAreKept) {
    StatData d;
    EXPECT_EQ(d.getValue(S::PhysicalDamage), 0.0);
    d.setValue(S::PhysicalDamage, 10);
    EXPECT_EQ(d.getValue(S::PhysicalDamage), 10.0);
    d.setValue(S::PhysicalDamage, 12.5);
    EXPECT_EQ(d.getValue(S::PhysicalDamage), 12.5);
    EXPECT_EQ(d.size(), 1u);

    struct Case {
        double value;
        const char* what;
    };
    // Positive infinity would pass a plain > 0 test and NaN would slip past a <= 0 test, so the
    // rule needs finiteness as well as sign.
    const Case removing[] = {
        {0.0, "zero"},
        {-3.0, "negative"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "infinity"},
        {-std::numeric_limits<double>::infinity(), "minus infinity"},
    };
    for (const Case& c : removing) {
        StatData r = make({{S::PhysicalDamage, 10}, {S::Mana, 5}});
        r.setValue(S::PhysicalDamage, c.value);
        EXPECT_EQ(r.getValue(S::PhysicalDamage), 0.0) << c.what;
        EXPECT_EQ(contents(r), (std::vector<std::pair<S, double>>{{S::Mana, 5}})) << c.what;
        r.setValue(S::BaseHp, c.value);  // absent stays absent
        EXPECT_EQ(r.size(), 1u) << c.what;
    }
}

TEST(StatDataTest, AddAndSubtractBuildNewRecords) {
    const StatData a = make({{S::PhysicalDamage, 10}, {S::Mana, 5}});
    const StatData b = make({{S::PhysicalDamage, 2}, {S::BaseHp, 100}});
    const StatData sum = a + b;
    EXPECT_EQ(contents(sum),
              (std::vector<std::pair<S, double>>{{S::PhysicalDamage, 12}, {S::Mana, 5}, {S::BaseHp, 100}}));
    EXPECT_EQ(contents(a), (std::vector<std::pair<S, double>>{{S::PhysicalDamage, 10}, {S::Mana, 5}}));
    EXPECT_EQ(contents(b), (std::vector<std::pair<S, double>>{{S::PhysicalDamage, 2}, {S::BaseHp, 100}}));

    const StatData c = make({{S::PhysicalDamage, 12}, {S::BaseHp, 100}});
    // Stat by stat, a - c gives 10 - 12 = -2 for PhysicalDamage and 0 - 100 for BaseHp, both
    // dropped, which leaves Mana at 5. The reverse keeps 2 and 100 and drops Mana's -5.
    // Subtraction therefore loses information: (a - c) + c does not give a back.
    EXPECT_EQ(contents(a - c), (std::vector<std::pair<S, double>>{{S::Mana, 5}}));
    EXPECT_EQ(contents(c - a), (std::vector<std::pair<S, double>>{{S::PhysicalDamage, 2}, {S::BaseHp, 100}}));
    EXPECT_EQ((a - a).size(), 0u);
    EXPECT_EQ(contents(a + StatData()), contents(a));
}

TEST(StatDataTest, CopiesAreIndependent) {
    StatData a = make({{S::PhysicalDamage, 10}});
    StatData copy(a);
    copy.setValue(S::PhysicalDamage, 1);
    StatData assigned;
    assigned = a;
    assigned.setValue(S::Mana, 3);
    EXPECT_EQ(contents(a), (std::vector<std::pair<S, double>>{{S::PhysicalDamage, 10}}));
    EXPECT_EQ(copy.getValue(S::PhysicalDamage), 1.0);
    EXPECT_EQ(assigned.size(), 2u);
}

TEST(StatDataTest, SurvivesTheRecordByteForm) {
    auto original = std::make_shared<StatData>(make({{S::CriticalDamage, 150}, {S::BaseHp, 1200.5}}));
    nrbf::MemoryStream stream = Util::SerializeToStream(original);
    auto read = Util::DeserializeFromStream(stream);
    ASSERT_TRUE(read.ok()) << read.error().message();
    auto back = read.value().as<StatData>();
    ASSERT_NE(back, nullptr);
    // Compared without a tolerance, so the stream must carry each double unchanged.
    EXPECT_EQ(contents(*back), contents(*original));
    EXPECT_TRUE(*back == *original);
}

}  // namespace

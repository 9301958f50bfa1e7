/*
 * Sends a filled save tree through the writer and back through the reader, then checks that
 * nothing a game would notice has changed. Most tests go through roundTrip, which uses one
 * registry for both directions; those about the root type or stored bytes call the reader
 * themselves. Record equality covers the values, while comparisons of raw pointers and dynamic
 * casts cover object identity and runtime type. The last test ties the writer's output to a
 * fixture on disk, so it also catches a change that the writer and reader make together.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/nrbf/base64.h"
#include "core/nrbf/sample_records.h"
#include "core/nrbf/serializer.h"
#include "support/fixture_file.h"
#include "velor_source_dir.h"

namespace {

using S = SampleManager;

// A failed read is reported with its message and comes back as null, so callers must assert on the
// pointer before they use it. EXPECT is used because a fatal ASSERT cannot be placed in a function
// that returns a value.
std::shared_ptr<S::SaveData> roundTrip(const std::shared_ptr<S::SaveData>& s) {
    auto r = nrbf::read<S::SaveData>(nrbf::write(s, sampleRegistry()), sampleRegistry());
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message());
    return r.ok() ? r.value() : nullptr;
}

TEST(NrbfRoundTrip, KeepsEqualityAndSharing) {
    const auto s = sampleSave();
    const auto back = roundTrip(s);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, *s) << record::dump(back) << "\n---\n" << record::dump(s);
    // One weapon object behind three references, still of the derived type.
    EXPECT_EQ(back->equipped.get(), (*back->inventory)[0].get());
    EXPECT_EQ(back->equipped.get(), back->bySlot->at(10).get());
    auto weapon = std::dynamic_pointer_cast<S::WeaponData>(back->equipped);
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->weaponType, 3);
    // 42 has no name in Grade, so the raw number must survive rather than be mapped to a named
    // grade.
    EXPECT_EQ(static_cast<int32_t>(weapon->grade), 42);
    // Index 2 holds a plain EquipmentData, which must not come back as the derived type.
    EXPECT_FALSE(std::dynamic_pointer_cast<S::WeaponData>((*back->inventory)[2]));
    EXPECT_EQ((*back->inventory)[1], nullptr);
    EXPECT_EQ(back->bySlot->at(20), nullptr);
    EXPECT_EQ(back->created.kind(), engine::DateTimeKind::Utc);
}

TEST(NrbfRoundTrip, KeepsAbsentApartFromEmpty) {
    auto s = sampleSave();
    s->expireDate.reset();
    s->absentList = nullptr;
    s->spare = nullptr;
    s->grades = std::make_shared<std::vector<S::Grade>>();
    s->countByGrade = std::make_shared<record::OrderedMap<S::Grade, int32_t>>();
    auto back = roundTrip(s);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->expireDate);
    EXPECT_EQ(back->absentList, nullptr);
    EXPECT_EQ(back->spare, nullptr);
    ASSERT_TRUE(back->grades);
    EXPECT_TRUE(back->grades->empty());
    ASSERT_TRUE(back->countByGrade);
    EXPECT_TRUE(back->countByGrade->empty());

    // The reverse of the state above: the optional now holds a value and the list exists but is
    // empty. A leap day in its last millisecond, of Local kind, tests the edges of the date-time
    // form.
    s->expireDate = engine::DateTime(2020, 2, 29, 23, 59, 59, 999, engine::DateTimeKind::Local);
    s->absentList = std::make_shared<std::vector<int32_t>>();
    back = roundTrip(s);
    ASSERT_TRUE(back && back->expireDate);
    EXPECT_EQ(back->expireDate->toBinaryWord(), s->expireDate->toBinaryWord());
    ASSERT_TRUE(back->absentList);
    EXPECT_TRUE(back->absentList->empty());
}

TEST(NrbfRoundTrip, KeepsInsertionOrderWithSlotReuse) {
    auto s = sampleSave();
    auto& m = *s->countByGrade;
    m[S::Grade::Epic] = 1;
    m[S::Grade::Legend] = 2;
    m.erase(S::Grade::Normal);
    m[S::Grade::None] = 3;  // takes the freed slot of Normal
    std::vector<S::Grade> order;
    for (const auto& kv : m) order.push_back(kv.first);
    // Rare and Normal come from the sample, Epic and Legend are appended, and None lands in
    // Normal's place. Asserting this on the source first keeps a fault in the map apart from one
    // in the serializer.
    ASSERT_EQ(order, (std::vector<S::Grade>{S::Grade::Rare, S::Grade::None, S::Grade::Epic, S::Grade::Legend}));
    auto back = roundTrip(s);
    ASSERT_TRUE(back);
    std::vector<S::Grade> backOrder;
    for (const auto& kv : *back->countByGrade) backOrder.push_back(kv.first);
    EXPECT_EQ(backOrder, order);
}

TEST(NrbfRoundTrip, RecordKeysMatchByValue) {
    auto back = roundTrip(sampleSave());
    ASSERT_TRUE(back);
    // The probe is a new object, so finding 99 shows that keys match by their fields and not by
    // address. It is never stored in the map, so changing it below does not disturb an entry.
    auto probe = std::make_shared<S::KeyData>();
    probe->a = 5;
    probe->slot = S::Slot::Body;
    EXPECT_EQ(back->byKey->at(probe), 99);
    probe->a = 6;
    EXPECT_FALSE(back->byKey->contains(probe));
}

TEST(NrbfRoundTrip, UntypedReadGivesTheRootType) {
    auto r = nrbf::readAny(nrbf::write(sampleSave(), sampleRegistry()), sampleRegistry());
    ASSERT_TRUE(r.ok()) << r.error().message();
    EXPECT_TRUE(r->as<S::SaveData>());
    EXPECT_FALSE(r->as<S::EquipmentData>());
}

TEST(NrbfRoundTrip, DerivedRootReadsAsItsBase) {
    auto w = std::make_shared<S::WeaponData>();
    w->weaponType = 9;
    // The read asks for the base although the root was written as a weapon; the cast below shows
    // that the object was not cut down to its base.
    auto r = nrbf::read<S::EquipmentData>(nrbf::write(w, sampleRegistry()), sampleRegistry());
    ASSERT_TRUE(r.ok()) << r.error().message();
    auto back = std::dynamic_pointer_cast<S::WeaponData>(r.value());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->weaponType, 9);
}

// The frozen byte form of the sample tree: reading an old file must keep working.
TEST(NrbfRoundTrip, GoldenSampleSaveStaysReadableAndIdentical) {
    const std::string path = std::string(VELOR_SOURCE_DIR) + "/tests/fixtures/nrbf/sample_save.b64";
    const std::vector<uint8_t> written = nrbf::write(sampleSave(), sampleRegistry());
    // The fixture is rewritten before it is read, so in such a run the byte comparison matches by
    // construction. The temporary stream closes at the end of its statement, which puts the text
    // on disk before readFixture opens the file.
    if (std::getenv("VELOR_UPDATE_GOLDEN")) {
        std::ofstream(path) << nrbf::toBase64(written) << "\n";
    }
    auto golden = nrbf::fromBase64(test::readFixture(path));
    ASSERT_TRUE(golden) << "bad base64 in " << path;
    EXPECT_EQ(nrbf::toBase64(written), nrbf::toBase64(*golden));
    // Reads the stored bytes, not the ones just written.
    auto r = nrbf::read<S::SaveData>(*golden, sampleRegistry());
    ASSERT_TRUE(r.ok()) << r.error().message();
    EXPECT_EQ(*r.value(), *sampleSave());
}

}  // namespace

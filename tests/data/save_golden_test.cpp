/*
 * Builds account records from the fixtures, writes them as Base64 save text, reads that text back
 * and compares the result with the source and with golden files in the source tree. The tests
 * share one registry of save records and two helpers, one for each direction; the reading helper
 * reports a failure and returns null, so a test must check the result before using it. Equality of
 * values alone would not show whether shared objects, null texts and insertion order survive, so
 * these are checked separately on the tree that was read or on the parsed stream.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "characters/character_skin_manager.h"
#include "core/nrbf/base64.h"
#include "core/nrbf/document.h"
#include "core/nrbf/dump.h"
#include "core/nrbf/serializer.h"
#include "data/save_fixtures.h"
#include "modes/medal_manager.h"
#include "support/fixture_file.h"
#include "velor_source_dir.h"

namespace {

using namespace save_fixtures;

// The function-local static runs the lambda once, on the first call, so the records are registered
// before any read or write that takes its registry from here. Later calls return the same registry
// without registering again.
nrbf::Registry& saveRegistry() {
    static nrbf::Registry& r = [] () -> nrbf::Registry& {
        DataManager::registerSaveRecords(nrbf::Registry::game());
        return nrbf::Registry::game();
    }();
    return r;
}

// The path leads into the source tree, so an update run rewrites the golden files there and not a
// copy in a build folder.
std::string goldenPath(const std::string& name) {
    return std::string(VELOR_SOURCE_DIR) + "/tests/fixtures/saves/" + name;
}

std::string writeBase64(const std::shared_ptr<DM::GameData>& data) {
    return nrbf::toBase64(nrbf::write(data, saveRegistry()));
}

// ASSERT macros need a function that returns void, so this one uses EXPECT and hands back null on
// bad Base64 or a failed read. Callers follow with ASSERT_TRUE, which stops the test before the
// null is dereferenced.
std::shared_ptr<DM::GameData> readBase64(const std::string& text) {
    auto bytes = nrbf::fromBase64(text);
    EXPECT_TRUE(bytes) << "not Base64";
    if (!bytes) return nullptr;
    auto r = nrbf::read<DM::GameData>(*bytes, saveRegistry());
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message());
    return r.ok() ? r.value() : nullptr;
}

// The reference points into the account, so the account must outlive it.
const DM::CharacterData& characterAt(const DM::GameData& data, int key) { return *data.characterDataList->at(key); }

TEST(SaveGolden, FullAccountRoundTripKeepsValuesSharingAbsenceAndOrder) {
    const auto data = fullAccount();
    const auto back = readBase64(writeBase64(data));
    ASSERT_TRUE(back);
    EXPECT_TRUE(record::equals(*back, *data)) << record::dump(back);

    // Map order is insertion order, not key order.
    std::vector<int> keys;
    for (const auto& [key, c] : *back->characterDataList) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int>{5, 0, 3, 1, 4, 2}));

    // Shared descriptors, rewards and payments stay one object each.
    const auto& first = characterAt(*back, 5);
    const auto& second = characterAt(*back, 0);
    EXPECT_EQ((*first.weaponInventoryData)[0]->currentWeaponType, (*second.weaponInventoryData)[0]->currentWeaponType);
    EXPECT_EQ((*first.armorInventoryData)[1]->currentArmorType, (*second.armorInventoryData)[1]->currentArmorType);
    auto vaulted = (*back->safeData)[0]->inventoryData->currentWeaponInventoryData();
    ASSERT_TRUE(vaulted);
    EXPECT_EQ(vaulted->currentWeaponType, (*first.weaponInventoryData)[0]->currentWeaponType);
    EXPECT_TRUE((*back->safeData)[1]->inventoryData->currentConsumableInventoryData());
    // These compare the pointers themselves. Two rewards with the same values but separate objects
    // would pass the value comparison above and fail here.
    EXPECT_EQ((*back->totalPostBoxDataList)[0]->rewardData, (*back->totalPostBoxDataList)[1]->rewardData);
    EXPECT_EQ((*back->totalPurchasedDataList)[0]->paymentData, (*back->totalPurchasedDataList)[1]->paymentData);

    // Boxed reward values come back as their enumerations.
    EXPECT_EQ((*back->totalPostBoxDataList)[2]->rewardData->valueAs<CharacterSkinManager::CharacterSkinType>(),
              CharacterSkinManager::CharacterSkinType::Shark);
    EXPECT_EQ((*back->totalPostBoxDataList)[3]->rewardData->valueAs<MedalManager::MedalType>(), MedalManager::MedalType::BlackSmith);
    // A boxed value answers only to its own enumeration: asking a medal for a skin type gives
    // nothing rather than a skin with the same number.
    EXPECT_FALSE((*back->totalPostBoxDataList)[3]->rewardData->valueAs<CharacterSkinManager::CharacterSkinType>());
    EXPECT_EQ((*back->totalPostBoxDataList)[0]->rewardData->valueData, nullptr);

    // Absent values stay absent, empty ones empty.
    EXPECT_FALSE((*back->totalPostBoxDataList)[1]->exqireDate);
    EXPECT_TRUE((*back->totalPostBoxDataList)[0]->exqireDate);
    // Key 3 is present with a null value, which differs from a key that is not in the map; key 1
    // holds a real button.
    EXPECT_EQ(first.skillButtonData->at(3), nullptr);
    ASSERT_TRUE(first.skillButtonData->at(1));
    ASSERT_TRUE(back->achievementData->begin()->second->isCompleted);
    EXPECT_TRUE(back->achievementData->begin()->second->isCompleted->empty());
}

TEST(SaveGolden, AbsentCollectionsOfANewAccountStayAbsent) {
    const auto back = readBase64(writeBase64(std::make_shared<DM::GameData>()));
    ASSERT_TRUE(back);
    // A record that went through no load keeps INT_MIN as its version, and the round trip must not
    // replace it with 0.
    EXPECT_EQ(back->dataVersion, INT_MIN);
    EXPECT_EQ(back->totalMedalList, nullptr);
    EXPECT_EQ(back->safeData, nullptr);
    EXPECT_EQ(back->characterSkinMixRandomData, nullptr);
    // These two collections exist but are empty in a new account, unlike the three above, which
    // are null. The stream has to keep the two states apart.
    ASSERT_TRUE(back->characterDataList);
    EXPECT_TRUE(back->characterDataList->empty());
    ASSERT_TRUE(back->friendList);
    EXPECT_TRUE(back->friendList->empty());
}

// The frozen byte form. VELOR_UPDATE_GOLDEN=1 rewrites the files deliberately; a normal run only reads them.
TEST(SaveGolden, GoldenAccountsDecodeToTheExpectedTreesAndStayByteIdentical) {
    // Each case holds a builder instead of an account, so the comparison after the read uses a
    // freshly built tree that the write could not have touched.
    struct Case {
        const char* file;
        std::shared_ptr<DM::GameData> (*build)();
    };
    for (const Case c : {Case{"small_account.b64", &smallAccount}, Case{"full_account.b64", &fullAccount}}) {
        SCOPED_TRACE(c.file);
        const std::string path = goldenPath(c.file);
        const std::string written = writeBase64(c.build());
        // The temporary stream is closed at the end of this statement, so the read that follows
        // sees the whole file. In an update run the comparison therefore checks the text just
        // written.
        if (std::getenv("VELOR_UPDATE_GOLDEN")) std::ofstream(path) << written;
        // A missing golden file fails with its path; VELOR_UPDATE_GOLDEN=1 writes it.
        const std::string golden = test::readFixture(path);
        EXPECT_EQ(golden.find('\n'), std::string::npos) << "the game writes one line";
        EXPECT_EQ(written, golden);

        const auto back = readBase64(golden);
        ASSERT_TRUE(back);
        EXPECT_TRUE(record::equals(*back, *c.build()));

        // The generic stream dump reads it too and names the game's records.
        auto bytes = nrbf::fromBase64(golden);
        ASSERT_TRUE(bytes);
        auto doc = nrbf::parse(*bytes);
        ASSERT_TRUE(doc.ok()) << doc.error().message();
        const std::string dump = nrbf::dumpDocument(doc.value());
        EXPECT_NE(dump.find("DataManager+GameData"), std::string::npos);
        EXPECT_NE(dump.find("DataManager+CharacterData"), std::string::npos);
    }
}

// Texts the game leaves unset stay null through read and write: nothing turns them into "" and a
// second write gives the same bytes.
TEST(SaveGolden, UnsetTextsStayNullAndTheFileStaysByteIdentical) {
    const std::string path = goldenPath("unset_texts_account.b64");
    const std::string written = writeBase64(accountWithUnsetTexts());
    if (std::getenv("VELOR_UPDATE_GOLDEN")) std::ofstream(path) << written;
    const std::string golden = test::readFixture(path);
    EXPECT_EQ(written, golden);

    const auto back = readBase64(golden);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->friendList->size(), 1u);
    EXPECT_EQ((*back->friendList)[0]->userName, std::nullopt);
    ASSERT_EQ(back->totalPostBoxDataList->size(), 1u);
    const auto& post = *(*back->totalPostBoxDataList)[0];
    // The title is set but empty while the description is unset. Comparing with an optional keeps
    // the two apart, where comparing plain strings could treat both as "".
    EXPECT_EQ(post.title, std::optional<std::string>(""));
    EXPECT_EQ(post.description, std::nullopt);
    EXPECT_EQ(writeBase64(back), golden);

    // The stream holds a null where the text is unset and an empty string where it is empty.
    auto bytes = nrbf::fromBase64(golden);
    ASSERT_TRUE(bytes);
    auto doc = nrbf::parse(*bytes);
    ASSERT_TRUE(doc.ok()) << doc.error().message();
    int nulls = 0;
    int empties = 0;
    for (const nrbf::Object& o : doc.value().objects) {
        if (o.kind == nrbf::Object::Kind::String && doc.value().texts[o.text].empty()) ++empties;
        if (o.kind != nrbf::Object::Kind::Class) continue;
        const nrbf::ClassInfo& c = doc.value().classOf(o);
        const auto& values = doc.value().valuesOf(o);
        for (std::size_t i = 0; i < c.memberNames.size(); ++i) {
            const bool text = c.memberNames[i] == "userName" || c.memberNames[i] == "description";
            // The values stand in the same order as the member names, so index i names and reads
            // the same member. Only two members of two classes are counted; nulls elsewhere in the
            // account do not disturb the total.
            if (text && (c.name == "DataManager+FriendData" || c.name == "DataManager+PostData") &&
                values[i].kind == nrbf::Value::Kind::Null)
                ++nulls;
        }
    }
    // One null comes from the friend's userName and one from the post's description, the two texts
    // found unset above.
    EXPECT_EQ(nulls, 2);
    // The empty title gives at least one empty string. Other empty texts in the account may add
    // more, so only the lower bound is fixed.
    EXPECT_GE(empties, 1);
}

}  // namespace

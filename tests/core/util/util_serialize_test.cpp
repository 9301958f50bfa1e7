/*
 * Tests saving objects as record streams and as Base64 text, along with conversions for dates and
 * enum names, mail links and file writing. The round trips compare the restored save with the
 * original by value and by shared references. Failures are reported through results, error texts
 * or fallback values, and the tests check these.
 */
#include "core/util/util_serialize.h"

#include <gtest/gtest.h>

#include "core/nrbf/base64.h"
#include "core/nrbf/sample_records.h"
#include "engine/io/files.h"
#include "platform/url_opener.h"
#include "support/temp_folder.h"

namespace {

using S = SampleManager;

TEST(UtilSerialize, StreamRoundTripRewindsFirst) {
    nrbf::Registry::game().add<S::WeaponData>();
    const auto save = sampleSave();
    nrbf::MemoryStream stream = Util::SerializeToStream(save);
    EXPECT_FALSE(stream.canWrite());
    EXPECT_GT(stream.length(), 0u);
    // Reading from here would find no bytes, so success proves that the reader goes back to the
    // start.
    stream.setPosition(stream.length());  // at its end, as after writing
    auto r = Util::DeserializeFromStream(stream);
    ASSERT_TRUE(r.ok()) << r.error().message();
    auto back = r->as<S::SaveData>();
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, *save);
    // The equipped weapon must be the very object in the inventory, not an equal copy, or later
    // changes to one would miss the other.
    EXPECT_EQ(back->equipped.get(), (*back->inventory)[0].get());

    // Without its last byte the record ends too early and must be refused.
    nrbf::MemoryStream damaged(std::vector<uint8_t>(stream.toArray().begin(), stream.toArray().end() - 1));
    EXPECT_FALSE(Util::DeserializeFromStream(damaged).ok());
}

TEST(UtilSerialize, RecordTextRoundTripAndItsFailures) {
    nrbf::Registry::game().add<S::SaveData>();
    nrbf::Registry::game().add<S::WeaponData>();
    const auto save = sampleSave();
    const std::string text = Util::SerializeToText(save);
    EXPECT_EQ(text, nrbf::toBase64(nrbf::write(save, nrbf::Registry::game())));
    std::string error;
    const auto back = Util::DeserializeFromText<S::SaveData>(text, "not a save", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, *save);

    const std::string weapon = Util::SerializeToText(std::make_shared<S::WeaponData>());
    const std::string cut = nrbf::toBase64(std::vector<uint8_t>(3, 0));
    const struct {
        // One case for each stage that can fail: decoding the text, reading the records (three
        // zero bytes are valid Base64 but no record), and matching the type. Only the last uses
        // the caller's own message.
        std::string text;
        const char* reason;
    } cases[] = {{"not base64 at all!", "not Base64 text"}, {cut, "(at byte"}, {weapon, "not a save"}};
    for (const auto& c : cases) {
        error.clear();
        EXPECT_FALSE(Util::DeserializeFromText<S::SaveData>(c.text, "not a save", error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(UtilSerialize, Base64OfTexts) {
    EXPECT_EQ(Util::ToBase64UTF8("device-1"), "ZGV2aWNlLTE=");
    EXPECT_EQ(Util::ToBase64UTF8("\xED\x95\x9C"), "7ZWc");
    // Each UTF-16 unit outside ASCII becomes one question mark. The literal is split because b is
    // a hex digit and would otherwise join the escape before it.
    EXPECT_EQ(Util::ToBase64("a\xED\x95\x9C" "b"), nrbf::toBase64(std::vector<uint8_t>{'a', '?', 'b'}));
    EXPECT_EQ(Util::ToBase64("\xF0\x9F\x98\x80"), nrbf::toBase64(std::vector<uint8_t>{'?', '?'}));  // two UTF-16 units
}

TEST(UtilSerialize, DateConversions) {
    using engine::DateTime;
    EXPECT_EQ(Util::UnixTimestampFromDateTime(DateTime(1970, 1, 1, 0, 0, 1, 900)), 1);
    // This is 1.9 seconds before the epoch; the fraction is cut towards zero, giving -1 and not
    // -2.
    EXPECT_EQ(Util::UnixTimestampFromDateTime(DateTime(1969, 12, 31, 23, 59, 58, 100)), -1);
    EXPECT_EQ(Util::UnixTimestampFromDateTime(DateTime(2016, 1, 1)), 1451606400);
    EXPECT_EQ(Util::DateTimeNotUse(), DateTime(2016, 1, 1));
    const DateTime a(2016, 1, 1, 0, 0, 10);
    const DateTime b(2016, 1, 1, 0, 0, 0);
    // The result is signed: first minus second.
    EXPECT_EQ(Util::getDiffSeconds(a, b), 10.0);
    EXPECT_EQ(Util::getDiffSeconds(b, a), -10.0);
    EXPECT_TRUE(Util::isInternetConnection());
}

TEST(UtilSerialize, ToEnumTakesExactNamesOnly) {
    EXPECT_EQ(Util::ToEnum("Epic", S::Grade::None), S::Grade::Epic);
    // Wrong case, digits and trailing spaces all give the fallback passed in.
    EXPECT_EQ(Util::ToEnum("epic", S::Grade::None), S::Grade::None);
    EXPECT_EQ(Util::ToEnum("2", S::Grade::None), S::Grade::None);
    EXPECT_EQ(Util::ToEnum("Epic ", S::Grade::Normal), S::Grade::Normal);
}

TEST(UtilSerialize, OpenMailEscapesSubjectAndBody) {
    platform::RecordingUrlOpener opener;
    platform::UrlOpener::setCurrent(&opener);
    Util::openMail("help@example.com", "Save lost? a+b", "line 1\nid=7&x");
    // The opener is a local, so the global pointer is cleared before an assertion can leave the
    // test early.
    platform::UrlOpener::setCurrent(nullptr);
    ASSERT_EQ(opener.opened().size(), 1u);
    // An unescaped & in the body would end that field and start another.
    EXPECT_EQ(opener.opened()[0], "mailto:help@example.com?subject=Save%20lost%3F%20a%2Bb&body=line%201%0Aid%3D7%26x");
}

TEST(UtilSerialize, SaveFileReplacesTheWholeFile) {
    test::TempFolder dir;
    const std::string path = dir / "save.txt";
    // The first text is the longer one, so a write that did not shorten the file would leave its
    // tail visible.
    ASSERT_TRUE(Util::saveFile(path, "first version, longer"));
    ASSERT_TRUE(Util::saveFile(path, "\xED\x95\x9C second"));
    EXPECT_EQ(engine::Files::readAll(path), "\xED\x95\x9C second");
    std::string error;
    // Missing folders are not created; the call fails and fills the error text.
    EXPECT_FALSE(Util::saveFile(dir / "missing/dir/save.txt", "x", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace

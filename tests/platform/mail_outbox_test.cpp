#include "platform/mail_outbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/util/util_serialize.h"
#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "platform/url_opener.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class MailOutboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::StaticReset::resetAll();
        engine::Files::setDataPath(folder.path());
    }
    void TearDown() override {
        engine::StaticReset::resetAll();
        engine::Files::setDataPath("");
    }

    std::string outbox() const { return folder / platform::MailOutbox::kFolder; }

    test::TempFolder folder;
};

// Names are the UTC second and a number from 1; the file holds the header lines and the body as given.
TEST_F(MailOutboxTest, EachMailIsAFileOfItsOwn) {
    EXPECT_FALSE(platform::MailOutbox::newest());
    const std::string body = "문의하실 내용\n사용자 ID: N/A\n{userid} $(rm -rf ~) ../x\xff";
    std::set<std::string> names;
    std::string last;
    for (int i = 0; i < 12; ++i) {
        std::string why;
        const auto name = platform::MailOutbox::write("help@example.com", "[Velor] 문의", body, &why);
        ASSERT_TRUE(name) << why;
        EXPECT_TRUE(std::regex_match(*name, std::regex(R"(\d{8}-\d{6}-\d+\.txt)"))) << *name;
        EXPECT_TRUE(names.insert(*name).second) << *name << " twice";
        EXPECT_EQ(readText(outbox() + "/" + *name), "To: help@example.com\nSubject: [Velor] 문의\n\n" + body);
        last = *name;
    }
    // The newest is the last written, also past "-9" within one second.
    ASSERT_TRUE(platform::MailOutbox::newest());
    EXPECT_EQ(fs::path(*platform::MailOutbox::newest()).filename().string(), last);
}

// A failed write is told, and the mail still goes to the opener.
TEST_F(MailOutboxTest, AFailedWriteStillOpensTheMail) {
    // A data folder that is a plain file: nothing can be made inside it.
    std::ofstream(folder / "plain") << "not a folder";
    engine::Files::setDataPath(folder / "plain");
    std::string why;
    EXPECT_FALSE(platform::MailOutbox::write("a@b.c", "s", "b", &why));
    EXPECT_FALSE(why.empty());

    auto* recorder = dynamic_cast<platform::RecordingUrlOpener*>(&platform::UrlOpener::current());
    ASSERT_NE(recorder, nullptr);
    Util::openMail("a@b.c", "s t", "b&body=x");
    EXPECT_EQ(recorder->opened(), std::vector<std::string>{"mailto:a@b.c?subject=s%20t&body=b%26body%3Dx"});
}

}  // namespace

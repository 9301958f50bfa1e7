#include "platform/url_opener.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/temp_folder.h"

namespace {

// The desktop opener starts the program with the URL as its single argument: blanks, quotes
// and shell characters reach it unchanged, and nothing is run by a shell.
TEST(DesktopUrlOpener, PassesTheUrlAsOneArgument) {
    test::TempFolder dir;
    const std::string script = dir / "opener.sh";
    const std::string log = dir / "args.txt";
    {
        std::ofstream s(script);
        s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << log << "'\n";
    }
    ASSERT_EQ(std::system(("chmod +x '" + script + "'").c_str()), 0);
    platform::DesktopUrlOpener opener(script);
    const std::string url = "mailto:a@b.c?subject=x%20y&body=$(touch " + dir.path() + "/pwned); 'q' \"w\"";
    ASSERT_TRUE(opener.open(url));
    std::ifstream in(log);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + url + "\n");
    EXPECT_FALSE(std::ifstream(dir / "pwned").good());
    EXPECT_FALSE(opener.open("--help"));
    EXPECT_FALSE(platform::DesktopUrlOpener(dir / "no-such-program").open("https://example.com"));
}

TEST(UrlOpener, DefaultsToARecorder) {
    platform::UrlOpener::setCurrent(nullptr);
    auto* recorder = dynamic_cast<platform::RecordingUrlOpener*>(&platform::UrlOpener::current());
    ASSERT_NE(recorder, nullptr);
    recorder->clear();
    EXPECT_TRUE(platform::UrlOpener::current().open("https://example.com"));
    EXPECT_EQ(recorder->opened(), std::vector<std::string>{"https://example.com"});
    recorder->clear();
}

}  // namespace

/*
 * These tests run the openers for real and then look at what came out the other end. Two of them
 * write a small shell script into a temporary folder, make it executable and hand it to the
 * desktop opener as its program, so the script's log shows exactly what the program received. The
 * recording opener needs no program, since it keeps the addresses it was given in a list. One
 * table of addresses goes through isAllowed and both openers, which must agree on each row.
 */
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
        // The inner block closes the stream, so the script is complete on disk before it is made
        // executable and started.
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
    // The script prints its argument count before the first argument. The blanks and quotes in
    // this URL would give another count or text if anything split it.
    EXPECT_EQ(got.str(), "1\n" + url + "\n");
    // The file named in the URL's touch command would exist here if a shell had expanded it.
    EXPECT_FALSE(std::ifstream(dir / "pwned").good());
    EXPECT_FALSE(opener.open("--help"));
    EXPECT_FALSE(platform::DesktopUrlOpener(dir / "no-such-program").open("https://example.com"));
}

TEST(UrlOpener, DefaultsToARecorder) {
    platform::UrlOpener::setCurrent(nullptr);
    auto* recorder = dynamic_cast<platform::RecordingUrlOpener*>(&platform::UrlOpener::current());
    ASSERT_NE(recorder, nullptr);
    // The current opener is shared by the whole process, so addresses recorded by earlier tests
    // are dropped before the list is compared.
    recorder->clear();
    EXPECT_TRUE(platform::UrlOpener::current().open("https://example.com"));
    EXPECT_EQ(recorder->opened(), std::vector<std::string>{"https://example.com"});
    recorder->clear();
}

}  // namespace

namespace {

// Only web pages and mail reach the system, whichever opener the game uses.
TEST(UrlOpener, OnlyHttpsAndMailtoAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://community.velor.invalid/", true}, {"HTTPS://example.com/a?b=c", true}, {"mailto:support@velor-game.example", true},
        {"file:///etc/passwd", false},              {"javascript:alert(1)", false},      {"http://example.com", false},
        {"-x", false},                              {"--help", false},                   {"", false},
        {"https:", false},                          {"https://a.example/\nb", false},    {"ftp://example.com", false},
    };
    test::TempFolder dir;
    const std::string script = dir / "opener.sh";
    const std::string log = dir / "opened.txt";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log << "'\n";
    ASSERT_EQ(std::system(("chmod +x '" + script + "'").c_str()), 0);
    platform::DesktopUrlOpener desktop(script);
    platform::RecordingUrlOpener recorder;
    std::string expected;
    for (const Case& c : cases) {
        EXPECT_EQ(platform::UrlOpener::isAllowed(c.url), c.opened) << c.url;
        EXPECT_EQ(recorder.open(c.url), c.opened) << c.url;
        EXPECT_EQ(desktop.open(c.url), c.opened) << c.url;
        // The script appends one line per start, so the log must hold the accepted addresses in
        // table order. A new accepted row also raises the count of 3 checked at the end.
        if (c.opened) expected += std::string(c.url) + "\n";
    }
    std::ifstream in(log);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), expected) << "a refused address reached the opener program";
    EXPECT_EQ(recorder.opened().size(), 3u);
}

}  // namespace

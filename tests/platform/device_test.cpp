/*
 * Checks how DesktopDevice derives the system language, the model and a stored identifier from its
 * surroundings. The environment, the data path and the preferences belong to the whole process, so
 * a test that changes them puts them back or resets them at its end. The model comes from a file
 * whose path the constructor takes, which lets a test supply its own.
 */
#include "platform/device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "support/temp_folder.h"

namespace {

using Language = platform::Device::Language;

// Sets the three locale variables for the test's length and puts the old values back after.
class LocaleVariables {
public:
    LocaleVariables() {
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(kNames[i]);
            // Copied into a string, because a later setenv may invalidate the pointer getenv gave.
            // An unset variable stays nullopt, so the destructor unsets it again instead of
            // leaving it empty.
            if (value != nullptr) old_[i] = value;
        }
    }
    ~LocaleVariables() {
        for (int i = 0; i < 3; ++i) set(kNames[i], old_[i] ? old_[i]->c_str() : nullptr);
    }
    void set(const char* name, const char* value) {
        if (value == nullptr)
            unsetenv(name);
        else
            setenv(name, value, 1);
    }
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::optional<std::string> old_[3];
};

TEST(DesktopDevice, TheFirstSetLocaleVariableDecidesTheLanguage) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        Language expected;
    };
    // An empty value counts as unset, so the sixth row passes over LC_ALL to "ko" and gives
    // Korean. A set but unmatched value ends the search: "C" in the last row gives None although
    // LANG says ko_KR.
    const Case cases[] = {
        {nullptr, nullptr, "ko_KR.UTF-8", Language::Korean},
        {nullptr, nullptr, "en_US", Language::English},
        {nullptr, nullptr, "de_DE.UTF-8", Language::None},
        {nullptr, nullptr, nullptr, Language::None},
        {"en_GB.UTF-8", nullptr, "ko_KR.UTF-8", Language::English},
        {"", "ko", "en_US", Language::Korean},
        {nullptr, "C", "ko_KR", Language::None},
    };
    LocaleVariables variables;
    platform::DesktopDevice device;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.all ? c.all : "-") + " " + (c.messages ? c.messages : "-") + " " + (c.lang ? c.lang : "-"));
        variables.set("LC_ALL", c.all);
        variables.set("LC_MESSAGES", c.messages);
        variables.set("LANG", c.lang);
        EXPECT_EQ(device.systemLanguage(), c.expected);
    }
}

TEST(DesktopDevice, TheModelIsTheProductNameInPrintableAsciiElseDesktopPC) {
    test::TempFolder folder;
    struct Case {
        const char* what;
        std::optional<std::string> file;
        std::string expected;
    };
    const Case cases[] = {
        {"a product name", "ThinkPad X1\n", "ThinkPad X1"},
        {"blanks only", "   \n", "Desktop PC"},
        {"control characters", "A\x1b[31mB\n", "A[31mB"},
        {"no file", std::nullopt, "Desktop PC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder / "product_name";
        // The rows share one path, so the previous row's file has to go first; otherwise the "no
        // file" row would still read the one before it.
        std::remove(path.c_str());
        if (c.file) std::ofstream(path, std::ios::binary) << *c.file;
        EXPECT_EQ(platform::DesktopDevice(path).model(), c.expected);
    }
    EXPECT_FALSE(platform::DesktopDevice().operatingSystem().empty());
}

TEST(DesktopDevice, TheIdentifierIsMadeOnceAndKeptInThePreferences) {
    test::TempFolder folder;
    engine::Files::setDataPath(folder.path());
    engine::StaticReset::resetAll();
    platform::DesktopDevice device;
    const std::string id = device.uniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(device.uniqueIdentifier(), id);
    // The identifier must still be found after a reset, so it cannot live just in state that
    // resetAll drops.
    engine::StaticReset::resetAll();
    EXPECT_EQ(engine::Prefs::getString(platform::DesktopDevice::kIdentifierKey), id);
    // A value that is no identifier is replaced.
    engine::Prefs::setString(platform::DesktopDevice::kIdentifierKey, "../x");
    EXPECT_NE(device.uniqueIdentifier(), "../x");
    engine::StaticReset::resetAll();
    // The data path is static and outlives this test, so it must stop naming the temporary folder.
    engine::Files::setDataPath("");
}

}  // namespace

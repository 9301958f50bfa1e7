/*
 * Checks the support mails that CSManager prepares: the value of each placeholder, the filling of
 * the templates, the choice of language and the file left in the outbox. A fake device supplies
 * the system facts, and texts come from the game's own table or from one written by the test. What
 * a form contains depends on static state, namely the current language, the user id and the data
 * version, and on the fake device, so tests set these just before asking for a form. Files go to a
 * temporary folder.
 */
#include "online/cs_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/i18n_data.h"
#include "core/i18n_manager.h"
#include "data/balance_manager.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "online/platform_manager.h"
#include "online/server_manager.h"
#include "platform/device.h"
#include "platform/game_services.h"
#include "platform/mail_outbox.h"
#include "support/headless_fixture.h"
#include "support/temp_folder.h"

namespace {

using CS = CSManager::CSType;
using Parameter = CSManager::ParameterType;
using Language = I18NManager::LanguageType;

// A device whose answers the test sets.
class FakeDevice : public platform::Device {
public:
    std::string uniqueIdentifier() override { return "0123456789abcdef0123456789abcdef"; }
    std::string operatingSystem() override { return os; }
    std::string model() override { return deviceModel; }
    // Inside this class Language means platform::Device::Language, found in the base class before
    // the alias above, which stands for the game's languages. The two are different types, and the
    // translation test uses both.
    Language systemLanguage() override { return language; }

    std::string os = "Linux 6.1 x86_64";
    std::string deviceModel = "Desktop PC";
    Language language = Language::None;
};

// The texts loaded (the game's own, or a table the test gives), the game in English, a fake device
// and a data folder of the test's own.
class CSManagerTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Set before any test writes a mail or a table, so the files end up in the test's own
        // folder.
        engine::Files::setDataPath(folder.path());
        platform::Device::setCurrent(&device);
    }
    void TearDown() override {
        // The device is a member of the fixture, so the pointer to it is withdrawn before the
        // member is destroyed.
        platform::Device::setCurrent(nullptr);
        // Back to the version that the other tests expect to read as "bv1".
        BalanceManager::dataVersion = 1;
        engine::Resources::clearOverrides();
        HeadlessTest::TearDown();
        // Comes after the base class teardown, which therefore still runs with the test's folder
        // as data path.
        engine::Files::setDataPath("");
    }

    void loadTexts(const I18NManager::I18NTable* table = nullptr) {
        // The override has to be in place before the load below, or the game's own texts would be
        // read instead.
        if (table != nullptr) engine::Resources::setOverride("I18NData", writeI18NData(*table));
        // The component is made once and kept, so a test can load one table after another.
        if (texts == nullptr) texts = &scene().createObject("I18NManager").addComponent<I18NManager>();
        ASSERT_TRUE(texts->startLoadI18NDataFromDocs(nullptr)) << I18NManager::loadError();
        I18NManager::currentLanguage = Language::English;
    }

    test::TempFolder folder;
    FakeDevice device;
    I18NManager* texts = nullptr;
};

// Checks each parameter's word, which is what a template holds between braces, and then its value.
// Parameter and kind None give empty texts.
TEST_F(CSManagerTest, ParameterWordsAndValues) {
    loadTexts();
    struct Case {
        Parameter parameter;
        const char* word;
    };
    for (const Case& c : {Case{Parameter::AppInformation, "appinformation"}, Case{Parameter::Language, "language"},
                          Case{Parameter::UserID, "userid"}, Case{Parameter::OS, "os"},
                          Case{Parameter::DeviceModel, "devicemodel"}, Case{Parameter::PlatformLogedin, "platformlogedin"}})
        EXPECT_EQ(CSManager::getParameterFormatWord(c.parameter), c.word);

    EXPECT_EQ(CSManager::getParameterValue(Parameter::AppInformation), "1.0.0 [1 / bv1]");
    BalanceManager::dataVersion = 12345;
    // The data version is written with thousands separators: 12345 becomes "bv12,345".
    EXPECT_EQ(CSManager::getParameterValue(Parameter::AppInformation), "1.0.0 [1 / bv12,345]");
    EXPECT_EQ(CSManager::getParameterValue(Parameter::Language), "English");
    I18NManager::currentLanguage = Language::Korean;
    EXPECT_EQ(CSManager::getParameterValue(Parameter::Language), "Korean");
    // Before the backend connection has started there is no user id.
    EXPECT_EQ(CSManager::getParameterValue(Parameter::UserID), "N/A");
    ServerManager::userID = "u-42";
    EXPECT_EQ(CSManager::getParameterValue(Parameter::UserID), "u-42");
    EXPECT_EQ(CSManager::getParameterValue(Parameter::OS), "Linux 6.1 x86_64");
    EXPECT_EQ(CSManager::getParameterValue(Parameter::DeviceModel), "Desktop PC");
    // The value while no platform login has taken place in the test.
    EXPECT_EQ(CSManager::getParameterValue(Parameter::PlatformLogedin), "x");
    EXPECT_EQ(CSManager::getParameterValue(Parameter::None), "");
    EXPECT_EQ(CSManager::getCSSubject(CS::None), "");
    EXPECT_EQ(CSManager::getCSForm(CS::None), "");
}

// The placeholders are replaced in one pass over the template.
TEST_F(CSManagerTest, FormsFillTheirPlaceholdersOnce) {
    struct Case {
        const char* what;
        std::string form;
        std::string userId;
        std::string model;
        std::string expected;
    };
    // One pass means that a value already put in is not searched again: with the model "{userid}",
    // the form "{devicemodel} {userid}" becomes "{userid} u-7" and not "u-7 u-7". Words are
    // matched exactly, so "{USERID}", "{}" and a brace left open stay as they are. An empty user
    // id is written as "N/A".
    const std::vector<Case> cases = {
        {"before the start", "id {userid}", "", "PC", "id N/A"},
        {"after the start", "id {userid}", "u-7", "PC", "id u-7"},
        {"no placeholders", "Hello {} {USERID} {user id}", "u-7", "PC", "Hello {} {USERID} {user id}"},
        {"twice", "{userid}/{userid}", "u-7", "PC", "u-7/u-7"},
        {"a value holding placeholder text", "{devicemodel} {userid}", "u-7", "{userid}", "{userid} u-7"},
        {"a user id holding placeholder text", "{userid}{os}", "{os}", "PC", "{os}Linux"},
        {"every parameter", "{appinformation}|{language}|{userid}|{os}|{devicemodel}|{platformlogedin}", "", "PC",
         "1.0.0 [1 / bv1]|English|N/A|Linux|PC|x"},
        {"a brace left open", "{userid", "u-7", "PC", "{userid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        I18NManager::I18NTable table;
        table["CS_SUBJECT"] = I18NManager::addLocalI18NData("문의", "Support");
        // The form is given for both languages, so the result does not hang on which one is
        // current.
        table["CS_BODY"] = I18NManager::addLocalI18NData(c.form, c.form);
        loadTexts(&table);
        device.os = "Linux";
        device.deviceModel = c.model;
        ServerManager::userID = c.userId;
        EXPECT_EQ(CSManager::getCSSubject(CS::NormalCS), "Support");
        EXPECT_EQ(CSManager::getCSForm(CS::NormalCS), c.expected);
    }
}

// Translate takes its body in the device's language, the others in the game's.
TEST_F(CSManagerTest, TranslateFollowsTheSystemLanguage) {
    loadTexts();
    struct Case {
        platform::Device::Language system;
        Language game;
        Language body;
    };
    using System = platform::Device::Language;
    // The first language is the device's, the second the game's and the third the one expected for
    // the body. A device language of None falls back to English, even with the game in Korean.
    for (const Case& c : {Case{System::Korean, Language::English, Language::Korean},
                          Case{System::English, Language::English, Language::English},
                          Case{System::English, Language::Korean, Language::English},
                          Case{System::None, Language::Korean, Language::English}}) {
        SCOPED_TRACE(static_cast<int>(c.system));
        device.language = c.system;
        I18NManager::currentLanguage = c.game;
        const std::string form = CSManager::getCSForm(CS::Translate);
        const std::string body = I18NManager::Get("SUGGEST_TRANSLATE_MAIL_BODY", c.body);
        // An empty body would give an empty beginning, and the comparison below would then pass
        // for any form.
        ASSERT_FALSE(body.empty());
        // Takes the fixed text before the first placeholder, since everything from there on may
        // differ once values are filled in. A body without a brace is compared whole.
        const std::string head = body.substr(0, body.find('{'));
        EXPECT_EQ(form.substr(0, head.size()), head);
        EXPECT_EQ(form.find('{'), std::string::npos) << form;
        // The subject stays in the game's language.
        EXPECT_EQ(CSManager::getCSSubject(CS::Translate), I18NManager::Get("SUGGEST_TRANSLATE_MAIL_SUBJECT", c.game));
    }
}

// Every kind's texts exist in both languages, and each body names all six facts.
TEST_F(CSManagerTest, EveryKindHasBothTextsWithTheSixPlaceholders) {
    loadTexts();
    for (const CS kind : {CS::NormalCS, CS::Translate, CS::PlatformLogin, CS::ServerLogin}) {
        SCOPED_TRACE(static_cast<int>(kind));
        for (const Language language : {Language::Korean, Language::English}) {
            I18NManager::currentLanguage = language;
            EXPECT_FALSE(CSManager::getCSSubject(kind).empty());
            const std::string form = CSManager::getCSForm(kind);
            // The application line and "N/A" for the missing user id are looked for directly; the
            // other placeholders are covered by the check that no opening brace remains.
            EXPECT_NE(form.find("1.0.0 [1 / bv1]"), std::string::npos) << form;
            EXPECT_NE(form.find("N/A"), std::string::npos) << form;
            EXPECT_EQ(form.find('{'), std::string::npos) << form;
        }
    }
}

// The outbox keeps the mail as prepared, Korean bytes as they are.
TEST_F(CSManagerTest, TheOutboxHoldsTheKoreanMailByteForByte) {
    loadTexts();
    I18NManager::currentLanguage = Language::Korean;
    // Holds characters with a meaning in markup and in shells, so any escaping or expansion on the
    // way to the file would change the text compared below.
    device.deviceModel = "Model & <x> \"q\" $(id)";
    CSManager::openCS(CS::NormalCS);
    const auto newest = platform::MailOutbox::newest();
    ASSERT_TRUE(newest);
    // Opened as binary so that line ends are not converted and the comparison is truly byte for
    // byte.
    std::ifstream in(*newest, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Nothing the form depends on has changed since the mail was written, so building it again
    // gives the same text.
    const std::string body = CSManager::getCSForm(CS::NormalCS);
    EXPECT_NE(body.find("\xec\x82\xac\xec\x9a\xa9\xec\x9e\x90 ID: N/A"), std::string::npos) << body;  // "사용자 ID: N/A"
    // The file is the address line, the subject line, an empty line and the body, with nothing
    // added after the body.
    EXPECT_EQ(text.str(), std::string("To: ") + CSManager::supportMailAddress + "\nSubject: " +
                              CSManager::getCSSubject(CS::NormalCS) + "\n\n" + body);
}

}  // namespace

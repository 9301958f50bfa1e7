/*
 * Calls are written down as text only while a StandInCallLogFixture lives; when its block ends,
 * recording stops and the list is empty.
 */
#include "core/stand_in_call_log.h"

#include <gtest/gtest.h>

#include "core/i18n_manager.h"
#include "support/stand_in_call_log_fixture.h"

namespace {

// The log has no text for these values, so B appears as its number 1, while LanguageType::English
// appears by name.
enum class Unnamed { A, B };

TEST(StandInCallLogTest, RecordsOnlyWhileAFixtureLives) {
    StandInCallLog::record("Quiet::call", 1);
    {
        test::StandInCallLogFixture log;
        StandInCallLog::record("Drops::spawn", 3, -2LL, 1.5, true, "gold", std::string("bag"),
                               I18NManager::LanguageType::English, Unnamed::B);
        StandInCallLog::record("Drops::collect");
        EXPECT_EQ(log.calls(), (std::vector<std::string>{
                                   "Drops::spawn(3, -2, 1.500000, true, gold, bag, English, 1)",
                                   "Drops::collect()",
                               }));
    }
    EXPECT_FALSE(StandInCallLog::isRecording());
    StandInCallLog::record("Quiet::call", 2);
    EXPECT_TRUE(StandInCallLog::calls().empty());
}

}  // namespace

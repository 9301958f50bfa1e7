#pragma once

#include "core/stand_in_call_log.h"

namespace test {

// Records the stand-ins' calls for the life of the fixture and forgets them at its end.
class StandInCallLogFixture {
public:
    StandInCallLogFixture() { StandInCallLog::start(); }
    ~StandInCallLogFixture() { StandInCallLog::stop(); }
    StandInCallLogFixture(const StandInCallLogFixture&) = delete;
    StandInCallLogFixture& operator=(const StandInCallLogFixture&) = delete;

    const std::vector<std::string>& calls() const { return StandInCallLog::calls(); }
};

}  // namespace test

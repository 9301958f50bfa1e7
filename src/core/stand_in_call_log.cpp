/*
 * Both ends clear the entries, so read calls() before stop().
 */
#include "core/stand_in_call_log.h"

void StandInCallLog::start() {
    entries.clear();
    recording = true;
}

void StandInCallLog::stop() {
    recording = false;
    entries.clear();
}

#pragma once

#include <optional>
#include <string_view>

#include "engine/time/date_time.h"

namespace engine {

// Reads "yyyy/MM/dd HH:mm:ss", "yyyy/MM/dd HH:mm" or "yyyy/MM/dd" (month, day, hour, minute and
// second of one or two digits; blanks around the text ignored) as a date-time of the Unspecified
// kind; nothing when the text is of none of those forms or names no calendar date or time.
std::optional<DateTime> parseDateTimeText(std::string_view text);

}  // namespace engine

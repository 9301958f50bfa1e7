/*
 * Turns record text back into objects, writes files, encodes text as Base64 and adds small date
 * and mail helpers. Text is decoded to bytes, wrapped in a stream closed for writing and read
 * against the game's registry; a failure at either step leaves an empty object and a reason in the
 * error string.
 */
#include "core/util/util_serialize.h"

#include "core/util/util_format.h"

#include <cstdio>

#include "core/debug_manager.h"
#include "core/nrbf/base64.h"
#include "engine/io/files.h"
#include "platform/mail_outbox.h"
#include "platform/url_opener.h"

namespace Util {

nrbf::Result<nrbf::AnyObject> DeserializeFromStream(nrbf::MemoryStream& stream) {
    stream.setPosition(0);
    const std::vector<uint8_t>& bytes = stream.toArray();
    // The whole array is read whatever the position was, and the stream is left at its end even
    // when reading fails.
    stream.setPosition(bytes.size());
    return nrbf::readAny(bytes, nrbf::Registry::game());
}

nrbf::AnyObject DeserializeAnyFromText(std::string_view text, std::string& error) {
    auto bytes = nrbf::fromBase64(text);
    if (!bytes) {
        error = "not Base64 text";
        return {};
    }
    nrbf::MemoryStream stream(std::move(*bytes));
    stream.closeForWriting();
    auto object = DeserializeFromStream(stream);
    if (!object) {
        error = object.error().message();
        return {};
    }
    return std::move(*object);
}

bool saveFile(const std::string& path, std::string_view text, std::string* error) {
    // The lock is held until the write has returned, so savers of one path that use this function
    // take turns.
    std::lock_guard lock(engine::Files::pathLock(path));
    return engine::Files::writeAllAtomic(path, text, error);
}

std::string ToBase64(std::string_view utf8Text) {
    // One "?" per UTF-16 unit of a character above 127 (two for characters beyond the BMP).
    std::vector<uint8_t> ascii;
    ascii.reserve(utf8Text.size());
    for (size_t i = 0; i < utf8Text.size();) {
        const auto b = static_cast<uint8_t>(utf8Text[i]);
        if (b < 0x80) {
            ascii.push_back(b);
            ++i;
            continue;
        }
        // The lead byte gives the sequence length; a stray continuation byte gets 1 and counts as
        // invalid. "aé" becomes "a?" and encodes as "YT8=".
        size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        // The length test comes first and keeps the loop below from reading past the end. A broken
        // sequence costs one "?" and one byte, so 0xC3 followed by "a" gives "?a".
        bool valid = len > 1 && i + len <= utf8Text.size();
        for (size_t k = 1; valid && k < len; ++k) valid = (static_cast<uint8_t>(utf8Text[i + k]) & 0xC0) == 0x80;
        if (!valid) len = 1;
        ascii.push_back('?');
        if (valid && len == 4) ascii.push_back('?');
        i += len;
    }
    return nrbf::toBase64(ascii);
}

std::string ToBase64UTF8(std::string_view utf8Text) {
    return nrbf::toBase64({reinterpret_cast<const uint8_t*>(utf8Text.data()), utf8Text.size()});
}

int64_t UnixTimestampFromDateTime(const engine::DateTime& t) {
    // Integer division drops the fraction: 1.5 seconds before the epoch gives -1, not -2.
    return (t.ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond;
}

engine::DateTime DateTimeNotUse() { return engine::DateTime(2016, 1, 1); }

double getDiffSeconds(const engine::DateTime& a, const engine::DateTime& b) {
    // Ticks are subtracted as integers before the conversion, which avoids rounding two large
    // values; dividing as double keeps fractions of a second.
    return static_cast<double>(a.ticks() - b.ticks()) / engine::TimeSpan::TicksPerSecond;
}

bool isInternetConnection() { return true; }

void openMail(std::string_view address, std::string_view subject, std::string_view body) {
    std::string why;
    // The outbox gets the subject and body unescaped. A failed write is only logged, and the URL
    // is opened either way.
    if (const auto name = platform::MailOutbox::write(address, subject, body, &why))
        DebugManager::LogWarning("The mail is kept in the outbox as " + *name + ".");
    else
        DebugManager::LogWarning("The mail could not be kept in the outbox: " + why);
    platform::UrlOpener::current().open("mailto:" + std::string(address) + "?subject=" + escapeURL(subject) +
                                        "&body=" + escapeURL(body));
}

}  // namespace Util

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/nrbf/base64.h"
#include "core/nrbf/memory_stream.h"
#include "core/nrbf/serializer.h"
#include "core/record/enum_names.h"
#include "engine/time/date_time.h"

// Serialization, files and conversions of the game's Util.
namespace Util {

// A new stream holding the record byte form of the tree behind root, closed for writing.
template <class T>
nrbf::MemoryStream SerializeToStream(const std::shared_ptr<T>& root) {
    nrbf::Registry::game().add<T>();
    nrbf::MemoryStream stream(nrbf::write(root, nrbf::Registry::game()));
    stream.closeForWriting();
    return stream;
}

// Rewinds the stream and reads one record tree of the game's registered types; the caller
// takes it with as<T>(). A foreign type, a damaged or a cut-short stream gives an error.
nrbf::Result<nrbf::AnyObject> DeserializeFromStream(nrbf::MemoryStream& stream);

// Record text: the byte form of a record tree in Base64, as saves and the built tables are kept.
// The tree's types must be in the game's registry.
template <class T>
std::string SerializeToText(const std::shared_ptr<T>& root) {
    return nrbf::toBase64(nrbf::write(root, nrbf::Registry::game()));
}

// The record tree that record text holds, of the game's registered types; no object, with the
// reason in error, when the text is not Base64 or its stream cannot be read.
nrbf::AnyObject DeserializeAnyFromText(std::string_view text, std::string& error);

// The same as T; null with notT as the reason when the text holds another record.
template <class T>
std::shared_ptr<T> DeserializeFromText(std::string_view text, std::string_view notT, std::string& error) {
    nrbf::AnyObject object = DeserializeAnyFromText(text, error);
    if (!object) return nullptr;
    std::shared_ptr<T> root = object.as<T>();
    if (!root) {
        error = notT;
        object.release();
    }
    return root;
}

// Replaces the file with the text (UTF-8, no byte-order mark) while holding the path's lock;
// false with the reason in error when the file system fails.
bool saveFile(const std::string& path, std::string_view text, std::string* error = nullptr);

// Base64 of the text's ASCII bytes: every character above 127 becomes "?".
std::string ToBase64(std::string_view utf8Text);
// Base64 of the text's UTF-8 bytes.
std::string ToBase64UTF8(std::string_view utf8Text);

// Whole seconds from 1970-01-01 00:00:00, truncated towards zero. The kind is ignored.
int64_t UnixTimestampFromDateTime(const engine::DateTime& t);
// 2016-01-01 00:00:00, the "never" of date fields.
engine::DateTime DateTimeNotUse();
// Seconds from b to a (negative when a is earlier). The kinds are ignored: both must be on one clock.
double getDiffSeconds(const engine::DateTime& a, const engine::DateTime& b);
// Whether the network is reachable; always true on this platform.
bool isInternetConnection();
// Keeps the mail in the data folder's outbox (platform::MailOutbox; its name or the reason it failed
// is logged), then opens "mailto:" + address + "?subject=" + escaped subject + "&body=" + escaped
// body with the platform's URL opener; blanks are written "%20". The address is not escaped.
void openMail(std::string_view address, std::string_view subject, std::string_view body);

// The value of E with exactly this name (case-sensitive), else the default.
template <record::NamedEnum E>
E ToEnum(std::string_view name, E defaultValue) {
    return record::enumFromName<E>(name).value_or(defaultValue);
}

}  // namespace Util

/*
 * Answers questions about the machine the game runs on: a persistent random identifier, the
 * system, the model and the language. Device::current() gives the desktop device unless another is
 * set, and a static reset clears that choice.
 */
#include "platform/device.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <random>

#include "engine/core/static_reset.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"

namespace platform {

namespace {

// A product name beyond this is not read.
constexpr std::size_t kMaxProductNameBytes = 256;

DesktopDevice& desktop() {
    static DesktopDevice d;
    return d;
}

Device*& currentSlot() {
    static Device* slot = nullptr;
    static bool registered = engine::StaticReset::add([] { currentSlot() = nullptr; });
    (void)registered;
    return slot;
}

// Accepts exactly what randomHex(16) produces: 32 lowercase hex digits. Uppercase is refused.
bool isIdentifier(const std::string& text) {
    if (text.size() != 32) return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

Device& Device::current() {
    Device* d = currentSlot();
    return d ? *d : desktop();
}

void Device::setCurrent(Device* device) { currentSlot() = device; }

std::string randomHex(std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device source;
    std::string out;
    out.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // Only the low 8 bits of each draw are used; 0xa7 becomes "a7".
        const unsigned byte = source() & 0xffu;
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xfu];
    }
    return out;
}

std::string DesktopDevice::uniqueIdentifier() {
    std::string id = engine::Prefs::getString(kIdentifierKey);
    // A stored value of any other shape is replaced, and the new one is saved at once so that
    // later runs can find it.
    if (isIdentifier(id)) return id;
    id = randomHex(16);
    engine::Prefs::setString(kIdentifierKey, id);
    engine::Prefs::save();
    return id;
}

std::string DesktopDevice::operatingSystem() {
    utsname names{};
    if (uname(&names) != 0) return "Unknown";
    return std::string(names.sysname) + " " + names.release + " " + names.machine;
}

std::string DesktopDevice::model() {
    const auto text = engine::Files::readAll(productNamePath_, kMaxProductNameBytes);
    std::string name;
    // Only printable ASCII is kept: the name goes into mails and logs.
    for (const char c : text.value_or("")) {
        if (c >= 0x20 && c <= 0x7e) name += c;
    }
    // The filter has already removed the line break, so only spaces need trimming: "  X1 " gives
    // "X1". An unreadable file, or one with nothing but spaces, gives the default model.
    const auto first = name.find_first_not_of(' ');
    if (first == std::string::npos) return kDefaultModel;
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

Device::Language DesktopDevice::systemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. The first non-empty one decides alone: LC_ALL=fr_FR
        // with LANG=ko_KR gives None, not Korean.
        if (value == nullptr || *value == '\0') continue;
        const std::string_view locale(value);
        if (locale.starts_with("ko")) return Language::Korean;
        if (locale.starts_with("en")) return Language::English;
        return Language::None;
    }
    return Language::None;
}

}  // namespace platform

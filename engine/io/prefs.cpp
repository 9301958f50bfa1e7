/*
 * Holds typed values in one in-memory map and mirrors them in a text file of tab-separated lines.
 * Getters, setters and deletions reach the map through loadedStore(), which reads the file on the
 * first access. Changes only set a flag, and nothing reaches the disk until save() is called.
 * serialise() and parseLine() are the two halves of the file format: they share kTypeNames and the
 * backslash escapes, so a change to one needs the same change in the other.
 */
#include "engine/io/prefs.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <variant>

#include "engine/core/static_reset.h"
#include "engine/io/files.h"

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;

// The names of the value types in the file, in the order of Value's alternatives.
constexpr const char* kTypeNames[] = {"int", "float", "string"};

// A preference file beyond this is not read.
constexpr std::size_t kMaxFileBytes = 4u << 20;

struct Store {
    // The transparent std::less<> lets find() and contains() take a string_view without building a
    // std::string.
    std::map<std::string, Value, std::less<>> values;
    // Means that a load has run, even one that found no usable file, so a missing file is not
    // looked for again on each access.
    bool loaded = false;
    bool changed = false;
};

Store& store() {
    // Built on the first call, so code that runs during static initialisation can use it whatever
    // the order of the translation units.
    static Store instance;
    return instance;
}

// The next access reads the file again, from the data folder of that moment.
[[maybe_unused]] const bool registered = StaticReset::add([] { store() = Store{}; });

std::string filePath() { return (std::filesystem::path(Files::dataPath()) / Prefs::kFileName).string(); }

// load() must not come through here: it sets `loaded` only at its end, so the two would call each
// other without end.
Store& loadedStore() {
    if (!store().loaded) Prefs::load();
    return store();
}

// Equal values, comparing floats by their bits so that -0 and NaN changes are kept too.
bool sameValue(const Value& a, const Value& b) {
    // A change of type alone counts as a change: int 1 and float 1.0 differ here.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        // With ==, 0.0 and -0.0 would be equal and the new sign lost, while a NaN would differ
        // from itself and mark the store changed each time it is set.
        return std::memcmp(fa, &fb, sizeof(float)) == 0;
    }
    return a == b;
}

void put(std::string_view key, Value value) {
    Store& s = loadedStore();
    auto found = s.values.find(key);
    if (found == s.values.end()) {
        s.values.emplace(std::string(key), std::move(value));
    } else if (!sameValue(found->second, value)) {
        found->second = std::move(value);
    } else {
        // Setting the value already held leaves `changed` alone, so the next save() has no
        // needless write.
        return;
    }
    s.changed = true;
}

template <class T>
std::optional<T> lookup(std::string_view key) {
    Store& s = loadedStore();
    auto found = s.values.find(key);
    if (found == s.values.end()) return std::nullopt;
    // The type must match exactly and nothing is converted: an int 3 read as a float gives
    // nullopt, and so the caller's fallback.
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return std::nullopt;
}

// Tabs and line ends separate fields and entries in the file, so none may appear raw in a key or
// string. The backslash is doubled so that a text holding a backslash and a 't' does not come back
// as a tab.
void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
}

// Reverses appendEscaped(). A lone backslash at the end or an unknown escape such as \x gives
// nullopt, which makes parseLine() drop the whole line.
std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: return std::nullopt;
        }
    }
    return out;
}

template <class T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12x" stops at the 'x' and is refused, as are an empty
    // text and an int out of range such as 3000000000.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// to_chars ignores the locale and gives a float the shortest text that from_chars reads back to
// the same value. The buffer has ample room: the longest int, -2147483648, takes 11 characters.
template <class T>
void appendNumber(std::string& out, T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// One line `type<TAB>key<TAB>value` as a key and value; nothing when the line is damaged.
std::optional<std::pair<std::string, Value>> parseLine(std::string_view line) {
    const size_t firstTab = line.find('\t');
    if (firstTab == std::string_view::npos) return std::nullopt;
    const size_t secondTab = line.find('\t', firstTab + 1);
    // Exactly two tabs are allowed, since tabs inside keys and strings are escaped. In
    // `int<TAB>lives<TAB>3` they stand at 3 and 9, so the key is characters 4 to 8 and the value
    // starts at 10.
    if (secondTab == std::string_view::npos || line.find('\t', secondTab + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view type = line.substr(0, firstTab);
    const std::string_view valueText = line.substr(secondTab + 1);
    std::optional<std::string> key = unescape(line.substr(firstTab + 1, secondTab - firstTab - 1));
    if (!key) return std::nullopt;
    std::optional<Value> value;
    if (type == kTypeNames[0]) {
        if (auto number = parseNumber<int>(valueText)) value = *number;
    } else if (type == kTypeNames[1]) {
        if (auto number = parseNumber<float>(valueText)) value = *number;
    } else if (type == kTypeNames[2]) {
        if (auto text = unescape(valueText)) value = std::move(*text);
    }
    // Still empty when the type name is unknown or the value text did not parse.
    if (!value) return std::nullopt;
    return std::pair{std::move(*key), std::move(*value)};
}

// The map is sorted by key, so equal contents give the same bytes whatever the order in which they
// were set.
std::string serialise(const Store& s) {
    std::string out;
    for (const auto& [key, value] : s.values) {
        // Relies on kTypeNames following the order of the alternatives in Value.
        out += kTypeNames[value.index()];
        out += '\t';
        appendEscaped(out, key);
        out += '\t';
        if (const int* i = std::get_if<int>(&value)) {
            appendNumber(out, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            appendNumber(out, *f);
        } else {
            appendEscaped(out, std::get<std::string>(value));
        }
        out += '\n';
    }
    return out;
}

}  // namespace

int Prefs::getInt(std::string_view key, int fallback) { return lookup<int>(key).value_or(fallback); }

float Prefs::getFloat(std::string_view key, float fallback) { return lookup<float>(key).value_or(fallback); }

std::string Prefs::getString(std::string_view key, std::string_view fallback) {
    if (auto value = lookup<std::string>(key)) return std::move(*value);
    return std::string(fallback);
}

void Prefs::setInt(std::string_view key, int value) { put(key, value); }

void Prefs::setFloat(std::string_view key, float value) { put(key, value); }

void Prefs::setString(std::string_view key, std::string_view value) { put(key, std::string(value)); }

bool Prefs::hasKey(std::string_view key) { return loadedStore().values.contains(key); }

void Prefs::deleteKey(std::string_view key) {
    Store& s = loadedStore();
    auto found = s.values.find(key);
    if (found == s.values.end()) return;
    s.values.erase(found);
    s.changed = true;
}

void Prefs::deleteAll() {
    Store& s = loadedStore();
    if (s.values.empty()) return;
    s.values.clear();
    s.changed = true;
}

bool Prefs::save(std::string* error) {
    // Uses store() and not loadedStore(): a store that was never loaded has no changes, so there
    // is no reason to read the file here.
    Store& s = store();
    if (!s.changed) return true;
    const std::string folder = Files::dataPath();
    if (!Files::createDirectories(folder)) {
        if (error) *error = "cannot create the data folder '" + folder + "'";
        return false;
    }
    const std::string path = filePath();
    std::lock_guard lock(Files::pathLock(path));
    if (!Files::writeAllAtomic(path, serialise(s), error)) return false;
    // Cleared only after the write succeeded, so a failed save can be tried again.
    s.changed = false;
    return true;
}

// Builds a complete new Store and then replaces the old one, so changes not yet saved are lost.
// Without readable content the new store is empty and each getter returns its fallback.
void Prefs::load() {
    Store fresh;
    fresh.loaded = true;
    const std::string path = filePath();
    std::optional<std::string> content;
    {
        // The same path lock as in save(), held over both the read and the move aside.
        std::lock_guard lock(Files::pathLock(path));
        bool tooLarge = false;
        // Read only as a plain file: a pipe there would block the start, a link lead outside.
        std::string aside;
        content = Files::readPlainFile(path, kMaxFileBytes, &tooLarge, &aside);
        if (!aside.empty())
            std::fprintf(stderr, "velor: '%s' was not a plain file; it was moved aside as '%s', defaults used\n", path.c_str(),
                         aside.c_str());
        // Far more than any preferences: kept aside under a new name, the defaults hold.
        if (tooLarge) {
            const std::string aside = path + ".too-large-" + std::to_string(::getpid());
            if (::rename(path.c_str(), aside.c_str()) != 0)
                std::fprintf(stderr, "velor: the preference file %s is too large and cannot be moved aside\n", path.c_str());
            else
                std::fprintf(stderr, "velor: the preference file %s is too large; kept as %s, defaults used\n", path.c_str(),
                             aside.c_str());
        }
    }
    std::string_view rest = content ? std::string_view(*content) : std::string_view();
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // appendEscaped() writes a carriage return as \r, so a raw one at the end can only belong
        // to a line end of the "\r\n" kind.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // When a key occurs twice, the later line wins, even if its type is another.
        if (auto entry = parseLine(line)) fresh.values.insert_or_assign(std::move(entry->first), std::move(entry->second));
    }
    // Assigns into the same static object, so a Store& taken earlier stays valid, but iterators
    // into its old values do not.
    store() = std::move(fresh);
}

}  // namespace engine

/*
 * Turns the command line into an AppOptions value in one pass from left to right. Options that
 * take a value pull the next argument through a shared helper, and numbers go through one strict
 * parser. The first bad argument ends the pass with no result and a message in error, so a caller
 * never gets half-filled options.
 */
#include "engine/app/options.h"

#include <charconv>
#include <utility>

namespace engine {

namespace {
// Accepts the text only if the whole of it is a number that fits T. For the unsigned types used
// here "12" passes, while "", "12x", " 12", "+12" and "-1" fail.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}
}  // namespace

const char* AppOptions::usage() {
    return "usage: velor [--headless] [--mute] [--frames N] [--data-dir DIR] [--seed N] [--script FILE] [--field NAME] [--keyboard | --no-keyboard] [--auto] [--level N] [--job NAME] [--online] [--time-server HOST[:PORT]] [--skip-tutorials]";
}

std::optional<AppOptions> AppOptions::parse(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop does not see it as an option. Whatever follows is
        // taken, even another option: "--script --mute" makes "--mute" the script.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--keyboard") {
            o.keyboard = true;
        } else if (a == "--no-keyboard") {
            o.keyboard = false;
        } else if (a == "--auto") {
            o.autoPlay = true;
        } else if (a == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = v;
        } else if (a == "--field") {
            if (!value(v)) return std::nullopt;
            o.field = v;
        } else if (a == "--job") {
            if (!value(v)) return std::nullopt;
            o.job = v;
        } else if (a == "--level") {
            std::uint32_t n = 0;
            if (!value(v)) return std::nullopt;
            // Zero parses as a number but is refused, since levels start at 1; --frames and --seed
            // below accept it.
            if (!parseNumber(v, n) || n == 0) {
                error = "--level needs a level from 1, got '" + v + "'";
                return std::nullopt;
            }
            o.level = n;
        } else if (a == "--skip-tutorials") {
            o.skipTutorials = true;
        } else if (a == "--online") {
            o.online = true;
        } else if (a == "--time-server") {
            if (!value(v)) return std::nullopt;
            // Without a colon rfind gives npos, so substr keeps the whole text as the host and the
            // port stays 123.
            const std::size_t colon = v.rfind(':');
            std::string host = v.substr(0, colon);
            std::uint16_t port = 123;
            const bool portGiven = colon != std::string::npos;
            // The port is parsed only when a colon was given. "host:" fails on the empty number,
            // "host:70000" because it does not fit 16 bits, and "host:0" by the explicit test.
            if (host.empty() || (portGiven && (!parseNumber(v.substr(colon + 1), port) || port == 0))) {
                error = "--time-server needs HOST or HOST:PORT (a port of 1 to 65535), got '" + v + "'";
                return std::nullopt;
            }
            o.timeServerHost = std::move(host);
            o.timeServerPort = port;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later on still makes the whole call
            // fail.
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            // An argument can be present yet empty, which the helper lets through.
            if (v.empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            o.dataDir = v;
        } else if (a == "--frames") {
            std::uint64_t n = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, n)) {
                error = "--frames needs a whole number, got '" + v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seed") {
            std::uint32_t n = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, n)) {
                error = "--seed needs a whole number, got '" + v + "'";
                return std::nullopt;
            }
            o.seed = n;
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace engine

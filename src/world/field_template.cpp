/*
 * Reads field templates from text, fills in their area grid and writes them back as text. parse
 * cuts the text into lines and words and hands them to one Reader, which collects a template
 * between its begin and end calls and adds each problem to the caller's error list. Single lines
 * are checked as they arrive; checks that need the whole template wait for end, so lines may come
 * in any order after their field line. bakeAreas works from the finished size, floor and
 * platforms, and write uses the keywords the Reader accepts.
 */
#include "world/field_template.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <set>

#include "core/record/enum_names.h"
#include "modes/npc_manager_types.h"

namespace {
using Vector2 = engine::Vector2;

constexpr float kTopExtra = 3.04f;
// Tolerance for the width check in end, so that a platform ending exactly on the field's edge is
// not refused over float rounding.
constexpr float kEdgeSlack = 0.001f;

// A # starts a remark only where a word would begin: 'a #b' gives one word, while 'a#b' stays
// whole. The views point into the caller's text and hold no copy, so they must not outlive it.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The number must use up the whole text: '3x' stops at the x and is refused. from_chars also reads
// 'inf' and 'nan', which isfinite turns away. On false, out may already hold the part that was
// read.
bool readFloat(std::string_view text, float& out) {
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

bool readInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

bool isName(std::string_view text) {
    if (text.empty()) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Nine significant digits are enough for a float to come back as the same value, so positions
// survive write and parse exactly; 0.1f is written as 0.100000001.
std::string number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
    return buffer;
}

// Reads one template's lines and reports problems against the file and line.
class Reader {
public:
    Reader(std::string_view fileName, std::vector<std::string>& errors) : fileName_(fileName), errors_(errors) {}

    // Also marks the current template as failed, so end leaves it out. Reading goes on, and one
    // pass can report several problems.
    void fail(int line, const std::string& reason) {
        errors_.push_back(std::string(fileName_) + ":" + std::to_string(line) + ": " + reason);
        failed_ = true;
    }

    // Starts a template at its "field" line.
    void begin(int line, std::string_view name) {
        // Resets what belongs to one template, except the line lists for areas, moves and routes:
        // end empties those, so it has to run before the next begin.
        current_ = FieldTemplate{};
        current_.name = name;
        current_.line = line;
        startLine_ = line;
        failed_ = false;
        seen_.clear();
        platformLines_.clear();
        open_ = true;
    }
    bool open() const { return open_; }

    // w must hold at least the keyword. The checks in a branch are chained with ||, so the first
    // that fails reports its problem and the later ones, which may read words that are not there,
    // do not run.
    void line(int number, const std::vector<std::string_view>& w) {
        const std::string_view key = w[0];
        const std::size_t args = w.size() - 1;
        auto count = [&](std::size_t min, std::size_t max) {
            if (args >= min && args <= max) return true;
            fail(number, "'" + std::string(key) + "' takes " +
                             (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
                             " values, got " + std::to_string(args));
            return false;
        };
        // The keyword is noted even if its values then turn out to be bad, so end does not report
        // a faulty size line as a missing one too.
        auto once = [&]() {
            if (seen_.insert(std::string(key)).second) return true;
            fail(number, "'" + std::string(key) + "' is given twice");
            return false;
        };
        auto point = [&](std::size_t at, Vector2& out) {
            if (readFloat(w[at], out.x) && readFloat(w[at + 1], out.y)) return true;
            fail(number, "'" + std::string(w[at]) + " " + std::string(w[at + 1]) + "' is not a position");
            return false;
        };
        Vector2 p{};
        if (key == "size") {
            if (!count(2, 2) || !once() || !point(1, current_.size)) return;
            if (current_.size.x <= 0.0f || current_.size.y <= 0.0f) fail(number, "the field's width and height must be above 0");
        } else if (key == "world") {
            if (!count(1, 1) || !once()) return;
            const auto world = record::enumFromName<WorldManagerTypes::WorldType>(w[1]);
            if (!world || *world == WorldManagerTypes::WorldType::None || *world == WorldManagerTypes::WorldType::Length)
                fail(number, "unknown world '" + std::string(w[1]) + "'");
            else
                current_.world = *world;
        } else if (key == "in-portal" || key == "out-portal") {
            if (!count(2, 2) || !once() || !point(1, p)) return;
            (key == "in-portal" ? current_.inPortal : current_.outPortal) = p;
        } else if (key == "floor") {
            // The thickness is optional and stays at the struct's 1 when left out. The floor is
            // stored only after all its values have passed.
            if (!count(2, 3) || !once()) return;
            FieldTemplate::Floor floor;
            floor.name = w[1];
            // The floor goes into the same name table as the platforms, so it cannot share a name
            // with one, and areas, moves and routes may name it.
            if (!platformName(number, floor.name)) return;
            if (!readFloat(w[2], floor.y)) return fail(number, "the floor's height '" + std::string(w[2]) + "' is not a number");
            if (args == 3 && (!readFloat(w[3], floor.height) || floor.height <= 0.0f))
                return fail(number, "the floor's thickness must be a number above 0");
            current_.floor = floor;
        } else if (key == "platform") {
            platform(number, w);
        } else if (key == "spawner" || key == "cloud" || key == "butterfly") {
            if (!count(2, 2) || !point(1, p)) return;
            (key == "spawner" ? current_.spawners : key == "cloud" ? current_.clouds : current_.butterflies).push_back(p);
        } else if (key == "npc") {
            if (!count(3, 3) || !point(2, p)) return;
            const auto type = record::enumFromName<NPCManagerTypes::NPCType>(w[1]);
            if (!type || *type == NPCManagerTypes::NPCType::None || *type == NPCManagerTypes::NPCType::Length)
                return fail(number, "unknown NPC '" + std::string(w[1]) + "'");
            current_.npcs.push_back({*type, p, number});
        } else if (key == "decoration") {
            if (!count(3, 4) || !point(2, p)) return;
            const auto type = record::enumFromName<WorldManagerTypes::WorldComponentType>(w[1]);
            if (!type || *type == WorldManagerTypes::WorldComponentType::None || *type == WorldManagerTypes::WorldComponentType::Length)
                return fail(number, "unknown decoration '" + std::string(w[1]) + "'");
            // -1 stands for no width given. A given width only has to be a number, so the -1 that
            // write puts on such a line can be read back.
            FieldTemplate::Decoration d{*type, p, -1.0f};
            if (args == 4 && !readFloat(w[4], d.width)) return fail(number, "the decoration's width is not a number");
            current_.decorations.push_back(d);
        } else if (key == "area") {
            // An index with no names after it is an empty cell. Whether the index fits the grid
            // and the names exist is checked in end, since size, floor and platforms may come
            // later in the text.
            if (args < 1) return fail(number, "'area' needs a cell index");
            FieldTemplate::Area area;
            if (!readInt(w[1], area.index)) return fail(number, "the cell index '" + std::string(w[1]) + "' is not a whole number");
            for (std::size_t i = 2; i < w.size(); ++i) area.platforms.emplace_back(w[i]);
            // Runs parallel to current_.areas, so the two must grow together; end takes the line
            // for its reports from here. Moves and routes have such lists too.
            areaLines_.push_back(number);
            current_.areas.push_back(std::move(area));
        } else if (key == "moves") {
            if (args < 1) return fail(number, "'moves' needs a platform name");
            FieldTemplate::Moves m;
            m.from = w[1];
            for (std::size_t i = 2; i < w.size(); ++i) m.targets.emplace_back(w[i]);
            moveLines_.push_back(number);
            current_.moves.push_back(std::move(m));
        } else if (key == "route") {
            // The way includes both ends: 'route a b a c b' goes from a over c to b. With the
            // first and last names checked here, end has to look up only the names in grounds.
            if (args < 3) return fail(number, "'route' takes a platform, a target and the platforms on the way");
            FieldTemplate::Route r;
            r.from = w[1];
            r.target = w[2];
            for (std::size_t i = 3; i < w.size(); ++i) r.grounds.emplace_back(w[i]);
            if (r.grounds.front() != r.from || r.grounds.back() != r.target)
                return fail(number, "the route from " + r.from + " to " + r.target + " must start on " + r.from + " and end on " + r.target);
            routeLines_.push_back(number);
            current_.routes.push_back(std::move(r));
        } else {
            fail(number, "unknown line '" + std::string(key) + "'");
        }
    }

    // Ends the template: the checks that need the whole of it.
    void end(std::vector<FieldTemplate>& out) {
        if (!open_) return;
        open_ = false;
        const int at = startLine_;
        const FieldTemplate& t = current_;
        if (!seen_.count("size")) fail(at, "field " + t.name + " has no size");
        if (!seen_.count("world")) fail(at, "field " + t.name + " has no world");
        if (!seen_.count("in-portal")) fail(at, "field " + t.name + " has no in-portal");
        if (!seen_.count("out-portal")) fail(at, "field " + t.name + " has no out-portal");
        if (!t.floor) fail(at, "field " + t.name + " has no floor");
        // A failed template may have no usable size, or may lack platforms that its areas name, so
        // the checks below would only add misleading problems. The line lists must still be
        // emptied, or they would not match the next template's entries.
        if (failed_) {
            areaLines_.clear();
            moveLines_.clear();
            routeLines_.clear();
            return;
        }
        // The field is centred on x = 0: a width of 20 allows x from -10.001 to 10.001.
        const float half = t.size.x / 2.0f + kEdgeSlack;
        auto inside = [&](float x) { return x >= -half && x <= half; };
        if (!inside(t.inPortal.x) || !inside(t.outPortal.x)) fail(at, "a portal of field " + t.name + " lies outside the field's width");
        for (const FieldTemplate::Platform& p : t.platforms) {
            // Half of 1.05 times the size, so a platform of size 4 reaches 2.1 to each side. A
            // slope's edge points can widen this span but not narrow it.
            float left = p.x - p.size * 0.525f;
            float right = p.x + p.size * 0.525f;
            for (const Vector2& e : p.edge) {
                left = std::min(left, p.x + e.x);
                right = std::max(right, p.x + e.x);
            }
            if (!inside(left) || !inside(right)) fail(p.line, "platform " + p.name + " reaches past the field's edge");
        }
        // maxYArea is the highest row number and rows start at 0, hence the + 1. With 10 columns
        // and a highest row of 9, indexes run from 1 to 100.
        const int cells = t.maxXArea() * (t.maxYArea() + 1);
        std::set<int> indexes;
        for (std::size_t i = 0; i < t.areas.size(); ++i) {
            const FieldTemplate::Area& a = t.areas[i];
            const int line = areaLines_[i];
            if (a.index < 1 || a.index > cells)
                fail(line, "cell " + std::to_string(a.index) + " is outside the grid (1 to " + std::to_string(cells) + ")");
            if (!indexes.insert(a.index).second) fail(line, "cell " + std::to_string(a.index) + " is listed twice");
            std::set<std::string> names;
            for (const std::string& name : a.platforms) {
                if (!platformLines_.count(name)) fail(line, "cell " + std::to_string(a.index) + " names no platform '" + name + "'");
                if (!names.insert(name).second) fail(line, "cell " + std::to_string(a.index) + " lists platform " + name + " twice");
            }
        }
        areaLines_.clear();
        auto known = [&](int line, const std::string& name) {
            if (platformLines_.count(name)) return true;
            fail(line, "no platform '" + name + "'");
            return false;
        };
        std::set<std::string> movers;
        for (std::size_t i = 0; i < t.moves.size(); ++i) {
            const FieldTemplate::Moves& m = t.moves[i];
            const int line = moveLines_[i];
            // An unknown name is reported once, as unknown, and never reaches movers.
            if (known(line, m.from) && !movers.insert(m.from).second) fail(line, "the moves of " + m.from + " are listed twice");
            for (const std::string& name : m.targets) known(line, name);
        }
        std::set<std::pair<std::string, std::string>> pairs;
        for (std::size_t i = 0; i < t.routes.size(); ++i) {
            const FieldTemplate::Route& r = t.routes[i];
            const int line = routeLines_[i];
            for (const std::string& name : r.grounds) known(line, name);
            if (!pairs.emplace(r.from, r.target).second) fail(line, "the route from " + r.from + " to " + r.target + " is listed twice");
        }
        moveLines_.clear();
        routeLines_.clear();
        // The checks since the early return may have set failed_, so it is tested again. t still
        // refers to current_, so nothing may read it after the move.
        if (!failed_) out.push_back(std::move(current_));
    }

private:
    // Enters the name before the rest of its line is checked, so a second use is reported even if
    // the first line turns out to be bad.
    bool platformName(int line, const std::string& name) {
        if (!isName(name)) {
            fail(line, "'" + name + "' is not a platform name (letters, digits and _)");
            return false;
        }
        if (const auto it = platformLines_.find(name); it != platformLines_.end()) {
            fail(line, "platform " + name + " is listed twice (first on line " + std::to_string(it->second) + ")");
            return false;
        }
        platformLines_[name] = line;
        return true;
    }

    void platform(int number, const std::vector<std::string_view>& w) {
        if (w.size() < 5) return fail(number, "'platform' takes a name, a storey, a position and a width");
        FieldTemplate::Platform p;
        p.name = w[1];
        p.line = number;
        if (!platformName(number, p.name)) return;
        if (!readInt(w[2], p.storey) || p.storey < 1) return fail(number, "the storey '" + std::string(w[2]) + "' must be a whole number from 1");
        if (!readFloat(w[3], p.x)) return fail(number, "the position '" + std::string(w[3]) + "' is not a number");
        if (!readFloat(w[4], p.size) || p.size < 0.0f) return fail(number, "the width '" + std::string(w[4]) + "' must be a number from 0");
        std::size_t i = 5;
        while (i < w.size()) {
            if (w[i] == "fixed") {
                Vector2 s{};
                // The word count is tested before the two words are read, so a line ending in
                // 'fixed 2' is reported and not read past its end.
                if (i + 2 >= w.size() || !readFloat(w[i + 1], s.x) || !readFloat(w[i + 2], s.y) || s.x <= 0.0f || s.y <= 0.0f)
                    return fail(number, "'fixed' takes a collider width and height above 0");
                p.fixedCollider = s;
                i += 3;
            } else if (w[i] == "edge") {
                for (++i; i < w.size() && w[i] != "fixed"; ++i) {
                    const std::size_t comma = w[i].find(',');
                    Vector2 e{};
                    if (comma == std::string_view::npos || !readFloat(w[i].substr(0, comma), e.x) || !readFloat(w[i].substr(comma + 1), e.y))
                        return fail(number, "the edge point '" + std::string(w[i]) + "' is not x,y");
                    // x has to grow strictly, so a slope has one height at each x and no vertical
                    // step.
                    if (!p.edge.empty() && e.x <= p.edge.back().x) return fail(number, "the edge points of " + p.name + " must run from left to right");
                    p.edge.push_back(e);
                }
                if (p.edge.size() < 2) return fail(number, "a slope needs at least two edge points");
            } else {
                return fail(number, "unknown platform option '" + std::string(w[i]) + "' (fixed, edge)");
            }
        }
        if (p.fixedCollider && !p.edge.empty()) return fail(number, "a slope has no box collider to fix");
        current_.platforms.push_back(std::move(p));
    }

    std::string_view fileName_;
    std::vector<std::string>& errors_;
    FieldTemplate current_;
    int startLine_ = 0;
    bool failed_ = false;
    bool open_ = false;
    std::set<std::string> seen_;
    std::map<std::string, int> platformLines_;
    std::vector<int> areaLines_;
    std::vector<int> moveLines_;
    std::vector<int> routeLines_;
};

}  // namespace

// Templates without a problem are returned even when others failed, so a caller that wants all or
// nothing has to look at errors.
std::vector<FieldTemplate> FieldTemplate::parse(std::string_view fileName, std::string_view text, std::vector<std::string>& errors) {
    std::vector<FieldTemplate> out;
    Reader reader(fileName, errors);
    int number = 0;
    std::size_t start = 0;
    std::set<std::string> names;
    // For a last line without a newline, find gives npos and min turns that into the text's size;
    // start then moves one past it and ends the loop. An empty text still passes through once, as
    // one blank line.
    while (start <= text.size()) {
        const std::size_t stop = std::min(text.find('\n', start), text.size());
        ++number;
        const auto words = splitWords(text.substr(start, stop - start));
        start = stop + 1;
        if (words.empty()) continue;
        if (words[0] == "field") {
            // The previous template is closed before the new line is judged, so a bad field line
            // does not count against it.
            reader.end(out);
            if (words.size() != 2 || !isName(words[1])) {
                reader.fail(number, "'field' takes one name (letters, digits and _)");
                continue;
            }
            if (!names.insert(std::string(words[1])).second) {
                reader.fail(number, "field " + std::string(words[1]) + " is defined twice");
                continue;
            }
            reader.begin(number, words[1]);
        } else if (!reader.open()) {
            reader.fail(number, "'" + std::string(words[0]) + "' before the first 'field' line");
        } else {
            reader.line(number, words);
        }
    }
    reader.end(out);
    if (out.empty() && errors.empty()) errors.push_back(std::string(fileName) + ":1: no 'field' line");
    return out;
}

// Cells are 2 units wide and a part cell counts as a whole one: a width of 21 gives 11 columns.
int FieldTemplate::maxXArea() const { return static_cast<int>(std::ceil(size.x * 0.5f)); }

// Rows are 2 units high, counted from the floor's y. A height of 10 with the floor at -3 gives (10
// + 3.04 + 3) / 2 = 8.02, rounded up to 9.
int FieldTemplate::maxYArea() const {
    const float bottom = floor ? floor->y : 0.0f;
    return static_cast<int>(std::ceil((size.y + kTopExtra - bottom) * 0.5f));
}

// Replaces areas as a whole. Without a floor there is no base to count rows from, and areas stay
// as they are.
void FieldTemplate::bakeAreas() {
    if (!floor) return;
    const int maxX = maxXArea();
    const int maxY = maxYArea();
    const float left = -size.x / 2.0f;
    // Columns count from 1 at the left edge. In a field 20 wide, x = 3 gives (3 + 10) / 2 = 6.5,
    // cut to 6, so column 7. The right edge, x = 10, would give 11 and is clamped to 10.
    auto column = [&](float x) { return std::clamp(static_cast<int>((x - left) * 0.5f) + 1, 1, maxX); };
    auto row = [&](float y) { return std::clamp(static_cast<int>((y - floor->y) * 0.5f), 0, maxY); };
    std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(maxX * (maxY + 1)));
    // Enters the name in every cell that the box touches, so the lower value of each pair must
    // come first. Row 2, column 7 of 10 columns is cells[26], which becomes the area with index
    // 27.
    auto add = [&](const std::string& name, float x0, float x1, float y0, float y1) {
        for (int r = row(y0); r <= row(y1); ++r)
            for (int c = column(x0); c <= column(x1); ++c) cells[static_cast<std::size_t>(r * maxX + c - 1)].push_back(name);
    };
    // The walking surface of each platform as the layout will place it.
    add(floor->name, left, -left, floor->y + floor->height / 2.0f, floor->y + floor->height / 2.0f);
    for (const Platform& p : platforms) {
        // Storey 3 lies at y = 0 and storeys are 1 unit apart. FieldTemplateLoader::buildPlatforms
        // uses the same formula; if the two differed, the cells would not match the built
        // platforms.
        const float y = static_cast<float>(p.storey - 3);
        if (!p.edge.empty()) {
            // A slope is entered by its bounding box, so it can also be listed in corner cells
            // that its line does not cross.
            float x0 = p.edge.front().x, x1 = x0, y0 = p.edge.front().y, y1 = y0;
            for (const Vector2& e : p.edge) {
                x0 = std::min(x0, e.x);
                x1 = std::max(x1, e.x);
                y0 = std::min(y0, e.y);
                y1 = std::max(y1, e.y);
            }
            add(p.name, p.x + x0, p.x + x1, y + y0, y + y1);
            continue;
        }
        // A platform of size 4 at x = 3 gets a box 5 wide, from 0.5 to 5.5, with its top 0.2 above
        // its y. In a field 20 wide with the floor at -4, storey 3 then falls in row 2, columns 6
        // to 8: cells 26 to 28.
        const Vector2 box = p.fixedCollider.value_or(Vector2{p.size * 1.05f + 0.8f, kPlatformHeight - 0.1f});
        add(p.name, p.x - box.x / 2.0f, p.x + box.x / 2.0f, y + box.y / 2.0f, y + box.y / 2.0f);
    }
    areas.clear();
    // Empty cells get an entry too, so position i holds the cell with index i + 1.
    for (std::size_t i = 0; i < cells.size(); ++i) areas.push_back({static_cast<int>(i) + 1, std::move(cells[i])});
}

std::vector<std::string> FieldTemplate::groundNames() const {
    std::vector<std::string> names;
    if (floor) names.push_back(floor->name);
    for (const Platform& p : platforms) names.push_back(p.name);
    return names;
}

// The floor's thickness and a decoration's width are written even at their defaults. The line
// numbers kept in the template are not; reading the text back sets them anew.
std::string FieldTemplate::write() const {
    std::string out = "field " + name + "\n";
    auto line = [&](std::initializer_list<std::string> words) {
        bool first = true;
        for (const std::string& w : words) {
            if (!first) out += ' ';
            out += w;
            first = false;
        }
        out += '\n';
    };
    line({"size", number(size.x), number(size.y)});
    line({"world", std::string(record::enumName(world))});
    line({"in-portal", number(inPortal.x), number(inPortal.y)});
    line({"out-portal", number(outPortal.x), number(outPortal.y)});
    if (floor) line({"floor", floor->name, number(floor->y), number(floor->height)});
    for (const Platform& p : platforms) {
        out += "platform " + p.name + " " + std::to_string(p.storey) + " " + number(p.x) + " " + number(p.size);
        if (p.fixedCollider) out += " fixed " + number(p.fixedCollider->x) + " " + number(p.fixedCollider->y);
        if (!p.edge.empty()) {
            out += " edge";
            // No space after the comma, since the reader takes each point as one word.
            for (const Vector2& e : p.edge) out += " " + number(e.x) + "," + number(e.y);
        }
        out += '\n';
    }
    for (const Vector2& s : spawners) line({"spawner", number(s.x), number(s.y)});
    for (const Npc& n : npcs) line({"npc", std::string(record::enumName(n.type)), number(n.position.x), number(n.position.y)});
    for (const Decoration& d : decorations)
        line({"decoration", std::string(record::enumName(d.type)), number(d.position.x), number(d.position.y), number(d.width)});
    for (const Vector2& c : clouds) line({"cloud", number(c.x), number(c.y)});
    for (const Vector2& b : butterflies) line({"butterfly", number(b.x), number(b.y)});
    for (const Area& a : areas) {
        out += "area " + std::to_string(a.index);
        for (const std::string& p : a.platforms) out += " " + p;
        out += '\n';
    }
    for (const Moves& m : moves) {
        out += "moves " + m.from;
        for (const std::string& t : m.targets) out += " " + t;
        out += '\n';
    }
    for (const Route& r : routes) {
        out += "route " + r.from + " " + r.target;
        for (const std::string& g : r.grounds) out += " " + g;
        out += '\n';
    }
    return out;
}

/*
 * Turns a tab-separated sheet into records with the help of type descriptors. The first line read
 * fixes the columns; each later line gets a fresh record, and setField finds the member for each
 * cell that is not a key column, while setValue converts the text by the member's kind. Converters
 * hand back a bare reason, to which read adds the column and the position. A bad row is dropped
 * and reading goes on, so a caller must look at the shared error list as well as the rows.
 */
#include "tools/sheets/sheet_reader.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>

#include "engine/io/tsv_reader.h"
#include "tools/sheets/sheet_text.h"

using sheet::parseDouble;
using sheet::parseInt;
using sheet::split;
using sheet::trim;

// Appends straight to the shared list, and takes the file as a parameter, so it can report a
// problem in a sheet other than the one read last.
void SheetReader::fail(const std::string& file, size_t line, const std::string& reason) {
    errors_.push_back(engine::TsvReader::located(file, static_cast<int>(line), reason));
}

std::vector<SheetRow> SheetReader::read(std::string_view text, const record::TypeDesc& desc,
                                        const std::vector<std::string>& extraColumns,
                                        const std::vector<std::string>& required) {
    std::vector<SheetRow> rows;
    std::vector<std::string> columns;
    // Messages take the sheet's name from the member file, which has to be set before read is
    // called.
    engine::TsvReader in{file, text};
    while (in.next()) {
        const size_t number = static_cast<size_t>(in.lineNumber());
        const auto& cells = in.cells();
        // No columns yet means that the header is still to come.
        if (columns.empty()) {
            headerLine = number;
            std::set<std::string> seen;
            for (auto c : cells) {
                const std::string name(trim(c));
                if (!seen.insert(name).second) in.fail("column \"" + name + "\" appears twice");
                if (!isField(desc, name) && std::find(extraColumns.begin(), extraColumns.end(), name) == extraColumns.end())
                    in.fail("unknown column \"" + name + "\"");
                columns.push_back(name);
            }
            for (const auto& r : required)
                if (!seen.count(r)) in.fail("missing column \"" + r + "\"");
            continue;
        }
        // Cells are matched to columns by position, so a row that is short or long is refused
        // whole; otherwise values would land in the wrong fields.
        if (cells.size() != columns.size()) {
            in.fail("expected " + std::to_string(columns.size()) + " cells, found " + std::to_string(cells.size()));
            continue;
        }
        SheetRow row;
        row.line = number;
        row.record = desc.create();
        bool ok = true;
        for (size_t i = 0; i < cells.size(); ++i) {
            const std::string_view cell = trim(cells[i]);
            // Key columns take precedence over fields: their text is kept for the caller and
            // neither converted nor checked here.
            if (std::find(extraColumns.begin(), extraColumns.end(), columns[i]) != extraColumns.end()) {
                row.extra[columns[i]] = std::string(cell);
                continue;
            }
            std::string reason;
            // The loop continues after a bad cell, so one pass reports all the bad cells of the
            // row. The flag then keeps the half-filled record out of the result.
            if (!setField(desc, row.record.get(), columns[i], cell, reason)) {
                in.fail("column \"" + columns[i] + "\": " + reason);
                ok = false;
            }
        }
        if (ok) rows.push_back(std::move(row));
    }
    if (columns.empty()) in.fail(in.endLine(), "empty sheet: expected a header line of column names");
    errors_.insert(errors_.end(), in.errors().begin(), in.errors().end());
    return rows;
}

// Lists the plain columns only; members of a nested record are left out, although a header may
// name them as "field.sub".
std::vector<std::string> SheetReader::fieldColumns(const record::TypeDesc& desc) {
    std::vector<std::string> out;
    for (const auto& f : desc.schema().fields)
        if (!isCacheField(f.name) && f.desc().kind != record::Kind::Record) out.push_back(f.name);
    return out;
}

const record::Field* SheetReader::fieldOf(const record::TypeDesc& desc, std::string_view name) {
    for (const auto& f : desc.schema().fields)
        if (f.name == name && !isCacheField(f.name)) return &f;
    return nullptr;
}

// Without a dot, substr takes the whole name, which must be a field that is no nested record.
// "field.sub" needs a nested record in front and a field of it behind. Only the first dot splits,
// so a deeper path such as "a.b.c" would look for a field called "b.c".
bool SheetReader::isField(const record::TypeDesc& desc, const std::string& column) {
    const auto dot = column.find('.');
    const record::Field* f = fieldOf(desc, column.substr(0, dot));
    if (!f) return false;
    if (dot == std::string::npos) return f->desc().kind != record::Kind::Record;
    return f->desc().kind == record::Kind::Record && fieldOf(f->desc(), column.substr(dot + 1));
}

bool SheetReader::setField(const record::TypeDesc& desc, void* object, const std::string& column, std::string_view cell,
                           std::string& reason) const {
    const auto dot = column.find('.');
    const record::Field* f = fieldOf(desc, column.substr(0, dot));
    void* at = f->access->at(object);
    // For "field.sub" the nested record's address becomes the object and "sub" the column. The
    // number check therefore sees "sub", while read reports the full column name.
    if (dot != std::string::npos) return setField(f->desc(), at, column.substr(dot + 1), cell, reason);
    return setValue(f->desc(), at, column, cell, reason);
}

bool SheetReader::setEnum(std::type_index type, std::string_view cell, std::string& reason,
                          const std::function<void(std::int32_t)>& store) const {
    // The type is looked up before the cell, so an enumeration missing from the table fails even
    // on an empty cell. With a known type, an empty cell keeps the value the record was created
    // with.
    const auto it = types_.enums.find(type);
    if (it == types_.enums.end()) {
        reason = "enumeration without names";
        return false;
    }
    if (cell.empty()) return true;
    const auto v = it->second.parse(cell);
    if (!v) {
        reason = "unknown " + std::string(it->second.typeName) + " name \"" + std::string(cell) + "\"";
        return false;
    }
    store(*v);
    return true;
}

bool SheetReader::setNumber(const record::TypeDesc& d, void* at, const std::string& column, std::string_view cell,
                            std::string& reason) const {
    double value = 0;
    if (d.kind == record::Kind::Float || d.kind == record::Kind::Double) {
        const auto v = parseDouble(cell);
        if (!v) {
            reason = "not a number: \"" + std::string(cell) + "\"";
            return false;
        }
        value = *v;
    } else {
        const auto v = parseInt(cell);
        if (!v) {
            reason = "not a whole number: \"" + std::string(cell) + "\"";
            return false;
        }
        // parseInt reads 64 bits, so 2147483648 gets this far and must be stopped before it is
        // stored in a 32-bit field.
        if (d.kind == record::Kind::Int32 && (*v < INT32_MIN || *v > INT32_MAX)) {
            reason = "out of range: \"" + std::string(cell) + "\"";
            return false;
        }
        value = static_cast<double>(*v);
    }
    // The check is optional; an empty function accepts every value. It gets the number as a double
    // whatever the field's kind.
    if (types_.checkNumber && !types_.checkNumber(column, value, cell, reason)) return false;
    uint64_t bits = 0;
    if (d.kind == record::Kind::Double) {
        std::memcpy(&bits, &value, 8);
    } else if (d.kind == record::Kind::Float) {
        const float f = static_cast<float>(value);
        uint32_t u;
        std::memcpy(&u, &f, 4);
        bits = u;
    } else {
        // Parsed again from the text because a double holds whole numbers exactly only up to 2^53:
        // 9007199254740993 would come back as 9007199254740992.
        bits = static_cast<uint64_t>(*parseInt(cell));
    }
    d.setBits(at, bits);
    return true;
}

bool SheetReader::setValue(const record::TypeDesc& d, void* at, const std::string& column, std::string_view cell,
                           std::string& reason) const {
    using record::Kind;
    switch (d.kind) {
        case Kind::Bool:
            if (cell == "true" || cell == "false") {
                d.setBits(at, cell == "true" ? 1 : 0);
                return true;
            }
            if (cell.empty()) return true;
            reason = "expected true or false";
            return false;
        case Kind::Int32:
        case Kind::Int64:
        case Kind::Float:
        case Kind::Double:
            if (cell.empty()) return true;
            return setNumber(d, at, column, cell, reason);
        case Kind::String: {
            // Unlike numbers and truth values, an empty cell is written here, as an empty text.
            const std::string s(cell);
            d.setString(at, &s);
            return true;
        }
        case Kind::OptString: {
            // An empty cell leaves the text unset.
            const std::string s(cell);
            d.setString(at, cell.empty() ? nullptr : &s);
            return true;
        }
        case Kind::Enum:
            return setEnum(d.type(), cell, reason, [&](std::int32_t v) { d.setEnum(at, v); });
        case Kind::Pointer: {
            const record::TypeDesc& p = d.pointee();
            // A registered cell form goes before the list form, so a list type can have a notation
            // of its own.
            if (const auto own = types_.pointers.find(p.type()); own != types_.pointers.end()) return own->second(at, cell, reason);
            if (p.kind == Kind::List) {
                auto list = p.create();
                std::vector<std::string_view> items;
                // An empty cell and "-" both give an empty list, which is still assigned to the
                // field. "3, 5" gives two items, and "3,,5" is refused for its empty one.
                if (!cell.empty() && cell != "-")
                    for (auto item : split(cell, ',')) items.push_back(trim(item));
                p.resize(list.get(), items.size());
                for (size_t i = 0; i < items.size(); ++i) {
                    const record::TypeDesc& e = p.element();
                    if (items[i].empty()) {
                        reason = "empty list item";
                        return false;
                    }
                    if (e.kind == Kind::Enum || e.kind == Kind::String) {
                        if (!setValue(e, p.at(list.get(), i), column, items[i], reason)) return false;
                    } else {
                        // Element kinds other than enumerations and texts take whole numbers from
                        // 0 to INT32_MAX, so "-1" and "1.5" are refused.
                        const auto v = parseInt(items[i]);
                        if (!v || *v < 0 || *v > INT32_MAX) {
                            reason = "list item \"" + std::string(items[i]) + "\" is not a whole number of 0 or more";
                            return false;
                        }
                        p.setElementBits(list.get(), i, static_cast<uint64_t>(*v));
                    }
                }
                // The list is attached only after all its items were read, so a bad item leaves
                // the field as it was.
                if (!d.assign(at, list, p)) {
                    reason = "list of another type";
                    return false;
                }
                return true;
            }
            break;
        }
        default:
            break;
    }
    reason = "a column of this type cannot be written in a sheet";
    return false;
}

#pragma once

// Reads one tab-separated sheet (engine::TsvReader's rules; a header line of column names, then one
// row a line, cells trimmed of blanks) into records of a reflected type, matching columns to fields
// by name ("field.sub" for a field of a nested record). Each problem is reported as
// "file:line: reason".

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/record/record.h"

struct SheetRow {
    size_t line = 0;
    std::shared_ptr<void> record;
    std::map<std::string, std::string> extra;  // cells of key columns that are not fields
};

class SheetReader {
public:
    // The names of one enumeration's values.
    struct EnumNames {
        std::string_view typeName;
        std::function<std::optional<std::int32_t>(std::string_view)> parse;
    };
    // Writes a cell into a shared-pointer field (at) of a type with a cell form of its own; false
    // with reason when the cell is bad.
    using PointerCell = std::function<bool(void* at, std::string_view cell, std::string& reason)>;
    // Checks a number cell's value for its column; false with reason when it is out of range.
    using NumberCheck = std::function<bool(const std::string& column, double value, std::string_view cell, std::string& reason)>;

    // What the cells of a family of sheets can hold beyond numbers, texts, truth values and lists:
    // enumerations by type, pointer fields by pointee type, and the range of number columns.
    struct CellTypes {
        std::unordered_map<std::type_index, EnumNames> enums;
        std::unordered_map<std::type_index, PointerCell> pointers;
        NumberCheck checkNumber;
    };

    SheetReader(std::vector<std::string>& errors, const CellTypes& types) : errors_(errors), types_(types) {}

    void fail(const std::string& file, size_t line, const std::string& reason);

    // The file named in messages and the line of the last header read.
    std::string file;
    size_t headerLine = 0;

    // Reads the rows of a sheet into records of type desc; extraColumns are key columns that are
    // no fields; required columns must be in the header. A row with a bad cell is left out.
    std::vector<SheetRow> read(std::string_view text, const record::TypeDesc& desc, const std::vector<std::string>& extraColumns,
                               const std::vector<std::string>& required);

    // The columns a sheet of records of type desc can have: every field that is no cache ("_" or
    // "m_" in front) and no nested record.
    static std::vector<std::string> fieldColumns(const record::TypeDesc& desc);

private:
    static bool isCacheField(const std::string& name) { return name.starts_with("_") || name.starts_with("m_"); }
    static const record::Field* fieldOf(const record::TypeDesc& desc, std::string_view name);
    static bool isField(const record::TypeDesc& desc, const std::string& column);

    bool setField(const record::TypeDesc& desc, void* object, const std::string& column, std::string_view cell,
                  std::string& reason) const;
    bool setEnum(std::type_index type, std::string_view cell, std::string& reason,
                 const std::function<void(std::int32_t)>& store) const;
    bool setNumber(const record::TypeDesc& d, void* at, const std::string& column, std::string_view cell,
                   std::string& reason) const;
    bool setValue(const record::TypeDesc& d, void* at, const std::string& column, std::string_view cell,
                  std::string& reason) const;

    std::vector<std::string>& errors_;
    const CellTypes& types_;
};

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/nrbf/format.h"

namespace nrbf {

// Caps of the reader; a stream beyond any of them fails the read.
struct Limits {
    size_t maxBytes = 32u << 20;
    size_t maxObjects = 1u << 20;  // records with an object id, inline ones included
    size_t maxValues = 8u << 20;   // member values and array elements
    int maxDepth = 64;             // objects written inline inside one another
};

// The type of one member (or of the elements of a BinaryArray).
struct MemberType {
    BinaryType type = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::Int32;  // Primitive, PrimitiveArray
    std::string className;                           // SystemClass, Class
    int32_t libraryId = 0;                           // Class
};

struct ClassInfo {
    std::string name;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;
    int32_t libraryId = 0;  // 0 for a system class
    size_t offset = 0;
    // Where its name starts and its member types end in the stream (the library id after them
    // not included): the bytes that describe the class, and their hash (std::hash of the bytes).
    size_t describedFrom = 0, describedTo = 0;
    // Those bytes and their hash (std::hash), kept with the class for the next stream read into
    // the same document: when its class at the same place is described by the same bytes, the
    // class is taken as it stands.
    std::string described;
    size_t describedHash = 0;
    // The serial number of the registry that last allowed every name of it (see Registry::serial).
    mutable uint64_t allowedBy = 0;
};

// The element type of binary arrays, with the bytes that describe it (as for a class).
struct ElementType : MemberType {
    std::string described;
    // The serial number of the registry that last allowed its name (see Registry::serial).
    mutable uint64_t allowedBy = 0;
};

// One member value or array element.
struct Value {
    enum class Kind : uint8_t { Null, NullRun, Primitive, Reference, Object };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::Int32;
    // NullRun: the count; Reference: the id; Object: the index in Document::objects;
    // Primitive Char or Decimal: the index in Document::texts.
    uint32_t index = 0;
    uint64_t bits = 0;  // Primitive: the word (integers sign- or zero-extended)

    int32_t refId() const { return static_cast<int32_t>(index); }
};

// Positions and counts are 32-bit: a stream is shorter than 4 GB (the parser checks), and it has
// no more values, raw bytes or objects than bytes.
struct Object {
    enum class Kind : uint8_t { Class, String, PrimitiveArray, StringArray, ObjectArray, BinaryArray };
    Kind kind = Kind::Class;
    BinaryArrayType arrayType = BinaryArrayType::Single;
    bool topLevel = false;
    PrimitiveType primitive = PrimitiveType::Int32;  // PrimitiveArray
    int32_t id = 0;
    uint32_t classIndex = 0;    // Class: index in Document::classes
    uint32_t elementType = 0;   // BinaryArray: index in Document::elementTypes
    int32_t length = 0;         // arrays: declared element count
    uint32_t text = 0;          // String: index in Document::texts
    uint32_t first = 0;         // Class and arrays of records: first value in Document::values;
                                // PrimitiveArray of fixed-size elements: first byte in Document::raw
    uint32_t count = 0;         // number of values (a null run is one value)
    uint32_t offset = 0;        // where the record starts in the stream
};

// Object id -> object index. The ids a formatter hands out are small and dense, positive for
// objects and negative for inline values: those sit in flat tables; far-off ids in a hash map.
class IdIndex {
public:
    static constexpr uint32_t kNone = UINT32_MAX;
    // False when the id is already there.
    bool insert(int32_t id, uint32_t index) {
        if (!far_.empty() && far_.count(id)) return false;
        uint32_t* slot = flatSlot(id);
        if (slot) {
            if (*slot != kNone) return false;
            *slot = index;
        } else {
            far_.emplace(id, index);
        }
        ++count_;
        return true;
    }
    uint32_t find(int32_t id) const {
        const std::vector<uint32_t>& table = id >= 0 ? positive_ : negative_;
        const uint64_t at = magnitude(id);
        if (at < table.size() && table[at] != kNone) return table[at];
        if (far_.empty()) return kNone;
        auto it = far_.find(id);
        return it == far_.end() ? kNone : it->second;
    }
    bool contains(int32_t id) const { return find(id) != kNone; }
    // Empty again, keeping the tables' memory.
    void clear() {
        std::fill(positive_.begin(), positive_.end(), kNone);
        std::fill(negative_.begin(), negative_.end(), kNone);
        far_.clear();
        count_ = 0;
    }

private:
    static uint64_t magnitude(int32_t id) { return id >= 0 ? static_cast<uint64_t>(id) : static_cast<uint64_t>(-static_cast<int64_t>(id)); }
    // The flat slot of an id near enough to the number of ids seen so far, growing the table.
    uint32_t* flatSlot(int32_t id) {
        std::vector<uint32_t>& table = id >= 0 ? positive_ : negative_;
        const uint64_t at = magnitude(id);
        if (at < table.size()) return &table[at];
        if (at > 4 * static_cast<uint64_t>(count_) + 4096) return nullptr;
        table.resize(std::max<size_t>(static_cast<size_t>(at) + 1, table.size() * 2), kNone);
        return &table[at];
    }

    std::vector<uint32_t> positive_, negative_;
    std::unordered_map<int32_t, uint32_t> far_;
    size_t count_ = 0;
};

// A whole stream read into records, every reference checked to name an object.
struct Document {
    int32_t rootId = 0;
    std::vector<ClassInfo> classes;
    std::vector<ElementType> elementTypes;
    std::vector<Object> objects;
    std::vector<Value> values;
    std::vector<std::string> texts;
    std::vector<uint8_t> raw;
    std::vector<int32_t> libraryOrder;                       // library ids in stream order
    std::unordered_map<int32_t, std::string> libraries;      // library id -> name
    std::vector<uint32_t> topLevel;                          // object indices in stream order
    IdIndex byId;                                            // object id -> index
    IdIndex classById;                                       // object id of a record with member types -> class index

    // Empty again, keeping the tables' memory (for the next stream read on this thread).
    void clear();
    // A new class or element type at the end: the one an earlier stream had at the same place
    // (its fields to be checked or set by the caller).
    ClassInfo& addClass();
    ElementType& addElementType();
    // An empty buffer for the elements of an array read at this nesting depth (the elements'
    // own records lie deeper); it stays where it is while deeper ones are added.
    std::vector<Value>& elementBuffer(size_t depth);

    const Object* find(int32_t id) const {
        const uint32_t index = byId.find(id);
        return index == IdIndex::kNone ? nullptr : &objects[index];
    }
    const Object& root() const { return *find(rootId); }
    std::span<const Value> valuesOf(const Object& o) const { return {values.data() + o.first, o.count}; }
    const ClassInfo& classOf(const Object& o) const { return classes[o.classIndex]; }
    const std::string* libraryName(int32_t id) const;
    // Element i of a primitive array, as a word.
    uint64_t primitiveElement(const Object& o, size_t i) const;

private:
    // Classes and element types of earlier streams, kept for their memory.
    std::vector<ClassInfo> spareClasses_;
    std::vector<ElementType> spareElementTypes_;
    std::deque<std::vector<Value>> elementBuffers_;  // by depth
};

// Reads a whole stream: header, records, end record, nothing after it. Names of the core
// library's types are brought to one form (any "mscorlib" version reads as kCoreLibrary).
Result<Document> parse(std::span<const uint8_t> bytes, const Limits& limits = {});
// The same into a document that is cleared first; false with the error set when the read fails.
bool parseInto(std::span<const uint8_t> bytes, const Limits& limits, Document& doc, Error& error);

// Reads a primitive word from little-endian bytes of the given type (fixed-size types only).
uint64_t decodePrimitive(PrimitiveType t, const uint8_t* p);

// Rewrites every "mscorlib, Version=..." in a type name to kCoreLibrary.
void canonicalizeCoreLibrary(std::string& typeName);

}  // namespace nrbf

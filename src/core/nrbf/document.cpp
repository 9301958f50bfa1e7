#include "core/nrbf/document.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <limits>
#include <type_traits>

namespace nrbf {

std::string_view primitiveName(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean: return "Boolean";
        case PrimitiveType::Byte: return "Byte";
        case PrimitiveType::Char: return "Char";
        case PrimitiveType::Decimal: return "Decimal";
        case PrimitiveType::Double: return "Double";
        case PrimitiveType::Int16: return "Int16";
        case PrimitiveType::Int32: return "Int32";
        case PrimitiveType::Int64: return "Int64";
        case PrimitiveType::SByte: return "SByte";
        case PrimitiveType::Single: return "Single";
        case PrimitiveType::TimeSpan: return "TimeSpan";
        case PrimitiveType::DateTime: return "DateTime";
        case PrimitiveType::UInt16: return "UInt16";
        case PrimitiveType::UInt32: return "UInt32";
        case PrimitiveType::UInt64: return "UInt64";
        case PrimitiveType::Null: return "Null";
        case PrimitiveType::String: return "String";
    }
    return "?";
}

std::string Error::message() const { return reason + " (at byte " + std::to_string(offset) + ")"; }

const std::string* Document::libraryName(int32_t id) const {
    auto it = libraries.find(id);
    return it == libraries.end() ? nullptr : &it->second;
}

// The reader keeps pointers to a class's member types while the class list grows.
static_assert(std::is_nothrow_move_constructible_v<ClassInfo>);

ClassInfo& Document::addClass() {
    if (spareClasses_.empty()) return classes.emplace_back();
    classes.push_back(std::move(spareClasses_.back()));
    spareClasses_.pop_back();
    return classes.back();
}

ElementType& Document::addElementType() {
    if (spareElementTypes_.empty()) return elementTypes.emplace_back();
    elementTypes.push_back(std::move(spareElementTypes_.back()));
    spareElementTypes_.pop_back();
    return elementTypes.back();
}

std::vector<Value>& Document::elementBuffer(size_t depth) {
    while (depth >= elementBuffers_.size()) elementBuffers_.emplace_back();  // the shallower ones stay where they are
    elementBuffers_[depth].clear();
    return elementBuffers_[depth];
}

void Document::clear() {
    rootId = 0;
    // The last one taken first: the next stream's class or element type k gets this one's k.
    for (auto c = classes.rbegin(); c != classes.rend(); ++c) spareClasses_.push_back(std::move(*c));
    classes.clear();
    for (auto m = elementTypes.rbegin(); m != elementTypes.rend(); ++m) spareElementTypes_.push_back(std::move(*m));
    elementTypes.clear();
    objects.clear();
    values.clear();
    texts.clear();
    raw.clear();
    libraryOrder.clear();
    libraries.clear();
    topLevel.clear();
    byId.clear();
    classById.clear();
}

namespace {
// Little-endian words of fixed size (the compiler makes each one load).
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t le64(const uint8_t* p) { return static_cast<uint64_t>(le32(p)) | (static_cast<uint64_t>(le32(p + 4)) << 32); }
}  // namespace

uint64_t decodePrimitive(PrimitiveType t, const uint8_t* p) {
    switch (t) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte: return p[0];
        case PrimitiveType::SByte: return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(p[0])));
        case PrimitiveType::Int16: return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int16_t>(le16(p))));
        case PrimitiveType::UInt16: return le16(p);
        case PrimitiveType::Int32: return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(le32(p))));
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return le32(p);
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return le64(p);
        default: return 0;
    }
}

uint64_t Document::primitiveElement(const Object& o, size_t i) const {
    const size_t size = static_cast<size_t>(primitiveSize(o.primitive));
    return decodePrimitive(o.primitive, raw.data() + o.first + i * size);
}

void canonicalizeCoreLibrary(std::string& name) {
    static constexpr std::string_view kLibrary = "mscorlib";
    static constexpr std::string_view kVersion = " Version=";
    static constexpr std::string_view kCanonicalVersion = "4.0.0.0";
    // "mscorlib, Version=" holds the name's only kind of comma worth stopping at: look for commas
    // (most names have none) and check what lies around each.
    size_t at = 0;
    for (;;) {
        const void* hit = std::memchr(name.data() + at, ',', name.size() - at);
        if (!hit) break;
        const size_t comma = static_cast<size_t>(static_cast<const char*>(hit) - name.data());
        at = comma + 1;
        const std::string_view view(name);
        if (comma < kLibrary.size() || view.substr(comma - kLibrary.size(), kLibrary.size()) != kLibrary ||
            view.substr(at, kVersion.size()) != kVersion) {
            continue;
        }
        const size_t v = at + kVersion.size();
        size_t end = v;
        while (end < name.size() && ((name[end] >= '0' && name[end] <= '9') || name[end] == '.')) ++end;
        if (view.substr(v, end - v) != kCanonicalVersion) name.replace(v, end - v, kCanonicalVersion);
        at = v;
    }
}

namespace {

struct Failure {
    std::string reason;
    size_t offset;
};

class Parser {
public:
    Parser(std::span<const uint8_t> bytes, const Limits& limits, Document& doc)
        : p_(bytes.data()), n_(bytes.size()), limits_(limits), doc_(doc) {}

    void run() {
        const size_t most = std::min<size_t>(limits_.maxBytes, UINT32_MAX);
        if (n_ > most) fail("stream larger than " + std::to_string(most) + " bytes");
        if (u8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) fail("no stream header", 0);
        doc_.rootId = i32();
        i32();  // header id
        const int32_t major = i32();
        const int32_t minor = i32();
        if (major != 1 || minor != 0) fail("unsupported format version");
        if (doc_.rootId <= 0) fail("invalid root id");
        // Room for what a stream of this size usually holds, so the tables rarely move.
        doc_.objects.reserve(std::min(n_ / 24, limits_.maxObjects));
        doc_.values.reserve(std::min(n_ / 5, limits_.maxValues));
        for (;;) {
            const size_t at = pos_;
            const auto t = static_cast<RecordType>(u8());
            if (t == RecordType::MessageEnd) break;
            if (t == RecordType::BinaryLibrary) {
                library();
                continue;
            }
            const uint32_t index = object(t, at, 0);
            doc_.objects[index].topLevel = true;
            doc_.topLevel.push_back(index);
        }
        if (pos_ != n_) fail("bytes after the end record");
        for (const Value& v : doc_.values) {
            if (v.kind == Value::Kind::Reference && !doc_.byId.contains(v.refId())) {
                fail("reference to missing object " + std::to_string(v.refId()), n_);
            }
        }
        if (!doc_.byId.contains(doc_.rootId)) fail("root object " + std::to_string(doc_.rootId) + " missing", n_);
    }

private:
    [[noreturn]] void fail(std::string reason) { fail(std::move(reason), pos_); }
    [[noreturn]] void fail(std::string reason, size_t at) { throw Failure{std::move(reason), at}; }

    size_t left() const { return n_ - pos_; }
    void need(size_t k) {
        if (k > left()) fail("stream cut short");
    }
    uint8_t u8() {
        need(1);
        return p_[pos_++];
    }
    int32_t i32() {
        need(4);
        uint32_t u = 0;
        for (int i = 3; i >= 0; --i) u = (u << 8) | p_[pos_ + static_cast<size_t>(i)];
        pos_ += 4;
        return static_cast<int32_t>(u);
    }
    // A count or length that must fit the bytes left, each element taking at least minBytes.
    int32_t count(const char* what, size_t minBytes) {
        const size_t at = pos_;
        const int32_t c = i32();
        if (c < 0) fail(std::string("negative ") + what, at);
        if (minBytes && static_cast<size_t>(c) > left() / minBytes) fail(std::string(what) + " beyond the stream", at);
        return c;
    }
    std::string text() {
        std::string s;
        textInto(s);
        return s;
    }
    // Reads a length-prefixed text into s, reusing its memory.
    void textInto(std::string& s) {
        const size_t at = pos_;
        uint32_t len = 0;
        for (int i = 0;; ++i) {
            if (i == 5) fail("bad string length", at);
            const uint8_t b = u8();
            if (i == 4 && b > 0x07) fail("bad string length", at);
            len |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (len > left()) fail("string longer than the stream", at);
        s.assign(reinterpret_cast<const char*>(p_ + pos_), len);
        pos_ += len;
    }
    PrimitiveType primitiveType(bool allowVariable) {
        const size_t at = pos_;
        const auto t = static_cast<PrimitiveType>(u8());
        if (primitiveSize(t) == 0 && !(allowVariable && (t == PrimitiveType::Char || t == PrimitiveType::Decimal))) {
            fail("bad primitive type " + std::to_string(static_cast<int>(t)), at);
        }
        return t;
    }
    Value primitive(PrimitiveType t) {
        Value v;
        v.kind = Value::Kind::Primitive;
        v.primitive = t;
        if (t == PrimitiveType::Decimal) {
            v.index = addText(text());
        } else if (t == PrimitiveType::Char) {
            const uint8_t b = u8();
            const size_t more = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
            need(more);
            std::string s(1, static_cast<char>(b));
            s.append(reinterpret_cast<const char*>(p_ + pos_), more);
            pos_ += more;
            v.index = addText(std::move(s));
        } else {
            const size_t size = static_cast<size_t>(primitiveSize(t));
            need(size);
            v.bits = decodePrimitive(t, p_ + pos_);
            pos_ += size;
        }
        return v;
    }
    uint32_t addText(std::string s) {
        doc_.texts.push_back(std::move(s));
        return static_cast<uint32_t>(doc_.texts.size() - 1);
    }

    void library() {
        const size_t at = pos_ - 1;
        const int32_t id = i32();
        std::string name = text();
        if (id == 0 || doc_.libraryName(id)) fail("duplicate or invalid library id " + std::to_string(id), at);
        if (doc_.objects.size() + doc_.libraries.size() >= limits_.maxObjects) fail("too many records", at);
        doc_.libraries.emplace(id, std::move(name));
        doc_.libraryOrder.push_back(id);
    }
    void knownLibrary(int32_t id, size_t at) {
        if (!doc_.libraryName(id)) fail("library id " + std::to_string(id) + " names no earlier library", at);
    }

    // Reads the extra information of a member type into m (which may hold an earlier stream's).
    void memberTypeInfo(BinaryType bt, MemberType& m) {
        m.type = bt;
        m.primitive = PrimitiveType::Int32;
        m.libraryId = 0;
        switch (bt) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                m.className.clear();
                m.primitive = primitiveType(true);
                break;
            case BinaryType::SystemClass:
                textInto(m.className);
                canonicalizeCoreLibrary(m.className);
                break;
            case BinaryType::Class: {
                textInto(m.className);
                canonicalizeCoreLibrary(m.className);
                const size_t at = pos_;
                m.libraryId = i32();
                knownLibrary(m.libraryId, at);
                break;
            }
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                m.className.clear();
                break;
        }
    }
    // ---- descriptions seen before ----

    // The end of a length-prefixed text starting at q, or 0 when the bytes do not hold one (the
    // same rules as textInto).
    size_t skimText(size_t q) const {
        uint32_t len = 0;
        for (int i = 0;; ++i) {
            if (i == 5 || q >= n_) return 0;
            const uint8_t b = p_[q++];
            if (i == 4 && b > 0x07) return 0;
            len |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        return len > n_ - q ? 0 : q + len;
    }
    // The end of a member type's extra information of binary type bt starting at q, or 0.
    size_t skimTypeInfo(uint8_t bt, size_t q) const {
        switch (static_cast<BinaryType>(bt)) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                if (q >= n_) return 0;
                const auto t = static_cast<PrimitiveType>(p_[q]);
                if (primitiveSize(t) == 0 && t != PrimitiveType::Char && t != PrimitiveType::Decimal) return 0;
                return q + 1;
            }
            case BinaryType::SystemClass: return skimText(q);
            case BinaryType::Class: {
                q = skimText(q);
                return q && n_ - q >= 4 ? q + 4 : 0;
            }
            default: return q;
        }
    }
    // The end of the class description starting at q (name, member names, member types), or 0
    // when the bytes do not hold a sound one (reading it then reports why).
    size_t skimClass(size_t q) const {
        q = skimText(q);
        if (!q || n_ - q < 4) return 0;
        const auto n = static_cast<int32_t>(decodePrimitive(PrimitiveType::Int32, p_ + q));
        q += 4;
        if (n < 0 || static_cast<size_t>(n) > (n_ - q) / 2) return 0;
        for (int32_t i = 0; i < n; ++i) {
            if (!(q = skimText(q))) return 0;
        }
        if (n_ - q < static_cast<size_t>(n)) return 0;
        const uint8_t* types = p_ + q;
        q += static_cast<size_t>(n);
        for (int32_t i = 0; i < n; ++i) {
            if (types[i] > static_cast<uint8_t>(BinaryType::PrimitiveArray)) return 0;
            if (!(q = skimTypeInfo(types[i], q))) return 0;
        }
        return q;
    }
    bool librariesKnown(const MemberType& m) const { return m.type != BinaryType::Class || doc_.libraryName(m.libraryId); }
    std::string_view bytesBetween(size_t from, size_t to) const {
        return {reinterpret_cast<const char*>(p_ + from), to - from};
    }

    // True when the bytes up to `to` (0: none) are the earlier stream's description at this
    // place and every library its member types name is known: then they are passed over, and
    // the class or element type is kept as it stands. False with nothing read otherwise.
    bool sameDescription(const std::string& described, std::span<const MemberType> types, size_t to) {
        if (!to || bytesBetween(pos_, to) != described) return false;
        for (const MemberType& m : types) {
            if (!librariesKnown(m)) return false;
        }
        pos_ = to;
        return true;
    }
    bool knownClassDescription(ClassInfo& c) {
        const size_t to = c.described.empty() ? 0 : skimClass(pos_);
        if (!sameDescription(c.described, c.memberTypes, to)) return false;
        c.describedTo = to;
        return true;
    }
    // Reads a class description into c (which may hold an earlier stream's).
    void classDescription(ClassInfo& c) {
        c.described.clear();  // until the whole description is read
        c.allowedBy = 0;
        textInto(c.name);
        canonicalizeCoreLibrary(c.name);
        const int32_t n = count("member count", 2);
        c.memberNames.resize(static_cast<size_t>(n));
        for (std::string& name : c.memberNames) textInto(name);
        types_.clear();
        for (int32_t i = 0; i < n; ++i) types_.push_back(binaryType());
        c.memberTypes.resize(static_cast<size_t>(n));
        for (size_t i = 0; i < types_.size(); ++i) memberTypeInfo(types_[i], c.memberTypes[i]);
        c.describedTo = pos_;
        const std::string_view bytes = bytesBetween(c.describedFrom, c.describedTo);
        c.described.assign(bytes);
        c.describedHash = std::hash<std::string_view>{}(bytes);
    }

    // The element type of a binary array: kept as it stands when an earlier stream's at this
    // place has the same bytes, else read.
    uint32_t arrayElementType() {
        const auto index = static_cast<uint32_t>(doc_.elementTypes.size());
        ElementType& e = doc_.addElementType();
        const size_t from = pos_;
        const size_t to = !e.described.empty() && from < n_ && p_[from] <= static_cast<uint8_t>(BinaryType::PrimitiveArray)
                              ? skimTypeInfo(p_[from], from + 1)
                              : 0;
        if (sameDescription(e.described, {static_cast<const MemberType*>(&e), 1}, to)) return index;
        e.described.clear();  // until the whole type is read
        e.allowedBy = 0;
        memberTypeInfo(binaryType(), e);
        e.described.assign(bytesBetween(from, pos_));
        return index;
    }

    BinaryType binaryType() {
        const size_t at = pos_;
        const uint8_t b = u8();
        if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray)) fail("bad member type " + std::to_string(b), at);
        return static_cast<BinaryType>(b);
    }

    uint32_t newObject(Object::Kind kind, int32_t id, size_t at) {
        if (id == 0) fail("object id 0", at);
        if (doc_.objects.size() + doc_.libraries.size() >= limits_.maxObjects) fail("more than " + std::to_string(limits_.maxObjects) + " objects", at);
        const uint32_t index = static_cast<uint32_t>(doc_.objects.size());
        if (!doc_.byId.insert(id, index)) fail("duplicate object id " + std::to_string(id), at);
        Object& o = doc_.objects.emplace_back();
        o.kind = kind;
        o.id = id;
        o.offset = static_cast<uint32_t>(at);
        return index;
    }

    void addValues(uint32_t index, std::vector<Value>& vals) {
        if (doc_.values.size() + vals.size() > limits_.maxValues) {
            fail("more than " + std::to_string(limits_.maxValues) + " values");
        }
        Object& o = doc_.objects[index];
        o.first = static_cast<uint32_t>(doc_.values.size());
        o.count = static_cast<uint32_t>(vals.size());
        doc_.values.insert(doc_.values.end(), vals.begin(), vals.end());
    }

    // Reads the record of type t (its type byte already read, at `at`).
    uint32_t object(RecordType t, size_t at, int depth) {
        if (depth > limits_.maxDepth) fail("objects nested deeper than " + std::to_string(limits_.maxDepth), at);
        switch (t) {
            case RecordType::ClassWithId: {
                const int32_t id = i32();
                const int32_t meta = i32();
                const uint32_t classIndex = doc_.classById.find(meta);
                if (classIndex == IdIndex::kNone) fail("metadata id " + std::to_string(meta) + " names no earlier class", at);
                const uint32_t index = newObject(Object::Kind::Class, id, at);
                doc_.objects[index].classIndex = classIndex;
                members(index, classIndex, depth);
                return index;
            }
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: {
                const int32_t id = i32();
                const uint32_t classIndex = static_cast<uint32_t>(doc_.classes.size());
                ClassInfo& c = doc_.addClass();
                c.offset = at;
                c.describedFrom = pos_;
                if (!knownClassDescription(c)) classDescription(c);
                c.libraryId = 0;
                if (t == RecordType::ClassWithMembersAndTypes) {
                    const size_t libAt = pos_;
                    c.libraryId = i32();
                    knownLibrary(c.libraryId, libAt);
                }
                const uint32_t index = newObject(Object::Kind::Class, id, at);
                doc_.objects[index].classIndex = classIndex;
                doc_.classById.insert(id, classIndex);
                members(index, classIndex, depth);
                return index;
            }
            case RecordType::BinaryObjectString: {
                const int32_t id = i32();
                std::string s = text();
                const uint32_t index = newObject(Object::Kind::String, id, at);
                doc_.objects[index].text = addText(std::move(s));
                return index;
            }
            case RecordType::ArraySinglePrimitive: {
                const int32_t id = i32();
                const int32_t len = count("array length", 0);
                const PrimitiveType pt = primitiveType(true);
                const uint32_t index = newObject(Object::Kind::PrimitiveArray, id, at);
                doc_.objects[index].primitive = pt;
                doc_.objects[index].length = len;
                primitiveElements(index, pt, len, depth);
                return index;
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                const int32_t id = i32();
                const int32_t len = count("array length", 0);
                const uint32_t index = newObject(
                    t == RecordType::ArraySingleString ? Object::Kind::StringArray : Object::Kind::ObjectArray, id, at);
                doc_.objects[index].length = len;
                MemberType element;
                element.type = t == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
                elements(index, element, len, depth);
                return index;
            }
            case RecordType::BinaryArray: {
                const int32_t id = i32();
                const size_t typeAt = pos_;
                const uint8_t arrayType = u8();
                if (arrayType > static_cast<uint8_t>(BinaryArrayType::Jagged)) {
                    fail("unsupported array shape " + std::to_string(arrayType), typeAt);
                }
                const size_t rankAt = pos_;
                if (i32() != 1) fail("unsupported array rank", rankAt);
                const int32_t len = count("array length", 0);
                const uint32_t elementType = arrayElementType();
                const uint32_t index = newObject(Object::Kind::BinaryArray, id, at);
                Object& o = doc_.objects[index];
                o.arrayType = static_cast<BinaryArrayType>(arrayType);
                o.length = len;
                o.elementType = elementType;
                // Deeper arrays may move the element types: keep a copy of the little it needs.
                MemberType element;
                element.type = doc_.elementTypes[elementType].type;
                element.primitive = doc_.elementTypes[elementType].primitive;
                if (element.type == BinaryType::Primitive) {
                    o.primitive = element.primitive;
                    primitiveElements(index, element.primitive, len, depth);
                } else {
                    elements(index, element, len, depth);
                }
                return index;
            }
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
                fail("record without member types", at);
            default:
                fail("unexpected record type " + std::to_string(static_cast<int>(t)), at);
        }
    }

    // The member values take their slots first; records written inline inside them come after.
    void members(uint32_t index, uint32_t classIndex, int depth) {
        const size_t n = doc_.classes[classIndex].memberTypes.size();
        if (doc_.values.size() + n > limits_.maxValues) fail("more than " + std::to_string(limits_.maxValues) + " values");
        const size_t first = doc_.values.size();
        doc_.values.resize(first + n);
        doc_.objects[index].first = static_cast<uint32_t>(first);
        doc_.objects[index].count = static_cast<uint32_t>(n);
        // The class list may grow while members are read, but each class keeps its member types
        // where they are (a moved class takes its vector's storage along).
        const MemberType* types = doc_.classes[classIndex].memberTypes.data();
        for (size_t i = 0; i < n; ++i) {
            const MemberType& m = types[i];
            if (m.type == BinaryType::Primitive) {
                const Value v = primitive(m.primitive);
                doc_.values[first + i] = v;
            } else {
                const Value v = objectValue(depth, false);
                doc_.values[first + i] = v;
            }
        }
    }

    // A buffer for the elements of one array at this depth (its elements' own records lie deeper).
    std::vector<Value>& scratch(int depth) { return doc_.elementBuffer(static_cast<size_t>(depth)); }

    void primitiveElements(uint32_t index, PrimitiveType pt, int32_t len, int depth) {
        const size_t size = static_cast<size_t>(primitiveSize(pt));
        if (size == 0) {
            // Char and Decimal elements have no fixed size: each becomes a value.
            if (static_cast<size_t>(len) > left()) fail("array length beyond the stream");
            std::vector<Value>& vals = scratch(depth);
            for (int32_t i = 0; i < len; ++i) vals.push_back(primitive(pt));
            addValues(index, vals);
            return;
        }
        if (static_cast<size_t>(len) > left() / size) fail("array length beyond the stream");
        const size_t bytes = static_cast<size_t>(len) * size;
        Object& o = doc_.objects[index];
        o.first = static_cast<uint32_t>(doc_.raw.size());
        o.count = static_cast<uint32_t>(len);
        doc_.raw.insert(doc_.raw.end(), p_ + pos_, p_ + pos_ + bytes);
        pos_ += bytes;
    }

    void elements(uint32_t index, const MemberType& element, int32_t len, int depth) {
        std::vector<Value>& vals = scratch(depth);
        int64_t remaining = len;
        while (remaining > 0) {
            if (element.type == BinaryType::Primitive) {
                vals.push_back(primitive(element.primitive));
                --remaining;
                continue;
            }
            Value v = objectValue(depth, true);
            const int64_t covers = v.kind == Value::Kind::NullRun ? v.index : 1;
            if (covers > remaining) fail("null run longer than the array");
            remaining -= covers;
            vals.push_back(v);
        }
        addValues(index, vals);
    }

    // A member or element that is not a bare primitive: a record of its own.
    Value objectValue(int depth, bool inArray) {
        for (;;) {
            const size_t at = pos_;
            const auto t = static_cast<RecordType>(u8());
            Value v;
            switch (t) {
                case RecordType::BinaryLibrary:
                    library();
                    continue;
                case RecordType::ObjectNull:
                    return v;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (!inArray) fail("null run outside an array", at);
                    const int32_t c = t == RecordType::ObjectNullMultiple256 ? u8() : i32();
                    if (c <= 0) fail("empty null run", at);
                    v.kind = Value::Kind::NullRun;
                    v.index = static_cast<uint32_t>(c);
                    return v;
                }
                case RecordType::MemberReference: {
                    const int32_t id = i32();
                    if (id <= 0) fail("reference to invalid id " + std::to_string(id), at);
                    v.kind = Value::Kind::Reference;
                    v.index = static_cast<uint32_t>(id);
                    return v;
                }
                case RecordType::MemberPrimitiveTyped:
                    return primitive(primitiveType(true));
                default: {
                    v.kind = Value::Kind::Object;
                    v.index = object(t, at, depth + 1);
                    return v;
                }
            }
        }
    }

    const uint8_t* p_;
    size_t pos_ = 0;
    size_t n_;
    const Limits& limits_;
    Document& doc_;
    std::vector<BinaryType> types_;                    // member types of the class record being read
};

}  // namespace

bool parseInto(std::span<const uint8_t> bytes, const Limits& limits, Document& doc, Error& error) {
    doc.clear();
    try {
        Parser(bytes, limits, doc).run();
    } catch (const Failure& f) {
        error = Error{f.reason, f.offset};
        return false;
    } catch (const std::bad_alloc&) {
        error = Error{"out of memory", 0};
        return false;
    }
    return true;
}

Result<Document> parse(std::span<const uint8_t> bytes, const Limits& limits) {
    Document doc;
    Error error;
    if (!parseInto(bytes, limits, doc, error)) return error;
    return doc;
}

}  // namespace nrbf

/*
 * Builds the byte form's type names from type descriptions and keeps the set of names a registry
 * accepts. Registration walks a description through its fields, bases, elements, keys and values,
 * filling one set of accepted names and one map from name to description. Both are later queried
 * by text. The name builders take no lock, so the walk can call them while it holds the
 * registration mutex; the name caches have a mutex of their own.
 */
#include "core/nrbf/registry.h"

#include <atomic>

#include "core/nrbf/format.h"

namespace nrbf {

using record::Kind;
using record::TypeDesc;

namespace {

std::string_view primitiveTypeName(Kind k) {
    switch (k) {
        case Kind::Bool: return "System.Boolean";
        case Kind::Int8: return "System.SByte";
        case Kind::UInt8: return "System.Byte";
        case Kind::Int16: return "System.Int16";
        case Kind::UInt16: return "System.UInt16";
        case Kind::Int32: return "System.Int32";
        case Kind::UInt32: return "System.UInt32";
        case Kind::Int64: return "System.Int64";
        case Kind::UInt64: return "System.UInt64";
        case Kind::Float: return "System.Single";
        case Kind::Double: return "System.Double";
        case Kind::DateTime: return "System.DateTime";
        case Kind::TimeSpan: return "System.TimeSpan";
        default: return "";
    }
}

// Decides which library qualifies a name. A list of records counts as a core type here, although
// the record inside its generic argument is still qualified with library_.
bool isUserType(const TypeDesc& d) {
    const TypeDesc& t = d.kind == Kind::Pointer ? d.pointee() : d;
    return t.kind == Kind::Record || t.kind == Kind::Enum;
}

}  // namespace

PrimitiveType primitiveTypeOf(Kind k) {
    switch (k) {
        case Kind::Bool: return PrimitiveType::Boolean;
        case Kind::Int8: return PrimitiveType::SByte;
        case Kind::UInt8: return PrimitiveType::Byte;
        case Kind::Int16: return PrimitiveType::Int16;
        case Kind::UInt16: return PrimitiveType::UInt16;
        case Kind::Int32: return PrimitiveType::Int32;
        case Kind::UInt32: return PrimitiveType::UInt32;
        case Kind::Int64: return PrimitiveType::Int64;
        case Kind::UInt64: return PrimitiveType::UInt64;
        case Kind::Float: return PrimitiveType::Single;
        case Kind::Double: return PrimitiveType::Double;
        case Kind::DateTime: return PrimitiveType::DateTime;
        case Kind::TimeSpan: return PrimitiveType::TimeSpan;
        default: return PrimitiveType::Null;
    }
}

Registry::Registry(std::string library) : library_(std::move(library)) {
    static std::atomic<uint64_t> next{1};
    // The counter is shared by all registries and atomic, so two built at once on different
    // threads still differ: the first gets 1, the next 2.
    serial_ = next++;
}

Registry& Registry::game() {
    static Registry r;
    return r;
}

std::string Registry::fullName(const TypeDesc& d) const {
    if (record::isPrimitive(d.kind)) return std::string(primitiveTypeName(d.kind));
    switch (d.kind) {
        case Kind::String:
        case Kind::OptString: return "System.String";
        case Kind::OptDateTime: return "System.Nullable`1[[System.DateTime, " + std::string(kCoreLibrary) + "]]";
        case Kind::Enum: return std::string(d.enumTypeName());
        case Kind::Record: return std::string(d.schema().typeName);
        case Kind::Pointer: return fullName(d.pointee());
        // Arguments are qualified and the outer name is not: a list of Int32 gives
        // "System.Collections.Generic.List`1[[System.Int32, " plus the core library and "]]".
        case Kind::List: return "System.Collections.Generic.List`1[[" + qualifiedName(d.element()) + "]]";
        case Kind::Map:
            return "System.Collections.Generic.Dictionary`2[[" + qualifiedName(d.key()) + "],[" +
                   qualifiedName(d.value()) + "]]";
        default: return "";
    }
}

// The cache is keyed by the description's address, so a description must outlive the registry.
// References stay valid because rehashing an unordered_map does not move its elements and nothing
// here erases them.
const std::string& Registry::cachedFullName(const TypeDesc& d) const {
    std::lock_guard lock(namesMutex_);
    auto it = names_.find(&d);
    // fullName runs under namesMutex_, which is not recursive, so it must not call the cached
    // variants.
    if (it == names_.end()) it = names_.emplace(&d, fullName(d)).first;
    return it->second;
}

const std::string& Registry::cachedPairName(const TypeDesc& map) const {
    std::lock_guard lock(namesMutex_);
    auto it = pairNames_.find(&map);
    if (it == pairNames_.end()) it = pairNames_.emplace(&map, pairName(map)).first;
    return it->second;
}

std::string Registry::qualifiedName(const TypeDesc& d) const {
    return fullName(d) + ", " + (isUserType(d) ? library_ : std::string(kCoreLibrary));
}

std::string Registry::pairName(const TypeDesc& map) const {
    return "System.Collections.Generic.KeyValuePair`2[[" + qualifiedName(map.key()) + "],[" +
           qualifiedName(map.value()) + "]]";
}

std::string Registry::comparerName(const TypeDesc& map) const {
    // The comparer the platform picks by default for the key type.
    const Kind k = map.key().kind;
    // An Int32 or string key falls through to the generic comparer.
    const char* kind = k == Kind::Enum                                  ? "EnumEqualityComparer"
                       : (k == Kind::Record || k == Kind::Pointer) ? "ObjectEqualityComparer"
                                                                     : "GenericEqualityComparer";
    return std::string("System.Collections.Generic.") + kind + "`1[[" + qualifiedName(map.key()) + "]]";
}

std::string Registry::itemsName(const TypeDesc& list) const { return fullName(list.element()) + "[]"; }

void Registry::allow(std::string name) { allowed_.insert(std::move(name)); }

void Registry::addDesc(const TypeDesc& d) {
    std::unordered_set<const TypeDesc*> seen;
    std::lock_guard lock(mutex_);
    collect(d, seen);
    // A pointer root is filed under its pointee, matching the name fullName gives it.
    const TypeDesc& root = d.kind == Kind::Pointer ? d.pointee() : d;
    // Done outside collect so that a collection already reached through some field, where collect
    // returns at once, can still become a root.
    if (root.kind == Kind::List || root.kind == Kind::Map) byName_.emplace(fullName(root), &root);
}

// The caller must hold mutex_. Calling allowed() or byName() from here would lock it a second
// time.
void Registry::collect(const TypeDesc& d, std::unordered_set<const TypeDesc*>& seen) {
    // Marking a description before descending ends the recursion on types that refer to
    // themselves. One already in added_ had its reachable types walked then.
    if (!seen.insert(&d).second || !added_.insert(&d).second) return;
    switch (d.kind) {
        case Kind::OptDateTime:
            allow(fullName(d));
            allow(fullName(record::typeDesc<engine::DateTime>()));  // how a member holding a date is described
            break;
        case Kind::Enum:
            allow(fullName(d));
            break;
        case Kind::Record:
            allow(fullName(d));
            // emplace keeps the first description if two share a full name.
            byName_.emplace(fullName(d), &d);
            for (const record::Field& f : d.schema().fields) collect(f.desc(), seen);
            if (d.schema().base) collect(d.schema().base(), seen);
            break;
        case Kind::Pointer:
            collect(d.pointee(), seen);
            break;
        case Kind::List:
            allow(fullName(d));
            allow(itemsName(d));
            collect(d.element(), seen);
            break;
        case Kind::Map: {
            allow(fullName(d));
            allow(pairName(d));
            allow(pairName(d) + "[]");
            const std::string key = "`1[[" + qualifiedName(d.key()) + "]]";
            // All three comparers are accepted for each key type, not just the one comparerName
            // would choose.
            for (const char* c : {"GenericEqualityComparer", "EnumEqualityComparer", "ObjectEqualityComparer"}) {
                allow(std::string("System.Collections.Generic.") + c + key);
            }
            collect(d.key(), seen);
            collect(d.value(), seen);
            break;
        }
        default:
            break;
    }
}

// Includes primitives, strings and pointers, which collect records in added_ without allowing a
// name for them.
std::vector<const TypeDesc*> Registry::types() const {
    std::lock_guard lock(mutex_);
    return {added_.begin(), added_.end()};
}

bool Registry::allowed(std::string_view typeName) const {
    std::lock_guard lock(mutex_);
    return allowed_.find(typeName) != allowed_.end();
}

// Gives null for unknown names, and also for a list or map that was reached only through a field,
// even though allowed() accepts its name.
const TypeDesc* Registry::byName(std::string_view typeName) const {
    std::lock_guard lock(mutex_);
    auto it = byName_.find(typeName);
    return it == byName_.end() ? nullptr : it->second;
}

}  // namespace nrbf

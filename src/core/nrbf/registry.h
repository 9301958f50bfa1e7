#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/nrbf/format.h"
#include "core/record/record.h"

namespace nrbf {

// The record types a stream may hold, with the type names the byte form gives them.
// Registering a type registers everything its fields reach; derived records that sit behind a
// base-typed field must be registered themselves. Reading accepts only the names of registered
// types (and the standard collections, comparers and key-value pairs they use).
class Registry {
public:
    explicit Registry(std::string library = std::string(kGameLibrary));
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // The game's own records, in the game library.
    static Registry& game();

    const std::string& library() const { return library_; }
    // A number no other registry of this run has (an address may be reused by a later one).
    uint64_t serial() const { return serial_; }

    template <class T>
    void add() {
        addDesc(record::typeDesc<T>());
    }
    void addDesc(const record::TypeDesc& d);

    // The type's full name ("DataManager+GameData", "System.Collections.Generic.List`1[[...]]");
    // a pointer has its pointee's name.
    std::string fullName(const record::TypeDesc& d) const;
    // The same, made once per type and kept (the reference stays valid as long as the registry).
    const std::string& cachedFullName(const record::TypeDesc& d) const;
    // The full name followed by ", " and the library: the form used inside generic arguments.
    std::string qualifiedName(const record::TypeDesc& d) const;
    // Derived names of a map type.
    std::string pairName(const record::TypeDesc& map) const;
    // The same, made once per map type and kept (as cachedFullName).
    const std::string& cachedPairName(const record::TypeDesc& map) const;
    std::string comparerName(const record::TypeDesc& map) const;
    // The array type name of a list's backing store ("DataManager+ItemData[]").
    std::string itemsName(const record::TypeDesc& list) const;

    // Every registered type and everything it reaches, in no particular order.
    std::vector<const record::TypeDesc*> types() const;

    bool allowed(std::string_view typeName) const;
    // A registered record (or a registered collection root) by its full name.
    const record::TypeDesc* byName(std::string_view typeName) const;

private:
    void collect(const record::TypeDesc& d, std::unordered_set<const record::TypeDesc*>& seen);
    void allow(std::string name);

    // Looks texts up by std::string_view without making a std::string. Type names run to
    // hundreds of characters and differ in their generic arguments: the hash reads the length,
    // the start, the middle and the end (equal hashes only cost a comparison).
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const {
            constexpr size_t kPart = 24;
            if (s.size() <= 3 * kPart) return std::hash<std::string_view>{}(s);
            const std::hash<std::string_view> h;
            const size_t mid = s.size() / 2 - kPart / 2;
            return h(s.substr(0, kPart)) ^ (h(s.substr(mid, kPart)) * 31) ^ (h(s.substr(s.size() - kPart)) * 961) ^ s.size();
        }
    };

    std::string library_;
    uint64_t serial_;
    mutable std::mutex mutex_;
    std::unordered_set<const record::TypeDesc*> added_;
    std::unordered_set<std::string, TextHash, std::equal_to<>> allowed_;
    std::unordered_map<std::string, const record::TypeDesc*, TextHash, std::equal_to<>> byName_;
    mutable std::mutex namesMutex_;
    mutable std::unordered_map<const record::TypeDesc*, std::string> names_, pairNames_;
};

// The byte form's primitive type of a primitive kind; PrimitiveType::Null for other kinds.
PrimitiveType primitiveTypeOf(record::Kind k);

// A stream's root with the description of its own type; as<T>() gives it typed.
class AnyObject {
public:
    AnyObject() = default;
    AnyObject(std::shared_ptr<void> object, const record::TypeDesc* desc) : object_(std::move(object)), desc_(desc) {}

    explicit operator bool() const { return object_ != nullptr; }
    const record::TypeDesc* desc() const { return desc_; }
    const std::shared_ptr<void>& object() const { return object_; }

    // The root as T (a record, a base of the root's record type, a list or a map type), or null.
    template <class T>
    std::shared_ptr<T> as() const {
        std::shared_ptr<T> out;
        if (object_ && record::typeDesc<std::shared_ptr<T>>().assign(&out, object_, *desc_)) return out;
        return nullptr;
    }

    // Empties every record, list and map of the graph, so that reference cycles free.
    void release() {
        if (object_) record::releaseGraph(*desc_, object_.get());
        object_.reset();
    }

private:
    std::shared_ptr<void> object_;
    const record::TypeDesc* desc_ = nullptr;
};

}  // namespace nrbf

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/nrbf/document.h"
#include "core/nrbf/registry.h"

namespace nrbf {

// Writes the object graph behind a pointer slot (desc of kind Pointer) as one stream, in the
// layout the platform's binary formatter writes. Throws std::invalid_argument for a null root.
std::vector<uint8_t> writeGraph(const Registry& registry, const record::TypeDesc& pointerDesc, const void* slot);

// Reads a stream whose root must be assignable to the pointer slot's pointee.
Result<AnyObject> readGraph(std::span<const uint8_t> bytes, const Registry& registry,
                            const record::TypeDesc* expectedPointee, const Limits& limits = {});

// Frees the tables this thread's reads keep for the next read, with the class descriptions they
// learned: the next read on the thread starts from nothing. Does nothing during a read.
void dropReadTables();

// The bucket count the platform's hash map has after n keys were added one by one
// (0, then 3, 7, 17, 37, 89, 197, 431, ...); written as a map's HashSize.
int32_t hashSizeFor(size_t n);

template <class X>
std::vector<uint8_t> write(const std::shared_ptr<X>& root, const Registry& registry = Registry::game()) {
    return writeGraph(registry, record::typeDesc<std::shared_ptr<X>>(), &root);
}

// Reads a stream whose root is a registered record or collection, of whatever type it names.
inline Result<AnyObject> readAny(std::span<const uint8_t> bytes, const Registry& registry = Registry::game(),
                                 const Limits& limits = {}) {
    return readGraph(bytes, registry, nullptr, limits);
}

// Reads a stream whose root must be an X (or derived from X); registers X first.
template <class X>
Result<std::shared_ptr<X>> read(std::span<const uint8_t> bytes, Registry& registry = Registry::game(),
                                const Limits& limits = {}) {
    registry.add<X>();
    Result<AnyObject> r = readGraph(bytes, registry, &record::typeDesc<X>(), limits);
    if (!r) return r.error();
    return r->as<X>();
}

}  // namespace nrbf

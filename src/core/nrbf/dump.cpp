/*
 * Walks a parsed document and prints it as text into one string stream. The walk starts from the
 * root id, the libraries and the top-level objects; object() prints an object's head and passes
 * its members or elements to value(), which calls object() again for objects stored inline.
 * References are printed as ids and not followed, so cycles in the graph cannot make the walk
 * endless. Nothing here ends its own last line: the caller adds the break, which lets an inline
 * object continue the line of its member.
 */
#include "core/nrbf/dump.h"

#include <charconv>
#include <cstring>
#include <string_view>
#include <sstream>

#include "engine/time/date_time.h"

namespace nrbf {

namespace {

// Serves one run: out_ is never emptied, so a second run() would append to the first text. The
// document is held by reference and must outlive the dumper.
class Dumper {
public:
    explicit Dumper(const Document& doc) : doc_(doc) {}

    std::string run() {
        out_ << "root #" << doc_.rootId << "\n";
        for (int32_t id : doc_.libraryOrder) out_ << "library " << id << " \"" << doc_.libraries.at(id) << "\"\n";
        for (uint32_t index : doc_.topLevel) {
            object(doc_.objects[index], 0);
            out_ << "\n";
        }
        return out_.str();
    }

private:
    void pad(int depth) { out_ << std::string(static_cast<size_t>(depth) * 2, ' '); }

    void primitive(const Value& v) {
        switch (v.primitive) {
            case PrimitiveType::Boolean: out_ << (v.bits ? "true" : "false"); break;
            case PrimitiveType::Char: out_ << "'" << doc_.texts[v.index] << "'"; break;
            case PrimitiveType::Decimal: out_ << doc_.texts[v.index] << "m"; break;
            case PrimitiveType::SByte:
            case PrimitiveType::Int16:
            case PrimitiveType::Int32:
            // The word is already sign-extended, so an SByte of -1 has all 64 bits set and the
            // cast prints -1; unsigned types take the default branch and print the word as it is.
            case PrimitiveType::Int64: out_ << static_cast<int64_t>(v.bits); break;
            case PrimitiveType::Single: {
                float f;
                // A Single occupies the low 32 bits of the word; its bit pattern is copied, not
                // converted as a number.
                const uint32_t u = static_cast<uint32_t>(v.bits);
                std::memcpy(&f, &u, 4);
                shortest(f);
                break;
            }
            case PrimitiveType::Double: {
                double d;
                std::memcpy(&d, &v.bits, 8);
                shortest(d);
                break;
            }
            case PrimitiveType::DateTime: date(v.bits); break;
            case PrimitiveType::TimeSpan: out_ << static_cast<int64_t>(v.bits) << " ticks"; break;
            default: out_ << v.bits; break;
        }
        out_ << " (" << primitiveName(v.primitive) << ")";
    }

    // The shortest text that reads back as the same number.
    template <class F>
    void shortest(F x) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, x);
        out_ << std::string_view(buf, static_cast<size_t>(r.ptr - buf));
    }

    // A date with its kind and its exact ticks.
    void date(uint64_t word) {
        engine::DateTime t;
        if (!engine::DateTime::fromBinaryWord(word, t)) {
            out_ << "(bad date-time " << word << ")";
            return;
        }
        static constexpr const char* kKinds[] = {"Unspecified", "Utc", "Local"};
        // The calendar part of the text; the kind follows by name.
        const std::string text = t.toString();
        // Cuts the text at its second space, so "A B C" gives "A B". With fewer than two spaces
        // find() ends at npos and the whole text stays.
        out_ << text.substr(0, text.find(' ', text.find(' ') + 1)) << " " << kKinds[static_cast<int>(t.kind())] << ", "
             << t.ticks() << " ticks";
    }

    void value(const Value& v, int depth) {
        switch (v.kind) {
            case Value::Kind::Null: out_ << "null"; break;
            // For a null run, index is the count, not a position in any table.
            case Value::Kind::NullRun: out_ << "null x" << v.index; break;
            case Value::Kind::Primitive: primitive(v); break;
            case Value::Kind::Reference: out_ << "-> #" << v.refId(); break;
            case Value::Kind::Object: object(doc_.objects[v.index], depth); break;
        }
    }

    void object(const Object& o, int depth) {
        out_ << "#" << o.id << " ";
        switch (o.kind) {
            case Object::Kind::String:
                out_ << "\"" << doc_.texts[o.text] << "\"";
                return;
            case Object::Kind::Class: {
                const ClassInfo& c = doc_.classOf(o);
                out_ << c.name;
                if (c.libraryId) out_ << " (library " << c.libraryId << ")";
                const auto values = doc_.valuesOf(o);
                for (size_t i = 0; i < c.memberNames.size(); ++i) {
                    out_ << "\n";
                    pad(depth + 1);
                    out_ << c.memberNames[i] << " = ";
                    // Member i takes value i, so names and values must run in parallel.
                    value(values[i], depth + 1);
                }
                return;
            }
            case Object::Kind::PrimitiveArray:
                out_ << primitiveName(o.primitive) << "[" << o.length << "]";
                // Char and Decimal have size 0 here: their elements are stored as values and go
                // through the loop at the end instead.
                if (primitiveSize(o.primitive) > 0) return rawElements(o);
                break;
            case Object::Kind::StringArray: out_ << "String[" << o.length << "]"; break;
            case Object::Kind::ObjectArray: out_ << "Object[" << o.length << "]"; break;
            case Object::Kind::BinaryArray: {
                const MemberType& e = doc_.elementTypes[o.elementType];
                out_ << (e.className.empty() ? std::string(primitiveName(e.primitive)) : e.className) << "[" << o.length
                     << "]";
                // Fixed-size primitives are kept as bytes, as in a primitive array.
                if (e.type == BinaryType::Primitive && primitiveSize(o.primitive) > 0) return rawElements(o);
                break;
            }
        }
        // A null run is one value, so an array of length 5 holding only nulls can print the single
        // line "null x5".
        for (const Value& v : doc_.valuesOf(o)) {
            out_ << "\n";
            pad(depth + 1);
            value(v, depth + 1);
        }
    }

    // Wraps each stored word in a temporary Value so that primitive() formats it like a member.
    // Elements stay on the head's line: "Int32[2] 1 (Int32), 2 (Int32)".
    void rawElements(const Object& o) {
        for (size_t i = 0; i < o.count; ++i) {
            out_ << (i ? ", " : " ");
            Value v;
            v.kind = Value::Kind::Primitive;
            v.primitive = o.primitive;
            v.bits = doc_.primitiveElement(o, i);
            primitive(v);
        }
    }

    const Document& doc_;
    std::ostringstream out_;
};

}  // namespace

std::string dumpDocument(const Document& doc) { return Dumper(doc).run(); }

}  // namespace nrbf

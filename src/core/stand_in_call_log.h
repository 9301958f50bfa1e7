/*
 * Turns each recorded call into one line of text: record picks a text overload for each argument
 * and appends the result to a list shared by the whole program. Nothing is formatted or stored
 * unless start() has switched recording on.
 */
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/record/enum_names.h"

// The calls the class-wide placeholders receive, in order with their arguments, while a test records
// them; in play nothing is recorded. Each entry reads "Class::method(a, b)".
class StandInCallLog {
public:
    static void start();
    static void stop();
    static bool isRecording() { return recording; }
    static const std::vector<std::string>& calls() { return entries; }

    template <class... Args>
    static void record(std::string_view call, const Args&... arguments) {
        if (!recording) return;
        std::string entry(call);
        entry += '(';
        // The fold below runs left to right, and first holds back the comma before the first
        // argument: record("A::b", 3, true) stores "A::b(3, true)", and a call without arguments
        // "A::b()".
        bool first = true;
        ((entry += first ? "" : ", ", entry += text(arguments), first = false), ...);
        entry += ')';
        entries.push_back(std::move(entry));
    }

private:
    static std::string text(bool value) { return value ? "true" : "false"; }
    static std::string text(std::string_view value) { return std::string(value); }
    // Without this overload a string literal would convert to bool rather than to string_view and
    // be logged as "true".
    static std::string text(const char* value) { return value; }
    static std::string text(const std::string& value) { return value; }
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>)
    static std::string text(T value) {
        return std::to_string(value);
    }
    template <record::NamedEnum E>
    static std::string text(E value) {
        return std::string(record::enumName(value));
    }
    // Enums without registered names are logged as their number.
    template <class E>
        requires(std::is_enum_v<E> && !record::NamedEnum<E>)
    static std::string text(E value) {
        return std::to_string(static_cast<long long>(value));
    }

    static inline bool recording = false;
    static inline std::vector<std::string> entries;
};

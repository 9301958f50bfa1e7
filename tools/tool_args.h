#pragma once

// The build tools' command lines: named options that each take a value, then input files.

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ToolArgs {
    std::map<std::string, std::string, std::less<>> options;
    std::vector<std::string> inputs;

    // The option's value, or "" when it was not given.
    std::string option(std::string_view name) const {
        const auto it = options.find(name);
        return it == options.end() ? std::string() : it->second;
    }

    // Null when an option is unknown, lacks its value, or any of `required` is missing, or there
    // are no inputs.
    static std::optional<ToolArgs> parse(int argc, char** argv, std::initializer_list<std::string_view> names) {
        ToolArgs out;
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (!arg.starts_with("--")) {
                out.inputs.push_back(arg);
                continue;
            }
            bool known = false;
            for (std::string_view name : names) known = known || arg == name;
            if (!known || i + 1 >= argc) return std::nullopt;
            out.options[arg] = argv[++i];
        }
        for (std::string_view name : names)
            if (out.option(name).empty()) return std::nullopt;
        if (out.inputs.empty()) return std::nullopt;
        return out;
    }
};

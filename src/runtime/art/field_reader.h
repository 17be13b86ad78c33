#pragma once
// Reads the fields of one JSON object of a library file, checking each value's
// type and range and reporting every problem with the file, symbol and field.
// Fields nobody asked for are reported too, so that a misspelt name is caught.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/art/art_model.h"
#include "runtime/art/ordered_members.h"

namespace rt::art {

// Library files are parsed into ordered objects: their few keys sit in one vector, which builds and
// frees far faster than a tree of nodes, and unknown fields are reported in file order.
using json = nlohmann::basic_json<OrderedMembers>;

// Collects the errors of one file, naming the symbol being read.
class Diagnostics {
public:
    Diagnostics(std::vector<ArtError>& out, std::string file) : out_(out), file_(std::move(file)) {}
    void setSymbol(std::string symbol) { symbol_ = std::move(symbol); }
    const std::string& file() const { return file_; }
    const std::string& symbol() const { return symbol_; }
    void error(std::string field, std::string message);
    size_t count() const { return count_; }

private:
    std::vector<ArtError>& out_;
    std::string file_;
    std::string symbol_;
    size_t count_ = 0;
};

// "layers[2]" style field paths.
std::string itemField(std::string_view listField, size_t index);

class FieldReader {
public:
    // Reports an error at once when `value` is not an object; every getter then gives its default.
    FieldReader(const json& value, Diagnostics& diagnostics, std::string path);

    bool isObject() const { return object_ != nullptr; }
    bool has(std::string_view key) const;
    // The raw value, marked as read; null when absent.
    const json* get(std::string_view key);

    std::optional<double> number(std::string_view key, double min, double max);
    double number(std::string_view key, double fallback, double min, double max);
    std::optional<int> integer(std::string_view key, int min, int max);
    int integer(std::string_view key, int fallback, int min, int max);
    bool boolean(std::string_view key, bool fallback);
    std::optional<std::string> string(std::string_view key);
    std::string string(std::string_view key, std::string fallback);
    // "#RRGGBB"
    std::optional<uint32_t> color(std::string_view key);
    // A relative path inside the library: no root, no "..".
    std::optional<std::string> relativePath(std::string_view key);

    // Full field name of a key, for messages and nested readers.
    std::string field(std::string_view key) const;
    void error(std::string_view key, std::string message);
    Diagnostics& diagnostics() const { return diagnostics_; }
    // Reports every field that was never read.
    void finish();

private:
    const json* object_;
    Diagnostics& diagnostics_;
    std::string path_;
    std::vector<std::string_view> read_;
};

std::optional<uint32_t> parseColor(std::string_view text);
bool isSafeRelativePath(std::string_view path);

}  // namespace rt::art

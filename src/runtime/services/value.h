#pragma once
// The value kept under a key of a local store: absent, null, Boolean, integer,
// number, text, byte block, or a map or list of these. Absent is what a key
// that was never written reads as; it is never stored.
#include <cstdint>
#include <functional>
#include <map>

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rt {

class Value {
public:
    struct Absent {
        bool operator==(const Absent&) const = default;
    };
    struct Null {
        bool operator==(const Null&) const = default;
    };
    using Bytes = std::vector<uint8_t>;
    using List = std::vector<Value>;
    using Map = std::map<std::string, Value, std::less<>>;
    enum class Kind { Absent, Null, Bool, Int, Number, Text, Bytes, Map, List };

    Value() = default;
    Value(Null) : data_(Null{}) {}
    Value(bool b) : data_(b) {}
    Value(int i) : data_(int64_t(i)) {}
    Value(int64_t i) : data_(i) {}
    Value(uint32_t i) : data_(int64_t(i)) {}
    Value(double d) : data_(d) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(Bytes b) : data_(std::move(b)) {}
    Value(Map m) : data_(std::move(m)) {}
    Value(List l) : data_(std::move(l)) {}

    static Value null() { return Value(Null{}); }

    Kind kind() const { return Kind(data_.index()); }
    bool isAbsent() const { return kind() == Kind::Absent; }
    bool isNull() const { return kind() == Kind::Null; }
    // Absent or null: "holds no value" in the store's callers' sense.
    bool isEmpty() const { return isAbsent() || isNull(); }

    // Typed access: null when the value is of another kind.
    const bool* asBool() const { return std::get_if<bool>(&data_); }
    const int64_t* asInt() const { return std::get_if<int64_t>(&data_); }
    const double* asNumber() const { return std::get_if<double>(&data_); }
    const std::string* asText() const { return std::get_if<std::string>(&data_); }
    const Bytes* asBytes() const { return std::get_if<Bytes>(&data_); }
    const Map* asMap() const { return std::get_if<Map>(&data_); }
    const List* asList() const { return std::get_if<List>(&data_); }
    Map* asMap() { return std::get_if<Map>(&data_); }
    List* asList() { return std::get_if<List>(&data_); }

    // An integer or a number as a double; nothing for other kinds.
    std::optional<double> numeric() const;
    // A map entry, or absent when this is not a map or lacks the key.
    const Value& operator[](std::string_view key) const;

    bool operator==(const Value&) const = default;

private:
    std::variant<Absent, Null, bool, int64_t, double, std::string, Bytes, Map, List> data_;
};

// The stored form (CBOR). Absent is not a stored kind: map entries holding it
// are left out, list entries holding it are stored as null, and an absent
// value on its own encodes as an empty block (which does not decode).
std::vector<uint8_t> encodeValue(const Value& value);
// Decodes a stored form; nothing when the bytes are not exactly one well-formed
// value, or nest deeper than maxValueDepth.
std::optional<Value> decodeValue(const uint8_t* data, size_t size);
inline constexpr int maxValueDepth = 64;
// Levels of maps and lists: 0 for a scalar, 1 for a flat map or list.
int nestingDepth(const Value& value);

std::string_view kindName(Value::Kind kind);

// The value as JSON, byte blocks as `bytesAs` renders them; absent map entries
// are left out.
nlohmann::json valueToJson(const Value& value, const std::function<nlohmann::json(const Value::Bytes&)>& bytesAs);

// JSON as text, never failing: text that is not valid UTF-8 (a damaged stored
// key, a setting given as raw bytes) prints with U+FFFD in place of bad bytes.
std::string jsonText(const nlohmann::json& json, int indent = -1);
bool isValidUtf8(std::string_view text);

}  // namespace rt

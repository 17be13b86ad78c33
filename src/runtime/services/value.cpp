/*
 * Looks into stored values and converts them to and from CBOR and JSON. Encoding goes through
 * valueToJson, whose callback chooses how byte blocks are rendered, and then through the library's
 * CBOR writer. Decoding builds no JSON tree: the library's reader sends its events to a
 * ValueBuilder, which assembles the Value and stops the parse by returning false.
 */
#include "runtime/services/value.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace rt {

std::optional<double> Value::numeric() const {
    // Integers beyond 2^53 may round: 9007199254740993 becomes 9007199254740992.
    if (auto* i = asInt()) return double(*i);
    if (auto* d = asNumber()) return *d;
    return std::nullopt;
}

const Value& Value::operator[](std::string_view key) const {
    // One shared absent value gives failed lookups something lasting to refer to, so chains such
    // as v["a"]["b"] work even when "a" is missing.
    static const Value absent;
    const Map* map = asMap();
    if (!map) return absent;
    auto it = map->find(key);
    return it == map->end() ? absent : it->second;
}

// Counts from the leaves up: in {"a": [1]} the 1 gives 0, the list 1 and the map 2. An empty map
// or list still counts as 1.
int nestingDepth(const Value& value) {
    int deepest = 0;
    if (auto* map = value.asMap())
        for (const auto& [key, item] : *map) deepest = std::max(deepest, nestingDepth(item));
    else if (auto* list = value.asList())
        for (const auto& item : *list) deepest = std::max(deepest, nestingDepth(item));
    else return 0;
    return deepest + 1;
}

std::string_view kindName(Value::Kind kind) {
    switch (kind) {
    case Value::Kind::Absent: return "absent";
    case Value::Kind::Null: return "null";
    case Value::Kind::Bool: return "bool";
    case Value::Kind::Int: return "int";
    case Value::Kind::Number: return "number";
    case Value::Kind::Text: return "text";
    case Value::Kind::Bytes: return "bytes";
    case Value::Kind::Map: return "map";
    case Value::Kind::List: return "list";
    }
    return "?";
}

namespace {

using nlohmann::json;

// Builds a Value straight from the CBOR reader's events, refusing duplicate
// map keys and nesting beyond maxValueDepth (which also bounds the reader's
// recursion on hostile input).
class ValueBuilder final : public nlohmann::json_sax<json> {
public:
    std::optional<Value> take() { return std::move(result_); }

    bool null() override { return put(Value::null()); }
    bool boolean(bool b) override { return put(b); }
    bool number_integer(number_integer_t i) override { return put(int64_t(i)); }
    bool number_unsigned(number_unsigned_t u) override {
        // Values above the int64_t range become a Number instead of wrapping to a negative:
        // 9223372036854775808 is kept as a double, 42 as an Int.
        if (u > uint64_t(std::numeric_limits<int64_t>::max())) return put(double(u));
        return put(int64_t(u));
    }
    bool number_float(number_float_t d, const string_t&) override { return put(double(d)); }
    bool string(string_t& s) override { return put(std::move(s)); }
    bool binary(binary_t& b) override { return put(Value::Bytes(b.begin(), b.end())); }
    bool start_object(std::size_t) override { return open(Value::Map{}); }
    bool key(string_t& k) override {
        // The key waits here until its value is complete. Each open container has its own slot,
        // unused for lists, so a nested map cannot overwrite the key its parent is waiting to use.
        keys_.back() = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Value::List{}); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool put(Value v) {
        if (open_.empty()) {
            if (result_) return false;
            result_ = std::move(v);
            return true;
        }
        Value& top = open_.back();
        if (auto* list = top.asList()) {
            list->push_back(std::move(v));
            return true;
        }
        // emplace reports false for a key already in the map, which ends the parse at a duplicate.
        // open_ holds only maps and lists, so asMap is not null here.
        return top.asMap()->emplace(std::move(keys_.back()), std::move(v)).second;
    }
    bool open(Value container) {
        // With 64 containers open the next is refused, so a nestingDepth of exactly maxValueDepth
        // still decodes.
        if (open_.size() >= size_t(maxValueDepth)) return false;
        open_.push_back(std::move(container));
        keys_.emplace_back();
        return true;
    }
    bool close() {
        // Both stacks are popped before put, so that put sees the parent. For {"a": [1]} the list
        // closes first and goes into the map under "a"; then the map closes, open_ is empty and it
        // becomes result_.
        Value done = std::move(open_.back());
        open_.pop_back();
        keys_.pop_back();
        return put(std::move(done));
    }

    std::vector<Value> open_;
    std::vector<std::string> keys_;
    std::optional<Value> result_;
};

}  // namespace

std::vector<uint8_t> encodeValue(const Value& value) {
    if (value.isAbsent()) return {};
    // json::binary marks the block as a CBOR byte string; a plain vector would become an array of
    // numbers. Depth is not checked here, though decodeValue refuses anything deeper than
    // maxValueDepth.
    return json::to_cbor(valueToJson(value, [](const Value::Bytes& b) { return json::binary(b); }));
}

std::optional<Value> decodeValue(const uint8_t* data, size_t size) {
    if (size == 0) return std::nullopt;
    ValueBuilder builder;
    bool ok = false;
    try {
        ok = json::sax_parse(data, data + size, &builder, json::input_format_t::cbor, /*strict=*/true);
    } catch (const json::exception&) {
        return std::nullopt;
    }
    if (!ok) return std::nullopt;
    return builder.take();
}

json valueToJson(const Value& v, const std::function<json(const Value::Bytes&)>& bytesAs) {
    // The dereferences below rely on kind() being the variant's index, so the enumerators of Kind
    // must stay in the order of the variant's types.
    switch (v.kind()) {
    case Value::Kind::Absent:
    case Value::Kind::Null: return nullptr;
    case Value::Kind::Bool: return *v.asBool();
    case Value::Kind::Int: return *v.asInt();
    case Value::Kind::Number: return *v.asNumber();
    case Value::Kind::Text: return *v.asText();
    case Value::Kind::Bytes: return bytesAs(*v.asBytes());
    case Value::Kind::Map: {
        json out = json::object();
        for (const auto& [key, item] : *v.asMap())
            if (!item.isAbsent()) out[key] = valueToJson(item, bytesAs);
        return out;
    }
    case Value::Kind::List: {
        json out = json::array();
        // An absent item becomes null instead of being skipped, so later items keep their
        // positions: [1, absent, 3] gives [1, null, 3].
        for (const auto& item : *v.asList()) out.push_back(valueToJson(item, bytesAs));
        return out;
    }
    }
    return nullptr;
}

std::string jsonText(const json& value, int indent) {
    return value.dump(indent, ' ', false, json::error_handler_t::replace);
}

bool isValidUtf8(std::string_view text) {
    // The JSON writer's strict mode checks exactly the UTF-8 rules.
    try {
        (void)json(std::string(text)).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

}  // namespace rt

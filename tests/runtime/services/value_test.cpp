#include "runtime/services/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

namespace rt {
namespace {

// Mixes the kinds at several depths. The count needs more than 32 bits, and the empty block and
// empty map check that emptiness survives storage.
Value sample() {
    return Value::Map{
        {"flag", true},
        {"count", int64_t(-9'000'000'000)},
        {"ratio", 0.1},
        {"name", "Ana \xc3\xa9"},
        {"none", Value::null()},
        {"block", Value::Bytes{0, 255, 7}},
        {"empty", Value::Bytes{}},
        {"date", Value::Map{{"day", 4u}, {"month", 5u}, {"year", 2000u}}},
        {"list", Value::List{1, "two", Value::List{3.5}, Value::Map{}}},
    };
}

TEST(StoredValue, EveryKindRoundTrips) {
    const Value values[] = {Value::null(), false, 0,  int64_t(INT64_MIN),          int64_t(INT64_MAX),
                            -0.0,          1e300, "", Value::Bytes(100'000, 0xab), Value::List{},
                            sample()};
    for (const auto& v : values) {
        auto bytes = encodeValue(v);
        auto back = decodeValue(bytes.data(), bytes.size());
        ASSERT_TRUE(back.has_value()) << kindName(v.kind());
        EXPECT_EQ(*back, v) << kindName(v.kind());
        EXPECT_EQ(back->kind(), v.kind());
    }
}

TEST(StoredValue, IntegersAndNumbersStayApart) {
    auto one = encodeValue(1), oneDouble = encodeValue(1.0);
    EXPECT_EQ(decodeValue(one.data(), one.size())->kind(), Value::Kind::Int);
    EXPECT_EQ(decodeValue(oneDouble.data(), oneDouble.size())->kind(), Value::Kind::Number);
    auto nan = encodeValue(std::nan(""));
    EXPECT_TRUE(std::isnan(*decodeValue(nan.data(), nan.size())->asNumber()));
}

TEST(StoredValue, AbsentEntriesAreLeftOutOfMapsAndBecomeNullInLists) {
    // Value() is absent, which differs from Value::null(). Dropping it from a list would shift
    // later items, so [absent, 1] becomes [null, 1] and the 1 stays at index 1.
    Value v = Value::Map{{"gone", Value()}, {"list", Value::List{Value(), 1}}};
    auto bytes = encodeValue(v);
    Value back = *decodeValue(bytes.data(), bytes.size());
    const Value expected = Value::Map{{"list", Value::List{Value::null(), 1}}};
    EXPECT_EQ(back, expected);
    // An absent value at the top has no bytes at all, and decodeValue refuses empty input, so the
    // two do not round trip.
    EXPECT_TRUE(encodeValue(Value()).empty());
}

TEST(StoredValue, MalformedBytesAreRefused) {
    std::vector<uint8_t> good = encodeValue(sample());
    std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0x00);
    // {"a": 1, "a": 2}
    std::vector<uint8_t> duplicateKey = {0xa2, 0x61, 'a', 0x01, 0x61, 'a', 0x02};
    // {1: 2}: keys must be text
    std::vector<uint8_t> numericKey = {0xa1, 0x01, 0x02};
    std::vector<uint8_t> tooDeep(maxValueDepth + 1, 0x81);
    tooDeep.push_back(0x00);
    std::vector<uint8_t> hugeDeclaredList = {0x9b, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
    const std::vector<uint8_t> cases[] = {{},         truncated, trailing,         duplicateKey,
                                          numericKey, tooDeep,   hugeDeclaredList, {0xff}};
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_FALSE(decodeValue(cases[i].data(), cases[i].size()).has_value()) << "case " << i;

    std::vector<uint8_t> deepestAllowed(maxValueDepth, 0x81);
    deepestAllowed.push_back(0x00);
    EXPECT_TRUE(decodeValue(deepestAllowed.data(), deepestAllowed.size()).has_value());
}

TEST(StoredValue, LookupAndNumericAccess) {
    Value v = sample();
    EXPECT_EQ(*v["date"]["year"].asInt(), 2000);
    // A missing key and a lookup in something that is not a map both give an absent value, so
    // lookups can be chained without checks between them.
    EXPECT_TRUE(v["date"]["seconds"].isAbsent());
    EXPECT_TRUE(v["flag"]["x"].isAbsent());
    // Null counts as empty, but false is a real value and does not.
    EXPECT_TRUE(v["none"].isEmpty());
    EXPECT_FALSE(v["flag"].isEmpty());
    EXPECT_EQ(v["count"].numeric(), -9e9);
    EXPECT_EQ(v["ratio"].numeric(), 0.1);
    EXPECT_FALSE(v["name"].numeric().has_value());
    // Only containers count: the outer map is 1, "list" is 2 and the list inside it is 3; the 3.5
    // adds nothing.
    EXPECT_EQ(nestingDepth(v), 3);
}

TEST(JsonText, TextThatIsNotUtf8PrintsReplacedInsteadOfStopping) {
    // A stored key with one flipped byte, as a damaged device gives it.
    Value damaged = Value::Map{{"ha\xf2r", 3}, {"name", "Ana\xc3"}};
    nlohmann::json shown = valueToJson(damaged, [](const Value::Bytes&) { return nlohmann::json(); });
    EXPECT_EQ(jsonText(shown), "{\"ha\xef\xbf\xbdr\":3,\"name\":\"Ana\xef\xbf\xbd\"}");
    EXPECT_EQ(jsonText(nlohmann::json{{"k", "ok \xc3\xa9"}}, 1), "{\n \"k\": \"ok \xc3\xa9\"\n}");

    const std::pair<const char*, bool> texts[] = {
        {"plain", true},
        {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", true},
        {"\xff", false},
        {"\xc3", false},
        {"\xc0\xaf", false},          // an overlong '/'
        {"\xed\xa0\x80", false},      // a lone surrogate
        {"\xf4\x90\x80\x80", false},  // above U+10FFFF
    };
    for (const auto& [text, valid] : texts) EXPECT_EQ(isValidUtf8(text), valid) << text;
}

}  // namespace
}  // namespace rt

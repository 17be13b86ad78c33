// Any bytes as a stored value: one that decodes prints as JSON (as the store
// dump and the driver's state print it), whatever text it holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "runtime/services/value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto value = rt::decodeValue(data, size);
    if (!value) return 0;
    nlohmann::json shown = rt::valueToJson(*value, [](const rt::Value::Bytes& bytes) {
        return nlohmann::json{{"bytes", bytes.size()}};
    });
    std::string text = rt::jsonText(shown, 2);
    // What was printed is valid JSON again.
    if (nlohmann::json::parse(text, nullptr, false).is_discarded()) std::abort();
    return 0;
}

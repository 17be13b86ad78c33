#pragma once
// Any host "*.stalled.test" takes this long to fail its name lookup.
namespace rt::test {
constexpr int kStalledLookupMs = 4000;
}

#include "runtime/core/log.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(Log, UrlUserInformationIsNeverWritten) {
    const std::pair<const char*, const char*> cases[] = {
        {"[ADS XML]: http://user:secret@host/SistemReclameXML/a.xml?1",
         "[ADS XML]: http://***@host/SistemReclameXML/a.xml?1"},
        {"get https://me@h:8080 and ftp://a:b@c/d", "get https://***@h:8080 and ftp://***@c/d"},
        {"a p@ss:word@ in the password: http://u:p@ss@h/x", "a p@ss:word@ in the password: http://***@h/x"},
        {"\"http://u:p@h\"", "\"http://***@h\""},
        {"mail in the path http://h/a@b and query http://h?x=a@b",
         "mail in the path http://h/a@b and query http://h?x=a@b"},
        {"no user: http://host/ or market://details?id=a@b", "no user: http://host/ or market://details?id=a@b"},
        {"not a url: user@host", "not a url: user@host"},
    };
    LogCapture log;
    for (const auto& [line, shown] : cases) trace(line);
    ASSERT_EQ(log.lines().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(log.lines()[i], cases[i].second);
}

}  // namespace
}  // namespace rt

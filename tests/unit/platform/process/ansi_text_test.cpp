#include "platform/process/ansi_text.h"
#include "tests/support/scoped_locale.h"

#include <gtest/gtest.h>

namespace {

TEST(AnsiText, FollowsTheLocaleEncodingBothWays) {
  const struct {
    const char* locale;
    QByteArray bytes;  // "café ✓" in the locale's 8-bit encoding
    QString back;
  } cases[] = {
      {"C.UTF-8", "caf\xC3\xA9 \xE2\x9C\x93", QString::fromUtf8("caf\xC3\xA9 \xE2\x9C\x93")},
      // Plain ASCII holds neither letter: each becomes one "?", never two bytes.
      {"C", "caf? ?", QStringLiteral("caf? ?")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    testsupport::ScopedLocale locale(c.locale);
    const QByteArray bytes = platform::ToAnsi(QString::fromUtf8("caf\xC3\xA9 \xE2\x9C\x93"));
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(platform::FromAnsi(bytes), c.back);
  }
}

}  // namespace

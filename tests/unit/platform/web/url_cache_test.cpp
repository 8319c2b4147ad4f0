/*
 * Checks the url cache calls FindFirstUrlCacheEntryA, FindNextUrlCacheEntryA, FindCloseUrlCache
 * and DeleteUrlCacheEntryA, which list cached pages and stored cookies as entries and report
 * failures through GetLastError. A caller first probes with no block to learn the size needed,
 * then passes a block of that size. The block's fixed INTERNET_CACHE_ENTRY_INFOA part points to
 * texts stored after it in the same block. All cookies of one host form a single entry named
 * Cookie:user@host/, and deleting that entry removes the whole group.
 */
#include "platform/web/url_cache.h"
#include "tests/support/fake_web_leftovers.h"
#include "tests/support/qt_printers.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

using namespace platform;

// A block of `size` bytes with its size written in front, as a caller hands it over.
std::vector<char> Block(std::uint32_t size) {
  // Filled with 0x55, so an entry text that was never written would not read as an empty string.
  std::vector<char> block(size, '\x55');
  std::memcpy(block.data(), &size, sizeof size);
  return block;
}

INTERNET_CACHE_ENTRY_INFOA* Info(std::vector<char>& block) {
  return reinterpret_cast<INTERNET_CACHE_ENTRY_INFOA*>(block.data());
}

// Every text the entry points to lies inside its block, after the fixed part.
void ExpectTextsInside(std::vector<char>& block) {
  // Texts must start past the fixed part, so they cannot overwrite its fields.
  const char* begin = block.data() + sizeof(INTERNET_CACHE_ENTRY_INFOA);
  const char* end = block.data() + block.size();
  for (const char* text : {Info(block)->lpszSourceUrlName, Info(block)->lpszLocalFileName,
                           Info(block)->lpHeaderInfo}) {
    ASSERT_NE(text, nullptr);
    EXPECT_GE(text, begin);
    // text plus its length points at its closing NUL, so this checks the NUL lies inside the block
    // too.
    EXPECT_LT(text + std::strlen(text), end);
  }
}

// The cookie entry name carries the current user's login name.
QByteArray User() { return getpwuid(getuid())->pw_name; }

TEST(UrlCache, AnEmptyCacheReportsNoMoreItemsOnTheFirstProbe) {
  std::uint32_t size = 0;
  // With nothing cached, even a size probe answers with no more items rather than asking for a
  // block.
  EXPECT_EQ(FindFirstUrlCacheEntryA(nullptr, nullptr, &size), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_ITEMS);
}

TEST(UrlCache, TheWalkProbesSizesAndDescribesEachEntryInItsBlock) {
  testsupport::CachePage("http://www.engine.test/search?q=a", "<p>results</p>");
  testsupport::StoreCookie("http://www.engine.test/search", "id=42; Max-Age=600; Path=/");

  std::uint32_t size = 0;
  // A null block is a probe: the call fails and writes the needed size to size.
  ASSERT_EQ(FindFirstUrlCacheEntryA(nullptr, nullptr, &size), nullptr);
  ASSERT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  ASSERT_GT(size, sizeof(INTERNET_CACHE_ENTRY_INFOA));

  // One byte short is still too small, and gives no handle.
  std::vector<char> shortBlock = Block(size - 1);
  std::uint32_t shortSize = size - 1;
  EXPECT_EQ(FindFirstUrlCacheEntryA(nullptr, Info(shortBlock), &shortSize), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // The too-small call also writes back the size needed.
  EXPECT_EQ(shortSize, size);

  std::vector<char> first = Block(size);
  HANDLE walk = FindFirstUrlCacheEntryA(nullptr, Info(first), &size);
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(Info(first)->CacheEntryType, NORMAL_CACHE_ENTRY);
  // In this walk the page comes before the cookie.
  EXPECT_STREQ(Info(first)->lpszSourceUrlName, "http://www.engine.test/search?q=a");
  EXPECT_NE(std::strstr(Info(first)->lpHeaderInfo, "Content-Type: text/html"), nullptr);
  ExpectTextsInside(first);

  // Reset to 0 so the next call is a probe.
  size = 0;
  ASSERT_FALSE(FindNextUrlCacheEntryA(walk, nullptr, &size));
  ASSERT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // A probe does not move the walk on: asking again gives the same size.
  std::uint32_t again = 0;
  ASSERT_FALSE(FindNextUrlCacheEntryA(walk, nullptr, &again));
  EXPECT_EQ(again, size);

  std::vector<char> second = Block(size);
  ASSERT_TRUE(FindNextUrlCacheEntryA(walk, Info(second), &size));
  EXPECT_EQ(Info(second)->CacheEntryType, COOKIE_CACHE_ENTRY);
  EXPECT_EQ(QByteArray(Info(second)->lpszSourceUrlName), "Cookie:" + User() + "@www.engine.test/");
  ExpectTextsInside(second);

  size = 0;
  // After the page and the cookie group the walk is over.
  EXPECT_FALSE(FindNextUrlCacheEntryA(walk, nullptr, &size));
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_ITEMS);
  EXPECT_TRUE(FindCloseUrlCache(walk));
}

TEST(UrlCache, DeletingRemovesPagesAndWholeCookieGroups) {
  testsupport::CachePage("http://www.engine.test/page", "<p>x</p>");
  testsupport::StoreCookie("http://www.engine.test/", "a=1; Max-Age=600; Path=/");
  testsupport::StoreCookie("http://www.engine.test/", "b=2; Path=/");
  const QByteArray cookieName = "Cookie:" + User() + "@www.engine.test/";

  EXPECT_TRUE(DeleteUrlCacheEntryA("http://www.engine.test/page"));
  // One delete by the group's name removes both a and b, whether or not they have a Max-Age.
  EXPECT_TRUE(DeleteUrlCacheEntryA(cookieName.constData()));
  std::uint32_t size = 0;
  // Nothing is left afterwards, so the first probe finds no items.
  EXPECT_EQ(FindFirstUrlCacheEntryA(nullptr, nullptr, &size), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_ITEMS);

  // A second deletion of the same entry fails quietly.
  EXPECT_FALSE(DeleteUrlCacheEntryA("http://www.engine.test/page"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(DeleteUrlCacheEntryA(cookieName.constData()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(UrlCache, CallsWithoutTheirArgumentsFail) {
  std::uint32_t size = 0;
  // A search pattern, here cookie:, is refused with ERROR_INVALID_PARAMETER, even on a probe.
  EXPECT_EQ(FindFirstUrlCacheEntryA("cookie:", nullptr, &size), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // A null handle cannot continue a walk.
  EXPECT_FALSE(FindNextUrlCacheEntryA(nullptr, nullptr, &size));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // Closing a null handle fails; no error code is checked for it.
  EXPECT_FALSE(FindCloseUrlCache(nullptr));
  EXPECT_FALSE(DeleteUrlCacheEntryA(nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace

/*
 * Checks platform::ReadableText, which turns a response body and its Content-Type into the text a
 * reader would see. A table of Fixture values, each with a name, a type, a body and the expected
 * text, runs through one parameterized test. Each fixture's name serves as its test name and as
 * what gtest prints. A separate test feeds a body cut off before its end, including one cut inside
 * a multibyte character.
 */
#include "platform/web/html_text.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

// One case of the table. name becomes the gtest name, so it must be unique and contain only
// characters gtest allows.
struct Fixture {
  const char* name;
  QByteArray contentType;
  QByteArray body;
  QString text;
};

// Prints only the name, so a failure report does not dump raw body bytes.
void PrintTo(const Fixture& f, std::ostream* os) { *os << f.name; }

class ReadableTextTable : public ::testing::TestWithParam<Fixture> {};

TEST_P(ReadableTextTable, GivesThePagesReadableText) {
  const Fixture& f = GetParam();
  // The body and the type are passed separately; the result is compared as a QString.
  EXPECT_EQ(platform::ReadableText(f.body, f.contentType), f.text);
}

// A bare type with no charset, so the body's own hints or the default decide the encoding.
const QByteArray kHtml = "text/html";

// Bodies that contain NUL bytes are built as QByteArray with an explicit length, since a literal
// alone would end at the first NUL. The lambda at the end names each instance after its fixture.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ReadableTextTable,
    ::testing::Values(
        Fixture{"HeadScriptStyleNoscriptTemplateSkipped", kHtml,
                "<html><head><title>Title</title><style>p{color:red}</style>"
                "<script>var site='in-script.example';</script></head><body>"
                "Shown<script>document.write('no')</script><noscript>off</noscript>"
                "<template><p>tpl</p></template> text</body></html>",
                "Shown text"},
        Fixture{"EntitiesDecoded", kHtml,
                "<p>Fish &amp; Chips &lt;b&gt; &quot;caf&eacute;&quot; &#169; &#x20AC;</p>",
                QString::fromUtf8("Fish & Chips <b> \"café\" © €")},
        Fixture{"BlocksAndBreaksMakeLines", kHtml,
                "<div>one</div><div>two<br>three</div><ul><li>four</li><li>five</li></ul>"
                "<p>six</p><p>seven</p>",
                "one\ntwo\nthree\nfour\nfive\n\nsix\n\nseven"},
        Fixture{"WhiteSpaceCollapses", kHtml,
                "<body>\n   lots \t of\r\n\n   space <b> bold </b>  <i>it</i>\n</body>",
                "lots of space bold it"},
        Fixture{"InlineElementsJoinWithoutBlanks", kHtml,
                "<p>www.<b>example</b>.com</p>", "www.example.com"},
        Fixture{"PreformattedKeepsItsSpace", kHtml, "<p>a</p><pre>x   y\n z</pre>",
                "a\n\nx   y\n z"},
        Fixture{"TableCellsAndRows", kHtml,
                "<table><tr><td>1</td><td>one</td></tr><tr><th>2</th><td>two</td></tr></table>",
                "1\tone\n2\ttwo"},
        Fixture{"HiddenElementSkipped", kHtml, "<div hidden>secret</div><div>open</div>", "open"},
        Fixture{"CharsetFromTheHeader", "text/html; charset=ISO-8859-1",
                "<p>caf\xE9 na\xEFve</p>", QString::fromUtf8("café naïve")},
        Fixture{"HeaderBeatsMeta", "text/html; charset=utf-8",
                "<meta charset=\"windows-1252\"><p>\xE2\x82\xAC</p>", QString::fromUtf8("€")},
        Fixture{"CharsetFromMetaCharset", kHtml,
                "<html><head><meta charset=\"windows-1252\"></head><body>caf\xE9</body></html>",
                QString::fromUtf8("café")},
        Fixture{"CharsetFromMetaHttpEquiv", kHtml,
                "<head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                "charset=iso-8859-1\"></head><p>\xC0 la carte</p>",
                QString::fromUtf8("À la carte")},
        Fixture{"CharsetFromTheBom", kHtml, "\xEF\xBB\xBF<p>\xC3\xBC" "ber</p>",
                QString::fromUtf8("über")},
        Fixture{"Utf16FromTheBom", kHtml,
                QByteArray("\xFF\xFE<\0p\0>\0\xFC\0b\0e\0r\0", 16), QString::fromUtf8("über")},
        Fixture{"Utf8WithoutAnyHint", kHtml, "<p>\xC3\xA9t\xC3\xA9 \xE2\x80\x93 ok</p>",
                QString::fromUtf8("été – ok")},
        Fixture{"Windows1252HighBytes", "text/html; charset=windows-1252",
                "<p>\x80 \x85 \x8A \x91quoted\x92 \x93" "double\x94 \x96 \x97 \x99 \x9F</p>",
                QString::fromUtf8("€ … Š ‘quoted’ “double” – — ™ Ÿ")},
        Fixture{"Latin1LabelReadAsWindows1252", "text/html; charset=iso-8859-1", "<p>\x80</p>",
                QString::fromUtf8("€")},
        Fixture{"InvalidUtf8BecomesReplacementOnly", kHtml, "<p>ab\xFF\xFE" "cd</p>",
                QString::fromUtf8("ab\uFFFD\uFFFDcd")},
        Fixture{"BrokenMarkup", kHtml,
                "<html><body><div><p>unclosed <b>bold <i>both</div>after</p></b><td>cell"
                "<<>> &bogus; <p",
                "unclosed bold both\n\naftercell<<>> &bogus;"},
        Fixture{"PlainTextTakenAsItIs", "text/plain; charset=utf-8",
                "<b>not markup</b>\n  spaced   &amp;", "<b>not markup</b>\n  spaced   &amp;"},
        Fixture{"BinaryGivesNothing", "image/png", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
                ""},
        Fixture{"UntypedBinaryGivesNothing", "", QByteArray("GIF89a\0\0\x01\0text", 14), ""},
        Fixture{"UntypedTextIsReadAsHtml", "", "<p>plain <b>page</b></p>", "plain page"},
        Fixture{"EmptyBody", kHtml, "", ""},
        Fixture{"NulAfterATagKeepsTheRest", kHtml,
                QByteArray("<p>\0</p><p>www.site.test</p>", 28), "www.site.test"},
        Fixture{"NulsAnywhereAreDropped", kHtml,
                QByteArray("\0<p>a\0b</p><p\0>c</p>\0<b>d</b>", 29), "ab\n\nc\n\nd"},
        Fixture{"Utf16NulCharacterDropped", "text/html; charset=utf-16le",
                QByteArray("<\0p\0>\0\0\0x\0<\0/\0p\0>\0y\0", 20), "x\n\ny"}),
    [](const ::testing::TestParamInfo<Fixture>& info) { return std::string(info.param.name); });

TEST(ReadableText, AHalfArrivedPageGivesTheTextSoFar) {
  const QByteArray page = "<html><body><p>first part www.site.example</p><p>second part</p>";
  // half ends just before the second paragraph's tag, so no closing body or html tag arrives.
  const QByteArray half = page.left(page.indexOf("<p>second"));
  // Even without closing tags, the paragraph that did arrive gives its text.
  EXPECT_EQ(platform::ReadableText(half, "text/html"), "first part www.site.example");
  // Cut inside a multibyte character: the part before it is kept.
  EXPECT_EQ(platform::ReadableText("<p>caf\xC3", "text/html; charset=utf-8"),
            QString::fromUtf8("caf\uFFFD"));
}

}  // namespace

/*
 * Checks EncodeWords, which turns the typed words into five address forms that can be reached both
 * as fields and by Words value. It also checks how a pages value is read from the start of a text:
 * LeadingNumber gives 0 when no number is found, and ReadLeadingNumber gives no value instead.
 */
#include "search/search_words.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using namespace RankscoutMod;

// One input and its five expected forms; name becomes the test's name.
struct EncodingCase {
  const char* name;
  QString words;
  QString plus, dash, pct2B, pct252B, pct20;
};

class Encoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(Encoding, ReplacesEachBlankAndKeepsEverythingElse) {
  const EncodingCase& c = GetParam();
  const EncodedWords forms = EncodeWords(c.words);
  EXPECT_EQ(forms.plus, c.plus);
  EXPECT_EQ(forms.dash, c.dash);
  EXPECT_EQ(forms.pct2B, c.pct2B);
  EXPECT_EQ(forms.pct252B, c.pct252B);
  EXPECT_EQ(forms.pct20, c.pct20);
  // The address pieces reach the same forms by name.
  EXPECT_EQ(forms[Words::Plus], c.plus);
  EXPECT_EQ(forms[Words::Dash], c.dash);
  EXPECT_EQ(forms[Words::Pct2B], c.pct2B);
  EXPECT_EQ(forms[Words::Pct252B], c.pct252B);
  EXPECT_EQ(forms[Words::Pct20], c.pct20);
}

// Only blanks change, each to its form's own separator, and runs of blanks are not merged; "+",
// "&", "%", a tab and non-ASCII text stay as typed, while "#" becomes %23, or %2523 in the doubly
// escaped form.
INSTANTIATE_TEST_SUITE_P(
    Forms, Encoding,
    ::testing::Values(
        EncodingCase{"worked_example", "red apple pie", "red+apple+pie", "red-apple-pie",
                     "red%2Bapple%2Bpie", "red%252Bapple%252Bpie", "red%20apple%20pie"},
        EncodingCase{"double_blank", "red  apple", "red++apple", "red--apple", "red%2B%2Bapple",
                     "red%252B%252Bapple", "red%20%20apple"},
        EncodingCase{"leading_and_trailing_blank", " red ", "+red+", "-red-", "%2Bred%2B",
                     "%252Bred%252B", "%20red%20"},
        EncodingCase{"single_blank", " ", "+", "-", "%2B", "%252B", "%20"},
        EncodingCase{"plus_ampersand_percent_kept", "a+b c&d%", "a+b+c&d%", "a+b-c&d%",
                     "a+b%2Bc&d%", "a+b%252Bc&d%", "a+b%20c&d%"},
        EncodingCase{"hash_escaped_as_deep_as_each_form", "c# +#&", "c%23++%23&", "c%23-+%23&",
                     "c%23%2B+%23&", "c%2523%252B+%2523&", "c%23%20+%23&"},
        EncodingCase{"tab_and_non_ascii_kept", QString::fromUtf8("caf\xc3\xa9\tbar"),
                     QString::fromUtf8("caf\xc3\xa9\tbar"), QString::fromUtf8("caf\xc3\xa9\tbar"),
                     QString::fromUtf8("caf\xc3\xa9\tbar"), QString::fromUtf8("caf\xc3\xa9\tbar"),
                     QString::fromUtf8("caf\xc3\xa9\tbar")},
        EncodingCase{"empty", "", "", "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// 10922 copies of "ab " plus "c" make 32,767 characters; in the %20 form each three-character
// group grows to five, giving 54,611.
TEST(Encoding, TheTextBoxsLongestWordsEncodeWhole) {
  // 32,767 characters, the most the text box takes.
  const QString words = QString("ab ").repeated(10922) + "c";
  ASSERT_EQ(words.size(), 32767);
  const EncodedWords forms = EncodeWords(words);
  EXPECT_EQ(forms.plus, QString("ab+").repeated(10922) + "c");
  EXPECT_EQ(forms.dash, QString("ab-").repeated(10922) + "c");
  EXPECT_EQ(forms.pct252B, QString("ab%252B").repeated(10922) + "c");
  EXPECT_EQ(forms.pct20.size(), 10922 * 5 + 1);
}

struct NumberCase {
  const char* text;
  double value;
};

class PagesValue : public ::testing::TestWithParam<NumberCase> {};

// Runs each text through LeadingNumber, which gives 0 where no number starts the text.
TEST_P(PagesValue, ReadsTheLeadingNumber) {
  EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromLatin1(GetParam().text)), GetParam().value)
      << "text: \"" << GetParam().text << "\"";
}

// Texts without a number give no value, while texts that read as zero give 0, so a caller can tell
// the two apart.
TEST(PagesValue, ATextWithoutANumberIsToldApartFromZero) {
  for (const char* none : {"abc", "", "-", "--1", "e5", " . "})
    EXPECT_FALSE(ReadLeadingNumber(QString::fromLatin1(none)).has_value()) << "\"" << none << "\"";
  for (const char* zero : {"0", "-0", "0 pages", ".0"})
    EXPECT_EQ(ReadLeadingNumber(QString::fromLatin1(zero)), 0.0) << "\"" << zero << "\"";
}

// Blanks inside the number are skipped (" 1 0" reads 10) and an exponent is taken ("1e1" is 10,
// "2e-1x" is 0.2). Reading stops at the first character that cannot continue the number, such as
// the second dot in "1.5.3" or the bare "e" in "2e".
INSTANTIATE_TEST_SUITE_P(Texts, PagesValue,
                         ::testing::Values(NumberCase{"10", 10}, NumberCase{"2.5", 2.5},
                                           NumberCase{"abc", 0}, NumberCase{"12 pages", 12},
                                           NumberCase{" 1 0", 10}, NumberCase{"-1", -1},
                                           NumberCase{"1e1", 10}, NumberCase{"", 0},
                                           NumberCase{"+3", 3}, NumberCase{".5", 0.5},
                                           NumberCase{"1.5.3", 1.5}, NumberCase{"2e", 2},
                                           NumberCase{"2e-1x", 0.2}, NumberCase{"-", 0},
                                           NumberCase{"--1", 0}, NumberCase{"e5", 0}));

}  // namespace

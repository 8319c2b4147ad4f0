/*
 * Tests the CSV line writer and the date text used in the results file.
 */
#include "search/results_csv.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace RankscoutMod;

TEST(ResultsCsv, FieldsAreQuotedOnlyWhenTheyMustBe) {
  // Only fields with a comma, a quote or a line break are quoted, and their inner quotes are
  // doubled. Non-ASCII text is written as UTF-8, an empty last field leaves a trailing comma, and
  // each line ends in CRLF.
  EXPECT_EQ(CsvLine({"Google", "1,3", "red \"big\" shoes", "caf\u00e9.example", "line\r\nbreak", ""}),
            QByteArray("Google,\"1,3\",\"red \"\"big\"\" shoes\",caf\xC3\xA9.example,\"line\r\nbreak\",\r\n"));
  EXPECT_EQ(CsvLine(ResultsCsvHeader()), "Search Engine,Ranking Page,Search Words,Web Site,Checked,Date\r\n");
}

TEST(ResultsCsv, TheDateIsLocalTimeWithItsOffset) {
  const QDateTime utc(QDate(2026, 12, 12), QTime(13, 3, 7), Qt::UTC);
  const QDateTime plusOne = utc.toOffsetFromUtc(3600);
  EXPECT_EQ(plusOne.toString(Qt::ISODate), "2026-12-12T14:03:07+01:00");
  const QString local = CsvDate(utc);
  // The date must parse back to the same instant and carry a numeric offset.
  EXPECT_EQ(QDateTime::fromString(local, Qt::ISODate), utc) << local.toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$)"))
                  .match(local)
                  .hasMatch())
      << local.toStdString();
}

}  // namespace

/*
 * Tests RankChart, a widget that plots the first page each shown engine was found on across a
 * series of dated runs. The DrawnChart fixture gives it four runs and three engines, shows two of
 * the engines and sizes it to 800 by 400. The tests read point positions through PointAt, grab the
 * drawn image to check pixel colours, and query legend samples, tooltips and a printed PDF. The
 * cases covered are a hidden engine, a run that could not check an engine, and many closely spaced
 * runs.
 */
#include "results/rank_chart.h"
#include "tests/support/printed_pages.h"
#include "tests/support/qt_printers.h"
#include "tests/support/test_environment.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QPrinter>
#include <QToolTip>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using results::FirstPage;
using results::RankChart;

// Every run is at 10:00 on the given day of one month, so runs differ only by whole days unless a
// test adds seconds.
QDateTime Day(int day) { return QDateTime(QDate(2026, 12, day), QTime(10, 0)); }

// Four runs, spaced one, two and one day apart. Google moves 1 → 3, then a
// run cannot check it, then 2; Bing goes from not found to page 2 twice,
// then is not checked; Yahoo, on page 5 throughout, is not shown.
class DrawnChart : public ::testing::Test {
 protected:
  // Indices into history.engines, in the order the engines are listed below.
  static constexpr int kGoogle = 0, kBing = 1, kYahoo = 2;

  DrawnChart() {
    results::RankHistory history;
    history.runs = {Day(1), Day(2), Day(4), Day(5)};
    history.engines = {
        {"Google", {FirstPage::Found(1), FirstPage::Found(3), FirstPage::NotChecked(), FirstPage::Found(2)}},
        {"Bing", {FirstPage::NotFound(), FirstPage::Found(2), FirstPage::Found(2), FirstPage::NotChecked()}},
        {"Yahoo", {FirstPage::Found(5), FirstPage::Found(5), FirstPage::Found(5), FirstPage::Found(5)}},
    };
    chart.SetHistory(std::move(history));
    // Only Google and Bing are shown; Yahoo stays hidden until a test shows it.
    chart.SetEngineShown(kGoogle, true);
    chart.SetEngineShown(kBing, true);
    chart.resize(800, 400);
  }

  // Converting to RGB32 drops alpha, so pixels compare exactly with QColor values.
  QImage Drawn() { return chart.grab().toImage().convertToFormat(QImage::Format_RGB32); }

  QPointF Point(int engine, int run) {
    const std::optional<QPointF> point = chart.PointAt(engine, run);
    EXPECT_TRUE(point) << "engine " << engine << " run " << run;
    // A missing point records a failure and yields the origin, so the calling test can go on.
    return point.value_or(QPointF());
  }

  // Whether a pixel of about `colour` lies within `reach` pixels of `at`:
  // lines are smoothed, so their edges blend into the background.
  static bool ColourNear(const QImage& image, QPointF at, const QColor& colour, int reach = 2) {
    for (int dy = -reach; dy <= reach; ++dy) {
      for (int dx = -reach; dx <= reach; ++dx) {
        // floor keeps fractional coordinates on the pixel that contains them. With reach 2 this
        // scans a 5 by 5 square.
        const QColor pixel = image.pixelColor(int(std::floor(at.x())) + dx, int(std::floor(at.y())) + dy);
        // Colours count as near when the summed red, green and blue differences stay under 60. For
        // example, (200,0,0) against (180,20,10) gives 50.
        const int distance = std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                             std::abs(pixel.blue() - colour.blue());
        if (distance < 60) return true;
      }
    }
    return false;
  }

  RankChart chart;
};

TEST_F(DrawnChart, PointsSitAtTheirPageAndTimeWithPageOneOnTopAndNotFoundBelowTheDeepestShownPage) {
  EXPECT_FALSE(chart.PointAt(kGoogle, 2)) << "a run that could not check the engine has no point";
  EXPECT_FALSE(chart.PointAt(kBing, 3));
  EXPECT_FALSE(chart.PointAt(kYahoo, 0)) << "not shown";

  const double page1 = Point(kGoogle, 0).y(), page2 = Point(kBing, 1).y(), page3 = Point(kGoogle, 1).y();
  const double notFound = Point(kBing, 0).y();
  // Screen y grows downward, so page 1 on top means it has the smallest y.
  EXPECT_LT(page1, page2);
  const double level = page2 - page1;
  EXPECT_GT(level, 20);
  // Evenly spaced down to "not found" right below page 3: the hidden engine's page 5 takes no room.
  EXPECT_NEAR(page3 - page2, level, 0.01);
  EXPECT_NEAR(notFound - page3, level, 0.01);
  EXPECT_NEAR(Point(kGoogle, 3).y(), page2, 0.01);

  // Spaced as the runs were: one day, two days, one day.
  const double day = Point(kGoogle, 1).x() - Point(kGoogle, 0).x();
  EXPECT_GT(day, 50);
  EXPECT_NEAR(Point(kBing, 2).x() - Point(kBing, 1).x(), 2 * day, 0.01);
  EXPECT_NEAR(Point(kGoogle, 3).x() - Point(kBing, 2).x(), day, 0.01);
  EXPECT_NEAR(Point(kBing, 0).x(), Point(kGoogle, 0).x(), 0.01);
  // The chart fills the widget, legend and labels beside it.
  EXPECT_LT(Point(kGoogle, 0).x(), 150);
  EXPECT_GT(Point(kGoogle, 3).x(), 550);
  EXPECT_LT(page1, 60);
  EXPECT_GT(notFound, 300);
}

TEST_F(DrawnChart, DrawsEachShownEnginesPointsInItsColourJoinedExceptAcrossARunThatCouldNotCheckIt) {
  const QImage image = Drawn();
  const QColor google = RankChart::EngineColour(kGoogle), bing = RankChart::EngineColour(kBing);
  ASSERT_NE(google, bing);
  // Centre pixels must be exactly the engine colour. The runs left out are each engine's
  // not-checked run, which has no point.
  for (int run : {0, 1, 3}) EXPECT_EQ(image.pixelColor(Point(kGoogle, run).toPoint()), google) << run;
  for (int run : {0, 1, 2}) EXPECT_EQ(image.pixelColor(Point(kBing, run).toPoint()), bing) << run;

  const auto middle = [](QPointF a, QPointF b) { return (a + b) / 2; };
  EXPECT_TRUE(ColourNear(image, middle(Point(kGoogle, 0), Point(kGoogle, 1)), google));
  EXPECT_TRUE(ColourNear(image, middle(Point(kBing, 0), Point(kBing, 1)), bing));
  EXPECT_TRUE(ColourNear(image, middle(Point(kBing, 1), Point(kBing, 2)), bing));
  // Google's run 2 and Bing's run 3 are gaps: nothing of the engine at that
  // time, at any height (no fall to "not found", no line through).
  const auto columnHas = [&image](double x, const QColor& colour) {
    // Stepping y by 2 with reach 1 covers every row of the column with overlapping 3 by 3 squares.
    for (int y = 1; y + 1 < image.height(); y += 2)
      if (ColourNear(image, QPointF(x, y), colour, 1)) return true;
    return false;
  };
  EXPECT_FALSE(columnHas(Point(kBing, 2).x(), google));
  EXPECT_FALSE(columnHas(Point(kGoogle, 3).x(), bing));
  // Reach 6 widens the search around the gap's midpoint, so even a faint smoothed line through it
  // would be caught.
  EXPECT_FALSE(ColourNear(image, middle(Point(kGoogle, 1), Point(kGoogle, 3)), google, 6));

  // The engine that is not shown is drawn nowhere.
  const QRgb yahoo = RankChart::EngineColour(kYahoo).rgb();
  int yahooPixels = 0;
  // Counts exact Yahoo pixels over the whole image; any at all would mean the hidden engine was
  // drawn.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) yahooPixels += image.pixel(x, y) == yahoo ? 1 : 0;
  EXPECT_EQ(yahooPixels, 0);
}

TEST_F(DrawnChart, RunsTooManyForRoundPointsStillShowEachCheckedRunAndEachGap) {
  results::RankHistory many;
  results::EngineRanking google{"Google", {}};
  for (int run = 0; run < 400; ++run) {
    many.runs.push_back(Day(1).addSecs(3600LL * run));
    // Runs come hourly and alternate between page 1 (even runs) and page 2 (odd runs). Run 200 is
    // left unchecked as a gap.
    google.runs.push_back(run == 200 ? FirstPage::NotChecked() : FirstPage::Found(1 + run % 2));
  }
  many.engines = {google};
  chart.SetHistory(many);
  chart.SetEngineShown(0, true);
  const QImage image = Drawn();
  const QColor colour = RankChart::EngineColour(0);
  for (int run : {0, 1, 199, 201, 399}) EXPECT_EQ(image.pixelColor(Point(0, run).toPoint()), colour) << run;
  EXPECT_FALSE(chart.PointAt(0, 200));
  EXPECT_LT(Point(0, 201).x() - Point(0, 199).x(), 8) << "the runs lie closer than a round point's width";
  // Run 399 is odd, so it is page 2. It lies 399 hours after Day(1) at 10:00, that is 16 days and
  // 15 hours later, which gives 01:00 on day 18.
  EXPECT_EQ(chart.ToolTipAt(Point(0, 399)), "Google \u2014 18 Dec 2026 01:00: page 2");
}

TEST_F(DrawnChart, TheLegendShowsASampleOfEachShownEnginesColourInOrder) {
  const std::optional<QRectF> googleSample = chart.LegendSampleAt(kGoogle);
  const std::optional<QRectF> bingSample = chart.LegendSampleAt(kBing);
  ASSERT_TRUE(googleSample && bingSample);
  EXPECT_FALSE(chart.LegendSampleAt(kYahoo));
  EXPECT_LT(googleSample->bottom(), bingSample->top());
  EXPECT_GT(googleSample->left(), Point(kGoogle, 3).x()) << "beside the chart";
  const QImage image = Drawn();
  EXPECT_EQ(image.pixelColor(googleSample->center().toPoint()), RankChart::EngineColour(kGoogle));
  EXPECT_EQ(image.pixelColor(bingSample->center().toPoint()), RankChart::EngineColour(kBing));

  // Shown again, Yahoo comes in at its place, and page 5 deepens the scale.
  const double page3 = Point(kGoogle, 1).y();
  // Showing Yahoo makes page 5 the deepest shown page, so the levels shrink and page 3 moves up to
  // a smaller y.
  chart.SetEngineShown(kYahoo, true);
  const std::optional<QRectF> yahooSample = chart.LegendSampleAt(kYahoo);
  ASSERT_TRUE(yahooSample);
  EXPECT_GT(yahooSample->top(), bingSample->bottom());
  EXPECT_LT(Point(kGoogle, 1).y(), page3);
  EXPECT_EQ(Drawn().pixelColor(Point(kYahoo, 0).toPoint()), RankChart::EngineColour(kYahoo));
}

TEST_F(DrawnChart, APointsTooltipNamesTheEngineTheRunsTimeAndThePage) {
  EXPECT_EQ(chart.ToolTipAt(Point(kGoogle, 1) + QPointF(3, -2)), "Google \u2014 2 Dec 2026 10:00: page 3");
  EXPECT_EQ(chart.ToolTipAt(Point(kBing, 0)), "Bing \u2014 1 Dec 2026 10:00: not found");
  EXPECT_EQ(chart.ToolTipAt(Point(kGoogle, 1) + QPointF(0, 30)), "");
  // Where the gap is, nothing is said.
  const QPointF gap((Point(kGoogle, 1).x() + Point(kGoogle, 3).x()) / 2, Point(kGoogle, 3).y());
  EXPECT_EQ(chart.ToolTipAt(gap), "");

  // The widget shows it when the pointer rests on the point.
  chart.show();
  const QPoint at = Point(kBing, 2).toPoint();
  // A ToolTip help event is what the widget receives when the pointer rests on it. Sending one
  // directly shows the text without waiting for the hover delay.
  QHelpEvent help(QEvent::ToolTip, at, chart.mapToGlobal(at));
  QApplication::sendEvent(&chart, &help);
  EXPECT_EQ(QToolTip::text(), "Bing \u2014 4 Dec 2026 10:00: page 2");
  // Hidden again so the tip does not carry into later tests.
  QToolTip::hideText();
}

TEST_F(DrawnChart, PrintsTheTitleAxesAndLegendOfTheShownEnginesOnOnePage) {
  QPrinter printer(QPrinter::HighResolution);
  const QString pdf = testsupport::TestRoot() + QStringLiteral("/chart.pdf");
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  printer.setPageOrientation(QPageLayout::Landscape);

  ASSERT_TRUE(chart.Print(printer, QStringLiteral("example.com \u2014 red shoes")));

  // PdfPages returns the text of each page, so a single entry means the whole chart fits on one
  // page.
  const QStringList pages = testsupport::PdfPages(pdf);
  ASSERT_EQ(pages.size(), 1);
  const std::string page = pages.front().toStdString();
  for (const char* text : {"example.com \u2014 red shoes", "Google", "Bing", "not found", "1 Dec 2026", "5 Dec 2026", "Page"})
    EXPECT_THAT(page, testing::HasSubstr(text));
  EXPECT_THAT(page, testing::Not(testing::HasSubstr("Yahoo")));

  // Runs of one day are told apart by their times.
  results::RankHistory oneDay = chart.History();
  // With four runs on one day, the axis is labelled with times of day, and the date itself no
  // longer appears.
  oneDay.runs = {QDateTime(QDate(2026, 12, 3), QTime(9, 5)), QDateTime(QDate(2026, 12, 3), QTime(11, 30)),
                 QDateTime(QDate(2026, 12, 3), QTime(14, 0)), QDateTime(QDate(2026, 12, 3), QTime(17, 45))};
  chart.SetHistory(oneDay);
  chart.SetEngineShown(kGoogle, true);
  ASSERT_TRUE(chart.Print(printer, QStringLiteral("one day")));
  const std::string times = testsupport::PdfPages(pdf).join(QLatin1Char('\n')).toStdString();
  for (const char* text : {"09:05", "11:30", "14:00", "17:45"}) EXPECT_THAT(times, testing::HasSubstr(text));
  EXPECT_THAT(times, testing::Not(testing::HasSubstr("3 Dec 2026")));
}

}  // namespace

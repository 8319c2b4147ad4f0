/*
 * Prints a finished run's grid through the results module and reads the output back from a PDF,
 * checking what a person would find on paper. That means the heading and column headers on each
 * page, every engine row in order, long cells and a long heading wrapped, and the finish line on
 * the last page. The fixtures point a high-resolution QPrinter at a PDF in the test folder.
 * WhenModalShown answers the print dialog that PrintGrid opens, so each test decides whether the
 * dialog is accepted, rejected or changed first. The failure tests check that cancelling writes no
 * file and that a printer which cannot start gives one message and nothing else.
 */
#include "platform/process/program_identity.h"
#include "results/fixed_header_grid.h"
#include "results/frm_results.h"
#include "results/results_print.h"
#include "search/results_grid.h"
#include "tests/gui/results/finished_run.h"
#include "tests/support/named_child.h"
#include "tests/support/modal_answer.h"
#include "tests/support/printed_pages.h"
#include "tests/support/test_environment.h"

#include <QAction>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace RankscoutMod;
using testsupport::Action;
using testsupport::PdfPages;
using testsupport::WhenModalShown;

// A finished run over three pages, and a printer that writes a PDF.
class PrintingResults : public testsupport::FinishedRun {
 protected:
  // The members are initialised before this body runs, so pdf already holds its path when it is
  // handed to the printer.
  PrintingResults() : FinishedRun("red shoes", "example.com", 3) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
  }

  QPrinter printer{QPrinter::HighResolution};
  QString pdf = testsupport::TestRoot() + QStringLiteral("/results.pdf");
};

TEST_F(PrintingResults, ThePrintDialogPrintsEveryRowUnderTheFiveHeadersOnEachPageAndTheFinishLine) {
  ASSERT_EQ(window->Grid().TextMatrix(22, 1), "1,3");  // the run really finished
  // This is registered before PrintGrid, which opens the dialog modally. Accepting the dialog lets
  // printing go ahead with the fixture's printer.
  WhenModalShown<QPrintDialog>([](QPrintDialog& dialog) { dialog.accept(); });

  results::PrintGrid(window->PrintText(), printer, window);

  EXPECT_TRUE(messages.shown().empty());
  const QStringList pages = PdfPages(pdf);
  ASSERT_GE(pages.size(), 2) << "91 rows do not fit one page at a readable size";
  const QRegularExpression header(
      QStringLiteral(R"(Search Engine\s+Ranking Page\s+Search Words\s+Web Site\s+Checked)"));
  // The heading holds the program version, words, site and page count separated by em dashes. It
  // ends in a dash after which the text varies, so only its start is compared.
  const QString heading = QStringLiteral("Rankscout %1 \u2014 search words: red shoes \u2014 web site: example.com \u2014 pages: 3 \u2014 ")
                              .arg(platform::ProgramVersion());
  for (const QString& page : pages) {
    EXPECT_TRUE(page.trimmed().startsWith(heading)) << page.left(200).toStdString();
    EXPECT_TRUE(header.match(page).hasMatch()) << page.toStdString();
    // Every page, not only the first, must carry the heading, the header row and the word Page.
    EXPECT_THAT(page.toStdString(), testing::HasSubstr("Page"));
  }
  const QString all = pages.join(QLatin1Char('\n'));
  EXPECT_THAT(all.toStdString(), testing::HasSubstr("Rankscout Results"));
  // Google's row has its ranking 1,3. HotBot has none, so its name is followed directly by the
  // words.
  EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(\n\s*Google\s+1,3\s+red shoes\s+example\.com\s+4 of 4 pages)"))
                  .match(all)
                  .hasMatch())
      << all.toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(\n\s*HotBot\s+red shoes\s+example\.com\s+3 of 4 pages)"))
                  .match(all)
                  .hasMatch());
  // The finish line closes the last page.
  EXPECT_TRUE(window->StatusText().startsWith("Finished in"));
  // The status text, which begins Finished in, must appear on the last page.
  EXPECT_THAT(pages.last().toStdString(), testing::HasSubstr(window->StatusText().toStdString()));
  // Every engine row comes out once, in grid order, none lost at a page break.
  qsizetype at = 0;
  // Rows 1 to 86 are searched in turn, each starting from where the previous match ended. A row
  // that is missing, or printed out of grid order across a page break, makes the search fail.
  for (int row = 1; row <= 86; ++row) {
    const QString caption = window->Grid().TextMatrix(row, 0);
    // escape makes the caption's text literal, and the leading newline means a caption is only
    // found at the start of a line.
    const QRegularExpression line(QStringLiteral("\\n\\s*") + QRegularExpression::escape(caption) +
                                  QStringLiteral("(\\s|$)"));
    const QRegularExpressionMatch found = line.match(all, at);
    ASSERT_TRUE(found.hasMatch()) << "row " << row << " " << caption.toStdString();
    // Stepping back one character keeps the white space that ended this match, possibly the
    // newline. The next row's pattern starts with a newline and can still match there.
    at = found.capturedEnd() - 1;
  }
}

TEST_F(PrintingResults, LongCellTextsWrapInsteadOfBeingCutOff) {
  // Twelve repeats end in lastword, and the site has a run of 60 x's with no break point. Only
  // wrapped cells put both endings into the PDF.
  const QString words = QStringLiteral("very long search words ").repeated(12) + QStringLiteral("lastword");
  window->Grid().SetTextMatrix(22, 2, words);
  window->Grid().SetTextMatrix(22, 3, QStringLiteral("www.") + QString(60, QLatin1Char('x')) +
                                                 QStringLiteral(".example.com"));

  // PrintGridText prints the text read from the grid straight to the printer, without a dialog,
  // and reports success.
  ASSERT_TRUE(results::PrintGridText(results::ReadGridText(window->Grid()),
                                     QStringLiteral("Rankscout Results"), printer));

  const QString all = PdfPages(pdf).join(QLatin1Char('\n'));
  EXPECT_THAT(all.toStdString(), testing::HasSubstr("lastword"));
  EXPECT_THAT(all.toStdString(), testing::HasSubstr(".example.com"));
}

// 300-character words in the inputs: the heading wraps, and every part of it is on page 1.
class PrintingLongWords : public testsupport::FinishedRun {
 protected:
  PrintingLongWords()
      : FinishedRun(QString(300, QLatin1Char('w')) + QStringLiteral(" shoes"),
                    QStringLiteral("www.") + QString(300, QLatin1Char('s')) + QStringLiteral(".example"), 3) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
  }

  QPrinter printer{QPrinter::HighResolution};
  QString pdf = testsupport::TestRoot() + QStringLiteral("/results.pdf");
};

TEST_F(PrintingLongWords, TheHeadingWrapsWithinThePageWithEveryPartOnPageOne) {
  for (const auto orientation : {QPageLayout::Landscape, QPageLayout::Portrait}) {
    // The answer is registered anew on each pass, since each PrintGrid call opens its own dialog.
    // The dialog's printer gets the orientation before the dialog is accepted.
    WhenModalShown<QPrintDialog>([orientation](QPrintDialog& dialog) {
      dialog.printer()->setPageOrientation(orientation);
      dialog.accept();
    });
    // The heading is taken from the window, so it holds the 300-character words and site.
    const QString heading = window->PrintHeading();
    results::PrintGrid(window->PrintText(), printer, window);

    const QStringList pages = PdfPages(pdf);
    ASSERT_FALSE(pages.isEmpty());
    // Lines broken inside a word come back as separate lines: compare without white space.
    const auto squeezed = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
    const QString first = squeezed(pages.first());
    EXPECT_THAT(first.toStdString(), testing::HasSubstr(squeezed(heading).toStdString()))
        << (orientation == QPageLayout::Landscape ? "landscape" : "portrait");
  }
}

TEST_F(PrintingResults, ThePrintMenuItemOpensThePrintDialogAlsoWithoutAPrinter) {
  QString shownFor;
  WhenModalShown<QPrintDialog>([&](QPrintDialog& dialog) {
    // Records the title of the dialog's parent, or an empty string if there is none, to show the
    // dialog opened over the results window.
    shownFor = dialog.parentWidget() ? dialog.parentWidget()->windowTitle() : QString();
    dialog.reject();
  });

  // The menu path uses no printer set up by the test.
  Action(*window, "printAction")->trigger();

  EXPECT_EQ(shownFor, "Rankscout Results");
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_TRUE(window->isVisible());
}

TEST_F(PrintingResults, CancellingTheDialogPrintsNothing) {
  WhenModalShown<QPrintDialog>([](QPrintDialog& dialog) { dialog.reject(); });

  results::PrintGrid(window->PrintText(), printer, window);

  // No PDF was made, because the dialog was rejected before printing.
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(PrintingResults, APrinterThatCannotStartIsReportedAndNothingElseHappens) {
  // The folder does not exist, so starting the PDF output fails.
  printer.setOutputFileName(testsupport::TestRoot() + QStringLiteral("/no/such/folder/results.pdf"));
  WhenModalShown<QPrintDialog>([](QPrintDialog& dialog) { dialog.accept(); });

  results::PrintGrid(window->PrintText(), printer, window);

  // There is exactly one message, and the window and its grid are left as they were.
  EXPECT_THAT(messages.prompts(), testing::ElementsAre("The results could not be printed."));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->Grid().TextMatrix(22, 1), "1,3");
}

}  // namespace

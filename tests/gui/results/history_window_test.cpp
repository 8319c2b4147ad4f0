/*
 * Checks the History window opened from the main window's History action against a history store
 * the fixture fills before each test. Five runs are kept through HistoryStore, with KeepEngine for
 * each engine and then EndRun. The window is read through its named table model, query box, status
 * label, rank chart and actions. The table has a row per engine and a column per run, newest
 * first, while the chart holds runs oldest first. Support hooks answer message boxes, file dialogs
 * and print dialogs, so tests check prompts and files without waiting on a user.
 */
#include "app/main_window.h"
#include "history/history_setting.h"
#include "history/history_store.h"
#include "platform/process/locations.h"
#include "results/change_look.h"
#include "results/frm_history.h"
#include "results/rank_chart.h"
#include "search/results_csv.h"
#include "tests/support/csv_records.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/named_child.h"
#include "tests/support/modal_answer.h"
#include "tests/support/printed_pages.h"
#include "tests/support/qt_printers.h"
#include "tests/support/test_environment.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QTableView>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using results::frmHistory;
using testsupport::Action;
using testsupport::NamedChild;

// A fixed time on a given day of one month, so headers and status text can be matched exactly.
QDateTime Day(int day) { return QDateTime(QDate(2026, 12, day), QTime(10, 0)); }

// An engine as a run keeps it: the pages the site was found on, and one
// reason per page asked ("" for a page that was read).
history::KeptEngine Engine(const QString& name, const QStringList& found, const QStringList& reasons) {
  // The pages asked equal the number of reasons.
  history::KeptEngine engine{name, found, {}, reasons.size(), {}};
  // One outcome per page, numbered from 1: reasons {"", "HTTP 503"} give page "1" read and page
  // "2" with reason "HTTP 503".
  for (qsizetype page = 0; page < reasons.size(); ++page)
    engine.outcomes.push_back({QString::number(page + 1), reasons[page]});
  return engine;
}

// Three runs of "red shoes" on example.com, kept in the history the settings
// name: Google goes 2 → 1 → 4, Bing not found → 3 → not found, Yahoo 1 → not
// checked (a page not read) → 1; older runs of two other sites and words.
class HistoryWindow : public ::testing::Test {
 protected:
  HistoryWindow() {
    QString error;
    // This opens the history the settings name, which is the one the window opens.
    std::unique_ptr<history::HistoryStore> store =
        history::HistoryStore::Open(history::HistoryLocation(history::ReadHistorySetting()), &error);
    EXPECT_TRUE(store) << error.toStdString();
    // Two pages asked, both read.
    const QStringList read{"", ""};
    Keep(*store, "example.com", "red shoes", Day(10),
         {Engine("Google", {"2"}, read), Engine("Bing", {}, read), Engine("Yahoo", {"1"}, read)});
    Keep(*store, "example.com", "red shoes", Day(11),
         {Engine("Google", {"1"}, read), Engine("Bing", {"3"}, read), Engine("Yahoo", {}, {"", "HTTP 503"})});
    Keep(*store, "example.com", "red shoes", Day(12),
         {Engine("Google", {"4"}, read), Engine("Bing", {}, read), Engine("Yahoo", {"1"}, read)});
    Keep(*store, "example.com", "blue shoes", Day(9), {Engine("Google", {"5"}, read)});
    Keep(*store, "other.org", "red shoes", Day(8), {Engine("Bing", {}, read)});
  }
  ~HistoryWindow() override { delete results::LoadedHistory(); }

  static void Keep(history::HistoryStore& store, const QString& site, const QString& words, const QDateTime& when,
                   const std::vector<history::KeptEngine>& engines) {
    history::RunKeeping run{{when, site, words, 1, history::kDesktopProgram}};
    QString error;
    for (const history::KeptEngine& engine : engines)
      ASSERT_TRUE(store.KeepEngine(run, engine, &error)) << error.toStdString();
    // The run is ended only after all of its engines are kept.
    ASSERT_TRUE(store.EndRun(run, history::RunState::Finished, &error)) << error.toStdString();
  }

  // Opened as the main window's History item opens it.
  frmHistory& Shown() {
    Action(main, "historyAction")->trigger();
    frmHistory* window = results::LoadedHistory();
    // Throwing fails the test here instead of dereferencing a null window.
    if (!window) throw std::runtime_error("no History window");
    return *window;
  }

  static QAbstractItemModel& Table(frmHistory& window) {
    return *NamedChild<QTableView>(window, "historyTable")->model();
  }
  // role picks the data read from every column, such as display text or tooltip text.
  static QStringList Row(frmHistory& window, int row, int role = Qt::DisplayRole) {
    QAbstractItemModel& table = Table(window);
    QStringList cells;
    for (int col = 0; col < table.columnCount(); ++col) cells << table.index(row, col).data(role).toString();
    return cells;
  }
  static QStringList Queries(frmHistory& window) {
    QStringList items;
    auto* box = NamedChild<QComboBox>(window, "queryBox");
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
  }

  testsupport::MessageBoxRecorder messages;
  // Declared after messages, so the recorder exists while main is built and is destroyed after it.
  frmMainForm main;
};

TEST_F(HistoryWindow, TheHistoryMenuItemOpensOneWindowListingSitesAndWordsMostRecentFirst) {
  frmHistory& window = Shown();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), "Rankscout History");
  EXPECT_EQ(Action(main, "historyAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
  // Ordered by each query's latest run: red shoes on day 12, blue shoes on day 9, the other site
  // on day 8.
  EXPECT_EQ(Queries(window),
            QStringList({"example.com \u2014 red shoes", "example.com \u2014 blue shoes", "other.org \u2014 red shoes"}));
  // The status counts the selected query's runs and gives the first and last run times.
  EXPECT_EQ(NamedChild<QLabel>(window, "statusLabel")->text(), "3 runs, 10 Dec 2026 10:00 to 12 Dec 2026 10:00");

  // A second History brings the open window forward with the runs kept since.
  NamedChild<QComboBox>(window, "queryBox")->setCurrentIndex(1);
  QString error;
  auto store = history::HistoryStore::Open(history::HistoryLocation(history::ReadHistorySetting()), &error);
  ASSERT_TRUE(store) << error.toStdString();
  Keep(*store, "new.example", "green shoes", Day(13), {Engine("Google", {"1"}, {""})});
  EXPECT_EQ(&Shown(), &window);
  EXPECT_EQ(Queries(window).value(0), "new.example \u2014 green shoes");
  // The new query goes to the top and moves blue shoes from index 1 to 2, yet it stays selected,
  // so the selection follows the text rather than the index.
  EXPECT_EQ(NamedChild<QComboBox>(window, "queryBox")->currentText(), "example.com \u2014 blue shoes");
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(HistoryWindow, TheTableHasARowPerEngineAndAColumnPerRunNewestFirstColouredByChange) {
  frmHistory& window = Shown();
  QAbstractItemModel& table = Table(window);
  QStringList headers;
  for (int col = 0; col < table.columnCount(); ++col) headers << table.headerData(col, Qt::Horizontal).toString();
  EXPECT_EQ(headers,
            QStringList({"Search Engine", "12 Dec 2026 10:00", "11 Dec 2026 10:00", "10 Dec 2026 10:00"}));
  ASSERT_EQ(table.rowCount(), 3);
  using history::Change;
  const struct {
    QStringList cells;
    std::array<Change, 3> changes;  // newest first, against the engine's run before
    QStringList tips;
  } rows[] = {
      {{"Google", "4", "1", "2"},
       {Change::Down, Change::Up, Change::NoEarlierRun},
       {"", "down \u2014 was page 1 on 11 Dec 2026", "up \u2014 was page 2 on 10 Dec 2026", ""}},
      {{"Bing", "not found", "3", "not found"},
       {Change::Lost, Change::New, Change::NoEarlierRun},
       {"", "lost \u2014 was page 3 on 11 Dec 2026", "new \u2014 was not found on 10 Dec 2026", ""}},
      {{"Yahoo", "1", "\u2014", "1"},
       {Change::NotCheckedThen, Change::NotCheckedNow, Change::NoEarlierRun},
       {"", "not checked \u2014 could not be checked on 11 Dec 2026", "not checked \u2014 was page 1 on 10 Dec 2026", ""}},
  };
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(Row(window, row), rows[row].cells);
    EXPECT_EQ(Row(window, row, Qt::ToolTipRole), rows[row].tips);
    for (int run = 0; run < 3; ++run) {
      // changes[run] belongs to table column run + 1, because column 0 is the engine name.
      const QVariant background = table.index(row, run + 1).data(Qt::BackgroundRole);
      EXPECT_EQ(background.value<QColor>(), results::ChangeBackground(rows[row].changes[run]))
          << rows[row].cells[0].toStdString() << " column " << run + 1;
    }
  }
  // Each kind of change has a colour of its own family: up and new green, down and lost red.
  EXPECT_EQ(results::ChangeBackground(Change::Up), results::ChangeBackground(Change::New));
  EXPECT_EQ(results::ChangeBackground(Change::Down), results::ChangeBackground(Change::Lost));
  EXPECT_NE(results::ChangeBackground(Change::Up), results::ChangeBackground(Change::Down));
  EXPECT_TRUE(results::ChangeBackground(Change::NotCheckedNow).isValid());
  // Unchanged gets no background, which is an invalid colour.
  EXPECT_FALSE(results::ChangeBackground(Change::Unchanged).isValid());
}

TEST_F(HistoryWindow, TheChartDrawsTheEnginesTickedInTheTableWithAGapWhereARunCouldNotCheck) {
  frmHistory& window = Shown();
  auto* chart = NamedChild<results::RankChart>(window, "rankChart");
  QAbstractItemModel& table = Table(window);
  // Engines found at all come ticked.
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(table.index(row, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked) << row;
    EXPECT_TRUE(chart->EngineShown(row));
  }
  EXPECT_EQ(chart->History().runs, std::vector<QDateTime>({Day(10), Day(11), Day(12)})) << "oldest first";
  // PointAt takes the engine row and the run index, oldest first; a run that could not check has
  // no point.
  EXPECT_FALSE(chart->PointAt(2, 1)) << "Yahoo was not checked on 11 Dec";
  ASSERT_TRUE(chart->PointAt(0, 1) && chart->PointAt(0, 0));
  // A smaller y is higher on screen, so a better page is drawn higher.
  EXPECT_LT(chart->PointAt(0, 1)->y(), chart->PointAt(0, 0)->y()) << "page 1 above page 2";
  EXPECT_EQ(chart->grab().toImage().pixelColor(chart->PointAt(0, 1)->toPoint()), results::RankChart::EngineColour(0));

  // Unticking in the table model hides that engine's line and leaves the others shown.
  ASSERT_TRUE(table.setData(table.index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_FALSE(chart->EngineShown(1));
  EXPECT_FALSE(chart->PointAt(1, 1));
  EXPECT_TRUE(chart->EngineShown(0));
}

TEST_F(HistoryWindow, PickingOtherSiteAndWordsShowsTheirRuns) {
  frmHistory& window = Shown();
  // Index 1 is blue shoes, in the recency order.
  NamedChild<QComboBox>(window, "queryBox")->setCurrentIndex(1);
  ASSERT_EQ(Table(window).rowCount(), 1);
  EXPECT_EQ(Row(window, 0), QStringList({"Google", "5"}));
  // With one run the status uses the singular and a single time.
  EXPECT_EQ(NamedChild<QLabel>(window, "statusLabel")->text(), "1 run, 9 Dec 2026 10:00");
  EXPECT_EQ(NamedChild<results::RankChart>(window, "rankChart")->History().runs, std::vector<QDateTime>({Day(9)}));
}

TEST_F(HistoryWindow, ExportCsvWritesTheTableAsShownWithEachRunsTime) {
  frmHistory& window = Shown();
  const QString path = testsupport::TestRoot() + QStringLiteral("/history.csv");
  // AnswerFileDialog gives the dialog the path and returns the file name the window proposed.
  const QString proposed =
      testsupport::AnswerFileDialog([&] { Action(window, "exportCsvAction")->trigger(); }, path);
  EXPECT_EQ(QFileInfo(proposed).fileName(), "Rankscout history example.com red shoes.csv");

  const auto records = testsupport::CsvRecords(testsupport::FileContents(path));
  ASSERT_TRUE(records.has_value()) << testsupport::FileContents(path).toStdString();
  // The header uses CsvDate times in place of the table's header text; cells are written as shown,
  // em dash and "not found" included.
  EXPECT_EQ(*records, (std::vector<QStringList>{
                          {"Search Engine", RankscoutMod::CsvDate(Day(12)), RankscoutMod::CsvDate(Day(11)),
                           RankscoutMod::CsvDate(Day(10))},
                          {"Google", "4", "1", "2"},
                          {"Bing", "not found", "3", "not found"},
                          {"Yahoo", "1", "\u2014", "1"},
                      }));
  EXPECT_TRUE(messages.shown().empty());
}

// What Clear History asks, the answers given, and the kept site and words left.
struct ClearCase {
  const char* name;
  // Answers are queued in order, one for each question asked.
  std::vector<platform::MsgBoxResult> answers;
  int questions;
  QStringList left;
};

class ClearingHistory : public HistoryWindow, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearingHistory, AsksThenRemovesTheShownSiteAndWordsOrEveryRun) {
  frmHistory& window = Shown();
  for (platform::MsgBoxResult answer : GetParam().answers) messages.SetNextAnswer(answer);
  Action(window, "clearHistoryAction")->trigger();

  ASSERT_EQ(int(messages.shown().size()), GetParam().questions);
  // The first question is the same in every case and counts the 3 runs of the shown query.
  EXPECT_EQ(messages.shown()[0].prompt,
            "Clear the kept runs of example.com for \"red shoes\"?\n\nYes clears these 3 runs only. No clears every "
            "kept run, of every site and words. Cancel clears nothing.");
  EXPECT_EQ(messages.shown()[0].buttons, platform::MsgBoxButtons::YesNoCancel);
  EXPECT_EQ(Queries(window), GetParam().left);
  // The file says the same as the window.
  QString error;
  auto store = history::HistoryStore::Open(history::HistoryLocation(history::ReadHistorySetting()), &error);
  ASSERT_TRUE(store) << error.toStdString();
  QStringList kept;
  // The store's queries must match what the window lists.
  for (const history::KeptQuery& query : store->Queries()) kept << query.site + " \u2014 " + query.words;
  EXPECT_EQ(kept, GetParam().left);
  // Only after everything is cleared does the window show an empty state with Clear and Export
  // turned off.
  if (GetParam().left.isEmpty()) {
    EXPECT_EQ(NamedChild<QLabel>(window, "statusLabel")->text(), "No runs are kept yet.");
    EXPECT_EQ(Table(window).rowCount(), 0);
    EXPECT_FALSE(Action(window, "clearHistoryAction")->isEnabled());
    EXPECT_FALSE(Action(window, "exportCsvAction")->isEnabled());
  }
}

using platform::MsgBoxResult;
// All three queries in recency order; mid(1) drops the shown one.
const QStringList kAll{"example.com \u2014 red shoes", "example.com \u2014 blue shoes", "other.org \u2014 red shoes"};
INSTANTIATE_TEST_SUITE_P(
    Answers, ClearingHistory,
    ::testing::Values(ClearCase{"ThisSiteAndWords", {MsgBoxResult::Yes}, 1, kAll.mid(1)},
                      ClearCase{"Everything", {MsgBoxResult::No, MsgBoxResult::Yes}, 2, {}},
                      ClearCase{"EverythingThoughtBetterOf", {MsgBoxResult::No, MsgBoxResult::No}, 2, kAll},
                      ClearCase{"Cancel", {MsgBoxResult::Cancel}, 1, kAll}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryWindow, PrintChartPrintsTheChartUnderTheSiteAndWords) {
  frmHistory& window = Shown();
  QString shownFor;
  testsupport::WhenModalShown<QPrintDialog>([&shownFor](QPrintDialog& dialog) {
    // The dialog's parent title shows that the dialog belongs to the History window.
    shownFor = dialog.parentWidget() ? dialog.parentWidget()->windowTitle() : QString();
    dialog.reject();
  });
  Action(window, "printChartAction")->trigger();
  EXPECT_EQ(shownFor, "Rankscout History");

  QPrinter printer(QPrinter::HighResolution);
  const QString pdf = testsupport::TestRoot() + QStringLiteral("/chart.pdf");
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  // Accepting lets PrintChart print onto the PDF printer set up above.
  testsupport::WhenModalShown<QPrintDialog>([](QPrintDialog& dialog) { dialog.accept(); });
  window.PrintChart(printer);
  EXPECT_TRUE(messages.shown().empty());
  const QStringList pages = testsupport::PdfPages(pdf);
  ASSERT_EQ(pages.size(), 1);
  // The page holds the title line with site and words, each engine's name and the "not found"
  // text.
  for (const char* text : {"Rankscout History \u2014 example.com \u2014 red shoes", "Google", "Bing", "Yahoo", "not found"})
    EXPECT_THAT(pages.front().toStdString(), testing::HasSubstr(text));
}

TEST_F(HistoryWindow, AHistoryThatCannotBeOpenedIsReportedAndNoWindowOpens) {
  const QString damaged = testsupport::TestRoot() + QStringLiteral("/damaged.sqlite");
  testsupport::WriteFile(damaged, QByteArray("this is no database, only text\n").repeated(200));
  {
    // Kept in its own scope so the QSettings object is destroyed, which writes the setting to the
    // file, before the action reads it.
    QSettings settings(platform::SettingsFile(), QSettings::IniFormat);
    settings.setValue("History/Database", damaged);
  }
  Action(main, "historyAction")->trigger();
  EXPECT_EQ(results::LoadedHistory(), nullptr);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_THAT(messages.shown()[0].prompt.toStdString(), testing::HasSubstr("damaged.sqlite"));
  // The unreadable file is left byte for byte as it was written.
  EXPECT_EQ(testsupport::FileContents(damaged), QByteArray("this is no database, only text\n").repeated(200));
}

}  // namespace

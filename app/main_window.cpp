/*
 * Builds and runs the main window: text boxes for the search words and web site, an editable pages
 * list, a scrolled page of built-in engine boxes with a group for the user's own engines read from
 * their file, and a menu bar. The menu items and Enter in the text boxes lead to FindRanking.
 * FindRanking checks the inputs, gathers them with Inputs, hides this window and hands a
 * RankingRun to the results window, which shows this window again when it unloads. Main constructs
 * the window, runs Load and then shows it. Closing the window ends the program.
 */
#include "app/main_window.h"

#include "browse/web_browser.h"
#include "dialogs/agreement_window.h"
#include "dialogs/engines_window.h"
#include "dialogs/first_start.h"
#include "dialogs/frm_about.h"
#include "platform/process/end_program.h"
#include "platform/process/locations.h"
#include "platform/process/program_identity.h"
#include "platform/ui/box_columns_layout.h"
#include "platform/ui/message_box.h"
#include "platform/ui/placed_layout.h"
#include "platform/ui/rule_line.h"
#include "platform/ui/site_host.h"
#include "platform/ui/window_measures.h"
#include "results/frm_history.h"
#include "results/frm_results.h"
#include "search/engine_boxes.h"
#include "search/engine_catalogue.h"
#include "search/ranking_run.h"
#include "search/search_words.h"
#include "update/online_status.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Evaluated once and used as the caption of every message box this window raises.
const QString kTitle = platform::ProgramTitle();

using platform::PlacedLayout;

// Places the label at a rectangle given in the layout's twips and centres it vertically. It
// returns the label so a caller can adjust it further, as the "pages." label does with its indent.
QLabel* MakeLabel(const QString& text, PlacedLayout& layout, const QRect& twips,
                  Qt::Alignment alignment = Qt::AlignLeft) {
  auto* label = layout.Place(new QLabel(text), twips);
  label->setAlignment(alignment | Qt::AlignVCenter);
  return label;
}

}  // namespace

frmMainForm::frmMainForm(update::UpdateSource updates, const platform::Timings& timings, QWidget* parent)
    : QMainWindow(parent), updateSource(updates), timings(timings) {
  // The maker's name, 31 blanks, then the product name.
  setWindowTitle(platform::MakerName() + QString(31, QLatin1Char(' ')) + kTitle);
  BuildControls();
  // Must come after BuildControls, because BuildMenus connects Enter in the text boxes, and those
  // pointers are null until BuildControls creates them.
  BuildMenus();
  // Load asks for the preferred size again before the window is shown.
  platform::OpenAtPreferredSize(*this);
}

void frmMainForm::BuildControls() {
  // The measured places hold at the window's preferred size; the text boxes
  // take any width beyond it, the engine boxes any width and height, and they
  // scroll when the screen leaves less room than they need.
  auto* client = new QWidget(this);
  setCentralWidget(client);
  // Design size in twips; the rectangles placed below are measured against it and move or grow
  // only as their flags allow.
  auto* clientLayout = new PlacedLayout(client, 9225, 8325);
  // A one-pixel line in the palette's shadow colour along the top edge, its width converted from
  // twips to pixels, stretching with the window.
  clientLayout->PlacePixels(platform::MakeRuleLine(client, {}, client->palette().color(QPalette::Shadow)),
                            QRect(0, 0, platform::Twips(9240), 1), PlacedLayout::GrowWidth);

  auto* inputs = clientLayout->Place(new QGroupBox(QStringLiteral("Web Site Search")), {240, 120, 8775, 2055},
                                     PlacedLayout::GrowWidth);
  // The group's own layout has the same size as the group's rectangle, so the rectangles of its
  // children are measured from the group's corner.
  auto* inputsLayout = new PlacedLayout(inputs, 8775, 2055);
  MakeLabel(QStringLiteral("Search Words:"), *inputsLayout, {960, 480, 1095, 255}, Qt::AlignRight);
  searchWordsBox = inputsLayout->Place(new QLineEdit, {2040, 480, 6495, 285}, PlacedLayout::GrowWidth);
  searchWordsBox->setObjectName(QStringLiteral("searchWordsBox"));
  MakeLabel(QStringLiteral("Web Site or Results:"), *inputsLayout, {600, 960, 1455, 255}, Qt::AlignRight);
  webSiteBox = inputsLayout->Place(new QLineEdit, {2040, 960, 6495, 285}, PlacedLayout::GrowWidth);
  webSiteBox->setObjectName(QStringLiteral("webSiteBox"));
  MakeLabel(QStringLiteral("Search  first"), *inputsLayout, {1080, 1440, 855, 255}, Qt::AlignRight);
  pagesBox = inputsLayout->Place(new QComboBox, {2040, 1440, 975, 315});
  pagesBox->setObjectName(QStringLiteral("pagesBox"));
  // Editable so any count can be typed; NoInsert keeps typed values out of the list of choices.
  pagesBox->setEditable(true);
  pagesBox->setInsertPolicy(QComboBox::NoInsert);
  // No completion from the list: a typed "2" must stay 2, not become 25.
  pagesBox->setCompleter(nullptr);
  pagesBox->addItems({"1", "5", "10", "25", "50", "75", "100", "250", "500", "750", "1000"});
  // Starts at 10. ClearAll resets the box to 25 instead.
  pagesBox->setEditText(QStringLiteral("10"));
  // The indent is given in twips and converted to pixels, which sets the label's text slightly
  // away from the box.
  MakeLabel(QStringLiteral("pages."), *inputsLayout, {3000, 1440, 735, 255})->setIndent(platform::Twips(60));

  // The scrolled page holds the groups of engine boxes one below the other.
  engineScrollArea = clientLayout->Place(new QScrollArea, {240, 2280, 8775, 5895},
                                         PlacedLayout::GrowWidth | PlacedLayout::GrowHeight);
  engineScrollArea->setObjectName(QStringLiteral("engineScrollArea"));
  engineScrollArea->setFrameShape(QFrame::NoFrame);
  // The page follows the viewport's width. The stretch added below keeps the groups at the top
  // when there is spare height.
  engineScrollArea->setWidgetResizable(true);
  auto* enginePage = new QWidget;
  enginePage->setObjectName(QStringLiteral("enginePage"));
  engineGroups = new QVBoxLayout(enginePage);
  engineGroups->setContentsMargins(0, 0, 0, 0);
  auto* engines = new QGroupBox(QStringLiteral("Search Engines"));
  auto* engineColumns = new platform::BoxColumnsLayout(engines);
  // Box i gets the caption of engine i and the object name "engineBox<i>". It is stored at index
  // i, which EngineBox, Inputs and the tab order all rely on.
  for (int i = 0; i < RankscoutMod::kEngineBoxCount; ++i) {
    auto* box = new QCheckBox(RankscoutMod::EngineBoxCaption(i));
    box->setObjectName(QStringLiteral("engineBox%1").arg(i));
    engineColumns->addWidget(box);
    engineBoxes[static_cast<std::size_t>(i)] = box;
  }
  engineGroups->addWidget(engines);
  userEngineGroup = new QGroupBox(QStringLiteral("Your Engines"));
  userEngineGroup->setObjectName(QStringLiteral("userEngineGroup"));
  // Becomes the group's layout. ShowUserEngines reaches it through userEngineGroup->layout(), so
  // it must exist before that call.
  new platform::BoxColumnsLayout(userEngineGroup);
  engineGroups->addWidget(userEngineGroup);
  engineGroups->addStretch(1);
  engineScrollArea->setWidget(enginePage);
  // The problems are only kept here; Load reports them once. ShowUserEngines runs after the
  // built-in boxes exist because it continues the tab order from the last of them.
  RankscoutMod::UserEngineFile userFile = RankscoutMod::ReadUserEngines(platform::UserEnginesFile());
  userEngineProblems = std::move(userFile.problems);
  ShowUserEngines(userFile.engines);

  // The search words, then the web site, then the pages box and the engine boxes in index order.
  QWidget::setTabOrder(searchWordsBox, webSiteBox);
  QWidget::setTabOrder(webSiteBox, pagesBox);
  QWidget* previous = pagesBox;
  for (QCheckBox* box : engineBoxes) {
    QWidget::setTabOrder(previous, box);
    previous = box;
  }
  searchWordsBox->setFocus();

  // A widget of its own, so a menu's status tip covers it only for a moment.
  updateStatusLabel = new QLabel(statusBar());
  updateStatusLabel->setObjectName(QStringLiteral("updateStatusLabel"));
  statusBar()->addWidget(updateStatusLabel, 1);
}

void frmMainForm::BuildMenus() {
  // Generic, so the same helper serves the menu bar and a menu, since both take addAction with a
  // caption. Every action gets the object name it is looked up by.
  const auto add = [](auto* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
  };
  QMenuBar* bar = menuBar();
  QAction* findRankingAction = add(bar, "findRankingAction", QStringLiteral("&Find Ranking"));
  findRankingAction->setShortcut(Qt::Key_F5);
  QAction* selectAllAction = add(bar, "selectAllAction", QStringLiteral("&Select All"));
  QAction* clearAllAction = add(bar, "clearAllAction", QStringLiteral("&Clear All"));
  QAction* webBrowserAction = add(bar, "webBrowserAction", QStringLiteral("&Web Browser"));
  QAction* enginesAction = add(bar, "enginesAction", QStringLiteral("&Engines\u2026"));
  QAction* historyAction = add(bar, "historyAction", QStringLiteral("His&tory"));
  historyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  // Bound to a free function, with this window as the context, so the connection ends when the
  // window is destroyed.
  connect(historyAction, &QAction::triggered, this, &results::ShowHistory);
  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("helpMenu"));
  QAction* aboutAction = add(help, "aboutAction", QStringLiteral("&About"));
  help->addSeparator();
  QAction* disclaimerAction = add(help, "disclaimerAction", QStringLiteral("&Disclaimer"));
  QAction* licenseAction = add(help, "licenseAction", QStringLiteral("&License"));
  help->addSeparator();
  QAction* updateAction = add(help, "updateAction", QStringLiteral("&Update"));
  QAction* exitAction = add(bar, "exitAction", QStringLiteral("E&xit"));
  exitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  connect(findRankingAction, &QAction::triggered, this, &frmMainForm::FindRanking);
  connect(selectAllAction, &QAction::triggered, this, &frmMainForm::SelectAllEngines);
  connect(clearAllAction, &QAction::triggered, this, &frmMainForm::ClearAll);
  connect(webBrowserAction, &QAction::triggered, this, &frmMainForm::OpenWebBrowser);
  connect(enginesAction, &QAction::triggered, this, &frmMainForm::OpenEngines);
  connect(aboutAction, &QAction::triggered, this, &dialogs::ShowAbout);
  connect(disclaimerAction, &QAction::triggered, this, &dialogs::ShowDisclaimer);
  connect(licenseAction, &QAction::triggered, this, &dialogs::ShowLicense);
  // Asked for from the menu, the check always answers: the offer, or a message.
  connect(updateAction, &QAction::triggered, this, [this] { CheckForUpdate(UpdateAnswer::InMessage); });
  connect(exitAction, &QAction::triggered, this, &frmMainForm::Exit);
  // Enter in the search words, the web site or the pages box starts the search;
  // an Enter in the pages box's open list only picks its entry.
  connect(searchWordsBox, &QLineEdit::returnPressed, findRankingAction, &QAction::trigger);
  connect(webSiteBox, &QLineEdit::returnPressed, findRankingAction, &QAction::trigger);
  connect(pagesBox->lineEdit(), &QLineEdit::returnPressed, findRankingAction, &QAction::trigger);
}

// Any index outside 0..size-1, such as -1 or kEngineBoxCount, gives nullptr. SearchViewAdapter
// treats nullptr as an empty caption and an unticked box.
const QCheckBox* frmMainForm::EngineBox(int index) const {
  if (index < 0 || index >= static_cast<int>(engineBoxes.size())) return nullptr;
  return engineBoxes[static_cast<std::size_t>(index)];
}

const QCheckBox* frmMainForm::UserEngineBox(int index) const {
  if (index < 0 || index >= static_cast<int>(userEngineBoxes.size())) return nullptr;
  return userEngineBoxes[static_cast<std::size_t>(index)];
}

// Rebuilds the user boxes from scratch. It notes the captions of the ticked old boxes and deletes
// those boxes, then creates one box per definition, ticked when its caption was among them. Two
// engines sharing a caption are therefore both ticked if either was. Boxes are named by position
// and follow the built-in boxes in tab order. The group is hidden when there are none.
void frmMainForm::ShowUserEngines(const std::vector<RankscoutMod::UserEngine>& engines) {
  QStringList ticked;
  for (QCheckBox* box : userEngineBoxes) {
    if (box->isChecked()) ticked << box->text();
    delete box;
  }
  userEngineBoxes.clear();
  userEngines = RankscoutMod::DefinitionsOf(engines);
  QWidget* previous = engineBoxes.back();
  for (const auto& engine : userEngines) {
    // The caption is taken as UTF-8 with its explicit length.
    const QString caption = QString::fromUtf8(engine->caption.data(), qsizetype(engine->caption.size()));
    auto* box = new QCheckBox(caption);
    box->setObjectName(QStringLiteral("userEngineBox%1").arg(userEngineBoxes.size()));
    box->setChecked(ticked.contains(caption));
    userEngineGroup->layout()->addWidget(box);
    QWidget::setTabOrder(previous, box);
    previous = box;
    userEngineBoxes.push_back(box);
  }
  userEngineGroup->setVisible(!userEngineBoxes.empty());
}

// The dialog starts from the current search words. After each save the file is read again, the
// boxes are rebuilt keeping ticks by caption, and the stored problems are replaced without being
// shown.
void frmMainForm::OpenEngines() {
  EnginesWindow* window = dialogs::ShowEngines(searchWordsBox->text(), timings, this);
  connect(window, &EnginesWindow::saved, this, [this] {
    RankscoutMod::UserEngineFile userFile = RankscoutMod::ReadUserEngines(platform::UserEnginesFile());
    userEngineProblems = std::move(userFile.problems);
    ShowUserEngines(userFile.engines);
  });
}

QString frmMainForm::SearchWordsText() const { return searchWordsBox->text(); }

QString frmMainForm::WebSiteText() const { return webSiteBox->text(); }

// Runs the start-up steps in order. It sets the working folder first, then checks the online
// status, runs the first-start sequence and then the update check, which reports only in the
// status bar. The engine-file problems come last.
void frmMainForm::Load() {
  platform::OpenAtPreferredSize(*this);
  // Relative file names of the program (the page dump, the downloaded updater) resolve here.
  QDir::setCurrent(QCoreApplication::applicationDirPath());
  update::OnLineStatus();
  dialogs::RunFirstStartSequenceWhenDue();
  CheckForUpdate(UpdateAnswer::InStatusBar);
  // The user's engines that cannot run are named once; the others have their boxes.
  if (!userEngineProblems.isEmpty())
    platform::MsgBox(dialogs::EngineProblemsMessage(userEngineProblems), platform::MsgBoxButtons::OK, kTitle,
                     platform::MsgBoxIcon::Warning);
}

// The status label is cleared when the check finds the program up to date and shows the outcome's
// text otherwise. A message box follows only when the check was asked for from the menu and no
// offer was made. Its icon is a warning when the check could not run and information otherwise.
void frmMainForm::CheckForUpdate(UpdateAnswer answer) {
  using Found = update::UpdateCheckOutcome::Found;
  const update::UpdateCheckOutcome outcome = update::RunUpdateCheck(Link(), updateSource);
  // Nothing to say when all is well; a failure says why.
  updateStatusLabel->setText(outcome.found == Found::UpToDate ? QString() : outcome.text);
  if (answer != UpdateAnswer::InMessage || outcome.offered) return;
  platform::MsgBox(outcome.text, platform::MsgBoxButtons::OK, kTitle,
                   outcome.found == Found::CouldNotCheck ? platform::MsgBoxIcon::Warning
                                                         : platform::MsgBoxIcon::Information);
}

update::MainWindowLink frmMainForm::Link() {
  // The window, a way to end the program, the program's folder and the timings.
  return {this, [this] { Exit(); }, QCoreApplication::applicationDirPath(), timings};
}

void frmMainForm::OpenWebBrowser() { browse::StartWebBrowser(webSiteBox->text()); }

// Checks run in order. With no box ticked, built-in or user, it warns, focuses and scrolls to the
// first box and stops. When search words are present, a cancelled host question stops. A run
// starts only with words and a site. Otherwise exactly one message follows, with the words checked
// first, so leaving both empty names only the words.
void frmMainForm::FindRanking() {
  using namespace RankscoutMod;
  const auto ticked = [](const QCheckBox* box) { return box->isChecked(); };
  if (std::none_of(engineBoxes.begin(), engineBoxes.end(), ticked) &&
      std::none_of(userEngineBoxes.begin(), userEngineBoxes.end(), ticked)) {
    platform::MsgBox(QStringLiteral("You must select a Search Engine"), platform::MsgBoxButtons::OK, kTitle,
                     platform::MsgBoxIcon::Warning);
    // Sent to the boxes the message names, so a Space ticks one rather than anything else.
    engineBoxes.front()->setFocus(Qt::OtherFocusReason);
    engineScrollArea->ensureWidgetVisible(engineBoxes.front());
    return;
  }
  // The host question is skipped when the words are empty, so the missing-words message comes
  // without it.
  if (!searchWordsBox->text().isEmpty() && !SiteAsMeant()) return;
  const SearchInputs inputs = Inputs();
  if (!inputs.searchWords.isEmpty() && !inputs.webSite.isEmpty()) {
    // The run counts no further than this; the box's value stays as it reads.
    if (inputs.pagesToSearch > RankscoutMod::kMostPagesToSearch)
      platform::MsgBox(QStringLiteral("The pages value is more than can be counted; each engine is asked for "
                                      "at most %1 result pages.")
                           .arg(RankscoutMod::kMostPagesToSearch + 1, 0, 'f', 0),
                       platform::MsgBoxButtons::OK, kTitle);
    hide();
    frmResults& results = results::LoadResults();
    // Unloading the results window brings this one back.
    connect(&results, &frmResults::Unloaded, this, &QWidget::show, Qt::UniqueConnection);
    RankingRun run(RequestOf(inputs, EngineCatalogue()), DesktopRunOptions(timings));
    results.ShowRun(run, inputs);
  }
  if (inputs.searchWords.isEmpty()) {
    platform::MsgBox(QStringLiteral("You must enter search words."), platform::MsgBoxButtons::OK, kTitle,
                     platform::MsgBoxIcon::Warning);
    searchWordsBox->setFocus(Qt::OtherFocusReason);
  } else if (inputs.webSite.isEmpty()) {
    platform::MsgBox(QStringLiteral("You must enter website."), platform::MsgBoxButtons::OK, kTitle,
                     platform::MsgBoxIcon::Warning);
    webSiteBox->setFocus(Qt::OtherFocusReason);
  }
}

// Asks nothing when HostOfAddress finds no host or the host is the whole text. Yes puts the host
// into the box and No keeps the typed text; both return true. Cancel, or any other answer, selects
// the box's text and returns false.
bool frmMainForm::SiteAsMeant() {
  const QString typed = webSiteBox->text();
  const QString host = platform::HostOfAddress(typed);
  if (host.isEmpty() || host == typed) return true;
  switch (platform::MsgBox(QStringLiteral("\u201C%1\u201D is an address. Result pages show a web site by its host.\n\n"
                                          "Look for \u201C%2\u201D instead?")
                               .arg(typed, host),
                           platform::MsgBoxButtons::YesNoCancel, kTitle, platform::MsgBoxIcon::Question)) {
    case platform::MsgBoxResult::Yes: webSiteBox->setText(host); return true;
    case platform::MsgBoxResult::No: return true;
    default:
      webSiteBox->setFocus(Qt::OtherFocusReason);
      webSiteBox->selectAll();
      return false;
  }
}

RankscoutMod::SearchInputs frmMainForm::Inputs() const {
  RankscoutMod::SearchInputs inputs{searchWordsBox->text(), webSiteBox->text(),
                                    RankscoutMod::LeadingNumber(pagesBox->currentText()), {}};
  for (std::size_t box = 0; box < engineBoxes.size(); ++box) {
    inputs.boxes.captions[box] = engineBoxes[box]->text();
    inputs.boxes.ticked[box] = engineBoxes[box]->isChecked();
  }
  // userTicked[i] belongs to userEngines[i], because ShowUserEngines made the boxes in the order
  // of these definitions.
  inputs.userEngines = userEngines;
  for (const QCheckBox* box : userEngineBoxes) inputs.userTicked.push_back(box->isChecked());
  return inputs;
}

void frmMainForm::SelectAllEngines() {
  for (QCheckBox* box : engineBoxes) box->setChecked(true);
  for (QCheckBox* box : userEngineBoxes) box->setChecked(true);
}

void frmMainForm::ClearAll() {
  for (QCheckBox* box : engineBoxes) box->setChecked(false);
  for (QCheckBox* box : userEngineBoxes) box->setChecked(false);
  searchWordsBox->clear();
  webSiteBox->clear();
  // Resets the pages box to 25, not the 10 the window starts with.
  pagesBox->setEditText(QStringLiteral("25"));
}

void frmMainForm::Exit() { platform::EndProgram(); }

void frmMainForm::closeEvent(QCloseEvent* event) {
  // Closing the main window ends the program at once, whatever the reason.
  event->accept();
  Exit();
}

// The window has no parent and is never deleted here. It lives until EndProgram ends the program.
// Load runs before show, so its start-up messages come before the window appears.
void Main(update::UpdateSource updates) {
  auto* window = new frmMainForm(updates);
  window->Load();
  window->show();
}

/*
 * Keeps the user's engines in engines_, read from the file when the window is built, and mirrors
 * them row for row in userList_; every add, edit, move and remove changes both, so list row i
 * stays engines_[i]. Selecting a row fills the editor through ShowUserEngine, typing writes back
 * through EditCurrent, and each path ends in UpdateChecks. UpdateChecks sets which controls are
 * enabled and refreshes the problem text and page addresses. Try loads page 1 of the current
 * engine through a RankingRun while events keep running, with trying_ pointing at that run so that
 * closing the window can cancel it. The file itself changes only on Save.
 */
#include "dialogs/engines_window.h"

#include "platform/process/locations.h"
#include "platform/process/program_identity.h"
#include "platform/ui/message_box.h"
#include "search/engine_catalogue.h"
#include "search/page_retrieval.h"
#include "search/ranking_run.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using RankscoutMod::UserEngine;

// The words the addresses are shown for when the main window has none.
const QString kSampleWords = QStringLiteral("red shoes");
// How much of a tried page's text the window shows.
constexpr int kTryTextLines = 12;

// Names the widget and returns it with its own type, so a widget can be created, named and stored
// in a single expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// Addresses can be long, so the labels wrap them and let the user select the text to copy it.
QLabel* AddressLabel(const char* name) {
  QLabel* label = Named(new QLabel, name);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setWordWrap(true);
  return label;
}

QString Caption(const RankscoutMod::EngineDefinition& engine) {
  // The caption is taken as UTF-8 bytes with an explicit length, so it needs no terminating null.
  return QString::fromUtf8(engine.caption.data(), qsizetype(engine.caption.size()));
}

// The addresses of pages 1 and 2 of `engine` for `words`.
std::pair<QString, QString> FirstAddresses(const RankscoutMod::EngineDefinition& engine, const QString& words) {
  // The words are encoded once and used for both pages. PageCounterOf turns page numbers 1 and 2
  // into the counter values that the engine's address uses.
  const RankscoutMod::EncodedWords encoded = RankscoutMod::EncodeWords(words);
  return {RankscoutMod::PageAddress(engine, encoded, RankscoutMod::PageCounterOf(engine, 1)),
          RankscoutMod::PageAddress(engine, encoded, RankscoutMod::PageCounterOf(engine, 2))};
}

// Keeps the readable text of the one page a try asks for.
class TryListener : public RankscoutMod::RunListener {
 public:
  // Each page that ends overwrites the text. A try asks for one page, so the text left is that
  // page's.
  void PageEnded(std::size_t, const QString& pageText) override { text = pageText; }
  QString text;
};

// Trims each line, skips the blank ones and stops at kTryTextLines. For example, "\n  Red
// \n\nShoes\n" gives "Red\nShoes".
QString FirstLines(const QString& text) {
  QStringList lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    if (line.trimmed().isEmpty()) continue;
    lines << line.trimmed();
    if (lines.size() == kTryTextLines) break;
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

EnginesWindow::EnginesWindow(const QString& words, const QString& file, const platform::Timings& timings,
                             QWidget* parent)
    : QDialog(parent), file_(file), timings_(timings) {
  setObjectName(QStringLiteral("enginesWindow"));
  setWindowTitle(QStringLiteral("Engines"));
  setAttribute(Qt::WA_DeleteOnClose);

  // The problems are kept for the message from ShowEngines and are passed to SaveUserEngines as a
  // flag that the file was not read whole.
  RankscoutMod::UserEngineFile read = RankscoutMod::ReadUserEngines(file_);
  engines_ = std::move(read.engines);
  fileProblems_ = std::move(read.problems);

  builtInList_ = Named(new QListWidget, "builtInList");
  for (const RankscoutMod::EngineDefinition& engine : RankscoutMod::EngineCatalogue())
    builtInList_->addItem(Caption(engine));
  builtInAddressLabel_ = AddressLabel("builtInAddressLabel");
  auto* builtInBox = new QGroupBox(QStringLiteral("Built-in engines (read-only)"));
  auto* builtInLayout = new QVBoxLayout(builtInBox);
  builtInLayout->addWidget(builtInList_);
  builtInLayout->addWidget(builtInAddressLabel_);

  userList_ = Named(new QListWidget, "userList");
  auto* addButton = Named(new QPushButton(QStringLiteral("&Add")), "addButton");
  duplicateButton_ = Named(new QPushButton(QStringLiteral("D&uplicate")), "duplicateButton");
  removeButton_ = Named(new QPushButton(QStringLiteral("&Remove")), "removeButton");
  upButton_ = Named(new QPushButton(QStringLiteral("Move U&p")), "upButton");
  downButton_ = Named(new QPushButton(QStringLiteral("Move Do&wn")), "downButton");
  auto* listButtons = new QVBoxLayout;
  for (QPushButton* button : {addButton, duplicateButton_, removeButton_, upButton_, downButton_})
    listButtons->addWidget(button);
  listButtons->addStretch();

  nameBox_ = Named(new QLineEdit, "nameBox");
  addressBox_ = Named(new QLineEdit, "addressBox");
  addressBox_->setPlaceholderText(QStringLiteral("https://search.example/find?q={words}&from={start}"));
  resultsPerPageBox_ = Named(new QSpinBox, "resultsPerPageBox");
  resultsPerPageBox_->setRange(1, RankscoutMod::kMaxResultsPerPage);
  noteBox_ = Named(new QLineEdit, "noteBox");
  problemLabel_ = Named(new QLabel, "problemLabel");
  problemLabel_->setWordWrap(true);
  page1Label_ = AddressLabel("page1Label");
  page2Label_ = AddressLabel("page2Label");
  // With no words from the caller, the sample words are used so the addresses have something to
  // show.
  sampleWordsBox_ = Named(new QLineEdit(words.isEmpty() ? kSampleWords : words), "sampleWordsBox");
  sampleSiteBox_ = Named(new QLineEdit, "sampleSiteBox");
  tryButton_ = Named(new QPushButton(QStringLiteral("&Try")), "tryButton");
  tryOutcomeLabel_ = Named(new QLabel, "tryOutcomeLabel");
  trySiteLabel_ = Named(new QLabel, "trySiteLabel");
  tryTextBox_ = Named(new QPlainTextEdit, "tryTextBox");
  tryTextBox_->setReadOnly(true);

  auto* editor = new QFormLayout;
  editor->addRow(QStringLiteral("&Name:"), nameBox_);
  editor->addRow(QStringLiteral("A&ddress:"), addressBox_);
  editor->addRow(QStringLiteral("Results per pa&ge:"), resultsPerPageBox_);
  editor->addRow(QStringLiteral("N&ote:"), noteBox_);
  editor->addRow(QString(), problemLabel_);
  editor->addRow(QStringLiteral("Sa&mple words:"), sampleWordsBox_);
  editor->addRow(QStringLiteral("Page 1:"), page1Label_);
  editor->addRow(QStringLiteral("Page 2:"), page2Label_);
  editor->addRow(QStringLiteral("Sample s&ite:"), sampleSiteBox_);
  editor->addRow(tryButton_, tryOutcomeLabel_);
  editor->addRow(QString(), trySiteLabel_);
  editor->addRow(tryTextBox_);

  auto* userBox = new QGroupBox(QStringLiteral("Your engines"));
  auto* userLayout = new QHBoxLayout(userBox);
  auto* listColumn = new QVBoxLayout;
  listColumn->addWidget(userList_);
  auto* listRow = new QHBoxLayout;
  listRow->addLayout(listColumn, 1);
  listRow->addLayout(listButtons);
  userLayout->addLayout(listRow, 2);
  userLayout->addLayout(editor, 3);

  saveButton_ = Named(new QPushButton(QStringLiteral("&Save")), "saveButton");
  auto* closeButton = Named(new QPushButton(QStringLiteral("Close")), "closeButton");
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(saveButton_);
  bottom->addWidget(closeButton);

  auto* layout = new QVBoxLayout(this);
  auto* lists = new QHBoxLayout;
  lists->addWidget(builtInBox, 1);
  lists->addWidget(userBox, 3);
  layout->addLayout(lists);
  layout->addLayout(bottom);

  // Filled in the same order as engines_, so list rows and vector indexes match.
  for (const UserEngine& engine : engines_) userList_->addItem(engine.name);
  setTabOrder(nameBox_, addressBox_);
  setTabOrder(addressBox_, resultsPerPageBox_);
  setTabOrder(resultsPerPageBox_, noteBox_);

  connect(builtInList_, &QListWidget::currentRowChanged, this, &EnginesWindow::ShowBuiltIn);
  connect(userList_, &QListWidget::currentRowChanged, this, &EnginesWindow::ShowUserEngine);
  connect(addButton, &QPushButton::clicked, this, [this] { AddEngine({}); });
  connect(duplicateButton_, &QPushButton::clicked, this, [this] {
    // UpdateChecks enables this button only while CurrentRow is a valid index, so the index is
    // never -1 here.
    UserEngine copy = engines_[std::size_t(CurrentRow())];
    copy.name += QStringLiteral(" copy");
    AddEngine(copy);
  });
  connect(removeButton_, &QPushButton::clicked, this, &EnginesWindow::RemoveCurrent);
  connect(upButton_, &QPushButton::clicked, this, [this] { MoveCurrent(-1); });
  connect(downButton_, &QPushButton::clicked, this, [this] { MoveCurrent(1); });
  // textEdited is not emitted by setText, so filling the boxes does not write back. The spin box's
  // valueChanged has no such distinction, which is what filling_ guards against in EditCurrent.
  for (QLineEdit* box : {nameBox_, addressBox_, noteBox_})
    connect(box, &QLineEdit::textEdited, this, &EnginesWindow::EditCurrent);
  connect(resultsPerPageBox_, &QSpinBox::valueChanged, this, &EnginesWindow::EditCurrent);
  // textChanged, unlike textEdited, also fires on programmatic changes, so the addresses follow
  // any change to the sample words.
  connect(sampleWordsBox_, &QLineEdit::textChanged, this, &EnginesWindow::UpdateChecks);
  connect(tryButton_, &QPushButton::clicked, this, &EnginesWindow::Try);
  connect(saveButton_, &QPushButton::clicked, this, &EnginesWindow::Save);
  connect(closeButton, &QPushButton::clicked, this, &EnginesWindow::reject);

  // Selecting rows fires the handlers that fill the labels and the editor. With no user engines,
  // no row change fires, so UpdateChecks is also called directly to set the initial states.
  builtInList_->setCurrentRow(0);
  if (!engines_.empty()) userList_->setCurrentRow(0);
  UpdateChecks();
}

EnginesWindow::~EnginesWindow() {
  // Cancelling makes the run inside Try return, since the window and its controls are going away.
  if (trying_) trying_->Cancel();
}

void EnginesWindow::reject() {
  // A try in progress ends with the window.
  if (trying_) trying_->Cancel();
  QDialog::reject();
}

int EnginesWindow::CurrentRow() const {
  const int row = userList_->currentRow();
  // Returns -1 whenever the list's current row does not index engines_, including when there is no
  // selection.
  return row >= 0 && row < int(engines_.size()) ? row : -1;
}

QString EnginesWindow::ProblemOf(std::size_t row) const {
  // The engine is checked against every other engine but itself. For example, with three engines
  // and row 1, it is compared with engines 0 and 2.
  std::vector<UserEngine> others = engines_;
  others.erase(others.begin() + std::ptrdiff_t(row));
  return RankscoutMod::EngineProblem(engines_[row], others);
}

void EnginesWindow::ShowBuiltIn(int row) {
  const auto catalogue = RankscoutMod::EngineCatalogue();
  // The list reports -1 when it has no current row, so out-of-range rows are ignored.
  if (row < 0 || row >= int(catalogue.size())) return;
  const auto [page1, page2] = FirstAddresses(catalogue[std::size_t(row)], sampleWordsBox_->text());
  builtInAddressLabel_->setText(QStringLiteral("Page 1: %1\nPage 2: %2").arg(page1, page2));
}

void EnginesWindow::ShowUserEngine(int row) {
  // filling_ stays set while the boxes are written, so the valueChanged from setValue leaves
  // engines_ untouched.
  filling_ = true;
  const bool any = row >= 0 && row < int(engines_.size());
  // With no valid row, a default UserEngine blanks the editor.
  const UserEngine engine = any ? engines_[std::size_t(row)] : UserEngine{};
  nameBox_->setText(engine.name);
  addressBox_->setText(engine.address);
  resultsPerPageBox_->setValue(engine.resultsPerPage);
  noteBox_->setText(engine.note);
  filling_ = false;
  // Try output belongs to the engine shown before, so it is cleared.
  tryOutcomeLabel_->clear();
  trySiteLabel_->clear();
  tryTextBox_->clear();
  UpdateChecks();
}

void EnginesWindow::EditCurrent() {
  const int row = CurrentRow();
  if (filling_ || row < 0) return;
  UserEngine& engine = engines_[std::size_t(row)];
  // The whole entry is rebuilt from the four boxes, in name, address, results-per-page, note
  // order, and the list label is renamed to match.
  engine = {nameBox_->text(), addressBox_->text(), resultsPerPageBox_->value(), noteBox_->text()};
  userList_->item(row)->setText(engine.name);
  UpdateChecks();
}

void EnginesWindow::UpdateChecks() {
  const int row = CurrentRow();
  for (QWidget* editor : std::initializer_list<QWidget*>{nameBox_, addressBox_, resultsPerPageBox_, noteBox_,
                                                         duplicateButton_, removeButton_})
    editor->setEnabled(row >= 0);
  // Up needs a row above the current one; Down needs a row below it.
  upButton_->setEnabled(row > 0);
  downButton_->setEnabled(row >= 0 && row + 1 < int(engines_.size()));
  ShowBuiltIn(builtInList_->currentRow());
  const QString problem = row >= 0 ? ProblemOf(std::size_t(row)) : QString();
  problemLabel_->setText(problem);
  const auto definition = row >= 0 ? RankscoutMod::DefinitionOf(engines_[std::size_t(row)]) : nullptr;
  const auto [page1, page2] = definition ? FirstAddresses(*definition, sampleWordsBox_->text())
                                         : std::pair<QString, QString>();
  page1Label_->setText(page1);
  page2Label_->setText(page2);
  // A try needs an engine that yields a definition. While a try runs, Try stays disabled, because
  // trying_ can hold only one run.
  tryButton_->setEnabled(definition && !trying_);
  bool allRun = true;
  // Save needs every engine free of problems, not only the current one.
  for (std::size_t i = 0; i < engines_.size(); ++i) allRun = allRun && ProblemOf(i).isEmpty();
  saveButton_->setEnabled(allRun && !trying_);
}

void EnginesWindow::AddEngine(const UserEngine& engine) {
  // Inserts after the current row, or at the top when no row is current. For example, with row 2
  // current the new engine becomes row 3.
  const int row = CurrentRow() + 1;
  // engines_ grows before the list does, so any row-change handler the list triggers finds the
  // matching entry.
  engines_.insert(engines_.begin() + row, engine);
  userList_->insertItem(row, engine.name);
  userList_->setCurrentRow(row);
  nameBox_->setFocus();
  nameBox_->selectAll();
}

void EnginesWindow::MoveCurrent(int by) {
  const int row = CurrentRow();
  const int to = row + by;
  if (row < 0 || to < 0 || to >= int(engines_.size())) return;
  // The two entries are swapped and both labels are rewritten, rather than moving list items.
  // setCurrentRow then refills the editor; for example, Move Down from row 0 ends with row 1
  // current.
  std::swap(engines_[std::size_t(row)], engines_[std::size_t(to)]);
  userList_->item(row)->setText(engines_[std::size_t(row)].name);
  userList_->item(to)->setText(engines_[std::size_t(to)].name);
  userList_->setCurrentRow(to);
}

void EnginesWindow::RemoveCurrent() {
  const int row = CurrentRow();
  if (row < 0) return;
  engines_.erase(engines_.begin() + row);
  // The list picks its own new current row, and the editor is refilled from it explicitly. Once
  // the last engine is removed, CurrentRow is -1, and the editor blanks and disables.
  delete userList_->takeItem(row);
  ShowUserEngine(CurrentRow());
}

void EnginesWindow::Try() {
  const int row = CurrentRow();
  const auto definition = row >= 0 ? RankscoutMod::DefinitionOf(engines_[std::size_t(row)]) : nullptr;
  if (!definition) return;
  const QString name = engines_[std::size_t(row)].name;
  // One engine, one search, and at most one engine at a time, with the page limit taken from the
  // timings.
  RankscoutMod::RankingRun run({sampleSiteBox_->text(), 0, {{name, definition.get(), sampleWordsBox_->text()}}},
                               {.enginesAtOnce = 1, .pageLimit = timings_.pageLimit, .access = platform::PageAccess::Shared});
  TryListener listener;
  const QPointer<EnginesWindow> self(this);
  // trying_ points at a local run and is valid only until Try returns, which is why it is reset
  // once Run is over.
  trying_ = &run;
  tryOutcomeLabel_->setText(QStringLiteral("Loading page 1\u2026"));
  // Disables Try and Save for the length of the run.
  UpdateChecks();
  // Events keep running while the page loads, so the window can be closed meanwhile; reject and
  // the destructor then cancel this run.
  run.Run(&listener);
  if (!self) return;  // the window went while the page loaded
  trying_ = nullptr;
  const RankscoutMod::EngineResult& result = run.results()[0];
  // A run that recorded no outcome, for example a cancelled one, is reported with the stopped
  // reason.
  const QString reason = result.outcomes.empty() ? RankscoutMod::kStoppedReason : result.outcomes[0].reason;
  tryOutcomeLabel_->setText(reason.isEmpty() ? QStringLiteral("Page 1 read") : QStringLiteral("Page 1 not read: ") + reason);
  if (sampleSiteBox_->text().isEmpty()) trySiteLabel_->setText(QStringLiteral("No sample site to look for"));
  else
    trySiteLabel_->setText(result.pagesFound.isEmpty()
                               ? QStringLiteral("Sample site not found on page 1")
                               : QStringLiteral("Sample site found on page 1"));
  tryTextBox_->setPlainText(FirstLines(listener.text));
  UpdateChecks();
}

void EnginesWindow::Save() {
  QString error, keptAs;
  // The third argument tells SaveUserEngines that the file held entries that could not be read.
  // keptAs receives where the earlier file was kept, if it was.
  if (!RankscoutMod::SaveUserEngines(file_, engines_, !fileProblems_.isEmpty(), &error, &keptAs)) {
    platform::MsgBox(QStringLiteral("Your engines could not be saved: %1").arg(error), platform::MsgBoxButtons::OK,
                     platform::ProgramTitle());
    // On failure, nothing is cleared and saved is not emitted.
    return;
  }
  // The file is whole now; a later save need not keep it.
  fileProblems_.clear();
  emit saved();
  if (!keptAs.isEmpty())
    platform::MsgBox(QStringLiteral("The earlier file, which could not be read whole, is kept as %1.").arg(keptAs),
                     platform::MsgBoxButtons::OK, platform::ProgramTitle());
}

namespace dialogs {

QString EngineProblemsMessage(const QStringList& problems) {
  return QStringLiteral("These engines of yours cannot run and are left out:\n\n") + problems.join(QLatin1Char('\n'));
}

EnginesWindow* ShowEngines(const QString& words, const platform::Timings& timings, QWidget* parent) {
  // Reads the user's engines file from its usual location.
  auto* window = new EnginesWindow(words, platform::UserEnginesFile(), timings, parent);
  window->show();
  // The window is shown before the message, so the message appears over it.
  if (!window->fileProblems().isEmpty())
    platform::MsgBox(EngineProblemsMessage(window->fileProblems()), platform::MsgBoxButtons::OK,
                     platform::ProgramTitle());
  return window;
}

}  // namespace dialogs

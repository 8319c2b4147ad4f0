#pragma once

// The Engines window: the built-in engines, read-only, with their addresses
// for the current words, and the user's engines to add, edit, duplicate,
// remove and reorder, each checked as it is typed and tried on its first page
// through the run's own loader. Saving writes the user's file atomically.
// Tests reach its controls by object name: builtInList, builtInAddressLabel,
// userList, addButton, duplicateButton, removeButton, upButton, downButton,
// nameBox, addressBox, resultsPerPageBox, noteBox, problemLabel, page1Label,
// page2Label, sampleWordsBox, sampleSiteBox, tryButton, tryOutcomeLabel,
// trySiteLabel, tryTextBox, saveButton, closeButton.

#include "platform/process/timings.h"
#include "search/user_engines.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace RankscoutMod {
class RankingRun;
}

class EnginesWindow : public QDialog {
  Q_OBJECT

 public:
  // `words`: the search words the built-ins' addresses are shown for and a
  // try starts with; `file`: the user's engines file.
  EnginesWindow(const QString& words, const QString& file, const platform::Timings& timings,
                QWidget* parent = nullptr);
  ~EnginesWindow() override;

  // What the file held that could not run, one line each, as it was read.
  const QStringList& fileProblems() const { return fileProblems_; }

 signals:
  // The user's engines file was written.
  void saved();

 public slots:
  void reject() override;

 private:
  void ShowBuiltIn(int row);
  void ShowUserEngine(int row);
  void EditCurrent();
  void UpdateChecks();
  void AddEngine(const RankscoutMod::UserEngine& engine);
  void MoveCurrent(int by);
  void RemoveCurrent();
  void Try();
  void Save();
  int CurrentRow() const;
  // What is wrong with the user's engine at `row` among all the others; empty when nothing.
  QString ProblemOf(std::size_t row) const;

  QString file_;
  platform::Timings timings_;
  QStringList fileProblems_;
  std::vector<RankscoutMod::UserEngine> engines_;
  RankscoutMod::RankingRun* trying_ = nullptr;  // the try in progress
  bool filling_ = false;                        // the editor is being filled, not typed into

  QListWidget* builtInList_;
  QLabel* builtInAddressLabel_;
  QListWidget* userList_;
  QPushButton* duplicateButton_;
  QPushButton* removeButton_;
  QPushButton* upButton_;
  QPushButton* downButton_;
  QLineEdit* nameBox_;
  QLineEdit* addressBox_;
  QSpinBox* resultsPerPageBox_;
  QLineEdit* noteBox_;
  QLabel* problemLabel_;
  QLabel* page1Label_;
  QLabel* page2Label_;
  QLineEdit* sampleWordsBox_;
  QLineEdit* sampleSiteBox_;
  QPushButton* tryButton_;
  QLabel* tryOutcomeLabel_;
  QLabel* trySiteLabel_;
  QPlainTextEdit* tryTextBox_;
  QPushButton* saveButton_;
};

namespace dialogs {

// Shows the Engines window for `words`, not modal, and then, when the file
// had entries that cannot run, one message that names them.
EnginesWindow* ShowEngines(const QString& words, const platform::Timings& timings, QWidget* parent = nullptr);

// The lines of the message that reports a file's `problems`.
QString EngineProblemsMessage(const QStringList& problems);

}  // namespace dialogs

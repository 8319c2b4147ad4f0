#pragma once

#include "platform/process/timings.h"
#include "search/engine_boxes.h"
#include "update/main_window_link.h"
#include "update/update_check.h"

#include <QMainWindow>

#include <QStringList>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

// The main window: search words, web site, pages value, the 90 engine boxes
// and the menu that starts a search. Its controls carry their member names as
// object names ("searchWordsBox", "engineBox0" .. "engineBox89"); the menu's
// actions are named for what they do ("findRankingAction", "exitAction", ...).
class frmMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // `updates` says whether the update check asks the update server at all;
  // `timings` are the waits of its runs and updates.
  explicit frmMainForm(update::UpdateSource updates = update::UpdateSource::UpdateServer,
                       const platform::Timings& timings = {}, QWidget* parent = nullptr);

  // Runs the start-up steps of loading the window; the caller shows it afterwards.
  void Load();

  // The engine box `index` (0..89), or nullptr outside that range.
  const QCheckBox* EngineBox(int index) const;
  // The box of the user's engine `index`, below the built-in boxes, or nullptr.
  const QCheckBox* UserEngineBox(int index) const;
  QString SearchWordsText() const;
  QString WebSiteText() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();

  void FindRanking();
  // When the web site is typed as an address, asks whether to look for its
  // host instead; false when the person cancels, back in the web-site box.
  bool SiteAsMeant();
  // What the boxes hold now: the words, the site, the pages value and the engine boxes.
  RankscoutMod::SearchInputs Inputs() const;
  void SelectAllEngines();
  void ClearAll();
  void OpenWebBrowser();
  void OpenEngines();
  // Makes a box for each of the user's engines; the ones ticked before stay ticked.
  void ShowUserEngines(const std::vector<RankscoutMod::UserEngine>& engines);
  // At start the status bar tells only news; Help > Update answers in a message as well.
  enum class UpdateAnswer { InStatusBar, InMessage };
  void CheckForUpdate(UpdateAnswer answer);
  void Exit();
  // What the update check and the hand-over need of this window.
  update::MainWindowLink Link();

  update::UpdateSource updateSource;
  platform::Timings timings;

  QLineEdit* searchWordsBox = nullptr;
  QLineEdit* webSiteBox = nullptr;
  QComboBox* pagesBox = nullptr;
  std::array<QCheckBox*, RankscoutMod::kEngineBoxCount> engineBoxes{};
  // The user's engines, their boxes in their group ("userEngineGroup", boxes
  // "userEngineBox0", ...) and what their file held that cannot run.
  RankscoutMod::UserDefinitions userEngines;
  std::vector<QCheckBox*> userEngineBoxes;
  QGroupBox* userEngineGroup = nullptr;
  QStringList userEngineProblems;
  // Scrolls the groups of engine boxes ("enginePage"), stacked in engineGroups.
  QScrollArea* engineScrollArea = nullptr;
  QVBoxLayout* engineGroups = nullptr;
  // In the status bar: what the last update check found when it is news.
  QLabel* updateStatusLabel = nullptr;
};

// The start-up procedure: creates the main window, loads it and shows it.
void Main(update::UpdateSource updates);

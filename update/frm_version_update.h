#pragma once

#include "update/main_window_link.h"

#include <QWidget>

// The offer of a new version. "Yes" hands over to the updater; "No" and
// closing the window in any other way decline. It unloads itself either way.
// Its controls carry object names: "offerText", "yesButton", "noButton", and
// the two etched rules' lines "upperRuleLight", "upperRuleDark",
// "lowerRuleLight", "lowerRuleDark". It opens centred on the screen.
class frmVersionUpdate : public QWidget {
  Q_OBJECT

 public:
  explicit frmVersionUpdate(update::MainWindowLink mainWindow, QWidget* parent = nullptr);

 private:
  void UpdateNow();

  update::MainWindowLink mainWindow_;
};

#pragma once

#include "platform/process/timings.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace update {

// What the update check and the hand-over need of the main window.
struct MainWindowLink {
  QPointer<QWidget> window;           // unloaded when the updater has started
  std::function<void()> exitProgram;  // then the main window's Exit ends the program
  QString programFolder = QCoreApplication::applicationDirPath();
  platform::Timings timings;  // the update page's limit and the hand-over's pauses
};

}  // namespace update

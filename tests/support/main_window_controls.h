/*
 * Finds the main window's search inputs, help menu and engine check boxes by object name through
 * NamedChild, which throws when one is missing, so a renamed control fails the test that asked for
 * it.
 */
#pragma once

#include "tests/support/named_child.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

namespace testsupport {

// The main window's inputs, found by their object names.
inline QLineEdit* SearchWordsBox(const QObject& main) { return NamedChild<QLineEdit>(main, "searchWordsBox"); }
inline QLineEdit* WebSiteBox(const QObject& main) { return NamedChild<QLineEdit>(main, "webSiteBox"); }
inline QComboBox* PagesBox(const QObject& main) { return NamedChild<QComboBox>(main, "pagesBox"); }
inline QMenu* HelpMenu(const QObject& main) { return NamedChild<QMenu>(main, "helpMenu"); }
// Engine box `index`, 0..89.
inline QCheckBox* EngineBox(const QObject& main, int index) {
  // Index 7 looks for "engineBox7".
  return NamedChild<QCheckBox>(main, QStringLiteral("engineBox%1").arg(index));
}

}  // namespace testsupport

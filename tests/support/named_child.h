#pragma once

#include <QAction>
#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

namespace testsupport {

// The descendant of `parent` of type `Child` called `name`: how tests reach a
// window's controls. Never nullptr: a missing one fails the test that asked.
template <typename Child>
Child* NamedChild(const QObject& parent, const QString& name) {
  Child* child = parent.findChild<Child*>(name);
  if (!child)
    throw std::runtime_error(parent.objectName().toStdString() + " has no " + Child::staticMetaObject.className() +
                             " called " + name.toStdString());
  return child;
}

// A window's menu or context-menu action, by its object name ("exitAction", ...).
inline QAction* Action(const QObject& window, const char* name) {
  return NamedChild<QAction>(window, QLatin1String(name));
}

}  // namespace testsupport

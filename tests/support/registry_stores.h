#pragma once

#include <QByteArray>

namespace testsupport {

// Write the machine store (HKEY_LOCAL_MACHINE) or the user store
// (HKEY_CURRENT_USER) of the running test: the .reg header line, then
// `sections` as given.
void WriteMachineStore(const QByteArray& sections);
void WriteUserStore(const QByteArray& sections);

// A quoted string value of `length` characters, for values around a buffer's size.
QByteArray QuotedRun(qsizetype length);

}  // namespace testsupport

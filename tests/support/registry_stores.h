#pragma once

#include <QByteArray>

namespace testsupport {

// Writes the machine store (HKEY_LOCAL_MACHINE) of the running test: the .reg
// header line, then `sections` as given.
void WriteMachineStore(const QByteArray& sections);

}  // namespace testsupport

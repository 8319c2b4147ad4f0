#pragma once

#include <QString>

namespace browse {

// WindowsDrive: the drive letter of the Windows directory, one character,
// read on first use and kept for the life of the program; "" when the
// directory cannot be read.
const QString& WindowsDrive();

}  // namespace browse

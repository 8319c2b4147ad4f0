#pragma once

// Signatures for the updates that tests serve, made with scripts/sign-update
// as a distributor makes them. The tests' key is made once per build folder;
// test programs and the end-to-end builds of both programs trust it, the
// shipped programs never do.

#include <QByteArray>
#include <QString>

namespace testsupport {

// The text of the ".sig" file that sign-update writes for `data` with the tests' key.
QByteArray SignatureByTestKey(const QByteArray& data);

// The same, with a key of its own that no program trusts.
QByteArray SignatureByAnotherKey(const QByteArray& data);

}  // namespace testsupport

#pragma once

// The ways an update server, or anyone on the path to it, may answer for a
// program that an update downloads: the file at its address and its signature
// at the address + ".sig". One table, run against the hand-over and the updater.

#include "platform/web/signed_download.h"
#include "tests/support/fake_web.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <ostream>
#include <vector>

namespace testsupport {

struct UpdateServerAnswer {
  const char* name;
  // Scripts `web` to answer for `url` and its signature this way; `genuine` is
  // the real new program.
  std::function<void(FakeWeb& web, const QString& url, const QByteArray& genuine)> serve;
  // What the download makes of it.
  platform::SignedDownload outcome;
};

const std::vector<UpdateServerAnswer>& UpdateServerAnswers();

void PrintTo(const UpdateServerAnswer& answer, std::ostream* os);

// Scripts `web` to answer for `url` with `program` and, at the address +
// ".sig", its signature by the tests' key: a genuine update.
void ServeSigned(FakeWeb& web, const QString& url, const QByteArray& program);

}  // namespace testsupport

#pragma once

#include "tests/support/fake_web_process.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace bench {

// A search engine's results page of about `bytes` bytes: a head with style
// and script, then result blocks of links, titles, snippets and cited hosts.
QByteArray ResultsPage(qsizetype bytes);

// Time per page, for a run of `pages` pages an iteration: the time column
// divided by the pages (a rate, inverted).
benchmark::Counter PerPage(const benchmark::State& state, long long pages);

// curl fetching `addresses` one after another through `proxyUrl`, in one
// process, the bodies thrown away: the network's pace with next to nothing
// of a client's own.
class CurlPages {
 public:
  CurlPages(const QString& proxyUrl, const QStringList& addresses);
  bool Installed() const { return !curl_.isEmpty(); }
  // False when curl failed.
  bool Fetch() const;

 private:
  QString curl_;
  QStringList args_;
};

// The fake web as its own process, serving `routes` (see
// testsupport::FakeWeb::LoadScript) from a script in a folder of its own.
class ScriptedWeb {
 public:
  explicit ScriptedWeb(const QJsonArray& routes);

  quint16 port() const { return web_.port(); }
  QString ProxyUrl() const { return web_.ProxyUrl(); }
  bool Started() const { return web_.port() != 0; }

 private:
  QTemporaryDir folder_;
  testsupport::FakeWebProcess web_;
};

}  // namespace bench

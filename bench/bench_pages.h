#pragma once

#include <QByteArray>

#include <benchmark/benchmark.h>

namespace bench {

// A search engine's results page of about `bytes` bytes: a head with style
// and script, then result blocks of links, titles, snippets and cited hosts.
QByteArray ResultsPage(qsizetype bytes);

// Time per page, for a run of `pages` pages an iteration: the time column
// divided by the pages (a rate, inverted).
benchmark::Counter PerPage(const benchmark::State& state, long long pages);

}  // namespace bench

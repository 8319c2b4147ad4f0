/*
 * Helpers for the benchmarks. One builds synthetic results pages of a chosen size, and one builds
 * a counter that reports time per page. Others fetch addresses through a proxy with one curl
 * process, or start the fake web from a JSON script written into a temporary folder.
 */
#include "bench_pages.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

namespace bench {
namespace {

// Writes {"routes": routes} as script.json into the folder and returns that file's path.
QString WriteScript(const QString& folder, const QJsonArray& routes) {
  const QString script = folder + QStringLiteral("/script.json");
  QFile file(script);
  file.open(QIODevice::WriteOnly);
  file.write(QJsonDocument(QJsonObject{{QStringLiteral("routes"), routes}}).toJson());
  return script;
}

}  // namespace

QByteArray ResultsPage(qsizetype bytes) {
  QByteArray page =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>rank scout - Search</title>"
      "<style>body{font-family:arial}.r{margin:8px 0}.s{color:#444}cite{color:green}</style>"
      "<script>window.q={query:'rank scout',page:1};function go(n){location.href='?start='+n}"
      "</script></head><body><div id=\"top\"><form action=\"/search\"><input name=\"q\" "
      "value=\"rank scout\"><button>Search</button></form></div><div id=\"res\">";
  // Appends numbered result blocks from 1 until the page reaches `bytes`. The last block and the
  // footer carry it past that size by up to one block plus the footer.
  for (int n = 1; page.size() < bytes; ++n) {
    const QByteArray i = QByteArray::number(n);
    page += "<div class=\"r\"><h3><a href=\"http://www.site" + i +
            ".example/pages/rank-scout.html\">Rank scout tools &amp; tips, part " + i +
            "</a></h3><div class=\"s\">Find out where your <b>site</b> ranks: <b>rank</b> "
            "<b>scout</b> checks the results pages of many search engines&nbsp;&hellip; "
            "result " + i + " of about 1,230,000.</div><cite>www.site" + i +
            ".example/pages/rank-scout.html</cite> - <a href=\"/cache?id=" + i +
            "\">Cached</a></div>\n";
  }
  page += "</div><div id=\"foot\"><a href=\"?start=10\">Next</a></div></body></html>";
  return page;
}

benchmark::Counter PerPage(const benchmark::State& state, long long pages) {
  // The total is iterations × pages. The rate flag divides it by the elapsed time, and the invert
  // flag turns that into time per page. For example, 1 iteration of 100 checks in 5 s gives 20 per
  // second, reported as 0.05 s per check.
  return benchmark::Counter(double(state.iterations()) * double(pages),
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

CurlPages::CurlPages(const QString& proxyUrl, const QStringList& addresses)
    : curl_(QStandardPaths::findExecutable(QStringLiteral("curl"))) {
  // --globoff: brackets and braces in an address are sent as they are.
  args_ << QStringLiteral("-s") << QStringLiteral("--globoff") << QStringLiteral("--proxy") << proxyUrl;
  // Each address gets its own -o /dev/null, so every body is thrown away.
  for (const QString& address : addresses) args_ << QStringLiteral("-o") << QStringLiteral("/dev/null") << address;
}

bool CurlPages::Fetch() const {
  QProcess process;
  process.start(curl_, args_);
  // Waits at most 120 s. A timeout or a nonzero exit code gives false.
  return process.waitForFinished(120'000) && process.exitCode() == 0;
}

// folder_ is declared before web_, so the folder exists when WriteScript runs in web_'s
// initializer.
ScriptedWeb::ScriptedWeb(const QJsonArray& routes) : web_(WriteScript(folder_.path(), routes)) {}

}  // namespace bench

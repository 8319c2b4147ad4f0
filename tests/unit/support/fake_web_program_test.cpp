/*
 * Checks the fake web program that other tests run. A JSON script of routes gives each URL its
 * body (inline or from a file), its status and its headers, and an unscripted URL gets a Not Found
 * page. With --log, each request is written to the log as one JSON line. A second test starts the
 * program on scripts it cannot use and expects exit code 2 with nothing on standard output.
 */
#include "tests/support/document_wait.h"
#include "tests/support/fake_web.h"
#include "tests/support/fake_web_process.h"
#include "tests/support/qt_printers.h"
#include "tests/support/test_environment.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Opens the URL as a document, waits up to 10000 for it to finish loading, and returns the text of
// its root element.
QString Load(const QString& url) {
  const auto document = testsupport::OpenDocument(url);
  testsupport::WaitUntilComplete(*document, 10000);
  return document->documentElement().innerText();
}

// The program other tests start: it serves its script, tells its port and
// logs every request.
TEST(FakeWebProgram, ServesItsScriptAndLogsEachRequest) {
  const QString root = testsupport::TestRoot();
  testsupport::WriteFile(root + "/page.html", "<p>from a file</p>");
  testsupport::WriteFile(root + "/script.json", R"({"routes": [
      {"url": "www.engine.test/search?q=a", "body": "<p>inline page</p>",
       "headers": {"Content-Type": "text/html", "Set-Cookie": "id=7; Path=/"}},
      {"url": "www.engine.test/file", "bodyFile": "page.html"},
      {"url": "www.engine.test/gone", "status": 404, "reason": "Not Found", "body": "gone"}]})");
  const QString log = root + "/requests.log";

  {
    // The inner block ends the fake web's lifetime before the log file is read back.
    testsupport::FakeWebProcess web(root + "/script.json", {"--log", log});
    ASSERT_GT(web.port(), 0u) << web.ErrorOutput().constData();
    // Routes the documents' requests through the fake web as an HTTP proxy; the variable is unset
    // again before the process object goes.
    qputenv("http_proxy", web.ProxyUrl().toLatin1());

    EXPECT_EQ(Load("http://www.engine.test/search?q=a"), "inline page");
    EXPECT_EQ(Load("http://www.engine.test/file"), "from a file");
    EXPECT_EQ(Load("http://www.engine.test/gone"), "gone");
    EXPECT_EQ(Load("http://www.engine.test/unscripted"), "Not Found");
    qunsetenv("http_proxy");
  }

  QFile lines(log);
  ASSERT_TRUE(lines.open(QIODevice::ReadOnly));
  std::vector<QJsonObject> requests;
  while (!lines.atEnd()) requests.push_back(QJsonDocument::fromJson(lines.readLine()).object());
  ASSERT_GE(requests.size(), 4u);
  EXPECT_EQ(requests[0]["method"].toString(), "GET");
  EXPECT_EQ(requests[0]["url"].toString(), "http://www.engine.test/search?q=a");
  EXPECT_EQ(requests[1]["url"].toString(), "http://www.engine.test/file");
  // The cookie set by the first route's Set-Cookie header comes back on the second request,
  // without its Path attribute.
  EXPECT_EQ(requests[1]["headers"].toObject()["Cookie"].toString(), "id=7");
}

TEST(FakeWebProgram, RefusesAScriptItCannotRead) {
  const QString root = testsupport::TestRoot();
  testsupport::WriteFile(root + "/bad.json", R"({"routes": [{"url": "a.test/", "mode": "sideways"}]})");
  for (const QString& script : QStringList{root + "/bad.json", root + "/missing.json"}) {
    QProcess web;
    web.start(testsupport::FakeWebProgram(), {script});
    ASSERT_TRUE(web.waitForFinished(10000));
    EXPECT_EQ(web.exitCode(), 2) << script.toStdString();
    EXPECT_TRUE(web.readAllStandardOutput().isEmpty());
  }
}

}  // namespace

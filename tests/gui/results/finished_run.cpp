/*
 * Builds the FinishedRun fixture: it enters the program folder, defines two engines, serves their
 * pages from the fake web, ticks their boxes and shows one run in a freshly loaded results window,
 * which the destructor deletes.
 */
#include "tests/gui/results/finished_run.h"

#include "search/ranking_run.h"
#include "tests/support/test_environment.h"

namespace testsupport {

using namespace RankscoutMod;

FinishedRun::FinishedRun(const QString& searchWords, const QString& webSite, double pagesToSearch)
    : inputs{searchWords, webSite, pagesToSearch, {}} {
  EnterProgramFolder();
  // Ten results per page; the address is the host, "/p", the page number and the words joined by
  // +.
  const auto engine = [](const char* caption, const char* host) {
    return EngineDefinition{caption, 10, LastPage::StepTimesPagesPlusStep, host,
                            {Text("/p"), PageValue(Page::Number), Text("?q="), SearchWordsAs(Words::Plus)}};
  };
  const std::vector<EngineDefinition> catalogue = {engine("Google", "g.test"), engine("HotBot", "h.test")};
  // The site is HTML-escaped, so the page shows it as plain text.
  const QByteArray hit = "<p>" + webSite.toHtmlEscaped().toUtf8() + "</p>";
  const QByteArray miss = "<p>www.other.example</p>";
  web.Serve("g.test/*", FakeResponse::Page(miss));
  web.Serve("g.test/p1", FakeResponse::Page(hit));
  web.Serve("g.test/p3", FakeResponse::Page(hit));
  web.Serve("h.test/*", FakeResponse::Page(miss));
  web.Serve("h.test/p4", FakeResponse::Closed());
  for (int box = 0; box < kEngineBoxCount; ++box) inputs.boxes.captions[std::size_t(box)] = EngineBoxCaption(box);
  // These two boxes are the Google and HotBot boxes the class comment names.
  inputs.boxes.ticked[21] = inputs.boxes.ticked[23] = true;
  RankingRun run(RequestOf(inputs, catalogue), DesktopRunOptions({}));
  window = &results::LoadResults();
  window->ShowRun(run, inputs);
}

FinishedRun::~FinishedRun() { delete results::LoadedResults(); }

}  // namespace testsupport

/*
 * Maps the main window's engine boxes to built-in captions by index and turns what the user asked
 * into a RunRequest. Ticked boxes with a usable caption are matched by exact caption against
 * catalogue definitions, then ticked user engines are appended with box numbers from
 * kEngineBoxCount on. Each entry keeps a pointer into `catalogue` or the user's definitions, so
 * the request must not outlive them.
 */
#include "search/engine_boxes.h"


#include <array>

namespace RankscoutMod {
namespace {

// Index order is box order; "Info" sits at both 26 and 43, so an "Info" definition runs twice when
// both boxes are ticked.
constexpr std::array<const char*, kEngineBoxCount> kCaptions = {
    "About",       "Alexa",        "AllTheWeb",     "Alta Vista",   "Amfibi",      "AOL",
    "Ask",         "Bluewin",      "Ezilon",        "Cipinet",      "CNN",         "Ditto",
    "DMOZ",        "Dogpile",      "Dotzup",        "Entireweb",    "Espotting",   "Excite",
    "Gigablast",   "Galaxyhit",    "Go",            "Google",       "Homerweb",    "HotBot",
    "Humanux",     "Galaxy",       "Info",          "InfoSpace",    "Intelseek",   "Internet",
    "Ixquick",     "Jayde",        "Kanoodle",      "LookSmart",    "Lycos",       "Mamma",
    "Metacrawler", "MSN",          "Myway",         "NationalDir",  "NBCi",        "Netscape",
    "OneStepSearch", "Info",       "Infotiger",     "Scrubbtheweb", "2020 Search", "Search",
    "Search123",   "Goguides",     "Illumirate",    "Searchit",     "Searchhippo", "SightQuest",
    "Searchsight", "Joeant",       "SearchYet",     "Seeq",         "Sootle",      "Splatsearch",
    "Surfgopher",  "Terra",        "Teoma",         "Warp",         "Webcrawler",  "WebSearch",
    "Websquash",   "Whatuseek",    "WiseNut",       "Yahoo",        "Yoogee",      "Walhello",
    "Zeal",        "Yeandi",       "WOW",           "Webworld",     "Mavicanet",   "WindSeek",
    "Wotbox",      "Ontheweb",     "Xuppa",         "7 Search",     "Find What",   "Enhance",
    "Search Bug",  "MSN Beta",     "Goaio",         "",             "",            "",
};

}  // namespace

QString EngineBoxCaption(int index) {
  // Outside 0..89 the caption is empty, which IsEngineCaption turns away.
  if (index < 0 || index >= kEngineBoxCount) return {};
  return QString::fromLatin1(kCaptions[static_cast<std::size_t>(index)]);
}

bool IsEngineCaption(const QString& caption) { return !caption.isEmpty() && caption != QLatin1String(" "); }

bool IsDefinitionOf(const EngineDefinition& engine, const QString& caption) {
  // Exact, case-sensitive comparison with the definition's bytes read as Latin-1.
  return caption == QLatin1StringView(engine.caption.data(), engine.caption.size());
}

RunRequest RequestOf(const SearchInputs& inputs, std::span<const EngineDefinition> catalogue) {
  RunRequest request{inputs.webSite, inputs.pagesToSearch, {}};
  for (int box = 0; box < kEngineBoxCount; ++box) {
    const QString& caption = inputs.boxes.captions[static_cast<std::size_t>(box)];
    if (!inputs.boxes.ticked[static_cast<std::size_t>(box)] || !IsEngineCaption(caption)) continue;
    // Every definition with the caption is added, not just the first.
    for (const EngineDefinition& engine : catalogue)
      if (IsDefinitionOf(engine, caption)) request.engines.push_back({caption, &engine, inputs.searchWords, box});
  }
  // Runs over the shorter of the two lists, so an engine without a tick entry never runs.
  for (std::size_t user = 0; user < inputs.userEngines.size() && user < inputs.userTicked.size(); ++user) {
    if (!inputs.userTicked[user]) continue;
    const EngineDefinition& engine = *inputs.userEngines[user];
    // Example: the second user engine gets box 91, after the built-in boxes 0..89.
    request.engines.push_back({QString::fromUtf8(engine.caption.data(), qsizetype(engine.caption.size())), &engine,
                               inputs.searchWords, kEngineBoxCount + int(user)});
  }
  return request;
}

}  // namespace RankscoutMod

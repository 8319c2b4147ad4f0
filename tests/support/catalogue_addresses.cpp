/*
 * Helpers over the engine catalogue for tests: a row's host as a QString, a fake web scripted to
 * answer every catalogue host, a row looked up by caption, and an address rewritten to the form a
 * server records, so tests can compare addresses with what arrived.
 */
#include "tests/support/catalogue_addresses.h"

#include "search/engine_catalogue.h"

#include <QLatin1StringView>
#include <QRegularExpression>

#include <cctype>

namespace testsupport {

QString CatalogueHost(const RankscoutMod::EngineDefinition& engine) {
  // The host is read as bytes plus a length, so no terminator is needed; it is decoded as Latin-1.
  return QString::fromLatin1(engine.host.data(), qsizetype(engine.host.size()));
}

void ServeEveryEngine(FakeWeb& web, const FakeResponse& response) {
  for (const RankscoutMod::EngineDefinition& engine : RankscoutMod::EngineCatalogue())
    web.Serve(CatalogueHost(engine) + QStringLiteral("/*"), response);
}

const RankscoutMod::EngineDefinition* CatalogueDefinition(const QString& caption) {
  for (const RankscoutMod::EngineDefinition& engine : RankscoutMod::EngineCatalogue()) {
    // The caption must match exactly and case-sensitively; the first matching row is returned.
    if (QLatin1StringView(engine.caption.data(), engine.caption.size()) == caption) return &engine;
  }
  return nullptr;
}

QString WireForm(QString address) {
  // Blanks are turned into %20 before the scan, so the loop then sees them as escapes and keeps
  // them escaped.
  address.replace(QLatin1Char(' '), QLatin1String("%20"));
  static const QRegularExpression escape(QStringLiteral("%([0-9A-Fa-f]{2})"));
  QString wire;
  qsizetype at = 0;
  for (auto it = escape.globalMatch(address); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    wire += address.mid(at, m.capturedStart() - at);
    // Each escape is decoded only to decide its form: "%7e" is '~', which is unreserved and goes
    // out plain, while "%2f" is '/', which stays escaped as "%2F".
    const char c = static_cast<char>(m.captured(1).toInt(nullptr, 16));
    const bool unreserved = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' ||
                            c == '_' || c == '~';
    wire += unreserved ? QString(QLatin1Char(c)) : QLatin1Char('%') + m.captured(1).toUpper();
    at = m.capturedEnd();
  }
  return wire + address.mid(at);
}

}  // namespace testsupport

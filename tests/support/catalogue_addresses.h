#pragma once

// The engine catalogue's rows and addresses as tests look them up and
// compare them with what a server receives.

#include "search/engine_definition.h"
#include "tests/support/fake_web.h"

#include <QString>

namespace testsupport {

// The engine's host, as a URL names it.
QString CatalogueHost(const RankscoutMod::EngineDefinition& engine);

// Scripts `web` to answer every path of every catalogue host with `response`.
void ServeEveryEngine(FakeWeb& web, const FakeResponse& response);

// The catalogue row with exactly this caption, or nullptr.
const RankscoutMod::EngineDefinition* CatalogueDefinition(const QString& caption);

// The form a loader's URL puts on the wire: a blank becomes %20, and the
// equivalences of RFC 3986 apply (an encoded unreserved character is sent
// plain, hex digits in capitals). Nothing else may change.
QString WireForm(QString address);

}  // namespace testsupport

#pragma once

// The engine catalogue's rows and addresses as tests look them up and
// compare them with what a server receives.

#include "search/engine_definition.h"

#include <QString>

namespace testsupport {

// The catalogue row with exactly this caption, or nullptr.
const RankscoutMod::EngineDefinition* CatalogueDefinition(const QString& caption);

// The form a loader's URL puts on the wire: a blank becomes %20, and the
// equivalences of RFC 3986 apply (an encoded unreserved character is sent
// plain, hex digits in capitals). Nothing else may change.
QString WireForm(QString address);

}  // namespace testsupport

/*
 * Records, in an INI settings file, whether each agreement was accepted, one boolean key per
 * agreement.
 */
#include "dialogs/agreement_memory.h"

#include "platform/process/locations.h"

#include <QSettings>
#include <QString>

namespace dialogs {
namespace {

QString Key(Agreement agreement) {
  // Terms has its own key; every other value uses the licence key.
  return agreement == Agreement::Terms ? QStringLiteral("Agreements/TermsAccepted")
                                       : QStringLiteral("Agreements/LicenseAccepted");
}

QSettings Store() { return QSettings(platform::SettingsFile(), QSettings::IniFormat); }

}  // namespace

bool AcceptanceRemembered(Agreement agreement) {
  // A key never written reads as false.
  return Store().value(Key(agreement), false).toBool();
}

void RememberAcceptance(Agreement agreement) {
  QSettings store = Store();
  store.setValue(Key(agreement), true);
  // Synced at once, so the file holds the acceptance even if the process ends right after.
  store.sync();
}

}  // namespace dialogs

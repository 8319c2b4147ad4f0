#include "dialogs/agreement_texts.h"

#include <QFile>
#include <QString>

namespace dialogs {
namespace {

// One item per line of `text`, whose last line ends with a line break.
QStringList Lines(const QString& text) {
  QStringList lines = text.split(QLatin1Char('\n'));
  lines.removeLast();
  return lines;
}

constexpr const char* kTerms = R"(
Terms and Conditions:

By using Rankscout you acknowledge that:
  - Rankscout must not be copied, altered or passed on to others without the
    written permission of Hallvane, LLC.
  - Rankscout serves only for analysing data.

Disclaimer:

  - Hallvane, LLC is not liable for the accuracy of the page ranks obtained
    through Rankscout, nor for any delays in obtaining them.
  - Hallvane, LLC is not liable for the web content obtained through Rankscout.
  - Hallvane, LLC is not liable for any errors generated through Rankscout.
)";

}  // namespace

// The raw literal begins on a line of its own.
QStringList TermsText() { return Lines(QString::fromUtf8(kTerms).mid(1)); }

// The licence is the LICENSE file at the top of the source tree, also
// installed beside the programs' documentation.
QStringList LicenseText() {
  QFile file(QStringLiteral(":/dialogs/LICENSE"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return Lines(QString::fromUtf8(file.readAll()));
}

}  // namespace dialogs

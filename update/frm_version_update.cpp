/*
 * Builds the update offer window with fixed twip-based geometry: a wrapped question, Yes and No
 * buttons, and two etched rules, each drawn as a light and a dark one-pixel line. The window
 * deletes itself on close. Yes copies the main-window link, closes the window and then hands over
 * to the updater, while No only closes.
 */
#include "update/frm_version_update.h"

#include "update/hand_over.h"

#include "platform/ui/rule_line.h"
#include "platform/ui/window_measures.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// Client area size in twips; every position below is in the same unit and is converted by the
// platform helpers.
constexpr int kClientWidth = 3720;
constexpr int kClientHeight = 2145;

void MakeLine(QWidget* parent, const char* name, int height, QPalette::ColorRole colour) {
  // A one-pixel-high line across the full client width, its top at height twips, in the palette
  // colour of the given role.
  QFrame* line = platform::MakeRuleLine(parent, QRect(0, platform::Twips(height), platform::Twips(kClientWidth), 1),
                                        parent->palette().color(colour));
  line->setObjectName(QString::fromLatin1(name));
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int left) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  // Both buttons share one row at 1680 twips and a 735 by 375 size; only their left edges differ
  // (600 and 2400).
  button->setGeometry(platform::TwipsRect(left, 1680, 735, 375));
  return button;
}

}  // namespace

frmVersionUpdate::frmVersionUpdate(update::MainWindowLink mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      mainWindow_(std::move(mainWindow)) {
  setObjectName(QStringLiteral("frmVersionUpdate"));
  // Closing by any route, including the title bar, deletes the window.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("       Rankscout Version Update"));
  setFixedSize(platform::TwipsSize(kClientWidth, kClientHeight));

  auto* offer = new QLabel(QStringLiteral("A new version of Rankscout is available for download.\n"
                                         "Would you like to update to the new version at this time?"),
                          this);
  offer->setObjectName(QStringLiteral("offerText"));
  offer->setGeometry(platform::TwipsRect(240, 360, 3255, 975));
  offer->setWordWrap(true);
  offer->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  QPushButton* yes = MakeButton(this, "yesButton", QStringLiteral("Yes"), 600);
  QPushButton* no = MakeButton(this, "noButton", QStringLiteral("No"), 2400);
  // Each pair reads as one etched rule: light above, dark below.
  MakeLine(this, "upperRuleLight", 120, QPalette::HighlightedText);
  MakeLine(this, "upperRuleDark", 240, QPalette::WindowText);
  MakeLine(this, "lowerRuleLight", 1440, QPalette::HighlightedText);
  MakeLine(this, "lowerRuleDark", 1560, QPalette::WindowText);

  connect(yes, &QPushButton::clicked, this, &frmVersionUpdate::UpdateNow);
  connect(no, &QPushButton::clicked, this, &QWidget::close);
  platform::CentreOnScreen(*this);
}

void frmVersionUpdate::UpdateNow() {
  // Closing deletes the window; the hand-over keeps its own copy of the link.
  const update::MainWindowLink mainWindow = mainWindow_;
  close();
  update::UpdateRankscout(mainWindow);
}

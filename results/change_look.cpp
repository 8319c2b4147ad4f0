/*
 * Turns a history::Change into what the windows show for it: a drawn 16-pixel icon, a row
 * background, or texts naming the previous run's pages. ChangeMark builds each icon afresh through
 * DrawnMark, which paints a given drawing onto a transparent pixmap. The other functions only pick
 * a colour or format strings.
 */
#include "results/change_look.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <vector>

namespace results {
namespace {

constexpr int kMarkSize = 16;
const QColor kUpColour(0x1e, 0x8e, 0x3e);
const QColor kDownColour(0xc5, 0x22, 0x1f);
const QColor kQuietColour(0x80, 0x80, 0x80);

// Drawn, not loaded: the marks need no files beside the program.
QIcon DrawnMark(const std::function<void(QPainter&)>& draw) {
  // The painter is ended before the pixmap is wrapped, so the icon holds the finished, antialiased
  // drawing. Every shape uses coordinates from 0 to 16.
  QPixmap pixmap(kMarkSize, kMarkSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  painter.end();
  return QIcon(pixmap);
}

QIcon Triangle(bool up, const QColor& colour) {
  return DrawnMark([up, colour](QPainter& painter) {
    QPainterPath path;
    // The apex sits at x 8 on one edge and the base runs from x 2 to 14 on the other. Up puts the
    // apex at y 3 and the base at y 13; down swaps them.
    const double top = 3, bottom = 13;
    path.moveTo(8, up ? top : bottom);
    path.lineTo(14, up ? bottom : top);
    path.lineTo(2, up ? bottom : top);
    path.closeSubpath();
    painter.fillPath(path, colour);
  });
}

QIcon Strokes(const QColor& colour, std::initializer_list<QLineF> lines) {
  return DrawnMark([colour, lines = std::vector<QLineF>(lines)](QPainter& painter) {
    painter.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap));
    for (const QLineF& line : lines) painter.drawLine(line);
  });
}

QIcon QuestionMark() {
  return DrawnMark([](QPainter& painter) {
    QFont font = painter.font();
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kQuietColour);
    painter.drawText(QRect(0, 0, kMarkSize, kMarkSize), Qt::AlignCenter, QStringLiteral("?"));
  });
}

}  // namespace

QIcon ChangeMark(history::Change change) {
  using history::Change;
  switch (change) {
    case Change::NoEarlierRun: return {};
    case Change::Up: return Triangle(true, kUpColour);
    case Change::Down: return Triangle(false, kDownColour);
    case Change::New: return Strokes(kUpColour, {QLineF(8, 3, 8, 13), QLineF(3, 8, 13, 8)});
    case Change::Lost: return Strokes(kDownColour, {QLineF(4, 4, 12, 12), QLineF(12, 4, 4, 12)});
    case Change::Unchanged: return Strokes(kQuietColour, {QLineF(3, 6, 13, 6), QLineF(3, 10, 13, 10)});
    // Both unchecked cases show the same question mark; only ChangeBackground tells them apart.
    case Change::NotCheckedNow:
    case Change::NotCheckedThen: return QuestionMark();
  }
  // Reached only for a value outside the enumerators, which gets no mark.
  return {};
}

QColor ChangeBackground(history::Change change) {
  using history::Change;
  switch (change) {
    case Change::Up:
    case Change::New: return QColor(0xd4, 0xed, 0xda);
    case Change::Down:
    case Change::Lost: return QColor(0xf8, 0xd7, 0xda);
    case Change::NotCheckedNow: return QColor(0xe9, 0xec, 0xef);
    case Change::NoEarlierRun:
    case Change::Unchanged:
    // An invalid QColor, so the table keeps its own background. NotCheckedThen gets none, unlike
    // NotCheckedNow.
    case Change::NotCheckedThen: return {};
  }
  return {};
}

QString PreviousPagesText(const std::optional<history::PreviousResult>& previous) {
  if (!previous) return {};
  const history::KeptEngine& then = previous->result;
  // Found wins over Checked. pagesFound {1, 3} gives "1,3", a checked engine with no pages gives
  // "not found", and anything else "not checked".
  const QString pages = then.Found()     ? then.pagesFound.join(QLatin1Char(','))
                        : then.Checked() ? QStringLiteral("not found")
                                         : QStringLiteral("not checked");
  return QStringLiteral("%1 on %2").arg(pages, history::DayText(previous->runStarted));
}

QString ChangeToolTip(const history::EngineChange& change) {
  const QString name = history::ChangeName(change.change);
  // An empty change name gives no tooltip at all, rather than a dash followed by the previous text
  // alone.
  if (name.isEmpty()) return {};
  return QStringLiteral("%1 \u2014 %2").arg(name, history::PreviousText(change.previous));
}

}  // namespace results

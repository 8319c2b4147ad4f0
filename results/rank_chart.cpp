/*
 * Draws the rank history as a line chart. LayOut measures the fonts and the shown engines' pages
 * to place the axes, the point area and the legend in a given rectangle. Draw paints from that
 * layout into any painter, so the widget, its tooltips, the point and legend queries and the
 * printed page all share one geometry. Each query recomputes the layout from the widget's current
 * rectangle instead of keeping it. After SetHistory all engines are hidden; SetEngineShown toggles
 * an engine and repaints.
 */
#include "results/rank_chart.h"

#include "history/rank_change.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLocale>
#include <QPainter>
#include <QLineF>
#include <QPrinter>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace results {
namespace {

constexpr double kPointRadius = 4.0;
constexpr double kLineWidth = 2.0;
constexpr double kGap = 8.0;           // between the chart's parts, and the axes' inner margin
constexpr double kTipReach = 8.0;      // how near a point the pointer must be for its tooltip
constexpr double kSampleWidth = 18.0;  // a legend sample
constexpr int kFontPixels = 12;        // pixels, so the printed chart scales as the screen's

constexpr std::array<QRgb, 10> kEngineColours = {0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e, 0x9467bd,
                                                  0x8c564b, 0xe377c2, 0x17becf, 0xbcbd22, 0x7f7f7f};
const QColor kGridColour(0xe0, 0xe0, 0xe0);

// The application font at a fixed pixel size, so LayOut's measuring and Draw's painting use the
// same metrics.
QFont ChartFont() {
  QFont font = QApplication::font();
  font.setPixelSize(kFontPixels);
  return font;
}

// Reached only for checked points, because ToolTipAt gets its points from PointIn, so any kind
// other than Found means not found.
QString PointText(const QString& engine, const QDateTime& when, const FirstPage& first) {
  const QString what = first.kind == FirstPage::Kind::Found ? QStringLiteral("page %1").arg(first.page)
                                                             : QStringLiteral("not found");
  return QStringLiteral("%1 \u2014 %2: %3").arg(engine, RunTimeText(when), what);
}

}  // namespace

// Where everything goes in one drawing area.
struct RankChart::Layout {
  QRectF axes;    // the frame the axes draw
  QRectF points;  // where points may sit: the frame less a margin
  QRectF legend;
  // Starts at 1, so LevelY never divides by zero when no shown engine found the site.
  int deepestPage = 1;  // the lowest level above "not found"
  qint64 firstRun = 0;  // milliseconds since the epoch
  qint64 lastRun = 0;
  double lineHeight = 0;

  // Maps time linearly between the first and last runs. Runs at 0h, 1h and 4h across 300 pixels
  // put the middle run 75 pixels in. With a single time, the point goes to the centre and no
  // division by zero happens.
  double X(const QDateTime& when) const {
    if (lastRun == firstRun) return points.center().x();
    return points.left() + points.width() * double(when.toMSecsSinceEpoch() - firstRun) / double(lastRun - firstRun);
  }
  // Level 0 is page 1; the level below the deepest page is "not found".
  double LevelY(int level) const { return points.top() + points.height() * level / deepestPage; }
  // Page p sits at level p-1 and not found sits one level below the deepest page. With deepestPage
  // 4 and a height of 200, page 1 is at the top, page 4 at 150 and not found at 200.
  double Y(const FirstPage& first) const {
    return LevelY(first.kind == FirstPage::Kind::Found ? first.page - 1 : deepestPage);
  }
};

// Draw fills its whole area with the background, so Qt need not erase the widget first.
RankChart::RankChart(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void RankChart::SetHistory(RankHistory history) {
  history_ = std::move(history);
  // Resizes shown_ to the new engine count, which LayOut and Draw index without bounds checks, and
  // hides every engine.
  shown_.assign(history_.engines.size(), false);
  update();
}

void RankChart::SetEngineShown(int engine, bool shown) {
  // Indices out of range are ignored.
  if (engine < 0 || engine >= int(shown_.size())) return;
  shown_[engine] = shown;
  update();
}

bool RankChart::EngineShown(int engine) const {
  return engine >= 0 && engine < int(shown_.size()) && shown_[engine];
}

QColor RankChart::EngineColour(int engine) {
  // Colours repeat every ten engines, so engine 10 shares engine 0's colour.
  return QColor(kEngineColours[std::size_t(engine) % kEngineColours.size()]);
}

QSize RankChart::sizeHint() const { return {640, 320}; }
QSize RankChart::minimumSizeHint() const { return {240, 140}; }

RankChart::Layout RankChart::LayOut(const QRectF& area) const {
  Layout layout;
  const QFontMetricsF metrics(ChartFont());
  layout.lineHeight = metrics.height();

  // Only shown engines set the deepest page, so hiding an engine that ranked deep rescales the
  // axis to the others.
  for (std::size_t e = 0; e < history_.engines.size(); ++e) {
    if (!shown_[e]) continue;
    for (const FirstPage& first : history_.engines[e].runs)
      if (first.kind == FirstPage::Kind::Found) layout.deepestPage = std::max(layout.deepestPage, first.page);
  }
  // The runs are oldest first, so the front and back bound the time axis.
  if (!history_.runs.empty()) {
    layout.firstRun = history_.runs.front().toMSecsSinceEpoch();
    layout.lastRun = history_.runs.back().toMSecsSinceEpoch();
  }

  double legendWidth = 0;
  for (std::size_t e = 0; e < history_.engines.size(); ++e)
    if (shown_[e]) legendWidth = std::max(legendWidth, kSampleWidth + kGap / 2 + metrics.horizontalAdvance(history_.engines[e].engine));
  double labelWidth = metrics.horizontalAdvance(QStringLiteral("not found"));
  // The left margin fits the wider of the "not found" label and the deepest page's number.
  labelWidth = std::max(labelWidth, metrics.horizontalAdvance(QString::number(layout.deepestPage)));

  const double left = area.left() + labelWidth + kGap;
  const double top = area.top() + layout.lineHeight + kGap / 2;  // room for the axis' name
  const double right = area.right() - (legendWidth > 0 ? legendWidth + 2 * kGap : kGap);
  const double bottom = area.bottom() - layout.lineHeight - kGap;
  // The max calls keep the axes at least one pixel wide and high, so a tiny area never gives an
  // inverted rectangle.
  layout.axes = QRectF(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));
  // The inset keeps markers on the first and last runs, and on page 1 and not found, off the axes'
  // edges.
  layout.points = layout.axes.adjusted(kGap, kGap, -kGap, -kGap);
  layout.legend = QRectF(layout.axes.right() + kGap, top, legendWidth, layout.axes.height());
  return layout;
}

std::optional<QPointF> RankChart::PointAt(int engine, int run) const {
  return PointIn(LayOut(QRectF(rect())), engine, run);
}

std::optional<QPointF> RankChart::PointIn(const Layout& layout, int engine, int run) const {
  // Returns none for a hidden engine, a run out of range of either list, or a run that did not
  // check the engine. These are exactly the points Draw leaves out.
  if (!EngineShown(engine) || run < 0 || run >= int(history_.runs.size())) return std::nullopt;
  const auto& runs = history_.engines[engine].runs;
  if (run >= int(runs.size()) || !runs[run].Checked()) return std::nullopt;
  return QPointF(layout.X(history_.runs[run]), layout.Y(runs[run]));
}

std::optional<QRectF> RankChart::LegendSampleAt(int engine) const {
  if (!EngineShown(engine)) return std::nullopt;
  const Layout layout = LayOut(QRectF(rect()));
  int line = 0;
  // The line number counts the shown engines before this one, the same way Draw's legend loop
  // steps down. The rectangle therefore matches the sample Draw paints.
  for (int e = 0; e < engine; ++e) line += shown_[e] ? 1 : 0;
  const double y = layout.legend.top() + line * (layout.lineHeight + kGap / 2);
  return QRectF(layout.legend.left(), y + layout.lineHeight / 2 - 4, kSampleWidth, 8);
}

QString RankChart::ToolTipAt(const QPointF& at) const {
  const Layout layout = LayOut(QRectF(rect()));
  QStringList lines;
  for (int e = 0; e < int(history_.engines.size()); ++e) {
    // Each engine's nearest point: runs may lie closer together than the pointer's reach.
    int nearest = -1;
    // Starting at the reach admits only points within 8 pixels. The <= lets a later run at the
    // same distance replace an earlier one.
    double nearestDistance = kTipReach;
    for (int r = 0; r < int(history_.runs.size()); ++r) {
      const std::optional<QPointF> point = PointIn(layout, e, r);
      if (!point) continue;
      const QPointF d = *point - at;
      const double distance = std::hypot(d.x(), d.y());
      if (distance <= nearestDistance) {
        nearest = r;
        nearestDistance = distance;
      }
    }
    // Each engine with a near point adds its own line, so overlapping engines all appear in one
    // tooltip.
    if (nearest >= 0)
      lines << PointText(history_.engines[e].engine, history_.runs[nearest], history_.engines[e].runs[nearest]);
  }
  return lines.join(QLatin1Char('\n'));
}

void RankChart::Draw(QPainter& painter, const QRectF& area, const QColor& background, const QColor& ink) const {
  const Layout layout = LayOut(area);
  const QFontMetricsF metrics(ChartFont());
  // Saved and restored because Print passes in a painter that it has already scaled and set a font
  // on.
  painter.save();
  painter.fillRect(area, background);
  painter.setFont(ChartFont());
  painter.setRenderHint(QPainter::Antialiasing, false);

  // The page levels: grid lines, with as many labels as fit.
  const double levelHeight = layout.points.height() / layout.deepestPage;
  // Labels every labelStep-th level so labels never overlap. With 50 pages in 200 pixels,
  // levelHeight is 4, and a 15-pixel line gives a step of ceil(15/4) = 4, labelling pages 1, 5, 9
  // and so on. The max with 1.0 keeps the division sane for very short axes.
  const int labelStep = std::max(1, int(std::ceil(layout.lineHeight / std::max(levelHeight, 1.0))));
  for (int level = 0; level <= layout.deepestPage; ++level) {
    const double y = layout.LevelY(level);
    painter.setPen(QPen(kGridColour, 1));
    painter.drawLine(QPointF(layout.axes.left(), y), QPointF(layout.axes.right(), y));
    const bool notFound = level == layout.deepestPage;
    if (!notFound && level % labelStep != 0) continue;
    // Drops the last regular label when it would sit within one line of "not found". Page 1's
    // label is always kept.
    if (!notFound && level + labelStep > layout.deepestPage && level != 0 &&
        layout.LevelY(layout.deepestPage) - y < layout.lineHeight)
      continue;  // would run into the "not found" label
    painter.setPen(ink);
    const QString label = notFound ? QStringLiteral("not found") : QString::number(level + 1);
    painter.drawText(QRectF(area.left(), y - layout.lineHeight / 2, layout.axes.left() - kGap / 2 - area.left(),
                            layout.lineHeight),
                     Qt::AlignRight | Qt::AlignVCenter, label);
  }
  painter.setPen(ink);
  painter.drawText(QRectF(area.left(), area.top(), layout.axes.left() - area.left(), layout.lineHeight),
                   Qt::AlignRight | Qt::AlignTop, QStringLiteral("Page"));

  // The runs' days along the bottom, or their times when all fall on one day,
  // as many as fit without overlapping.
  const bool oneDay = !history_.runs.empty() &&
                      history_.runs.front().toLocalTime().date() == history_.runs.back().toLocalTime().date();
  // Starts far to the left so the first run's label is always drawn.
  double labelsEnd = -1e9;
  QString lastLabel;
  for (const QDateTime& when : history_.runs) {
    const double x = layout.X(when);
    painter.drawLine(QPointF(x, layout.axes.bottom()), QPointF(x, layout.axes.bottom() + kGap / 2));
    // A cheap check before measuring text: a tick within a gap of the last label's end gets no
    // label.
    if (x < labelsEnd + kGap) continue;  // a label centred here would overlap the last
    const QString label = oneDay ? QLocale::c().toString(when.toLocalTime().time(), QStringLiteral("HH:mm"))
                                 : history::DayText(when.toLocalTime());
    const double width = metrics.horizontalAdvance(label);
    // The clamp keeps labels for runs at the edges inside the drawing area.
    const double labelLeft = std::clamp(x - width / 2, area.left(), area.right() - width);
    // Runs on the same day give the same text, so only the first of them is labelled.
    if (label == lastLabel || labelLeft < labelsEnd + kGap) continue;
    painter.drawText(QRectF(labelLeft, layout.axes.bottom() + kGap / 2, width + 1, layout.lineHeight),
                     Qt::AlignLeft | Qt::AlignTop, label);
    labelsEnd = labelLeft + width;
    lastLabel = label;
  }
  painter.drawLine(layout.axes.topLeft(), layout.axes.bottomLeft());
  painter.drawLine(layout.axes.bottomLeft(), layout.axes.bottomRight());

  // Lines join runs that both checked the engine: a run that could not check it leaves a gap.
  std::vector<double> xs;
  xs.reserve(history_.runs.size());
  for (const QDateTime& when : history_.runs) xs.push_back(layout.X(when));
  // Points closer than a marker's width would only blot the line: they become small squares.
  double closest = std::numeric_limits<double>::max();
  // The smallest spacing between neighbouring runs. With fewer than two runs it stays at the
  // maximum, so the chart is never dense.
  for (std::size_t r = 1; r < xs.size(); ++r) closest = std::min(closest, xs[r] - xs[r - 1]);
  // Dense means closer than a marker's diameter plus one, which is 9 pixels.
  const bool dense = closest < 2 * kPointRadius + 1;
  // Smoothing a thousand short strokes per engine costs more than it shows.
  painter.setRenderHint(QPainter::Antialiasing, !dense);
  // The clip lets markers at the axes' edges show in full while keeping everything else inside the
  // frame.
  painter.setClipRect(layout.axes.adjusted(-kPointRadius, -kPointRadius, kPointRadius, kPointRadius));
  for (int e = 0; e < int(history_.engines.size()); ++e) {
    if (!shown_[e]) continue;
    const auto& runs = history_.engines[e].runs;
    // Limits the loop to the shorter of the engine's runs and the run times, so neither list is
    // read past its end.
    const std::size_t count = std::min(runs.size(), xs.size());
    painter.setPen(QPen(EngineColour(e), kLineWidth, Qt::SolidLine, Qt::FlatCap));
    QList<QLineF> lines;
    for (std::size_t r = 1; r < count; ++r)
      if (runs[r - 1].Checked() && runs[r].Checked())
        lines.append(QLineF(xs[r - 1], layout.Y(runs[r - 1]), xs[r], layout.Y(runs[r])));
    // One drawLines call per engine, instead of a call per segment.
    painter.drawLines(lines);
  }
  for (int e = 0; e < int(history_.engines.size()); ++e) {
    if (!shown_[e]) continue;
    const auto& runs = history_.engines[e].runs;
    painter.setPen(Qt::NoPen);
    painter.setBrush(EngineColour(e));
    painter.setRenderHint(QPainter::Antialiasing, !dense);
    for (std::size_t r = 0; r < std::min(runs.size(), xs.size()); ++r) {
      if (!runs[r].Checked()) continue;
      const QPointF at(xs[r], layout.Y(runs[r]));
      // Dense points become 3-by-3 squares centred on the run.
      if (dense) painter.fillRect(QRectF(at - QPointF(1.5, 1.5), QSizeF(3, 3)), EngineColour(e));
      else painter.drawEllipse(at, kPointRadius, kPointRadius);
    }
  }
  painter.setClipping(false);

  // The legend: a sample of each shown engine's colour beside its name.
  double y = layout.legend.top();
  for (int e = 0; e < int(history_.engines.size()); ++e) {
    if (!shown_[e]) continue;
    painter.setPen(QPen(EngineColour(e), kLineWidth));
    painter.setBrush(EngineColour(e));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawRect(QRectF(layout.legend.left(), y + layout.lineHeight / 2 - 4, kSampleWidth, 8));
    painter.setPen(ink);
    painter.drawText(QRectF(layout.legend.left() + kSampleWidth + kGap / 2, y,
                            layout.legend.width() - kSampleWidth - kGap / 2 + 1, layout.lineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, history_.engines[e].engine);
    // Each legend line steps down by one line plus half a gap, the same step LegendSampleAt uses.
    y += layout.lineHeight + kGap / 2;
  }
  painter.restore();
}

void RankChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The screen uses the palette's colours; Print passes white and black instead.
  Draw(painter, QRectF(rect()), palette().color(QPalette::Base), palette().color(QPalette::Text));
}

bool RankChart::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QString text = ToolTipAt(help->pos());
  // With no point near, any shown tip is hidden and the event ignored. The event is still reported
  // as handled.
  if (text.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), text, this);
  }
  return true;
}

bool RankChart::Print(QPrinter& printer, const QString& title) const {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // Drawn in screen pixels scaled to the printer, so the chart reads as on screen.
  const double scale = printer.resolution() / 96.0;
  painter.scale(scale, scale);
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  // The page's size in the scaled units, so Draw lays out in screen-sized pixels.
  const QRectF area(0, 0, page.width() / scale, page.height() / scale);
  QFont titleFont = ChartFont();
  // The title is 16 pixels, a third larger than the chart's text.
  titleFont.setPixelSize(kFontPixels * 4 / 3);
  titleFont.setBold(true);
  const double titleHeight = QFontMetricsF(titleFont).height() + kGap;
  painter.setFont(titleFont);
  painter.drawText(QRectF(area.left(), area.top(), area.width(), titleHeight), Qt::AlignLeft | Qt::AlignTop, title);
  // A chart wider than high, as on screen, even on a page standing upright.
  const double height = std::min(area.height() - titleHeight, area.width() * 0.6);
  Draw(painter, QRectF(area.left(), area.top() + titleHeight, area.width(), height), Qt::white, Qt::black);
  // False when the painter could not finish the page on the printer.
  return painter.end();
}

}  // namespace results

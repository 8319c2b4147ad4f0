#pragma once

#include "results/rank_history.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;
class QPrinter;

namespace results {

// The first page found over time, one line per shown engine: page 1 at the
// top, "not found" below the deepest page found, a gap wherever a run could
// not check the engine, a point per run with its time in the tooltip, and a
// legend of the shown engines. Time runs to the right, spaced as the runs were.
class RankChart : public QWidget {
  Q_OBJECT

 public:
  explicit RankChart(QWidget* parent = nullptr);

  // A new history shows no engine until one is shown.
  void SetHistory(RankHistory history);
  const RankHistory& History() const { return history_; }
  void SetEngineShown(int engine, bool shown);
  bool EngineShown(int engine) const;

  // Where the point of `engine` in `run` is drawn; none when the engine is
  // not shown or the run did not check it.
  std::optional<QPointF> PointAt(int engine, int run) const;
  // The colour sample of a shown engine in the legend.
  std::optional<QRectF> LegendSampleAt(int engine) const;
  // What the point of each shown engine nearest to `at` says, one line each;
  // empty when none is near.
  QString ToolTipAt(const QPointF& at) const;

  // The colour of an engine's line, points and legend sample.
  static QColor EngineColour(int engine);

  // The chart on one page of `printer` under `title`; false when the printer would not start.
  bool Print(QPrinter& printer, const QString& title) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Layout;
  Layout LayOut(const QRectF& area) const;
  std::optional<QPointF> PointIn(const Layout& layout, int engine, int run) const;
  void Draw(QPainter& painter, const QRectF& area, const QColor& background, const QColor& ink) const;

  RankHistory history_;
  std::vector<bool> shown_;  // per engine of the history
};

}  // namespace results

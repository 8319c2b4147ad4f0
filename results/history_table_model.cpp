/*
 * Presents a HistoryTable to Qt views. Column 0 holds the engine names with a tick box, followed
 * by one column per run, newest first, which RunOf maps back to run indices. Text, tooltips and
 * backgrounds come from the table's cells. The ticks live in their own vector, which each new
 * table clears.
 */
#include "results/history_table_model.h"

#include "results/change_look.h"

namespace results {

void HistoryTableModel::SetTable(HistoryTable table) {
  beginResetModel();
  table_ = std::move(table);
  // One unticked box per engine row, set inside the reset so views never see ticks sized for the
  // old table.
  ticked_.assign(table_.cells.size(), false);
  endResetModel();
}

bool HistoryTableModel::Ticked(int engine) const {
  // Rows out of range read as unticked instead of indexing past the vector.
  return engine >= 0 && engine < int(ticked_.size()) && ticked_[engine];
}

int HistoryTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(table_.cells.size());
}

int HistoryTableModel::columnCount(const QModelIndex& parent) const {
  // One extra column for the engine names.
  return parent.isValid() ? 0 : 1 + int(table_.ranking.runs.size());
}

QVariant HistoryTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (index.column() == 0) {
    if (role == Qt::DisplayRole) return table_.ranking.engines[index.row()].engine;
    if (role == Qt::CheckStateRole) return Ticked(index.row()) ? Qt::Checked : Qt::Unchecked;
    return {};
  }
  // RunOf maps column 1 to the newest run. With 5 runs, column 1 gives index 4 and column 5 gives
  // index 0.
  const HistoryCell& cell = table_.cells[index.row()][RunOf(index.column())];
  switch (role) {
    case Qt::DisplayRole: return cell.Text();
    case Qt::ToolTipRole: {
      const QString tip = table_.ToolTip(std::size_t(index.row()), RunOf(index.column()));
      // An empty tooltip is returned as a null QVariant, so the view shows no tip.
      return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case Qt::BackgroundRole: {
      const QColor colour = ChangeBackground(cell.change);
      // An invalid colour returns no brush, so the view keeps its default background.
      return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    default: return {};
  }
}

QVariant HistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (section == 0) return QStringLiteral("Search Engine");
  // Section 0 was handled above, so RunOf only ever sees columns 1 through the run count here.
  if (section < 0 || section >= columnCount()) return {};
  return RunTimeText(table_.ranking.runs[RunOf(section)]);
}

Qt::ItemFlags HistoryTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.column() == 0) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

bool HistoryTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole || index.row() >= rowCount())
    return false;
  // Only column 0's check state is editable, and dataChanged reports just that one cell and role.
  ticked_[index.row()] = value.toInt() == Qt::Checked;
  emit dataChanged(index, index, {Qt::CheckStateRole});
  return true;
}

}  // namespace results

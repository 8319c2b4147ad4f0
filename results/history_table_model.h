#pragma once

#include "results/history_table.h"

#include <QAbstractTableModel>

#include <vector>

namespace results {

// The History table for a view: the engines' names in the first column, each
// with a tick box for the chart, then a column per run, newest first.
class HistoryTableModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void SetTable(HistoryTable table);
  const HistoryTable& Table() const { return table_; }
  bool Ticked(int engine) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 private:
  // The run a column shows; column 0 holds the engines.
  std::size_t RunOf(int column) const { return table_.ranking.runs.size() - std::size_t(column); }

  HistoryTable table_;
  std::vector<bool> ticked_;
};

}  // namespace results

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of a list box: each one compact UTF-8 text, shown through a Qt model that makes a
// row's display text only when the view draws or measures it.

#include <QAbstractListModel>

#include <cstddef>
#include <deque>
#include <memory>

class ListRows : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    int Count() const { return static_cast<int>(rows_.size()); }
    /// The row's text, 0 <= row < Count().
    const char* Text(int row) const { return rows_[static_cast<std::size_t>(row)].get(); }
    /// Inserts text (UTF-8; an invalid sequence becomes U+FFFD) before row, 0 <= row <= Count().
    void Insert(int row, const char* text);
    /// Removes the row, 0 <= row < Count().
    void Remove(int row);
    void Clear();
    /// The length in characters of the longest row.
    int WidestLength() const { return widestLength_; }

  private:
    // Counts a row of length characters towards the widest.
    void CountWidth(int length);
    void MeasureAll();

    std::deque<std::unique_ptr<char[]>> rows_;  // rows come at the top as often as at the end
    int widestLength_ = 0;
    int widestCount_ = 0;  // the rows of widestLength_ characters
};

/// The number of characters in UTF-8 text.
int CharacterCount(const char* text);

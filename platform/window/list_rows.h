// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of a list box: each one compact UTF-8 text, shown through a Qt model that makes a
// row's display text only when the view draws or measures it.
//
// Telling Qt of one row costs far more than keeping it, and a load inserts rows one at a time;
// so inserted rows wait as one run, next to each other, and Qt is told of the whole run at once.
// Count() and Text() see every row; the view (rowCount(), data()) sees only the rows it was
// told of.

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
    /// The text of the row that a valid index of the view shows.
    const char* ShownText(const QModelIndex& index) const;
    /// Inserts text (UTF-8; an invalid sequence becomes U+FFFD) before row, 0 <= row <= Count().
    /// The view is told at the next TellView(), or at once of the rows waiting when this row does
    /// not stand next to them.
    void Insert(int row, const char* text);
    /// True while inserted rows wait to be told to the view.
    bool HasUntoldRows() const { return untoldCount_ > 0; }
    /// Tells the view of the waiting rows in one insertion; nothing when none wait.
    void TellView();
    /// Removes the row, 0 <= row < Count(); the view is told of every row first.
    void Remove(int row);
    /// Removes every row, waiting ones too.
    void Clear();
    /// The length in characters of the longest row.
    int WidestLength() const { return widestLength_; }

  private:
    // Counts a row of length characters towards the widest.
    void CountWidth(int length);
    void MeasureAll();

    std::deque<std::unique_ptr<char[]>> rows_;  // rows come at the top as often as at the end
    int untoldFirst_ = 0;  // the waiting run: rows untoldFirst_ .. untoldFirst_ + untoldCount_ - 1
    int untoldCount_ = 0;
    int widestLength_ = 0;
    int widestCount_ = 0;  // the rows of widestLength_ characters
};

/// The number of characters in UTF-8 text.
int CharacterCount(const char* text);

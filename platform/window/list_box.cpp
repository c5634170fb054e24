// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/list_box.h"

#include <cstdint>
#include <cstring>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QListView>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVariant>

#include "platform/window/keyboard.h"
#include "platform/window/list_box_options.h"
#include "platform/window/list_rows.h"
#include "platform/window/message_loop.h"
#include "platform/window/user.h"
#include "platform/window/window_record.h"

namespace {

// Set while a list box message (not a key) is handled: the selection changes it makes are
// the program's, which LBN_SELCHANGE does not report.
bool changingForProgram = false;

class ProgramChange {
  public:
    explicit ProgramChange(bool forProgram) : saved_(changingForProgram) {
        changingForProgram = changingForProgram || forProgram;
    }
    ~ProgramChange() { changingForProgram = saved_; }
    ProgramChange(const ProgramChange&) = delete;
    ProgramChange& operator=(const ProgramChange&) = delete;

  private:
    bool saved_;
};

QListView* ListOf(HWND window) {
    return qobject_cast<QListView*>(window->widget.data());
}

ListRows* RowsOf(QListView* list) {
    return static_cast<ListRows*>(list->model());
}

// Every row is as wide as the widest, so that the list scrolls sideways far enough for it.
// All rows have one size (uniform sizes keep 10,000 rows fast), which Qt takes from one
// sample row; this gives the sample the widest row's width. Rows are in a fixed-pitch font,
// so a row's width follows from its length.
class WidestRowDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const auto* rows = static_cast<const ListRows*>(index.model());
        const int missing = rows->WidestLength() - CharacterCount(rows->Text(index.row()));
        if (missing > 0) {
            size.rwidth() += missing * option.fontMetrics.horizontalAdvance(QLatin1Char('0'));
        }
        return size;
    }
};

// An index in wParam: -1 may come as a full-width -1 or as the 16-bit one. In a list of more
// than 65,535 rows 0xFFFF is the row of that index; in a shorter one no row has it, and taking
// it as -1 does the same (the end for an insertion, no row for anything else).
int IndexFrom(WPARAM wParam, QListView* list) {
    auto value = static_cast<std::intptr_t>(wParam);
    if (value == 0xFFFF && RowsOf(list)->Count() <= 0xFFFF) {
        return -1;
    }
    return value < -1 || value > INT32_MAX ? -2 : static_cast<int>(value);
}

int SelectedRow(QListView* list) {
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ClearSelection(QListView* list) {
    list->clearSelection();
    list->setCurrentIndex(QModelIndex());
}

// Qt's current row is the caret that keys move from. LB_SETCURSEL selects a row at once and
// lets the caret follow later (see SetCurrentSelection); this brings it to the selected row now,
// without scrolling. Nothing happens when it is there already.
void MoveCaretToSelection(QListView* list) {
    const int selected = SelectedRow(list);
    if (selected < 0 || list->currentIndex().row() == selected) {
        return;
    }
    list->setAutoScroll(false);
    list->selectionModel()->setCurrentIndex(list->model()->index(selected, 0),
                                            QItemSelectionModel::NoUpdate);
    list->setAutoScroll(true);
}

LRESULT InsertString(QListView* list, int index, const char* text) {
    ListRows* rows = RowsOf(list);
    if (index == -1) {
        index = rows->Count();
    }
    if (index < 0 || index > rows->Count()) {
        return LB_ERR;
    }
    rows->Insert(index, text != nullptr ? text : "");
    return index;
}

// The one place where LBS_SORT counts: a string added without a position.
LRESULT AddString(HWND window, QListView* list, const char* text) {
    const ListRows* rows = RowsOf(list);
    int index = rows->Count();
    if ((window->style & LBS_SORT) != 0) {
        const QString added = QString::fromUtf8(text != nullptr ? text : "");
        index = 0;
        while (index < rows->Count() &&
               QString::fromUtf8(rows->Text(index)).compare(added, Qt::CaseInsensitive) <= 0) {
            ++index;
        }
    }
    return InsertString(list, index, text);
}

LRESULT DeleteString(QListView* list, int index) {
    ListRows* rows = RowsOf(list);
    if (index < 0 || index >= rows->Count()) {
        return LB_ERR;
    }
    // Qt moves the selection to a neighbour when the caret's row goes, so the caret must be
    // on the selected row; deleting that row then leaves no row selected.
    MoveCaretToSelection(list);
    bool wasSelected = SelectedRow(list) == index;
    rows->Remove(index);
    if (wasSelected) {
        ClearSelection(list);
    }
    return rows->Count();
}

// The list is drawn again, the caret is on the selected row and that row is in view.
void SettleSelection(QListView* list) {
    list->setUpdatesEnabled(true);
    MoveCaretToSelection(list);
    if (list->currentIndex().isValid()) {
        list->scrollTo(list->currentIndex());
    }
}

// The list box's zero-time timer that settles its selection once the loop runs, after the work
// in hand (made with the list, see CreateListBox).
QTimer* SettleTimerOf(HWND window) {
    return static_cast<QTimer*>(window->extension);
}

// Moving Qt's current row, or drawing a changed selection, first lays out every row of the
// list, and every inserted row asks for that layout anew; a start-up load that inserts and
// selects each of 10,000 rows would lay out the whole list once a row. So the row is only
// selected here, with drawing held back, and the caret, the drawing and the scrolling follow
// once the loop runs (or before a key or a deletion needs the caret).
LRESULT SetCurrentSelection(HWND window, QListView* list, int index) {
    if (index < 0 || index >= RowsOf(list)->Count()) {
        ClearSelection(list);
        return LB_ERR;
    }
    QTimer* settle = SettleTimerOf(window);
    if (!settle->isActive()) {
        list->setUpdatesEnabled(false);
        settle->start();
    }
    list->selectionModel()->select(list->model()->index(index, 0),
                                   QItemSelectionModel::ClearAndSelect);
    return index;
}

LRESULT GetText(QListView* list, int index, char* buffer) {
    const ListRows* rows = RowsOf(list);
    if (index < 0 || index >= rows->Count() || buffer == nullptr) {
        return LB_ERR;
    }
    const std::size_t length = std::strlen(rows->Text(index));
    std::memcpy(buffer, rows->Text(index), length + 1);
    return static_cast<LRESULT>(length);
}

LRESULT GetTextLength(QListView* list, int index) {
    const ListRows* rows = RowsOf(list);
    if (index < 0 || index >= rows->Count()) {
        return LB_ERR;
    }
    return static_cast<LRESULT>(std::strlen(rows->Text(index)));
}

// A key the list box had no use for goes to the parent, which may take it (-2) or name the
// row to select (0 or more); -1 leaves it at that.
void OfferUnusedKey(HWND window, QListView* list, WPARAM virtualKey) {
    if ((window->style & LBS_WANTKEYBOARDINPUT) == 0) {
        return;
    }
    int caret = list->currentIndex().row();
    LRESULT answer = CallWindowProcedure(
        window->parent, WM_VKEYTOITEM, virtualKey,
        MAKELPARAM(window->handleNumber, static_cast<WORD>(caret < 0 ? 0 : caret)));
    if (answer >= 0) {
        SetCurrentSelection(window, list, static_cast<int>(answer));
    }
}

LRESULT ListBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    QListView* list = ListOf(window);
    if (list == nullptr) {
        return DefWindowProc(window, message, wParam, lParam);
    }
    const char* text = reinterpret_cast<const char*>(lParam);
    const ProgramChange change(message != WM_KEYDOWN);
    switch (message) {
        case LB_INSERTSTRING:
            return InsertString(list, IndexFrom(wParam, list), text);
        case LB_ADDSTRING:
            return AddString(window, list, text);
        case LB_DELETESTRING:
            return DeleteString(list, IndexFrom(wParam, list));
        case LB_RESETCONTENT:
            list->selectionModel()->clear();
            RowsOf(list)->Clear();
            return 0;
        case LB_GETCURSEL: {
            int row = SelectedRow(list);
            return row < 0 ? LB_ERR : row;
        }
        case LB_SETCURSEL:
            return SetCurrentSelection(window, list, IndexFrom(wParam, list));
        case LB_GETCOUNT:
            return RowsOf(list)->Count();
        case LB_GETTEXT:
            return GetText(list, IndexFrom(wParam, list), reinterpret_cast<char*>(lParam));
        case LB_GETTEXTLEN:
            return GetTextLength(list, IndexFrom(wParam, list));
        case WM_KEYDOWN:
            MoveCaretToSelection(list);
            if (!DeliverKeyToWidget(window, wParam, lParam)) {
                OfferUnusedKey(window, list, wParam);
            }
            return 0;
        case WM_CHAR:
            // The key press that typed it has reached the list already.
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

bool HasFixedPitch(const QFont& font) {
    // Measured: some monospaced fonts do not say that they are.
    QFontMetrics metrics(font);
    return metrics.horizontalAdvance('i') == metrics.horizontalAdvance('W');
}

// Rows hold columns padded with blanks; only a fixed pitch keeps them in line. Where the
// desktop names no fixed font, fontconfig's "monospace" is one.
QFont FixedPitchFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!HasFixedPitch(font)) {
        font.setFamily("monospace");
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
    }
    return font;
}

QListView* MakeListView(HWND parent, DWORD style) {
    auto* list = new QListView(parent->client);
    list->setModel(new ListRows(list));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    list->setFont(FixedPitchFont());
    list->setVerticalScrollBarPolicy((style & WS_VSCROLL) != 0 ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
    // A row wider than the list can be read by scrolling sideways.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setItemDelegate(new WidestRowDelegate(list));
    list->setFrameShape((style & WS_BORDER) != 0 ? QFrame::Box : QFrame::NoFrame);
    list->setFocusPolicy(Qt::StrongFocus);
    return list;
}

}  // namespace

HWND CreateListBox(HWND parent, const char* title, DWORD style, int x, int y, int width, int height,
                   int controlId) {
    if (!IsLiveWindow(parent) || parent->client == nullptr) {
        return nullptr;
    }
    QListView* list = MakeListView(parent, style);
    // A list box shows no text of its own; its window text is what screen readers call it.
    if (title != nullptr && *title != '\0') {
        list->setAccessibleName(QString::fromUtf8(title));
    }
    HWND window = AdoptWindow(list, list, "Listbox", ListBoxProcedure, parent, controlId, style);
    window->keysThroughQueue = true;
    auto* settle = new QTimer(list);
    settle->setSingleShot(true);
    settle->setInterval(0);
    QObject::connect(settle, &QTimer::timeout, list, [list] { SettleSelection(list); });
    window->extension = settle;
    // The timer goes with the list's widget.
    window->releaseExtension = [](HWND destroyed) { destroyed->extension = nullptr; };
    InstallKeyboardFilter();
    list->setGeometry(x == CW_USEDEFAULT ? 0 : x, y == CW_USEDEFAULT ? 0 : y, width, height);
    QObject::connect(list, &QListView::doubleClicked, [window] {
        if ((window->style & LBS_NOTIFY) != 0) {
            SendCommandNotification(window, LBN_DBLCLK);
        }
    });
    return window;
}

void ReportListBoxSelections(HWND listBox) {
    QListView* list = IsLiveWindow(listBox) ? ListOf(listBox) : nullptr;
    if (list == nullptr) {
        return;
    }
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, [listBox] {
        if ((listBox->style & LBS_NOTIFY) != 0 && !changingForProgram) {
            SendCommandNotification(listBox, LBN_SELCHANGE);
        }
    });
}

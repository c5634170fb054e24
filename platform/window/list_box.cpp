// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/list_box.h"

#include <cstdint>
#include <cstring>

#include <QEvent>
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

constexpr int kNoHeldSelection = -1;

// Telling Qt of a row, or selecting one, costs far more than the list box's own bookkeeping,
// and a load inserts and selects each of its rows in turn. So the rows wait in the model (see
// ListRows) and the row the program selects waits here, and Qt is given both at once: when the
// loop runs (after the work in hand), or before anything that reads or shows Qt's rows or
// selection. This watches the view for the events that do.
class ListBoxState : public QObject {
  public:
    explicit ListBoxState(QListView* list) : QObject(list), list(list) {
        settle.setSingleShot(true);
        settle.setInterval(0);
    }

    QListView* list;
    QTimer settle;                         // zero-time: gives Qt what waits, settles the selection
    int heldSelection = kNoHeldSelection;  // the row the program selected, not yet given to Qt
    bool selectionMoved = false;           // the caret, drawing and scrolling have to follow

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

ListBoxState* StateOf(HWND window) {
    return static_cast<ListBoxState*>(window->extension);
}

// Gives Qt the rows that wait and the selection the program set, as the program's change.
void HandOver(ListBoxState& state) {
    RowsOf(state.list)->TellView();
    if (state.heldSelection == kNoHeldSelection) {
        return;
    }
    const int row = state.heldSelection;
    state.heldSelection = kNoHeldSelection;
    const ProgramChange change(true);
    state.list->selectionModel()->select(state.list->model()->index(row, 0),
                                         QItemSelectionModel::ClearAndSelect);
}

bool ListBoxState::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Paint:
        case QEvent::Show:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::ToolTip:
        case QEvent::KeyPress:
        case QEvent::FocusIn:
            HandOver(*this);
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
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
        const int missing = rows->WidestLength() - CharacterCount(rows->ShownText(index));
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

LRESULT InsertString(ListBoxState& state, int index, const char* text) {
    ListRows* rows = RowsOf(state.list);
    if (index == -1) {
        index = rows->Count();
    }
    if (index < 0 || index > rows->Count()) {
        return LB_ERR;
    }
    rows->Insert(index, text != nullptr ? text : "");
    // The held selection stays with its row.
    if (state.heldSelection >= index) {
        ++state.heldSelection;
    }
    if (!state.settle.isActive()) {
        state.settle.start();
    }
    return index;
}

// The one place where LBS_SORT counts: a string added without a position.
LRESULT AddString(HWND window, ListBoxState& state, const char* text) {
    const ListRows* rows = RowsOf(state.list);
    int index = rows->Count();
    if ((window->style & LBS_SORT) != 0) {
        const QString added = QString::fromUtf8(text != nullptr ? text : "");
        index = 0;
        while (index < rows->Count() &&
               QString::fromUtf8(rows->Text(index)).compare(added, Qt::CaseInsensitive) <= 0) {
            ++index;
        }
    }
    return InsertString(state, index, text);
}

LRESULT DeleteString(ListBoxState& state, int index) {
    QListView* list = state.list;
    ListRows* rows = RowsOf(list);
    if (index < 0 || index >= rows->Count()) {
        return LB_ERR;
    }
    HandOver(state);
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

// What waits goes to Qt once the loop runs; a selection the program moved then settles.
void Settle(ListBoxState& state) {
    const bool rowsWaited = RowsOf(state.list)->HasUntoldRows();
    HandOver(state);
    // Qt lays out new rows on a zero-time timer of its own, which would only run at the loop's
    // next turn; the rows are laid out in this one, as when they went in one at a time.
    if (rowsWaited) {
        state.list->doItemsLayout();
    }
    if (state.selectionMoved) {
        state.selectionMoved = false;
        SettleSelection(state.list);
    }
}

// Moving Qt's current row, or drawing a changed selection, first lays out every row of the
// list, and every inserted row asks for that layout anew; a start-up load that inserts and
// selects each of 10,000 rows would lay out the whole list once a row. So the row is only
// held here, with drawing held back; Qt selects it, and the caret, the drawing and the scrolling
// follow, once the loop runs (or before a key or a deletion needs the caret; see ListBoxState).
LRESULT SetCurrentSelection(ListBoxState& state, int index) {
    QListView* list = state.list;
    if (index < 0 || index >= RowsOf(list)->Count()) {
        state.heldSelection = kNoHeldSelection;
        ClearSelection(list);
        return LB_ERR;
    }
    if (!state.selectionMoved) {
        list->setUpdatesEnabled(false);
        state.selectionMoved = true;
    }
    if (!state.settle.isActive()) {
        state.settle.start();
    }
    state.heldSelection = index;
    return index;
}

LRESULT GetCurrentSelection(ListBoxState& state) {
    if (state.heldSelection != kNoHeldSelection) {
        return state.heldSelection;
    }
    // Qt's rows must be the list's for its selected row to be the list's.
    RowsOf(state.list)->TellView();
    const int row = SelectedRow(state.list);
    return row < 0 ? LB_ERR : row;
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
void OfferUnusedKey(HWND window, ListBoxState& state, WPARAM virtualKey) {
    QListView* list = state.list;
    if ((window->style & LBS_WANTKEYBOARDINPUT) == 0) {
        return;
    }
    int caret = list->currentIndex().row();
    LRESULT answer = CallWindowProcedure(
        window->parent, WM_VKEYTOITEM, virtualKey,
        MAKELPARAM(window->handleNumber, static_cast<WORD>(caret < 0 ? 0 : caret)));
    if (answer >= 0) {
        SetCurrentSelection(state, static_cast<int>(answer));
    }
}

LRESULT ListBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    QListView* list = ListOf(window);
    if (list == nullptr || StateOf(window) == nullptr) {
        return DefWindowProc(window, message, wParam, lParam);
    }
    ListBoxState& state = *StateOf(window);
    const char* text = reinterpret_cast<const char*>(lParam);
    const ProgramChange change(message != WM_KEYDOWN);
    switch (message) {
        case LB_INSERTSTRING:
            return InsertString(state, IndexFrom(wParam, list), text);
        case LB_ADDSTRING:
            return AddString(window, state, text);
        case LB_DELETESTRING:
            return DeleteString(state, IndexFrom(wParam, list));
        case LB_RESETCONTENT:
            state.heldSelection = kNoHeldSelection;
            list->selectionModel()->clear();
            RowsOf(list)->Clear();
            return 0;
        case LB_GETCURSEL:
            return GetCurrentSelection(state);
        case LB_SETCURSEL:
            return SetCurrentSelection(state, IndexFrom(wParam, list));
        case LB_GETCOUNT:
            return RowsOf(list)->Count();
        case LB_GETTEXT:
            return GetText(list, IndexFrom(wParam, list), reinterpret_cast<char*>(lParam));
        case LB_GETTEXTLEN:
            return GetTextLength(list, IndexFrom(wParam, list));
        case WM_KEYDOWN:
            HandOver(state);
            MoveCaretToSelection(list);
            if (!DeliverKeyToWidget(window, wParam, lParam)) {
                OfferUnusedKey(window, state, wParam);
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
    auto* state = new ListBoxState(list);
    QObject::connect(&state->settle, &QTimer::timeout, state, [state] { Settle(*state); });
    list->installEventFilter(state);
    list->viewport()->installEventFilter(state);
    window->extension = state;
    // The state goes with the list's widget.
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

void HandOverListBoxRows(HWND listBox) {
    if (IsLiveWindow(listBox) && ListOf(listBox) != nullptr && StateOf(listBox) != nullptr) {
        HandOver(*StateOf(listBox));
    }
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog/dialog_widgets.h"

#include <strings.h>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/window/owned_window.h"
#include "platform/window/user.h"

namespace {

constexpr DWORD kTypeMask = 0x000F;
constexpr DWORD kEditMultiline = 0x0004;
constexpr DWORD kStaticRight = 0x0002;
constexpr int kIconSize = 32;
constexpr int kDialogUnitsPerLine = 8;
constexpr int kGap = 2;  // pixels left between a grown control and its neighbour

// The dialog's window: it hands Enter, Escape, its close button and its becoming visible to
// the layer, which decides what they mean.
class DialogWindow : public QWidget {
  public:
    explicit DialogWindow(const DialogHooks& hooks) : QWidget(nullptr, Qt::Dialog), hooks_(hooks) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::NoModifier &&
            (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            hooks_.enter();
        } else if (modifiers == Qt::NoModifier && event->key() == Qt::Key_Escape) {
            hooks_.escape();
        } else {
            QWidget::keyPressEvent(event);
        }
    }

    // The close button asks; the dialog ends only when its procedure ends it.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        hooks_.close();
    }

    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (!event->spontaneous()) {
            hooks_.shown();
        }
    }

    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange) {
            const auto* change = static_cast<QWindowStateChangeEvent*>(event);
            if ((change->oldState() & Qt::WindowMinimized) && !isMinimized()) {
                hooks_.shown();
            }
        }
    }

  private:
    DialogHooks hooks_;
};

QString FromUtf8(const char* text) {
    return QString::fromUtf8(text != nullptr ? text : "");
}

bool IsClass(const ControlTemplate& control, const char* name) {
    return control.className != nullptr && strcasecmp(control.className, name) == 0;
}

std::optional<ControlKind> KindOf(const ControlTemplate& control) {
    const DWORD type = control.style & kTypeMask;
    if (IsClass(control, "edit")) {
        return (control.style & kEditMultiline) ? std::nullopt : std::optional(ControlKind::Edit);
    }
    if (IsClass(control, "combobox")) {
        return (control.style & 0x3) == CBS_DROPDOWNLIST ? std::optional(ControlKind::DropDownList)
                                                         : std::nullopt;
    }
    if (IsClass(control, "button")) {
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
            return ControlKind::PushButton;
        }
        return type == BS_AUTOCHECKBOX ? std::optional(ControlKind::CheckBox) : std::nullopt;
    }
    if (IsClass(control, "static")) {
        if (type == SS_LEFT || type == SS_CENTER || type == kStaticRight) {
            return ControlKind::Static;
        }
        return type == SS_ICON ? std::optional(ControlKind::StaticIcon) : std::nullopt;
    }
    return std::nullopt;
}

QWidget* MakeEdit(const ControlTemplate& control, const DialogHooks& hooks) {
    auto* edit = new QLineEdit(FromUtf8(control.text));
    // ES_UPPERCASE and ES_OEMCONVERT are left alone: Linux paths are case-sensitive, and
    // there is no OEM character set to convert to. The line always scrolls sideways.
    edit->setFrame((control.style & WS_BORDER) != 0);
    const int id = control.id;
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [hooks, id] { hooks.notify(id, EN_CHANGE); });
    return edit;
}

QWidget* MakeDropDownList(const ControlTemplate& control, const DialogHooks& hooks) {
    auto* combo = new QComboBox;
    combo->setEditable(false);
    // The list's width is the layer's alone (see WidthTheItemsNeed): adjusting to the contents
    // would have Qt resize the list to its items a moment after they change, shrinking it below
    // its template whenever the loop gets round to that.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    const int id = control.id;
    // Only a choice by the user notifies, not one made with CB_SETCURSEL.
    QObject::connect(combo, &QComboBox::activated, combo,
                     [hooks, id] { hooks.notify(id, CBN_SELCHANGE); });
    return combo;
}

QWidget* MakeButton(const ControlTemplate& control, const DialogHooks& hooks, ControlKind kind) {
    QAbstractButton* button = nullptr;
    if (kind == ControlKind::CheckBox) {
        button = new QCheckBox(FromUtf8(control.text));
    } else {
        auto* push = new QPushButton(FromUtf8(control.text));
        // Enter is the dialog's to handle (it presses the default button), not Qt's.
        push->setAutoDefault(false);
        push->setDefault((control.style & kTypeMask) == BS_DEFPUSHBUTTON);
        button = push;
    }
    const int id = control.id;
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [hooks, id] { hooks.notify(id, BN_CLICKED); });
    return button;
}

QWidget* MakeStatic(const ControlTemplate& control) {
    auto* label = new QLabel(FromUtf8(control.text));
    label->setTextFormat(Qt::PlainText);
    // Text wraps in a label of several lines; a one-line label keeps to its line.
    label->setWordWrap(control.height >= 2 * kDialogUnitsPerLine);
    const DWORD type = control.style & kTypeMask;
    const Qt::Alignment across = type == SS_CENTER      ? Qt::AlignHCenter
                                 : type == kStaticRight ? Qt::AlignRight
                                                        : Qt::AlignLeft;
    label->setAlignment(across | Qt::AlignTop);
    return label;
}

// The text of an icon control names the icon; a name that is no icon shows nothing.
QWidget* MakeStaticIcon(const ControlTemplate& control, const DialogHooks& hooks) {
    auto* label = new QLabel;
    const std::string source = hooks.iconSource(control.text != nullptr ? control.text : "");
    if (!source.empty()) {
        const QString name = QString::fromUtf8(source.c_str());
        const QIcon icon = name.contains('/') ? QIcon(name) : QIcon::fromTheme(name);
        label->setPixmap(icon.pixmap(kIconSize, kIconSize));
    }
    return label;
}

QWidget* MakeControl(const ControlTemplate& control, ControlKind kind, const DialogHooks& hooks) {
    switch (kind) {
        case ControlKind::Edit:
            return MakeEdit(control, hooks);
        case ControlKind::DropDownList:
            return MakeDropDownList(control, hooks);
        case ControlKind::CheckBox:
        case ControlKind::PushButton:
            return MakeButton(control, hooks, kind);
        case ControlKind::Static:
            return MakeStatic(control);
        case ControlKind::StaticIcon:
            return MakeStaticIcon(control, hooks);
    }
    return nullptr;
}

void PlaceControl(QWidget* widget, ControlKind kind, const PixelRect& place) {
    int height = place.height;
    // A drop-down list's template height includes its open list; closed it is one line.
    if (kind == ControlKind::DropDownList) {
        height = std::min(height, widget->sizeHint().height());
    }
    widget->setGeometry(place.x, place.y, place.width, height);
}

void SetFocusPolicy(const DialogControl& control) {
    if (control.kind == ControlKind::Static || control.kind == ControlKind::StaticIcon) {
        control.widget->setFocusPolicy(Qt::NoFocus);
        return;
    }
    control.widget->setFocusPolicy((control.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
}

void ChainTabStops(const std::vector<DialogControl>& controls) {
    QWidget* previous = nullptr;
    for (const DialogControl& control : controls) {
        if (control.widget->focusPolicy() != Qt::StrongFocus) {
            continue;
        }
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, control.widget);
        }
        previous = control.widget;
    }
}

// Where the room to the right of a control ends: at the next control on its line, else at the
// dialog's edge.
int RoomEndsAt(const std::vector<DialogControl>& controls, const DialogControl& control,
               int dialogWidth) {
    const QRect place = control.widget->geometry();
    int end = dialogWidth;
    for (const DialogControl& other : controls) {
        const QRect there = other.widget->geometry();
        if (other.widget != control.widget && there.left() >= place.right() &&
            there.top() <= place.bottom() && place.top() <= there.bottom()) {
            end = std::min(end, there.left() - kGap);
        }
    }
    return end;
}

// The width a drop-down list needs to show its longest item beside its arrow, measured as the
// style sizes a list around its contents; 0 while it has no items.
int WidthTheItemsNeed(const QComboBox* combo) {
    if (combo->count() == 0) {
        return 0;
    }
    const QFontMetrics metrics = combo->fontMetrics();
    int longest = 0;
    for (int item = 0; item < combo->count(); ++item) {
        const QString text = combo->itemText(item);
        longest = std::max(
            {longest, metrics.boundingRect(text).width(), metrics.horizontalAdvance(text)});
    }
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = combo->hasFrame();
    const QSize contents(longest, metrics.height());
    return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, combo).width();
}

// The width a control's text needs, or 0 for a control that keeps its template width: a
// left-aligned label of one line, a check box, and a drop-down list once it has items (its
// longest item beside its arrow).
int WidthTheTextNeeds(const DialogControl& control) {
    switch (control.kind) {
        case ControlKind::Static: {
            const bool leftLabel = (control.style & kTypeMask) == SS_LEFT &&
                                   !static_cast<QLabel*>(control.widget)->wordWrap();
            return leftLabel ? control.widget->sizeHint().width() : 0;
        }
        case ControlKind::CheckBox:
            return control.widget->sizeHint().width();
        case ControlKind::DropDownList:
            return WidthTheItemsNeed(static_cast<QComboBox*>(control.widget));
        default:
            return 0;
    }
}

// A control whose text needs more room than the template gives (the desktop's font and check
// marks are not those the template was made for) takes the room it needs, as far as the room
// to its right goes. It never becomes narrower than its template.
void WidenToText(const std::vector<DialogControl>& controls, const DialogControl& control,
                 int dialogWidth) {
    const QRect place = control.widget->geometry();
    const int needed = WidthTheTextNeeds(control);
    if (needed > place.width()) {
        const int room = RoomEndsAt(controls, control, dialogWidth) - place.left();
        control.widget->resize(std::max(place.width(), std::min(needed, room)), place.height());
    }
}

// A text of several lines whose wrapped lines need more height than its template gives (the
// desktop's font is wider than the one the template was made for) grows downward, and what
// stands at or below its template bottom moves down by as much, so that the text covers
// nothing and is cut nowhere. The room the template left below its last whole line stays
// below the text. Gives the pixels the dialog must grow by.
int GrowWrappedTexts(const std::vector<DialogControl>& controls,
                     const std::vector<ControlTemplate>& templates) {
    int grown = 0;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(controls[i].widget);
        if (controls[i].kind != ControlKind::Static || !label->wordWrap()) {
            continue;
        }
        const int needed = label->heightForWidth(label->width());
        if (needed <= label->height()) {
            continue;
        }
        const int spare = label->height() % label->fontMetrics().lineSpacing();
        const int extra = needed + spare - label->height();
        label->resize(label->width(), label->height() + extra);
        const int templateBottom = templates[i].y + templates[i].height;
        for (std::size_t below = 0; below < controls.size(); ++below) {
            if (templates[below].y >= templateBottom) {
                controls[below].widget->move(controls[below].widget->pos() + QPoint(0, extra));
            }
        }
        grown += extra;
    }
    return grown;
}

bool OverlapsVertically(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

// The control a label's mnemonic moves to: the nearest tab stop to its right on the same line,
// else the next tab stop after it in template order.
QWidget* BuddyFor(const std::vector<DialogControl>& controls, std::size_t label) {
    const QRect place = controls[label].widget->geometry();
    QWidget* beside = nullptr;
    for (const DialogControl& control : controls) {
        const QRect other = control.widget->geometry();
        if (control.widget->focusPolicy() == Qt::StrongFocus && other.left() >= place.left() &&
            OverlapsVertically(place, other) &&
            (beside == nullptr || other.left() < beside->geometry().left())) {
            beside = control.widget;
        }
    }
    if (beside != nullptr) {
        return beside;
    }
    for (std::size_t step = 1; step < controls.size(); ++step) {
        const DialogControl& next = controls[(label + step) % controls.size()];
        if (next.widget->focusPolicy() == Qt::StrongFocus) {
            return next.widget;
        }
    }
    return nullptr;
}

void SetLabelBuddies(const std::vector<DialogControl>& controls) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].kind == ControlKind::Static) {
            static_cast<QLabel*>(controls[i].widget)->setBuddy(BuddyFor(controls, i));
        }
    }
}

Qt::WindowFlags FrameFlags(DWORD style) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style & WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    return flags;
}

}  // namespace

QFont DialogFontFor(const char* name, int points) {
    // The dialog fonts of old and the system font are the desktop's font today, at the size
    // the user chose for reading on this screen.
    for (const char* standard : {"Helv", "MS Sans Serif", "System"}) {
        if (name == nullptr || *name == '\0' || strcasecmp(name, standard) == 0) {
            return QApplication::font();
        }
    }
    QFont font(QString::fromUtf8(name));
    if (points > 0) {
        font.setPointSize(points);
    }
    return font;
}

DialogFontMetrics MeasureDialogFont(const QFont& font) {
    const QFontMetrics metrics(font);
    constexpr int kLetters = 52;
    const int width =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {(width + kLetters / 2) / kLetters, metrics.height()};
}

DialogWidgets BuildDialogWidgets(const DialogTemplate& dialogTemplate, DialogHooks hooks) {
    std::vector<std::pair<const ControlTemplate*, ControlKind>> kinds;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        const std::optional<ControlKind> kind = KindOf(control);
        if (!kind) {
            return {};
        }
        kinds.emplace_back(&control, *kind);
    }
    DialogWidgets dialog;
    const QFont font = DialogFontFor(dialogTemplate.fontName, dialogTemplate.fontPoints);
    dialog.metrics = MeasureDialogFont(font);
    dialog.window = new DialogWindow(hooks);
    dialog.window->setWindowFlags(FrameFlags(dialogTemplate.style));
    dialog.window->setWindowTitle(FromUtf8(dialogTemplate.caption));
    dialog.window->setFont(font);
    const PixelRect size =
        DialogUnitsToPixels(dialog.metrics, 0, 0, dialogTemplate.width, dialogTemplate.height);
    dialog.client = new QWidget(dialog.window);
    for (const auto& [control, kind] : kinds) {
        QWidget* widget = MakeControl(*control, kind, hooks);
        widget->setParent(dialog.client);
        widget->setFont(font);
        PlaceControl(widget, kind,
                     DialogUnitsToPixels(dialog.metrics, control->x, control->y, control->width,
                                         control->height));
        widget->setEnabled((control->style & WS_DISABLED) == 0);
        widget->setVisible((control->style & WS_VISIBLE) != 0);
        dialog.controls.push_back({control->id, kind, control->style, widget});
        SetFocusPolicy(dialog.controls.back());
    }
    const int grown = GrowWrappedTexts(dialog.controls, dialogTemplate.controls);
    dialog.window->setFixedSize(size.width, size.height + grown);
    dialog.client->setGeometry(0, 0, size.width, size.height + grown);
    for (const DialogControl& control : dialog.controls) {
        WidenToText(dialog.controls, control, size.width);
    }
    ChainTabStops(dialog.controls);
    SetLabelBuddies(dialog.controls);
    return dialog;
}

void WidenControlToText(const DialogWidgets& dialog, const QWidget* widget) {
    for (const DialogControl& control : dialog.controls) {
        if (control.widget == widget) {
            WidenToText(dialog.controls, control, dialog.client->width());
        }
    }
}

void PlaceDialog(const DialogWidgets& dialog, const DialogTemplate& dialogTemplate,
                 QWidget* owner) {
    const PixelRect offset =
        DialogUnitsToPixels(dialog.metrics, dialogTemplate.x, dialogTemplate.y, 0, 0);
    const QPoint origin = owner != nullptr ? owner->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    dialog.window->move(origin + QPoint(offset.x, offset.y));
    // An owner near the screen's edge must not push its dialog out of sight.
    KeepInsideScreen(dialog.window,
                     owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen());
}

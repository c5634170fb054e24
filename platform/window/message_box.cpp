// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/message_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <cstdio>
#include <string>

#include "platform/window/application.h"
#include "platform/window/message_box_hook.h"
#include "platform/window/message_loop.h"
#include "platform/window/owned_window.h"
#include "platform/window/window_record.h"
#include "platform/window/windows.h"

namespace {

constexpr UINT ButtonsMask = 0x000F;
constexpr UINT IconMask = 0x00F0;
constexpr UINT DefaultButtonMask = 0x0F00;
constexpr UINT MB_ICONINFORMATION_VALUE = 0x0040;

struct BoxButton {
    QMessageBox::StandardButton standard;
    int answer;
};

std::vector<BoxButton> ButtonsFor(UINT flags) {
    switch (flags & ButtonsMask) {
        case MB_OKCANCEL:
            return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        case MB_YESNO:
            return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        default:
            return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon IconFor(UINT flags) {
    switch (flags & IconMask) {
        case MB_ICONSTOP:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONEXCLAMATION:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION_VALUE:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

const BoxButton& DefaultButton(UINT flags, const std::vector<BoxButton>& buttons) {
    const std::size_t index = (flags & DefaultButtonMask) == MB_DEFBUTTON2 ? 1 : 0;
    return buttons[std::min(index, buttons.size() - 1)];
}

// Line breaks, runs of them included, become one space each.
std::string OnOneLine(const char* text) {
    std::string line;
    for (const char* at = text != nullptr ? text : ""; *at != '\0'; ++at) {
        const bool lineBreak = *at == '\n' || *at == '\r';
        if (!lineBreak) {
            line += *at;
        } else if (line.empty() || line.back() != ' ') {
            line += ' ';
        }
    }
    return line;
}

// Nobody can see a box on the offscreen platform: it is one line on standard error and takes
// its default button at once.
int AnswerOnStandardError(const char* text, const char* caption, UINT flags,
                          const std::vector<BoxButton>& buttons) {
    std::fprintf(stderr, "ondrel: %s: %s\n",
                 OnOneLine(caption != nullptr ? caption : "Error").c_str(),
                 OnOneLine(text).c_str());
    std::fflush(stderr);
    return DefaultButton(flags, buttons).answer;
}

// The box is never narrower than its title bar needs to show the caption whole.
void KeepCaptionWhole(QMessageBox* box) {
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        grid->addItem(new QSpacerItem(WidthForCaption(box->windowTitle()), 0), grid->rowCount(), 0,
                      1, std::max(1, grid->columnCount()));
    }
}

QMessageBox* MakeBox(HWND owner, const char* text, const char* caption, UINT flags,
                     const std::vector<BoxButton>& buttons) {
    QWidget* ownerWidget = IsLiveWindow(owner) ? TopLevelWindow(owner)->widget.data() : nullptr;
    auto* box = new QMessageBox(ownerWidget);
    box->setWindowTitle(QString::fromUtf8(caption != nullptr ? caption : "Error"));
    box->setText(QString::fromUtf8(text != nullptr ? text : ""));
    box->setTextFormat(Qt::PlainText);
    box->setIcon(IconFor(flags));
    for (const BoxButton& button : buttons) {
        box->addButton(button.standard);
    }
    box->setDefaultButton(DefaultButton(flags, buttons).standard);
    // Escape answers Cancel or No where the box has one, else its only button.
    box->setEscapeButton(buttons.back().standard);
    // Modal to its owner, or to the whole program when it has none; MB_SYSTEMMODAL cannot
    // reach beyond the program here.
    StandOverOwner(box, owner);
    KeepCaptionWhole(box);
    return box;
}

int AnswerOf(QMessageBox* box, const std::vector<BoxButton>& buttons) {
    QAbstractButton* clicked = box->clickedButton();
    for (const BoxButton& button : buttons) {
        if (clicked != nullptr && box->button(button.standard) == clicked) {
            return button.answer;
        }
    }
    // Closed without a button: what Escape gives.
    return buttons.back().answer;
}

// The owner's top-level window; without an owner, a task-modal box stands over every window
// of the program. Windows that were disabled already stay as they are.
std::vector<HWND> WindowsToDisable(HWND owner, UINT flags) {
    std::vector<HWND> windows;
    if (IsLiveWindow(owner)) {
        windows.push_back(TopLevelWindow(owner));
    } else if ((flags & MB_TASKMODAL) != 0) {
        windows = TopLevelWindows();
    }
    std::erase_if(windows, [](HWND window) { return !IsWindowEnabled(window); });
    return windows;
}

}  // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT flags) {
    const MessageBoxHook* hook = InstalledMessageBoxHook;
    const std::vector<BoxButton> buttons = ButtonsFor(flags);
    if (hook == nullptr && PlatformIsHeadless()) {
        return AnswerOnStandardError(text, caption, flags, buttons);
    }
    QPointer<QMessageBox> box = MakeBox(owner, text, caption, flags, buttons);
    bool done = false;
    QObject::connect(box, &QMessageBox::finished, [&done] { done = true; });
    // The owner may be destroyed by what runs while the box is open; the box goes with it.
    QObject::connect(box, &QObject::destroyed, [&done] { done = true; });
    box->show();

    const IdleAction whenIdle =
        hook != nullptr ? hook->opened(box, owner, text, caption, flags) : IdleAction();
    std::vector<HWND> disabled = WindowsToDisable(owner, flags);
    for (HWND window : disabled) {
        EnableWindow(window, FALSE);
    }
    RunModalLoop(nullptr, done, whenIdle);
    for (HWND window : disabled) {
        if (IsLiveWindow(window)) {
            EnableWindow(window, TRUE);
        }
    }

    int answer = box != nullptr ? AnswerOf(box, buttons) : buttons.back().answer;
    if (hook != nullptr) {
        answer = hook->closed(answer);
    }
    delete box.data();
    return answer;
}

void MessageBeep(UINT type) {
    if (const MessageBoxHook* hook = InstalledMessageBoxHook) {
        hook->beeped(type);
    }
    QApplication::beep();
}

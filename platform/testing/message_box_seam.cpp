// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes answered from a script and recorded, and beeps recorded, through the window
// layer's message box hook.
#include <deque>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "platform/testing/seam_parts.h"
#include "platform/testing/test_seam.h"
#include "platform/window/message_box_hook.h"

namespace {

// A box that is open now: its place in the record, the answer a script forced on it, and the
// box itself while it took no scripted answer (it waits for a user).
struct OpenBox {
    std::size_t place;
    std::shared_ptr<int> forcedAnswer;  // 0: none
    QPointer<QMessageBox> unscripted;
};

struct MessageBoxSeam {
    std::deque<MessageBoxAnswer> answers;
    std::vector<MessageBoxShown> boxes;
    std::vector<UINT> beeps;
    std::vector<OpenBox> open;  // innermost last: boxes end in the reverse order of opening
};

MessageBoxSeam& Seam() {
    static MessageBoxSeam seam;
    return seam;
}

QMessageBox::StandardButton ButtonFor(int answer) {
    switch (answer) {
        case IDOK:
            return QMessageBox::Ok;
        case IDCANCEL:
            return QMessageBox::Cancel;
        case IDYES:
            return QMessageBox::Yes;
        case IDNO:
            return QMessageBox::No;
        default:
            return QMessageBox::NoButton;
    }
}

// A scripted answer first runs its piece of the test inside the open box's loop, lets what
// that started be handled, then presses the answer's button. A box that the press does not end
// is ended with the answer all the same, so that a test never waits for a user.
IdleAction ScriptedPress(QPointer<QMessageBox> box, MessageBoxAnswer script,
                         std::shared_ptr<int> forcedAnswer) {
    auto stage = std::make_shared<int>(0);
    return [box, script, stage, forcedAnswer]() {
        if (box == nullptr || *stage > 2) {
            return false;
        }
        const int step = (*stage)++;
        if (step == 0 && script.whileOpen) {
            script.whileOpen();
        } else if (step == 1) {
            const QMessageBox::StandardButton standard = ButtonFor(script.answer);
            if (QAbstractButton* button =
                    standard != QMessageBox::NoButton ? box->button(standard) : nullptr) {
                button->click();
            }
        } else if (step == 2) {
            *forcedAnswer = script.answer;
            box->done(0);
        }
        return true;
    };
}

IdleAction BoxOpened(QMessageBox* box, HWND owner, const char* text, const char* caption,
                     UINT flags) {
    MessageBoxSeam& seam = Seam();
    seam.boxes.push_back(MessageBoxShown{owner, text != nullptr ? text : "",
                                         caption != nullptr ? caption : "", flags, 0});
    OpenBox opened{seam.boxes.size() - 1, std::make_shared<int>(0), nullptr};
    if (seam.answers.empty()) {
        opened.unscripted = box;
        seam.open.push_back(opened);
        return {};
    }
    seam.open.push_back(opened);
    MessageBoxAnswer script = std::move(seam.answers.front());
    seam.answers.pop_front();
    return ScriptedPress(box, std::move(script), opened.forcedAnswer);
}

int BoxClosed(int answer) {
    MessageBoxSeam& seam = Seam();
    if (seam.open.empty()) {
        return answer;
    }
    const OpenBox closed = seam.open.back();
    seam.open.pop_back();
    if (*closed.forcedAnswer != 0) {
        answer = *closed.forcedAnswer;
    }
    if (closed.place < seam.boxes.size()) {
        seam.boxes[closed.place].answer = answer;
    }
    return answer;
}

void Beeped(UINT type) {
    Seam().beeps.push_back(type);
}

const MessageBoxHook kMessageBoxHook{BoxOpened, BoxClosed, Beeped};

}  // namespace

void ResetMessageBoxSeam() {
    InstalledMessageBoxHook = &kMessageBoxHook;
    Seam() = MessageBoxSeam{};
}

void ScriptMessageBoxAnswers(std::vector<MessageBoxAnswer> answers) {
    InstalledMessageBoxHook = &kMessageBoxHook;
    for (MessageBoxAnswer& answer : answers) {
        Seam().answers.push_back(std::move(answer));
    }
}

std::size_t PendingMessageBoxAnswers() {
    return Seam().answers.size();
}

const std::vector<MessageBoxShown>& MessageBoxesShown() {
    return Seam().boxes;
}

std::vector<QMessageBox*> UnscriptedOpenMessageBoxes() {
    std::vector<QMessageBox*> boxes;
    for (const OpenBox& open : Seam().open) {
        if (open.unscripted != nullptr && open.unscripted->isVisible()) {
            boxes.push_back(open.unscripted);
        }
    }
    return boxes;
}

bool MessageBoxIsOpen() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(widget) != nullptr && widget->isVisible()) {
            return true;
        }
    }
    return false;
}

const std::vector<UINT>& BeepsMade() {
    return Seam().beeps;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// What tests script in dialogs, through the dialog layer's hook: actions run inside the next
// dialogs, answers of the Open dialog, and what they record (paints, Open dialog requests).
#include <deque>
#include <map>

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>

#include "platform/dialog/dialog_hook.h"
#include "platform/dialog/dialog_state.h"
#include "platform/dialog/open_filters.h"
#include "platform/testing/seam_parts.h"
#include "platform/testing/test_seam_dialogs.h"

namespace {

struct DialogSeam {
    std::deque<std::function<void(HWND)>> actions;
    std::map<HWND, int> paints;  // WM_PAINT messages each dialog's procedure was given
    std::deque<OpenDialogAnswer> openAnswers;
    std::vector<OpenDialogRequest> openRequests;
    std::string typedInShownDialog;  // what to type into the Open dialog that shows now
    std::vector<OpenDialogView> openViews;
};

DialogSeam& Seam() {
    static DialogSeam seam;
    return seam;
}

bool RunWaitingAction(HWND dialog) {
    auto& actions = Seam().actions;
    if (actions.empty()) {
        return false;
    }
    std::function<void(HWND)> action = std::move(actions.front());
    actions.pop_front();
    action(dialog);
    return true;
}

void CountPaint(HWND dialog) {
    ++Seam().paints[dialog];
}

void RecordOpenRequest(const OPENFILENAME& request) {
    OpenDialogRequest record{request.hwndOwner,
                             request.lpstrTitle != nullptr ? request.lpstrTitle : "",
                             {},
                             request.nFilterIndex,
                             request.nMaxFile,
                             request.Flags};
    for (const OpenFilter& filter : ReadOpenFilters(request.lpstrFilter)) {
        record.filters.push_back(filter.description + "|" + filter.patternText);
    }
    Seam().openRequests.push_back(std::move(record));
}

// A scripted answer with a typed text lets the real dialog show; any other answers at once.
bool AnswerOpenDialog(const OPENFILENAME& request, ChosenFiles* chosen) {
    RecordOpenRequest(request);
    DialogSeam& seam = Seam();
    seam.typedInShownDialog.clear();
    if (seam.openAnswers.empty()) {
        return false;
    }
    OpenDialogAnswer answer = std::move(seam.openAnswers.front());
    seam.openAnswers.pop_front();
    if (!answer.typed.empty()) {
        seam.typedInShownDialog = std::move(answer.typed);
        return false;
    }
    *chosen = answer.cancel ? ChosenFiles() : ChosenFiles(std::move(answer.paths));
    return true;
}

// Types the scripted text into the shown dialog's file name field and presses Open, once; a
// dialog that stays open (the text named nothing it takes) is cancelled.
bool TypeIntoOpenDialog(QFileDialog* dialog) {
    DialogSeam& seam = Seam();
    if (seam.typedInShownDialog.empty()) {
        return false;
    }
    const QString typed = QString::fromUtf8(seam.typedInShownDialog.c_str());
    seam.typedInShownDialog.clear();
    OpenDialogView view{dialog->windowTitle().toStdString(),
                        {},
                        dialog->fileMode() == QFileDialog::ExistingFiles ||
                            dialog->fileMode() == QFileDialog::AnyFile,
                        dialog->directory().absolutePath().toStdString()};
    for (const QString& filter : dialog->nameFilters()) {
        view.filters.push_back(filter.toStdString());
    }
    seam.openViews.push_back(std::move(view));
    auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (field == nullptr) {
        dialog->reject();
        return true;
    }
    field->setText(typed);
    // What the Open button does; the dialog's own accept decides.
    static_cast<QDialog*>(dialog)->accept();
    if (dialog->isVisible()) {
        dialog->reject();
    }
    return true;
}

const DialogHook kDialogHook{RunWaitingAction, CountPaint, AnswerOpenDialog, TypeIntoOpenDialog};

}  // namespace

void ResetDialogSeam() {
    InstalledDialogHook = &kDialogHook;
    Seam() = DialogSeam{};
}

void WhenNextDialogOpens(std::function<void(HWND dialog)> action) {
    InstalledDialogHook = &kDialogHook;
    Seam().actions.push_back(std::move(action));
}

std::size_t PendingDialogActions() {
    return Seam().actions.size();
}

int DialogPaintCount(HWND dialog) {
    if (DialogStateOf(dialog) == nullptr) {
        return 0;
    }
    const auto found = Seam().paints.find(dialog);
    return found != Seam().paints.end() ? found->second : 0;
}

void ScriptOpenDialogAnswers(std::vector<OpenDialogAnswer> answers) {
    InstalledDialogHook = &kDialogHook;
    for (OpenDialogAnswer& answer : answers) {
        Seam().openAnswers.push_back(std::move(answer));
    }
}

const std::vector<OpenDialogRequest>& OpenDialogRequestsMade() {
    return Seam().openRequests;
}

const std::vector<OpenDialogView>& OpenDialogsShown() {
    return Seam().openViews;
}

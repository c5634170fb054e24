// SPDX-License-Identifier: GPL-3.0-or-later
// GetOpenFileName on Qt's file dialog, run modally through the program's own loop, and the
// selection text it gives back.
#include "platform/dialog/open_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>
#include <optional>

#include "platform/dialog/dialog_hook.h"
#include "platform/dialog/dialog_owner.h"
#include "platform/dialog/open_filters.h"
#include "platform/dialog/open_selection.h"
#include "platform/text/text_copy.h"
#include "platform/window/message_loop.h"
#include "platform/window/owned_window.h"
#include "platform/window/window_record.h"

namespace {

DWORD& LastError() {
    static DWORD error = 0;
    return error;
}

// Qt's own file dialog, which, like the Open dialog without OFN_FILEMUSTEXIST, takes the
// typed name of a file that does not exist yet; a typed directory is opened as usual.
class OpenFileDialog : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;

  protected:
    void accept() override {
        const QStringList files = selectedFiles();
        const bool anyDirectory = std::any_of(files.begin(), files.end(), [](const QString& file) {
            return QFileInfo(file).isDir();
        });
        if (!files.isEmpty() && !anyDirectory) {
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }
};

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString FromUtf8(const char* text) {
    return QString::fromUtf8(text != nullptr ? text : "");
}

// Qt reads a filter's patterns from its last parentheses; the description shows alone.
QStringList NameFilters(const std::vector<OpenFilter>& filters) {
    QStringList names;
    for (const OpenFilter& filter : filters) {
        QStringList patterns;
        for (const std::string& pattern : filter.patterns) {
            patterns << FromUtf8(pattern);
        }
        names << FromUtf8(filter.description) + " (" + patterns.join(' ') + ")";
    }
    return names;
}

void Configure(QFileDialog& dialog, const OPENFILENAME& request) {
    const bool several = (request.Flags & OFN_ALLOWMULTISELECT) != 0;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
    dialog.setWindowTitle(request.lpstrTitle != nullptr ? FromUtf8(request.lpstrTitle)
                                                        : QString("Open"));
    const bool initialDirectory = request.lpstrInitialDir != nullptr && *request.lpstrInitialDir;
    dialog.setDirectory(initialDirectory ? FromUtf8(request.lpstrInitialDir) : QDir::currentPath());
    const QStringList filters = NameFilters(ReadOpenFilters(request.lpstrFilter));
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const qsizetype index = request.nFilterIndex > 0 ? request.nFilterIndex - 1 : 0;
        dialog.selectNameFilter(filters.value(std::min(index, filters.size() - 1)));
    }
    if (request.lpstrFile != nullptr && *request.lpstrFile != '\0') {
        dialog.selectFile(FromUtf8(request.lpstrFile));
    }
}

ChosenFiles AskUser(const OPENFILENAME& request) {
    OpenFileDialog dialog;
    Configure(dialog, request);
    HWND owner = DialogOwnerWindow(request.hwndOwner);
    StandOverOwner(&dialog, owner);
    // Over its owner, as the program's own dialogs stand, and whole on the screen.
    dialog.adjustSize();
    if (owner != nullptr && owner->widget != nullptr) {
        dialog.move(owner->widget->window()->pos());
    }
    KeepInsideScreen(&dialog, ScreenOf(owner));
    bool done = false;
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&done] { done = true; });
    dialog.show();
    const IdleAction whenIdle = [&dialog] {
        const DialogHook* hook = InstalledDialogHook;
        return hook != nullptr && hook->openDialogIdle(&dialog);
    };
    RunModalLoop(owner, done, whenIdle);
    if (dialog.result() != QDialog::Accepted) {
        return std::nullopt;
    }
    std::vector<std::string> paths;
    for (const QString& file : dialog.selectedFiles()) {
        paths.push_back(QFile::encodeName(file).toStdString());
    }
    return paths;
}

ChosenFiles Answer(const OPENFILENAME& request) {
    ChosenFiles chosen;
    if (const DialogHook* hook = InstalledDialogHook;
        hook != nullptr && hook->answerOpenDialog(request, &chosen)) {
        return chosen;
    }
    return AskUser(request);
}

// The extension's place in the text of one file: after the name's last '.', else the end.
WORD ExtensionOffset(const SelectionText& selection, std::size_t fileCount) {
    if (fileCount != 1) {
        return 0;
    }
    const std::size_t dot = selection.text.rfind('.');
    const bool inName = dot != std::string::npos && dot >= selection.nameOffset;
    return static_cast<WORD>(inName ? dot + 1 : selection.text.size());
}

std::string FirstName(const std::vector<std::string>& paths) {
    const std::string& first = paths.front();
    const std::size_t slash = first.rfind('/');
    return slash == std::string::npos ? first : first.substr(slash + 1);
}

}  // namespace

BOOL GetOpenFileName(OPENFILENAME* request) {
    LastError() = 0;
    if (request == nullptr) {
        return FALSE;
    }
    const ChosenFiles chosen = Answer(*request);
    if (!chosen || chosen->empty()) {
        return FALSE;
    }
    const SelectionText selection =
        ComposeSelectionText(*chosen, (request->Flags & OFN_ALLOWMULTISELECT) != 0);
    // A selection that would split into other paths than those chosen is none; the caller may
    // name the path that spoils it.
    if (!selection.unfitPath.empty()) {
        LastError() = FNERR_INVALIDFILENAME;
        CopyTextCut(selection.unfitPath, request->lpstrFile, request->nMaxFile);
        return FALSE;
    }
    // The text is never cut: a selection that does not fit is no selection.
    if (request->lpstrFile == nullptr || selection.text.size() + 1 > request->nMaxFile) {
        LastError() = FNERR_BUFFERTOOSMALL;
        if (request->lpstrFile != nullptr && request->nMaxFile > 0) {
            request->lpstrFile[0] = '\0';
        }
        return FALSE;
    }
    CopyTextCut(selection.text, request->lpstrFile, request->nMaxFile);
    request->nFileOffset = static_cast<WORD>(selection.nameOffset);
    request->nFileExtension = ExtensionOffset(selection, chosen->size());
    CopyTextCut(FirstName(*chosen), request->lpstrFileTitle, request->nMaxFileTitle);
    return TRUE;
}

DWORD CommDlgExtendedError() {
    return LastError();
}

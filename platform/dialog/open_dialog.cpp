// GetOpenFileName on Qt's file dialog, run modally through the program's own loop, and the
// selection text it gives back.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <algorithm>
#include <deque>
#include <optional>

#include "platform/dialog/commdlg.h"
#include "platform/dialog/dialog_owner.h"
#include "platform/dialog/open_filters.h"
#include "platform/dialog/open_selection.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/text/text_copy.h"
#include "platform/window/message_loop.h"

namespace {

using ChosenFiles = std::optional<std::vector<std::string>>;  // none: cancelled

DWORD& LastError() {
    static DWORD error = 0;
    return error;
}

std::deque<OpenDialogAnswer>& Script() {
    static std::deque<OpenDialogAnswer> script;
    return script;
}

std::vector<OpenDialogRequest>& Requests() {
    static std::vector<OpenDialogRequest> requests;
    return requests;
}

// Qt's own file dialog, which, like the Open dialog without OFN_FILEMUSTEXIST, takes the
// typed name of a file that does not exist yet; a typed directory is opened as usual.
class OpenFileDialog : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;

    /// What the Open button does.
    void PressOpen() { accept(); }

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

void RecordRequest(const OPENFILENAME& request) {
    OpenDialogRequest record{request.hwndOwner,
                             request.lpstrTitle != nullptr ? request.lpstrTitle : "",
                             {},
                             request.nFilterIndex,
                             request.nMaxFile,
                             request.Flags};
    for (const OpenFilter& filter : ReadOpenFilters(request.lpstrFilter)) {
        record.filters.push_back(filter.description + "|" + filter.patternText);
    }
    Requests().push_back(std::move(record));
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

// Types a scripted answer into the real dialog and presses Open, once, when its loop is idle.
IdleAction TypeAnswer(OpenFileDialog& dialog, const std::string& typed) {
    auto done = std::make_shared<bool>(typed.empty());
    return [&dialog, typed, done] {
        if (*done) {
            return false;
        }
        *done = true;
        auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
        if (field == nullptr) {
            dialog.reject();
            return true;
        }
        field->setText(FromUtf8(typed));
        dialog.PressOpen();
        if (dialog.isVisible()) {
            dialog.reject();
        }
        return true;
    };
}

ChosenFiles AskUser(const OPENFILENAME& request, const std::string& typed) {
    OpenFileDialog dialog;
    Configure(dialog, request);
    HWND owner = DialogOwnerWindow(request.hwndOwner);
    StandOverOwner(&dialog, owner);
    bool done = false;
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&done] { done = true; });
    dialog.show();
    RunModalLoop(owner, done, TypeAnswer(dialog, typed));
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
    if (Script().empty()) {
        return AskUser(request, "");
    }
    OpenDialogAnswer answer = std::move(Script().front());
    Script().pop_front();
    if (!answer.typed.empty()) {
        return AskUser(request, answer.typed);
    }
    if (answer.cancel) {
        return std::nullopt;
    }
    return answer.paths;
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
    RecordRequest(*request);
    const ChosenFiles chosen = Answer(*request);
    if (!chosen || chosen->empty()) {
        return FALSE;
    }
    const SelectionText selection =
        ComposeSelectionText(*chosen, (request->Flags & OFN_ALLOWMULTISELECT) != 0);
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

void ScriptOpenDialogAnswers(std::vector<OpenDialogAnswer> answers) {
    for (OpenDialogAnswer& answer : answers) {
        Script().push_back(std::move(answer));
    }
}

const std::vector<OpenDialogRequest>& OpenDialogRequestsMade() {
    return Requests();
}

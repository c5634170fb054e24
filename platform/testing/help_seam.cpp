// SPDX-License-Identifier: GPL-3.0-or-later
// What was asked of help, recorded through the help hook, and what tests read and do in the
// help viewer.
#include <QLineEdit>
#include <QWidget>

#include "platform/help/help_hook.h"
#include "platform/help/help_viewer.h"
#include "platform/testing/seam_parts.h"
#include "platform/testing/test_seam_dialogs.h"

namespace {

std::vector<HelpRequest>& Requests() {
    static std::vector<HelpRequest> requests;
    return requests;
}

void HelpRequested(HWND window, const std::string& file, UINT command, const std::string& key) {
    Requests().push_back({window, file, command, key});
}

const HelpHook kHelpHook{HelpRequested};

}  // namespace

void ResetHelpSeam() {
    InstalledHelpHook = &kHelpHook;
    Requests().clear();
    // The next request builds the viewer anew, as the first request of a process does.
    HelpViewer& viewer = TheHelpViewer();
    delete viewer.window.data();
    viewer = HelpViewer{};
}

const std::vector<HelpRequest>& HelpRequestsMade() {
    return Requests();
}

HelpView CurrentHelpView() {
    const HelpViewer& viewer = TheHelpViewer();
    HelpView view = viewer.view;
    view.visible = !viewer.window.isNull() && viewer.window->isVisible();
    if (view.page == HelpPage::Search) {
        view.searchText = viewer.searchField->text().toUtf8().toStdString();
    }
    return view;
}

void TypeHelpSearchText(const std::string& text) {
    HelpViewer& viewer = TheHelpViewer();
    if (viewer.window.isNull()) {
        return;
    }
    viewer.searchField->selectAll();
    viewer.searchField->insert(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

BOOL ShowChosenHelpKeyword() {
    return ShowChosenKeyword(TheHelpViewer()) ? TRUE : FALSE;
}

QWidget* HelpWindowWidget() {
    return TheHelpViewer().window.data();
}

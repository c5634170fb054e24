// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help viewer's window and what it shows, for the files of the help service: one viewer
// for the program, made at the first WinHelp that shows a page.

#include <string>
#include <vector>

#include <QPointer>

#include "platform/help/help_book.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTextBrowser;
class QWidget;

enum class HelpPage { None, Contents, Topic, Search, HelpOnHelp, Missing };

struct HelpView {
    HelpPage page = HelpPage::None;
    std::string path;        // the help file shown; for Missing the name asked for
    std::string topicId;     // for Topic
    std::string searchText;  // for Search: the text in the search field
    bool visible = false;    // the viewer window is shown
};

struct HelpViewer {
    QPointer<QWidget> window;  // null until the first page is shown
    QStackedWidget* pages = nullptr;
    QTextBrowser* text = nullptr;
    QLineEdit* searchField = nullptr;
    QListWidget* keywordList = nullptr;
    QPushButton* back = nullptr;
    HelpBook book;
    HelpView view;
    std::vector<HelpView> history;
};

/// The program's one viewer. Links "#id" go to topics, and Back returns to the page seen
/// before. In the keyword search, typing chooses the first keyword that begins with the text.
HelpViewer& TheHelpViewer();

/// Shows the topic of the keyword chosen in the search list, as the Show button, Enter and a
/// double click do; false when none is chosen (or there is no viewer yet).
bool ShowChosenKeyword(HelpViewer& viewer);

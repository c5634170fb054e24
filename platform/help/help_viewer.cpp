// SPDX-License-Identifier: GPL-3.0-or-later
// WinHelp and the help viewer: one window for the program showing one page at a time.
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "platform/help/help_book.h"
#include "platform/help/help_hook.h"
#include "platform/help/help_viewer.h"
#include "platform/window/owned_window.h"
#include "platform/window/user.h"
#include "platform/window/window_record.h"

namespace {

// Positions in the page stack. They must agree with the order in which BuildWindow adds the text
// page and the search page.
constexpr int kTextPage = 0;
constexpr int kSearchPage = 1;

const char* const kHelpOnHelp = R"(<h1>How to Use Help</h1>
<p>The help window shows one page at a time. Underlined words are links: click one to go to
the page it names.</p>
<ul>
<li><b>Contents</b> shows the list of topics the help file starts with.</li>
<li><b>Search</b> lists every keyword of the help file. Type the first letters of a word: the
first keyword that begins with them is chosen. Press Enter, double-click the keyword or click
<b>Show</b> to read its topic.</li>
<li><b>Back</b> returns to the page you saw before.</li>
<li><b>How to Use Help</b> shows this page.</li>
</ul>
<p>Close the help window when you are done; the program goes on running.</p>)";

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ProgramDirectory() {
    return QCoreApplication::applicationDirPath().toUtf8().toStdString();
}

// The first place where the help file exists, or none.
std::optional<std::string> LocateHelpFile(const std::string& name) {
    for (const std::string& candidate :
         HelpFileCandidates(name, ProgramDirectory(), ONDREL_DATA_DIR)) {
        if (QFile::exists(FromUtf8(candidate))) {
            return candidate;
        }
    }
    return std::nullopt;
}

// Lists the same candidates, in the same order, that LocateHelpFile tries. The name and the places
// are escaped because the page is shown as HTML, where a less-than sign or an ampersand in a path
// would be read as markup.
QString MissingPage(const std::string& name) {
    QString places;
    for (const std::string& candidate :
         HelpFileCandidates(name, ProgramDirectory(), ONDREL_DATA_DIR)) {
        places += "<li>" + FromUtf8(candidate).toHtmlEscaped() + "</li>";
    }
    return "<h1>Help is not available</h1><p>The help file <b>" + FromUtf8(name).toHtmlEscaped() +
           "</b> was not found. It was looked for here:</p><ul>" + places + "</ul>";
}

// Each list item carries the index of its topic in viewer.book, so the list must be filled again
// whenever the book is replaced; otherwise a chosen keyword would lead to a wrong topic or past
// the end of the list.
void FillKeywordList(HelpViewer& viewer) {
    struct Keyword {
        QString text;
        int topic;
    };
    std::vector<Keyword> keywords;
    for (std::size_t i = 0; i < viewer.book.topics.size(); ++i) {
        for (const std::string& keyword : viewer.book.topics[i].keywords) {
            keywords.push_back({FromUtf8(keyword), static_cast<int>(i)});
        }
    }
    // A stable sort keeps file order among equal keywords: one that belongs to topics 2 and 5 is
    // listed with topic 2 first.
    std::stable_sort(keywords.begin(), keywords.end(), [](const Keyword& a, const Keyword& b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    viewer.keywordList->clear();
    for (const Keyword& keyword : keywords) {
        // Passing the list to the constructor appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(keyword.text, viewer.keywordList);
        item->setData(Qt::UserRole, keyword.topic);
    }
}

// Chooses the first keyword of the list that begins with the search text.
void ChooseMatchingKeyword(HelpViewer& viewer, const QString& text) {
    for (int row = 0; row < viewer.keywordList->count(); ++row) {
        QListWidgetItem* item = viewer.keywordList->item(row);
        // An empty search text is the start of every keyword, so it chooses the first row.
        if (item->text().startsWith(text, Qt::CaseInsensitive)) {
            viewer.keywordList->setCurrentItem(item);
            viewer.keywordList->scrollToItem(item);
            return;
        }
    }
    // With no match nothing stays chosen, so that Enter or the Show button does not open the topic
    // of an earlier choice.
    viewer.keywordList->setCurrentItem(nullptr);
}

void Show(HelpViewer& viewer, const HelpView& view, bool remember);

void ShowTopicAt(HelpViewer& viewer, std::size_t index) {
    // Starts from a copy of the current view, so that the path LoadBook stored goes along with the
    // new page and into the history.
    HelpView view = viewer.view;
    view.page = HelpPage::Topic;
    view.topicId = viewer.book.topics[index].id;
    view.searchText.clear();
    Show(viewer, view, true);
}

// Only the part after '#' counts: a link to "#adding" opens the topic with the id "adding". A link
// whose fragment names no topic does nothing.
void FollowLink(HelpViewer& viewer, const QUrl& link) {
    const std::string fragment = link.fragment().toUtf8().toStdString();
    if (const std::optional<std::size_t> topic = FindTopicById(viewer.book, fragment)) {
        ShowTopicAt(viewer, *topic);
    }
}

void ShowPageOf(HelpViewer& viewer, HelpPage page) {
    HelpView view = viewer.view;
    view.page = page;
    view.topicId.clear();
    view.searchText.clear();
    Show(viewer, view, true);
}

// The last entry of the history is the page now shown, so it is dropped and the one before it is
// shown. From Contents, Search, Topic the step leaves Contents, Search and shows Search. Show must
// not remember it, or the page would be added again and the next Back would return to the same
// page.
void GoBack(HelpViewer& viewer) {
    if (viewer.history.size() < 2) {
        return;
    }
    viewer.history.pop_back();
    Show(viewer, viewer.history.back(), false);
}

QPushButton* AddButton(QHBoxLayout* bar, const char* text) {
    auto* button = new QPushButton(QCoreApplication::translate("Help", text));
    button->setAutoDefault(false);
    bar->addWidget(button);
    return button;
}

QWidget* BuildSearchPage(HelpViewer& viewer) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel("Type a word, or choose one from the list:"));
    viewer.searchField = new QLineEdit;
    layout->addWidget(viewer.searchField);
    viewer.keywordList = new QListWidget;
    layout->addWidget(viewer.keywordList);
    auto* showButton = new QPushButton("&Show");
    layout->addWidget(showButton, 0, Qt::AlignRight);
    // The handlers keep a reference to the viewer, so it must outlive the widgets' signals;
    // WinHelp passes the static one from TheHelpViewer.
    QObject::connect(viewer.searchField, &QLineEdit::textChanged, page,
                     [&viewer](const QString& text) { ChooseMatchingKeyword(viewer, text); });
    QObject::connect(viewer.searchField, &QLineEdit::returnPressed, page,
                     [&viewer] { ShowChosenKeyword(viewer); });
    QObject::connect(viewer.keywordList, &QListWidget::itemActivated, page,
                     [&viewer](QListWidgetItem*) { ShowChosenKeyword(viewer); });
    QObject::connect(showButton, &QPushButton::clicked, page,
                     [&viewer] { ShowChosenKeyword(viewer); });
    return page;
}

// Sets the widget pointers that the other functions use unchecked, so it must run before LoadBook
// or Show.
void BuildWindow(HelpViewer& viewer) {
    viewer.window = new QWidget(nullptr, Qt::Window);
    viewer.window->resize(560, 480);
    auto* layout = new QVBoxLayout(viewer.window);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    QPushButton* contents = AddButton(bar, "&Contents");
    QPushButton* search = AddButton(bar, "&Search");
    viewer.back = AddButton(bar, "&Back");
    QPushButton* helpOnHelp = AddButton(bar, "&How to Use Help");
    bar->addStretch();
    viewer.pages = new QStackedWidget;
    layout->addWidget(viewer.pages);
    viewer.text = new QTextBrowser;
    // The browser must not load links itself: anchorClicked hands them to FollowLink, which looks
    // them up in the book.
    viewer.text->setOpenLinks(false);
    viewer.pages->addWidget(viewer.text);
    viewer.pages->addWidget(BuildSearchPage(viewer));
    QWidget* window = viewer.window;
    QObject::connect(viewer.text, &QTextBrowser::anchorClicked, window,
                     [&viewer](const QUrl& link) { FollowLink(viewer, link); });
    QObject::connect(contents, &QPushButton::clicked, window,
                     [&viewer] { ShowPageOf(viewer, HelpPage::Contents); });
    QObject::connect(search, &QPushButton::clicked, window,
                     [&viewer] { ShowPageOf(viewer, HelpPage::Search); });
    QObject::connect(viewer.back, &QPushButton::clicked, window, [&viewer] { GoBack(viewer); });
    QObject::connect(helpOnHelp, &QPushButton::clicked, window,
                     [&viewer] { ShowPageOf(viewer, HelpPage::HelpOnHelp); });
    // The keys of every desktop's help and browser windows.
    for (const QKeySequence& closing :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        // Closing hides the window, as it is not set to be deleted on close. A later request then
        // finds it built, with its history, and Show brings it back.
        QObject::connect(new QShortcut(closing, window), &QShortcut::activated, window,
                         &QWidget::close);
    }
    QObject::connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), window),
                     &QShortcut::activated, window, [&viewer] { GoBack(viewer); });
}

// The help window first opens over the window that asked for it, with its icon.
void PlaceOverAsker(HelpViewer& viewer, HWND asker) {
    if (!IsLiveWindow(asker) || TopLevelWindow(asker)->widget == nullptr) {
        ShrinkToScreen(viewer.window, nullptr);
        return;
    }
    const QWidget* frame = TopLevelWindow(asker)->widget->window();
    viewer.window->setWindowIcon(frame->windowIcon());
    viewer.window->move(frame->pos());
    KeepInsideScreen(viewer.window, frame->screen());
}

QString TextOf(const HelpViewer& viewer, const HelpView& view) {
    switch (view.page) {
        case HelpPage::Contents:
            return FromUtf8(viewer.book.contents);
        case HelpPage::Topic:
            // Looked up by id each time, in the book loaded now; an id that book does not have
            // gives the contents page.
            if (const std::optional<std::size_t> topic = FindTopicById(viewer.book, view.topicId)) {
                return FromUtf8(viewer.book.topics[*topic].html);
            }
            return FromUtf8(viewer.book.contents);
        case HelpPage::HelpOnHelp:
            return kHelpOnHelp;
        case HelpPage::Missing:
            // Here the path is the name as it was asked for, set by WinHelp, and not a place where
            // a file was found.
            return MissingPage(view.path);
        case HelpPage::Search:
        case HelpPage::None:
            break;
    }
    return "";
}

// Every page change ends here. The view becomes the current one and, when remember is set, is
// added to the history, which also decides whether Back can be pressed. The window is shown and
// activated each time, since it may be hidden or behind others.
void Show(HelpViewer& viewer, const HelpView& view, bool remember) {
    viewer.view = view;
    if (remember) {
        viewer.history.push_back(view);
    }
    if (view.page == HelpPage::Search) {
        viewer.pages->setCurrentIndex(kSearchPage);
        viewer.searchField->setText(FromUtf8(view.searchText));
        // Needed besides the textChanged handler, because setText sends no signal when the field
        // already holds that text, while the list may have been filled anew for another book.
        ChooseMatchingKeyword(viewer, viewer.searchField->text());
        viewer.searchField->setFocus();
    } else {
        viewer.pages->setCurrentIndex(kTextPage);
        viewer.text->setHtml(TextOf(viewer, view));
    }
    viewer.back->setEnabled(viewer.history.size() > 1);
    viewer.window->setWindowTitle(viewer.book.title.empty() ? QString("Help")
                                                            : FromUtf8(viewer.book.title));
    viewer.window->show();
    viewer.window->activateWindow();
}

// Reads the help file into the viewer; FALSE when it cannot be found or read.
bool LoadBook(HelpViewer& viewer, const std::string& name) {
    const std::optional<std::string> path = LocateHelpFile(name);
    if (!path) {
        return false;
    }
    QFile file(FromUtf8(*path));
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    viewer.book = ParseHelpBook(file.readAll().toStdString());
    viewer.view.path = *path;
    FillKeywordList(viewer);
    return true;
}

// The data is read as a pointer to text only for HELP_PARTIALKEY, where it must point to a
// null-terminated string or be zero. For other commands it is not touched.
std::string KeyOf(UINT command, std::uintptr_t data) {
    if (command != HELP_PARTIALKEY || data == 0) {
        return "";
    }
    return reinterpret_cast<const char*>(data);
}

}  // namespace

BOOL WinHelp(HWND window, const char* helpFile, UINT command, std::uintptr_t data) {
    const std::string name = helpFile != nullptr ? helpFile : "";
    const std::string key = KeyOf(command, data);
    // Runs before the command is checked, so a hook also hears of requests that are then refused.
    if (const HelpHook* hook = InstalledHelpHook) {
        hook->helpRequested(window, name, command, key);
    }
    // Other commands are refused before a window is built or a file is read.
    if (command != HELP_CONTENTS && command != HELP_PARTIALKEY && command != HELP_HELPONHELP) {
        return FALSE;
    }
    HelpViewer& viewer = TheHelpViewer();
    if (viewer.window.isNull()) {
        BuildWindow(viewer);
        PlaceOverAsker(viewer, window);
    }
    // This page is built in and needs no help file, so the file name is ignored and the loaded
    // book stays.
    if (command == HELP_HELPONHELP) {
        ShowPageOf(viewer, HelpPage::HelpOnHelp);
        return TRUE;
    }
    if (!LoadBook(viewer, name)) {
        // Emptied together with its keyword list, so that neither the search page nor the window
        // title still shows the file loaded before.
        viewer.book = HelpBook{};
        FillKeywordList(viewer);
        Show(viewer, {HelpPage::Missing, name, "", "", true}, true);
        return FALSE;
    }
    if (command == HELP_CONTENTS) {
        ShowPageOf(viewer, HelpPage::Contents);
    } else if (const std::optional<std::size_t> topic = FindTopicByPartialKey(viewer.book, key)) {
        ShowTopicAt(viewer, *topic);
    } else {
        HelpView search = viewer.view;
        search.page = HelpPage::Search;
        search.topicId.clear();
        search.searchText = key;
        Show(viewer, search, true);
    }
    return TRUE;
}

// Built on the first call and kept until the program ends, which the references held by the
// widgets' handlers rely on.
HelpViewer& TheHelpViewer() {
    static HelpViewer viewer;
    return viewer;
}

bool ShowChosenKeyword(HelpViewer& viewer) {
    // The window is tested first, because the keyword list exists only once BuildWindow has run.
    if (viewer.window.isNull() || viewer.keywordList->currentItem() == nullptr) {
        return false;
    }
    // The number is the topic index that FillKeywordList stored with the item.
    ShowTopicAt(viewer, viewer.keywordList->currentItem()->data(Qt::UserRole).toUInt());
    return true;
}

// Files dropped on a window from a file manager: a drag of local files is taken (as a copy, so
// that the file manager never removes anything), any other drag is refused, and the drop
// reaches the window procedure through the loop as WM_DROPFILES with a drop handle.
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "platform/shell/drop_handles.h"
#include "platform/shell/shell.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/window_record.h"

namespace {

const char* const kDropTargetName = "ondrel-drop-target";

// The paths of a drag that holds local files only, in its order; empty for anything else.
std::vector<std::string> LocalFilePaths(const QMimeData* data) {
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile() || url.toLocalFile().isEmpty()) {
            return {};
        }
        paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    }
    return paths;
}

// Copy, else link: the dropped files stay where they are. False when the drag offers neither.
bool TakeWithoutMoving(QDropEvent* event) {
    if (event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
    } else if (event->possibleActions() & Qt::LinkAction) {
        event->setDropAction(Qt::LinkAction);
    } else {
        return false;
    }
    event->accept();
    return true;
}

class DropTarget : public QObject {
  public:
    DropTarget(HWND window, QWidget* widget) : QObject(widget), window_(window) {
        setObjectName(kDropTargetName);
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // A disabled window (a dialog of the program is open over it) takes no drops.
        const bool enabled = IsWindowEnabled(window_) != FALSE;
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDropEvent*>(event);
                if (!enabled || LocalFilePaths(drag->mimeData()).empty() ||
                    !TakeWithoutMoving(drag)) {
                    drag->ignore();
                }
                return true;
            }
            case QEvent::Drop:
                if (enabled) {
                    Drop(static_cast<QDropEvent*>(event));
                } else {
                    event->ignore();
                }
                return true;
            default:
                return false;
        }
    }

  private:
    void Drop(QDropEvent* drop) {
        std::vector<std::string> paths = LocalFilePaths(drop->mimeData());
        if (paths.empty() || !TakeWithoutMoving(drop)) {
            drop->ignore();
            return;
        }
        PostMessage(window_, WM_DROPFILES, MakeDropHandle(std::move(paths)), 0);
    }

    HWND window_;
};

DropTarget* TargetOf(QWidget* widget) {
    return widget->findChild<DropTarget*>(kDropTargetName, Qt::FindDirectChildrenOnly);
}

// Delivers a drag and its drop over the middle of the client area the way Qt delivers one
// from the desktop: to the widget under the point, from which it travels up to a widget that
// takes drops.
BOOL DeliverDrop(HWND window, QMimeData* data) {
    if (!IsLiveWindow(window) || window->client == nullptr) {
        return FALSE;
    }
    QWidget* client = window->client;
    const QPoint middle(client->width() / 2, client->height() / 2);
    QWidget* under = client->childAt(middle);
    QWidget* target = under != nullptr ? under : client;
    const QPoint at = target->mapFrom(client, middle);
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) {
        return FALSE;
    }
    QDropEvent drop(QPointF(at), offered, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted() ? TRUE : FALSE;
}

}  // namespace

void DragAcceptFiles(HWND window, BOOL accept) {
    if (!IsLiveWindow(window) || window->widget == nullptr) {
        return;
    }
    QWidget* widget = window->widget;
    widget->setAcceptDrops(accept != FALSE);
    DropTarget* target = TargetOf(widget);
    if (accept != FALSE && target == nullptr) {
        new DropTarget(window, widget);
    } else if (accept == FALSE && target != nullptr) {
        delete target;
    }
}

BOOL DropFilesOn(HWND window, const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths) {
        urls << QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path)));
    }
    data.setUrls(urls);
    return DeliverDrop(window, &data);
}

BOOL DropUrlsOn(HWND window, const std::vector<std::string>& urls) {
    QMimeData data;
    QList<QUrl> list;
    for (const std::string& url : urls) {
        list << QUrl(QString::fromUtf8(url.c_str()));
    }
    data.setUrls(list);
    return DeliverDrop(window, &data);
}

BOOL DropTextOn(HWND window, const std::string& text) {
    QMimeData data;
    data.setText(QString::fromUtf8(text.c_str()));
    return DeliverDrop(window, &data);
}

std::size_t OpenDropHandles() {
    return LiveDropHandles();
}

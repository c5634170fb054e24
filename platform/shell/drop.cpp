// SPDX-License-Identifier: GPL-3.0-or-later
// Files dropped on a window from a file manager: a drag of local files is taken (as a copy, so
// that the file manager never removes anything), any other drag is refused, and the drop
// reaches the window procedure through the loop as WM_DROPFILES with a drop handle.
#include "platform/shell/drop.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "platform/shell/drop_handles.h"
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

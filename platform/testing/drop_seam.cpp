// SPDX-License-Identifier: GPL-3.0-or-later
// Drops synthesised as a file manager makes them, delivered to a window's real drop target.
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "platform/shell/drop_handles.h"
#include "platform/testing/seam_parts.h"
#include "platform/testing/test_seam_dialogs.h"
#include "platform/window/window_record.h"

namespace {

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

void ResetDropSeam() {
    // The windows of earlier tests, which were to release these handles, are gone.
    LiveDropHandles().clear();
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
    return LiveDropHandles().size();
}

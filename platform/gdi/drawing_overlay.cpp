// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/drawing_overlay.h"

#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include "platform/gdi/drawing_overlay_widget.h"

namespace {

constexpr int kIconSize = 32;
const char* const kOverlayName = "ondrel-drawing-overlay";

DrawingOverlay* OverlayOf(QWidget* client) {
    DrawingOverlay* overlay = FindDrawingOverlay(client);
    return overlay != nullptr ? overlay : new DrawingOverlay(client);
}

QIcon IconFrom(const std::string& source) {
    const QString name = QString::fromUtf8(source.data(), static_cast<qsizetype>(source.size()));
    // A path names an image file or compiled-in resource; anything else is a theme name.
    if (name.contains('/') || name.startsWith(':')) {
        // Neither branch reports an image that cannot be found; that shows later as a null pixmap
        // in DrawIconOnOverlay.
        return QIcon(name);
    }
    return QIcon::fromTheme(name);
}

}  // namespace

DrawingOverlay::DrawingOverlay(QWidget* client) : QWidget(client) {
    setObjectName(kOverlayName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    client->installEventFilter(this);
    FitClient();
}

void DrawingOverlay::Cover(const QRect& rect) {
    // Clipped to the canvas: a 32 x 32 icon at (-10, -10) adds only the 22 x 22 pixels from (0,
    // 0).
    drawn_ += rect & QRect(QPoint(0, 0), canvas_.size());
    if (drawn_.isEmpty()) {
        return;  // an empty mask would be no mask at all
    }
    setMask(drawn_);
    show();
    update(rect);
}

// Grows the kept drawing with the client area; shrinking keeps what lies outside for a later
// growth, as the drawing is only ever drawn over.
void DrawingOverlay::FitClient() {
    // Takes the larger of each dimension: a 300 x 200 canvas and a 250 x 400 client give 300 x
    // 400.
    const QSize size = parentWidget()->size().expandedTo(canvas_.size());
    if (size != canvas_.size()) {
        QImage grown(size, QImage::Format_ARGB32_Premultiplied);
        grown.fill(Qt::transparent);
        QPainter painter(&grown);
        painter.drawImage(0, 0, canvas_);
        canvas_ = grown;
    }
    // The widget follows the client exactly even where the canvas is larger, and is raised because
    // a newly added child would otherwise lie above it.
    setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
    raise();
}

bool DrawingOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
        FitClient();
    }
    return false;
}

void DrawingOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, canvas_);
}

DrawingOverlay* FindDrawingOverlay(QWidget* client) {
    return client->findChild<DrawingOverlay*>(kOverlayName, Qt::FindDirectChildrenOnly);
}

void FillOnOverlay(QWidget* client, const QRect& rect, const QColor& color) {
    DrawingOverlay* overlay = OverlayOf(client);
    QPainter painter(&overlay->Canvas());
    // Source mode replaces the old pixels, where the default would blend a see-through colour with
    // them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect, color);
    painter.end();
    overlay->Cover(rect);
}

bool DrawIconOnOverlay(QWidget* client, const QPoint& topLeft, const std::string& iconSource) {
    const QIcon icon = IconFrom(iconSource);
    const QPixmap image = icon.pixmap(kIconSize, kIconSize);
    // Checked before OverlayOf, so that a missing icon does not create a layer.
    if (image.isNull()) {
        return false;
    }
    DrawingOverlay* overlay = OverlayOf(client);
    const QRect place(topLeft, QSize(kIconSize, kIconSize));
    QPainter painter(&overlay->Canvas());
    // An icon's see-through pixels show the window's background where nothing was drawn.
    const QColor background = client->palette().color(client->backgroundRole());
    // Earlier drawing stays visible behind the icon: if a fill covers the left 16 columns of the
    // place, only the right 16 get the background colour.
    for (const QRect& part : overlay->Uncovered(place)) {
        painter.fillRect(part, background);
    }
    painter.drawPixmap(place, image);
    painter.end();
    overlay->Cover(place);
    return true;
}

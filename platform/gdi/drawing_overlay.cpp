#include "platform/gdi/drawing_overlay.h"

#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include "platform/gdi/brush.h"

namespace {

constexpr int kIconSize = 32;
constexpr DWORD kNothingDrawn = 0xFFFFFFFF;

// A child over the client area that paints the kept drawing. It covers only what was drawn
// (its mask) and paints that opaquely, so that Qt repaints it alone when the drawing changes
// and never the client area beneath it: a repaint of a window's client area reaches its
// procedure as WM_PAINT. It takes no input and follows the client area's size.
class DrawingOverlay : public QWidget {
  public:
    explicit DrawingOverlay(QWidget* client) : QWidget(client) {
        setObjectName("ondrel-drawing-overlay");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
        client->installEventFilter(this);
        FitClient();
    }

    QImage& Canvas() { return canvas_; }
    const QImage& Canvas() const { return canvas_; }

    // What lies in rect is now drawing of its own, painted and kept.
    void Cover(const QRect& rect) {
        drawn_ += rect & QRect(QPoint(0, 0), canvas_.size());
        if (drawn_.isEmpty()) {
            return;  // an empty mask would be no mask at all
        }
        setMask(drawn_);
        show();
        update(rect);
    }

    // The part of rect that nothing was drawn on yet.
    QRegion Uncovered(const QRect& rect) const { return QRegion(rect) - drawn_; }

    // Grows the kept drawing with the client area; shrinking keeps what lies outside for a
    // later growth, as the drawing is only ever drawn over.
    void FitClient() {
        const QSize size = parentWidget()->size().expandedTo(canvas_.size());
        if (size != canvas_.size()) {
            QImage grown(size, QImage::Format_ARGB32_Premultiplied);
            grown.fill(Qt::transparent);
            QPainter painter(&grown);
            painter.drawImage(0, 0, canvas_);
            canvas_ = grown;
        }
        setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
        raise();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() &&
            (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
            FitClient();
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, canvas_);
    }

  private:
    QImage canvas_;
    QRegion drawn_;
};

DrawingOverlay* OverlayOf(QWidget* client) {
    auto* overlay =
        client->findChild<DrawingOverlay*>("ondrel-drawing-overlay", Qt::FindDirectChildrenOnly);
    return overlay != nullptr ? overlay : new DrawingOverlay(client);
}

QIcon IconFrom(const std::string& source) {
    const QString name = QString::fromUtf8(source.data(), static_cast<qsizetype>(source.size()));
    // A path names an image file or compiled-in resource; anything else is a theme name.
    if (name.contains('/') || name.startsWith(':')) {
        return QIcon(name);
    }
    return QIcon::fromTheme(name);
}

}  // namespace

void FillOnOverlay(QWidget* client, const QRect& rect, const QColor& color) {
    DrawingOverlay* overlay = OverlayOf(client);
    QPainter painter(&overlay->Canvas());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect, color);
    painter.end();
    overlay->Cover(rect);
}

bool DrawIconOnOverlay(QWidget* client, const QPoint& topLeft, const std::string& iconSource) {
    const QIcon icon = IconFrom(iconSource);
    const QPixmap image = icon.pixmap(kIconSize, kIconSize);
    if (image.isNull()) {
        return false;
    }
    DrawingOverlay* overlay = OverlayOf(client);
    const QRect place(topLeft, QSize(kIconSize, kIconSize));
    QPainter painter(&overlay->Canvas());
    // An icon's see-through pixels show the window's background where nothing was drawn.
    const QColor background = client->palette().color(client->backgroundRole());
    for (const QRect& part : overlay->Uncovered(place)) {
        painter.fillRect(part, background);
    }
    painter.drawPixmap(place, image);
    painter.end();
    overlay->Cover(place);
    return true;
}

DWORD OverlayPixel(QWidget* client, int x, int y) {
    const DrawingOverlay* overlay =
        client->findChild<DrawingOverlay*>("ondrel-drawing-overlay", Qt::FindDirectChildrenOnly);
    if (overlay == nullptr) {
        return kNothingDrawn;
    }
    const QImage& canvas = overlay->Canvas();
    if (!canvas.valid(x, y) || canvas.pixelColor(x, y).alpha() == 0) {
        return kNothingDrawn;
    }
    const QColor color = canvas.pixelColor(x, y);
    return MakeColorRef(color.red(), color.green(), color.blue());
}

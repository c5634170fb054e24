// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The widget that keeps what was drawn on a window outside its painting, for the files of the
// drawing layer.

#include <QImage>
#include <QRegion>
#include <QWidget>

// A child over the client area that paints the kept drawing. It covers only what was drawn
// (its mask) and paints that opaquely, so that Qt repaints it alone when the drawing changes
// and never the client area beneath it: a repaint of a window's client area reaches its
// procedure as WM_PAINT. It takes no input and follows the client area's size. Pixels nothing
// was drawn on are transparent.
class DrawingOverlay : public QWidget {
  public:
    explicit DrawingOverlay(QWidget* client);

    QImage& Canvas() { return canvas_; }
    const QImage& Canvas() const { return canvas_; }

    /// What lies in rect is now drawing of its own, painted and kept.
    void Cover(const QRect& rect);
    /// The part of rect that nothing was drawn on yet.
    QRegion Uncovered(const QRect& rect) const { return QRegion(rect) - drawn_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void FitClient();

    QImage canvas_;
    QRegion drawn_;
};

/// The client area's drawing layer, or null when nothing was ever drawn on it.
DrawingOverlay* FindDrawingOverlay(QWidget* client);

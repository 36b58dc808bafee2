// OxLinkCurveWgt: the curve of what one ERC link does to the property it drives, with its keys to drag.

#pragma once

#include <QPointF>
#include <QRectF>
#include <QScopedPointer>
#include <QVector>
#include <QWidget>

class OxERCLink;

// The driven property's value as the link's controller sweeps its limits, every other
// input held where it is, each sample taken from the host's own evaluation. The
// controller's current value is a vertical line, the property's current value a point.
//
// Mouse and keys: wheel zooms about the pointer, a drag on the background pans, F fits.
// On a keyed link the keys are handles: a drag moves a key's position (between its
// neighbours) and value, a double-click adds a key on the curve, Delete removes the
// selected one. Every change goes through the link's setters, so undo and the other
// views follow as they do for any edit.
class OxLinkCurveWgt : public QWidget
{
    Q_OBJECT
public:
    explicit OxLinkCurveWgt(QWidget* parent = nullptr);
    ~OxLinkCurveWgt() override;

    // Null shows nothing; the widget forgets a link that is deleted.
    void setLink(OxERCLink* link);
    OxERCLink* link() const;

    // How many evenly spaced controller values are sampled; keys add their own.
    void setSampleCount(int count);
    int sampleCount() const;
    // (controller value, driven value), in ascending controller values.
    QVector<QPointF> samples() const;

    // The part of the plot shown, in plot units (x: controller, y: driven value).
    QRectF viewRect() const;
    void setViewRect(const QRectF& rect);
    // Plot units to widget pixels and back.
    QPointF toPixel(const QPointF& plot) const;
    QPointF toPlot(const QPointF& pixel) const;
    // Where key i's handle sits, in plot units: the driven value with the controller at
    // that key.
    QPointF keyPoint(int i) const;
    // -1 when no key is selected.
    int selectedKey() const;
    void setSelectedKey(int i);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // Shows every sample, the current point and the keys.
    void fit();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void linkChanged();

private:
    void connectLink();
    void ensureSamples() const;
    QRectF plotArea() const;
    int keyAt(const QPointF& pixel) const;
    void moveKey(int i, const QPointF& target);
    void drawAxes(QPainter& painter) const;

    struct Private;
    QScopedPointer<Private> d;
};

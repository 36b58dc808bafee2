#pragma once

#include "oxcoreglobal.h"

#include <QIcon>
#include <QProxyStyle>

class OxProperty;

// The host's style: the platform style plus the custom metrics and pixmaps the host's
// panes ask for.
class OXCORE_EXPORT OxStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Custom pixel metrics.
    static const QStyle::PixelMetric PM_LayoutSpacing = QStyle::PM_CustomBase;  // margins and spacing
    static const QStyle::PixelMetric PM_TreeIndentation = QStyle::PixelMetric(QStyle::PM_CustomBase + 123);
    static const QStyle::PixelMetric PM_RowHeight = QStyle::PixelMetric(QStyle::PM_CustomBase + 124);

    // Custom standard pixmaps.
    static const QStyle::StandardPixmap SP_Bones = QStyle::StandardPixmap(QStyle::SP_CustomBase + 86);
    static const QStyle::StandardPixmap SP_Parameters = QStyle::StandardPixmap(QStyle::SP_CustomBase + 211);
    static const QStyle::StandardPixmap SP_Property = QStyle::StandardPixmap(QStyle::SP_CustomBase + 212);
    static const QStyle::StandardPixmap SP_MorphProperty = QStyle::StandardPixmap(QStyle::SP_CustomBase + 213);
    static const QStyle::StandardPixmap SP_RigProperty = QStyle::StandardPixmap(QStyle::SP_CustomBase + 214);
    static const QStyle::StandardPixmap SP_AliasProperty = QStyle::StandardPixmap(QStyle::SP_CustomBase + 215);

    explicit OxStyle(QStyle* base = nullptr);
    ~OxStyle() override;

    // The icon of a standard pixmap of the application's style (custom ones included);
    // an empty icon without a GUI application.
    static QIcon icon(QStyle::StandardPixmap pixmap);
    // A property's icon by its kind: alias, rig, morph or plain property.
    static QIcon propertyIcon(const OxProperty* prop);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    QPixmap standardPixmap(StandardPixmap pixmap, const QStyleOption* option = nullptr,
                           const QWidget* widget = nullptr) const override;
};

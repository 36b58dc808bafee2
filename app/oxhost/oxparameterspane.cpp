// OxParametersPane and OxParameterTree: the selected nodes' numeric properties, their sliders drawn by a delegate.

#include "oxparameterspane.h"

#include "oxapp.h"
#include "oxfilternavigationbar.h"
#include "oxelidingitemdelegate.h"
#include "oxformatnumber.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxpropertylistdrag.h"
#include "oxscene.h"
#include "oxslider.h"
#include "oxstyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <functional>
#include <QHash>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace {

// What the value column says (and the dumps show) for the property's evaluated value.
QString valueText(const OxNumericProperty* prop)
{
    const double value = prop->getValue();
    if (const OxEnumProperty* e = qobject_cast<const OxEnumProperty*>(prop)) {
        // The value is rounded to pick the item, so 1.6 reads item 2. Where the item has no text
        // the number itself is shown, so the cell is never blank for want of a name.
        const QString item = e->getItemText(qRound(value));
        return item.isEmpty() ? QString::number(qRound(value)) : item;
    }
    if (qobject_cast<const OxBoolProperty*>(prop))
        return value != 0.0 ? OxParametersPane::tr("On") : OxParametersPane::tr("Off");
    // The slider that edits it shows the same text.
    return oxFormatNumber(value, prop->getDoubleSensitivity());
}

// Choices and switches are numeric properties too, so they have to be ruled out by type. Null
// gives false, which sends node and group rows to the plain painting in paint().
bool isSliderRow(const OxNumericProperty* prop)
{
    return prop && !qobject_cast<const OxEnumProperty*>(prop) && !qobject_cast<const OxBoolProperty*>(prop);
}

// The editor of the value column: a drop-down for choices, a check box for switches, a
// slider for the rest. Edits go to the property while it exists.
QWidget* createValueEditor(OxNumericProperty* prop, QWidget* parent)
{
    // The editor may outlive the property, so the handlers below hold a guarded pointer and do
    // nothing once it is null. Each connection has the editor as its context and ends with it.
    QPointer<OxNumericProperty> guarded(prop);
    if (OxEnumProperty* e = qobject_cast<OxEnumProperty*>(prop)) {
        QComboBox* box = new QComboBox(parent);
        box->addItems(e->getItems());
        // activated() comes from the user's choice only, not from setCurrentIndex(), so
        // showValue() cannot write back to the property. The item's index, counted from 0, is the
        // value stored.
        QObject::connect(box, QOverload<int>::of(&QComboBox::activated), box, [guarded](int index) {
            if (guarded)
                guarded->setValue(index);
        });
        return box;
    }
    if (qobject_cast<OxBoolProperty*>(prop)) {
        QCheckBox* check = new QCheckBox(parent);
        // clicked() is likewise silent when setChecked() changes the box from code.
        QObject::connect(check, &QCheckBox::clicked, check, [guarded](bool on) {
            if (guarded)
                guarded->setValue(on ? 1.0 : 0.0);
        });
        return check;
    }
    OxFloatSlider* slider = new OxFloatSlider(parent);
    slider->setShowLabel(false);
    slider->setRange(float(prop->getDoubleMin()), float(prop->getDoubleMax()));
    slider->setClamped(prop->isClamped());
    // A sensitivity of zero or less is not passed on; the slider then keeps the one it was made
    // with.
    if (prop->getDoubleSensitivity() > 0)
        slider->setSensitivity(float(prop->getDoubleSensitivity()));
    QObject::connect(slider, &OxFloatSlider::valueEdited, slider, [guarded](float value) {
        if (guarded)
            guarded->setValue(value);
    });
    return slider;
}

// Shows the evaluated value in the editor, unless the user is busy with it.
void showValue(QWidget* editor, const OxNumericProperty* prop)
{
    const double value = prop->getValue();
    if (QComboBox* box = qobject_cast<QComboBox*>(editor)) {
        const QSignalBlocker block(box);
        box->setCurrentIndex(qRound(value));
    } else if (QCheckBox* check = qobject_cast<QCheckBox*>(editor)) {
        const QSignalBlocker block(check);
        check->setChecked(value != 0.0);
    } else if (OxFloatSlider* slider = qobject_cast<OxFloatSlider*>(editor)) {
        // An edit sets the property, whose valueChanged() comes back here. Writing the value into
        // the slider at that moment would disturb the drag or typing still going on.
        if (!slider->isEditing())
            slider->setValue(float(value));
    }
}

// Draws the value column of every row and makes the one editor of the row being edited,
// so a rig of many thousand properties costs no widget per row.
class ValueDelegate : public OxElidingItemDelegate
{
public:
    explicit ValueDelegate(OxParameterTree* tree) : OxElidingItemDelegate(tree), m_tree(tree) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const OxNumericProperty* prop = m_tree->propertyAt(index);
        if (!isSliderRow(prop)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

        // A fixed text width keeps the track still while the value changes.
        const int margin = 4;
        const int textWidth = qMin(opt.rect.width() / 2,
                                   qMax(opt.fontMetrics.horizontalAdvance(QStringLiteral("-0000.000")),
                                        opt.fontMetrics.horizontalAdvance(text)) + 2 * margin);
        const QRect track = opt.rect.adjusted(margin, 0, -textWidth, 0);
        const QRect textRect(track.right() + margin, opt.rect.top(), textWidth - 2 * margin, opt.rect.height());

        QStyleOptionSlider slider;
        // At the origin: some styles size the groove's filled part from the handle's x
        // alone, which fills the whole groove of a slider drawn away from the left edge.
        slider.rect = QRect(QPoint(0, 0), track.size());
        slider.palette = opt.palette;
        slider.fontMetrics = opt.fontMetrics;
        slider.direction = opt.direction;
        slider.state = opt.state & (QStyle::State_Enabled | QStyle::State_Active);
        slider.orientation = Qt::Horizontal;
        slider.minimum = 0;
        slider.maximum = 1000;
        slider.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
        const double lo = prop->getDoubleMin();
        const double hi = prop->getDoubleMax();
        // Bounded before rounding: huge limits or values give huge or infinite positions,
        // and qRound of those is undefined.
        const double at = hi > lo ? (prop->getValue() - lo) / (hi - lo) : 0.0;
        slider.sliderPosition = slider.sliderValue = std::isfinite(at) ? qRound(qBound(0.0, at, 1.0) * 1000.0) : 0;
        if (track.width() > 0) {
            painter->save();
            painter->translate(track.topLeft());
            style->drawComplexControl(QStyle::CC_Slider, &slider, painter, opt.widget);
            painter->restore();
        }

        const QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, text);
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // Node and group rows have no property, so they get no editor.
        OxNumericProperty* prop = m_tree->propertyAt(index);
        if (!prop)
            return nullptr;
        QWidget* editor = createValueEditor(prop, parent);
        // The cell below is still painted with its own slider, which would show through an editor
        // without a background.
        editor->setAutoFillBackground(true);
        QPointer<OxNumericProperty> guarded(prop);
        // Keeps the open editor in step when the value changes elsewhere. The editor is the
        // context, so closing it ends the connection.
        QObject::connect(prop, &OxNumericProperty::valueChanged, editor, [guarded, editor]() {
            if (guarded)
                showValue(editor, guarded);
        });
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (const OxNumericProperty* prop = m_tree->propertyAt(index))
            showValue(editor, prop);
    }

    // The editor wrote the property as the user edited; the row follows its signal.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        editor->setGeometry(option.rect);
    }

private:
    OxParameterTree* m_tree;
};

// Rows from this many on take long enough to show the busy cursor.
const int kBusyRows = 1000;

} // namespace

// --- OxParameterTree ------------------------------------------------------------------

struct OxParameterTree::Private
{
    // Keyed by item address, so an entry must go when its item is deleted, or a new item at that
    // address would find the old property. The guarded pointer turns null when the property is
    // destroyed, and the row then counts as having none.
    QHash<const QTreeWidgetItem*, QPointer<OxNumericProperty>> properties;
    int labelWidth = 140;
};

OxParameterTree::OxParameterTree(QWidget* parent) : QTreeWidget(parent), d(new Private)
{
    setColumnCount(2);
    setHeaderLabels({tr("Property"), tr("Value")});
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    // Never on a current-row change: moving through the rows must not start an edit.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed);
    setItemDelegate(new OxElidingItemDelegate(this));
    setItemDelegateForColumn(1, new ValueDelegate(this));
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
}

// Defined here because QScopedPointer needs the complete Private to delete it.
OxParameterTree::~OxParameterTree() = default;

OxNumericProperty* OxParameterTree::propertyOf(const QTreeWidgetItem* item) const
{
    return d->properties.value(item);
}

OxNumericProperty* OxParameterTree::propertyAt(const QModelIndex& index) const
{
    // Both columns of a row lead to the same item, so an index in either one finds the property.
    return index.isValid() ? propertyOf(itemFromIndex(index)) : nullptr;
}

void OxParameterTree::setRowProperty(QTreeWidgetItem* item, OxNumericProperty* prop)
{
    d->properties.insert(item, prop);
}

void OxParameterTree::forgetProperties()
{
    d->properties.clear();
}

void OxParameterTree::forgetRow(const QTreeWidgetItem* item)
{
    d->properties.remove(item);
}

void OxParameterTree::setPreferredLabelWidth(int width)
{
    // Kept, so that every resize can fit the column again from the width asked for rather than
    // from one already cut down.
    d->labelWidth = width;
    fitColumns();
}

void OxParameterTree::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    fitColumns();
}

void OxParameterTree::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first: it moves the selection and the current row, and may already open
    // an editor, which is why the state is tested below. Clicks with Shift or Ctrl only change the
    // selection.
    QTreeWidget::mousePressEvent(event);
    // One click on a value edits it, as the slider that used to sit there did.
    const QModelIndex index = indexAt(event->pos());
    if (event->button() == Qt::LeftButton && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
        && index.column() == 1 && propertyAt(index) && state() != QAbstractItemView::EditingState)
        edit(index, QAbstractItemView::SelectedClicked, nullptr);
}

bool OxParameterTree::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Only the value column edits; F2 on a row's label edits its value.
    if (!propertyAt(index))
        return false;
    // The edit key works from the label too, so the edit is always sent to the value cell of the
    // same row.
    const QModelIndex value = index.sibling(index.row(), 1);
    if (index.column() != 1 && trigger != QAbstractItemView::EditKeyPressed)
        return false;
    // Qt holds a SelectedClicked edit back for the double-click interval; AllEditTriggers opens
    // the editor without that wait. The null event tells the call from mousePressEvent() from Qt's
    // own.
    if (trigger == QAbstractItemView::SelectedClicked && !event)  // From mousePressEvent: at once.
        trigger = QAbstractItemView::AllEditTriggers;
    return QTreeWidget::edit(value, trigger, event);
}

void OxParameterTree::fitColumns()
{
    // Example: labels asking for 140 get 110 in a viewport 200 wide, and the full 140 in one 400
    // wide. A viewport with no width yet sets no limit.
    const int half = viewport()->width() * 55 / 100;
    setColumnWidth(0, half > 0 ? qMin(d->labelWidth, half) : d->labelWidth);
}

QStringList OxParameterTree::mimeTypes() const
{
    return {QLatin1String(OxPropertyListDrag::s_mimeType)};
}

QMimeData* OxParameterTree::mimeData(const QList<QTreeWidgetItem*> items) const
{
    // Items without a property are left out. If nothing remains the result is null, and Qt then
    // starts no drag.
    QList<OxProperty*> properties;
    for (const QTreeWidgetItem* item : items) {
        if (OxNumericProperty* prop = propertyOf(item))
            properties.append(prop);
    }
    return properties.isEmpty() ? nullptr : new OxPropertyListDrag(properties);
}

QMimeData* OxParameterTree::selectionDragData() const
{
    return mimeData(selectedItems());
}

QPixmap OxParameterTree::selectionDragImage() const
{
    QList<const OxNumericProperty*> properties;
    for (const QTreeWidgetItem* item : selectedItems()) {
        if (const OxNumericProperty* prop = propertyOf(item))
            properties.append(prop);
    }
    if (properties.isEmpty())
        return QPixmap();
    // A long selection shows its first rows; the drop takes them all.
    const int shownRows = qMin(int(properties.size()), 8);
    const int margin = 4;
    const int iconSide = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = qMax(iconSide, metrics.height()) + 2;
    // As the rows show them; a property without a label goes by its name.
    QStringList texts;
    int textWidth = 0;
    for (int i = 0; i < shownRows; ++i) {
        const OxNumericProperty* prop = properties.at(i);
        texts.append(prop->getLabel().isEmpty() ? prop->getName() : prop->getLabel());
        textWidth = qMax(textWidth, metrics.horizontalAdvance(texts.last()));
    }
    const QSize size(margin * 3 + iconSide + textWidth, margin * 2 + lineHeight * shownRows);

    const qreal ratio = devicePixelRatioF();
    QPixmap image(size * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Text));
    for (int i = 0; i < shownRows; ++i) {
        const OxNumericProperty* prop = properties.at(i);
        const int top = margin + i * lineHeight;
        const QRect iconRect(margin, top + (lineHeight - iconSide) / 2, iconSide, iconSide);
        OxStyle::propertyIcon(prop).paint(&painter, iconRect);
        const QRect textRect(iconRect.right() + 1 + margin, top, textWidth, lineHeight);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, texts.at(i));
    }
    return image;
}

void OxParameterTree::startDrag(Qt::DropActions supportedActions)
{
    // As QAbstractItemView's own drag, with a compact image; and never a move, which
    // would take the rows out of this tree.
    QMimeData* data = selectionDragData();
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const QPixmap image = selectionDragImage();
    drag->setPixmap(image);
    drag->setHotSpot(QPoint(-12, image.height() / (2 * image.devicePixelRatio())));
    const Qt::DropActions actions = supportedActions & ~Qt::MoveAction;
    drag->exec(actions ? actions : Qt::CopyAction, Qt::CopyAction);
}

// --- OxParametersPane -----------------------------------------------------------------

struct OxParametersPane::Private
{
    OxFilterNavigationBar* filterBar = nullptr;
    OxParameterTree* view = nullptr;
    QVBoxLayout* layout = nullptr;
    QHash<const OxProperty*, QTreeWidgetItem*> rows;
    // A node's rows, in top-level order.
    struct Shown
    {
        // Null once the node is deleted, which is how refreshRows() knows to drop its rows.
        QPointer<OxNode> node;
        QTreeWidgetItem* item = nullptr;  // Owned by the view.
        // Context of every connection to the node and its properties: deleting it ends
        // them all at once.
        QObject* watcher = nullptr;
        // Keys of rows only, never followed.
        QList<const OxProperty*> properties;
        // Kept so that the column can be fitted again without measuring the labels of nodes that
        // stay.
        int labelWidth = 0;
    };
    QList<Shown> shown;
    bool rebuildPosted = false;
    bool dirty = true;
    // Something besides the selection changed, so even the same nodes need new rows.
    bool rowsDirty = true;
    bool filtered = false;
    int rebuilds = 0;
    OxParametersPane* q = nullptr;  // Not owned: the pane that holds this record.

    // What a refresh does with the nodes it is to show.
    struct RowPlan
    {
        QList<OxNode*> nodes;       // the selection, in its order
        QList<OxNode*> shownNodes;  // shown until now, in top-level order
        QList<OxNode*> staying;     // of those, the ones still selected
        // The staying nodes keep their rows.
        bool keep = false;
    };
    struct RowLook;

    RowPlan plan(const QList<OxNode*>& nodes) const;
    // The numeric properties of each node whose rows are built anew; none for the others.
    QList<QList<OxNumericProperty*>> propertiesToShow(const RowPlan& plan, int& total) const;
    // Takes away the rows of the nodes that do not stay, or all of them.
    void dropRows(const RowPlan& plan);
    // Builds a node's rows and puts them at top-level place n.
    void insertNodeRows(int n, OxNode* node, const QList<OxNumericProperty*>& properties,
                        const RowLook& look);
    QTreeWidgetItem* addPropertyRow(QTreeWidgetItem* parent, OxNumericProperty* prop,
                                    const RowLook& look, QObject* watcher);
    void watchNode(OxNode* node, QObject* watcher);
    void fitLabelColumn(const RowLook& look);

    // Forgets every row and its watches; the rows themselves are the view's to clear.
    void forgetShown()
    {
        for (const Shown& one : qAsConst(shown))
            delete one.watcher;
        shown.clear();
        rows.clear();
        filtered = false;
        view->forgetProperties();
    }
};

OxParametersPane::OxParametersPane(QWidget* parent)
    : OxPane(QStringLiteral("Parameters"), parent), d(new Private)
{
    d->q = this;
    setObjectName(QStringLiteral("OxParametersPane"));
    setLabel(tr("Parameters"));

    d->filterBar = new OxFilterNavigationBar(this);
    d->filterBar->setObjectName(QStringLiteral("ParametersFilterBar"));
    d->filterBar->setPageLabelVisible(false);
    d->filterBar->setPageNavigationVisible(false);
    d->filterBar->setPageSizeVisible(false);
    d->filterBar->setPageViewVisible(false);
    d->filterBar->setFilterHelp(tr("Shows the properties whose label contains the text, in any case."));
    d->view = new OxParameterTree(this);
    d->view->setObjectName(QStringLiteral("ParametersTreeView"));

    d->layout = new QVBoxLayout(this);
    const int m = style()->pixelMetric(OxStyle::PM_LayoutSpacing);
    d->layout->setContentsMargins(0, 0, 0, 0);
    d->layout->setSpacing(m > 0 ? m : 4);
    d->layout->addWidget(d->filterBar);
    d->layout->addWidget(d->view);

    connect(d->filterBar, &OxFilterNavigationBar::filterChanged, this, &OxParametersPane::applyFilter);
    connect(d->filterBar, &OxFilterNavigationBar::filterCleared, this, [this]() { applyFilter(QString()); });
    if (oxScene) {
        connect(oxScene, &OxScene::nodeSelectionListChanged, this, &OxParametersPane::postRebuild);
        connect(oxScene, &OxScene::nodeListChanged, this, &OxParametersPane::requestRebuild);
        connect(oxScene, &OxScene::sceneLoaded, this, &OxParametersPane::requestRebuild);
    }
    // The tree's clear() is a public slot, reachable from scripts: rows that go without
    // the pane's doing take its watches along, and the rows come back at the next rebuild.
    connect(d->view->model(), &QAbstractItemModel::modelAboutToBeReset, this, &OxParametersPane::forgetRows);
    requestRebuild();
}

OxParametersPane::~OxParametersPane()
{
    // The tree clears its model as it goes, after this pane's record is gone.
    disconnect(d->view->model(), nullptr, this, nullptr);
}

void OxParametersPane::forgetRows()
{
    if (d->shown.isEmpty())
        return;  // the pane's own clear, which forgot them first
    d->forgetShown();
    requestRebuild();
}

OxParameterTree* OxParametersPane::view() const { return d->view; }

int OxParametersPane::rebuildCount() const { return d->rebuilds; }

void OxParametersPane::showEvent(QShowEvent* event)
{
    OxPane::showEvent(event);
    // Qt marks the widget visible before it sends the show event, so postRebuild() does queue the
    // build here.
    if (d->dirty)
        postRebuild();
}

void OxParametersPane::requestRebuild()
{
    d->rowsDirty = true;
    postRebuild();
}

void OxParametersPane::postRebuild()
{
    d->dirty = true;
    // Hidden, the pane only remembers; showing it builds once.
    if (d->rebuildPosted || !isVisible())
        return;
    d->rebuildPosted = true;
    // Waiting for the event loop also keeps rows and watchers from being deleted inside the very
    // signal that asked for it. Both conditions are tested again, since the pane may have been
    // hidden or refreshed directly in the meantime; if hidden, it stays dirty until it is shown.
    QTimer::singleShot(0, this, [this]() {
        d->rebuildPosted = false;
        if (d->dirty && isVisible())
            refreshRows();
    });
}

namespace {

// Finds or makes the chain of groups for a path and returns the last one. Example: "Move//X" gives
// "Move" with "X" below it, and a later "Move/Y" uses the same "Move". An empty path returns the
// node's own item.
QTreeWidgetItem* groupItem(QTreeWidgetItem* nodeItem, const QString& path,
                           QHash<QString, QTreeWidgetItem*>& groups, const QFont& italic)
{
    QTreeWidgetItem* parent = nodeItem;
    QString sofar;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // The key is the whole path so far, so groups of the same name under different parents
        // stay apart.
        sofar += QLatin1Char('/') + part;
        QTreeWidgetItem* group = groups.value(sofar);
        if (!group) {
            group = new QTreeWidgetItem(parent, {part});
            // Without the selectable and drag flags a group can be neither selected nor dragged.
            group->setFlags(Qt::ItemIsEnabled);
            group->setIcon(0, OxStyle::icon(OxStyle::SP_Parameters));
            group->setFont(0, italic);
            groups.insert(sofar, group);
        }
        parent = group;
    }
    return parent;
}

// The label column's width, measured on the longest labels only: measuring every text of
// a big rig costs more than building its rows.
class LabelWidth
{
public:
    void add(const QString& text, int extra, const QFontMetrics& metrics, int averageCharWidth)
    {
        const QString shown = oxShownText(text);
        m_labels.append({shown.size() * averageCharWidth + extra, extra, shown, &metrics});
    }

    int width()
    {
        // Only the 64 largest guesses are sorted to the front and measured. With no labels at all
        // the width is 0.
        const int measured = qMin(int(m_labels.size()), 64);
        std::partial_sort(m_labels.begin(), m_labels.begin() + measured, m_labels.end(),
                          [](const Label& a, const Label& b) { return a.guess > b.guess; });
        int width = 0;
        for (int i = 0; i < measured; ++i) {
            const Label& l = m_labels.at(i);
            width = qMax(width, l.metrics->horizontalAdvance(l.text) + l.extra);
        }
        return width;
    }

private:
    struct Label
    {
        int guess;
        int extra;
        QString text;
        const QFontMetrics* metrics;
    };
    QVector<Label> m_labels;
};

// Counts the parents: 0 for a node's item, 1 directly below it. It works on the items alone, so it
// is right before they are in the view.
int depthOf(const QTreeWidgetItem* item)
{
    int depth = 0;
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        ++depth;
    return depth;
}

} // namespace

void OxParametersPane::rebuild()
{
    // With this set, refreshRows() keeps no row. It is called directly, so the rows are built even
    // while the pane is hidden.
    d->rowsDirty = true;
    refreshRows();
}

// Fonts and measures every row is built with.
struct OxParametersPane::Private::RowLook
{
    RowLook(const QTreeView* view, const QStyle* style)
        : rowHeight(style->pixelMetric(OxStyle::PM_RowHeight)),
          font(view->font()),
          bold(withBold(font)),
          italic(withItalic(font)),
          metrics(font),
          italicMetrics(italic),
          boldMetrics(bold),
          iconWidth(view->iconSize().width() > 0 ? view->iconSize().width()
                                                 : style->pixelMetric(QStyle::PM_SmallIconSize)),
          averageWidth(metrics.averageCharWidth()),
          italicAverageWidth(italicMetrics.averageCharWidth()),
          boldAverageWidth(boldMetrics.averageCharWidth()),
          indentation(view->indentation())
    {
    }

    static QFont withBold(QFont f)
    {
        f.setBold(true);
        return f;
    }
    static QFont withItalic(QFont f)
    {
        f.setItalic(true);
        return f;
    }

    const int rowHeight;
    const QFont font, bold, italic;
    const QFontMetrics metrics, italicMetrics, boldMetrics;
    const int iconWidth;
    const int averageWidth, italicAverageWidth, boldAverageWidth;
    const int indentation;
};

void OxParametersPane::refreshRows()
{
    d->dirty = false;
    if (oxScene && oxScene->isLoading()) {
        d->dirty = true;  // sceneLoaded() asks again
        return;
    }
    QList<OxNode*> nodes;
    if (oxScene) {
        for (OxNodeIterator it = oxScene->selectedNodeListIterator(); it.hasNext();)
            nodes.append(it.next());
    }
    const Private::RowPlan plan = d->plan(nodes);
    if (plan.keep && plan.nodes == plan.shownNodes)
        return;
    d->rowsDirty = false;
    ++d->rebuilds;

    int total = 0;
    const QList<QList<OxNumericProperty*>> nodeProperties = d->propertiesToShow(plan, total);
    const OxBusyCursorScope busy(total >= kBusyRows);
    d->dropRows(plan);
    const Private::RowLook look(d->view, style());
    for (int n = 0; n < plan.nodes.size(); ++n) {
        OxNode* node = plan.nodes.at(n);
        if (n < d->shown.size() && d->shown.at(n).node == node)
            continue;  // Kept, and in its place already.
        d->insertNodeRows(n, node, nodeProperties.at(n), look);
    }
    d->fitLabelColumn(look);
    if (!d->filterBar->getFilterText().trimmed().isEmpty())
        applyFilter(d->filterBar->getFilterText());
}

// After a selection change alone, the nodes that stay keep their rows, as long as they
// stay in the same order; the top level follows the selection's order.
OxParametersPane::Private::RowPlan OxParametersPane::Private::plan(const QList<OxNode*>& nodes) const
{
    RowPlan plan;
    plan.nodes = nodes;
    for (const Shown& one : qAsConst(shown))
        plan.shownNodes.append(one.node.data());
    for (OxNode* node : nodes) {
        if (plan.shownNodes.contains(node))
            plan.staying.append(node);
    }
    QList<OxNode*> keptInOrder;
    for (OxNode* node : qAsConst(plan.shownNodes)) {
        if (node && plan.staying.contains(node))
            keptInOrder.append(node);
    }
    plan.keep = !rowsDirty && plan.staying == keptInOrder;
    return plan;
}

QList<QList<OxNumericProperty*>> OxParametersPane::Private::propertiesToShow(const RowPlan& plan, int& total) const
{
    QList<QList<OxNumericProperty*>> nodeProperties;
    for (OxNode* node : plan.nodes) {
        QList<OxNumericProperty*> numeric;
        if (!plan.keep || !plan.staying.contains(node)) {
            QList<OxProperty*> properties;
            OxPropertyHelper::getPropertiesOnNode(node, properties, false);
            numeric.reserve(properties.size());
            for (OxProperty* p : qAsConst(properties)) {
                if (OxNumericProperty* prop = qobject_cast<OxNumericProperty*>(p))
                    numeric.append(prop);
            }
        }
        total += numeric.size();
        nodeProperties.append(numeric);
    }
    return nodeProperties;
}

void OxParametersPane::Private::dropRows(const RowPlan& plan)
{
    if (!plan.keep) {
        forgetShown();
        view->clear();
        return;
    }
    for (int i = shown.size() - 1; i >= 0; --i) {
        const Shown one = shown.at(i);
        if (one.node && plan.staying.contains(one.node.data()))
            continue;
        delete one.watcher;
        for (const OxProperty* prop : one.properties)
            view->forgetRow(rows.take(prop));
        delete one.item;
        shown.removeAt(i);
    }
}

void OxParametersPane::Private::insertNodeRows(int n, OxNode* node,
                                               const QList<OxNumericProperty*>& properties,
                                               const RowLook& look)
{
    Shown one;
    one.node = node;
    one.watcher = new QObject(q);
    watchNode(node, one.watcher);

    // Built apart from the view, so the view takes the node's rows in one insertion.
    LabelWidth labelWidth;
    QTreeWidgetItem* nodeItem = new QTreeWidgetItem(QStringList(node->getLabel()));
    nodeItem->setIcon(0, node->getIcon());
    nodeItem->setFlags(Qt::ItemIsEnabled);
    nodeItem->setFont(0, look.bold);
    labelWidth.add(nodeItem->text(0), look.iconWidth, look.boldMetrics, look.boldAverageWidth);

    QHash<QString, QTreeWidgetItem*> groups;
    for (OxNumericProperty* prop : properties) {
        QTreeWidgetItem* parent = groupItem(nodeItem, prop->getPath(), groups, look.italic);
        QTreeWidgetItem* row = addPropertyRow(parent, prop, look, one.watcher);
        one.properties.append(prop);
        labelWidth.add(row->text(0), look.indentation * depthOf(row), look.metrics, look.averageWidth);
    }
    for (const QTreeWidgetItem* g : qAsConst(groups))
        labelWidth.add(g->text(0), look.iconWidth + look.indentation * depthOf(g), look.italicMetrics,
                       look.italicAverageWidth);
    one.item = nodeItem;
    one.labelWidth = labelWidth.width();
    view->insertTopLevelItem(n, nodeItem);
    nodeItem->setExpanded(true);
    for (QTreeWidgetItem* g : qAsConst(groups))
        g->setExpanded(true);
    shown.insert(n, one);
}

QTreeWidgetItem* OxParametersPane::Private::addPropertyRow(QTreeWidgetItem* parent, OxNumericProperty* prop,
                                                           const RowLook& look, QObject* watcher)
{
    QTreeWidgetItem* row = new QTreeWidgetItem(parent, {prop->getLabel(), valueText(prop)});
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEditable);
    row->setToolTip(0, prop->getName());
    if (look.rowHeight > 0)
        row->setSizeHint(0, QSize(-1, look.rowHeight));
    view->setRowProperty(row, prop);
    rows.insert(prop, row);

    // The row repaints itself from its new text; the open editor follows on its own.
    QPointer<OxNumericProperty> guarded(prop);
    QObject::connect(prop, &OxNumericProperty::valueChanged, watcher, [guarded, row]() {
        if (guarded)
            row->setText(1, valueText(guarded));
    });
    OxParametersPane* pane = q;
    QObject::connect(prop, &OxProperty::labelChanged, watcher, [pane]() { pane->requestRebuild(); });
    QObject::connect(prop, &OxProperty::attributesChanged, watcher, [pane]() { pane->requestRebuild(); });
    return row;
}

void OxParametersPane::Private::watchNode(OxNode* node, QObject* watcher)
{
    OxParametersPane* pane = q;
    QObject::connect(node, &OxElement::propertyListInTreeChanged, watcher, [pane]() { pane->requestRebuild(); });
    QObject::connect(node, &OxElement::propertyAdded, watcher, [pane]() { pane->requestRebuild(); });
    QObject::connect(node, &OxElement::propertyRemoved, watcher, [pane]() { pane->requestRebuild(); });
    QObject::connect(node, &OxElement::labelChanged, watcher, [pane]() { pane->requestRebuild(); });
}

void OxParametersPane::Private::fitLabelColumn(const RowLook& look)
{
    int labelWidth = 0;
    for (const Shown& one : qAsConst(shown))
        labelWidth = qMax(labelWidth, one.labelWidth);
    view->setPreferredLabelWidth(qMax(labelWidth + look.indentation + 16, 140));
}

void OxParametersPane::applyFilter(const QString& text)
{
    const QString needle = text.trimmed();
    // Nothing is hidden and nothing is to be: no row needs a visit.
    if (needle.isEmpty() && !d->filtered)
        return;
    d->filtered = !needle.isEmpty();
    // A group stays while anything below it matches.
    std::function<bool(QTreeWidgetItem*)> visit = [&](QTreeWidgetItem* item) -> bool {
        bool any = false;
        // The visit stands before the ||, so every child is visited even after a match; the other
        // way round, later siblings would keep their old hidden state.
        for (int i = 0; i < item->childCount(); ++i)
            any = visit(item->child(i)) || any;
        const bool isRow = d->view->propertyOf(item) != nullptr;
        // Only the row's label is searched, ignoring case, so "sca" finds "Scale". An empty text
        // matches every row, which is how clearing the filter shows them again.
        const bool match = needle.isEmpty() || (isRow && item->text(0).contains(needle, Qt::CaseInsensitive));
        const bool shown = isRow ? match : (any || needle.isEmpty());
        item->setHidden(!shown);
        return shown;
    };
    for (int i = 0; i < d->view->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = d->view->topLevelItem(i);
        const bool any = [&]() {
            bool found = false;
            for (int c = 0; c < top->childCount(); ++c)
                found = visit(top->child(c)) || found;
            return found;
        }();
        // A node's own title is not searched: the node is hidden when nothing below it matches.
        top->setHidden(!needle.isEmpty() && !any);
    }
}

bool OxParametersPane::canJumpToProperty(OxProperty* prop)
{
    if (!prop)
        return false;
    // A refresh still waiting for its timer is done now, so that the answer fits the current
    // selection, even in a hidden pane. While a scene loads nothing is built, and the answer comes
    // from the old rows.
    if (d->dirty)
        refreshRows();
    return d->rows.contains(prop);
}

void OxParametersPane::jumpToProperty(OxProperty* prop)
{
    if (!canJumpToProperty(prop))
        return;
    QTreeWidgetItem* row = d->rows.value(prop);
    // A row hidden by the filter could not be scrolled to, so the filter is dropped. The direct
    // call shows the rows whether or not the bar reports its new text; if it did, this call
    // returns at once.
    if (row->isHidden()) {
        d->filterBar->setFilterText(QString());
        applyFilter(QString());
    }
    // The user may have collapsed a group or the node, so each parent is opened before scrolling.
    for (QTreeWidgetItem* p = row->parent(); p; p = p->parent())
        p->setExpanded(true);
    d->view->setCurrentItem(row, 0, QItemSelectionModel::ClearAndSelect);
    d->view->scrollToItem(row, QAbstractItemView::PositionAtCenter);
    // As the slider on the row took the focus before, the row's editor takes it now.
    d->view->editItem(row, 1);
}

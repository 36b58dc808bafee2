// OxParametersPane and OxParameterTree: sliders for the selected nodes' numeric properties.

#include "oxparameterspane.h"

#include "oxfilternavigationbar.h"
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
#include <functional>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

// --- OxParameterTree ------------------------------------------------------------------

struct OxParameterTree::Private
{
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
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
}

OxParameterTree::~OxParameterTree() = default;

OxNumericProperty* OxParameterTree::propertyOf(const QTreeWidgetItem* item) const
{
    return d->properties.value(item);
}

void OxParameterTree::setRowProperty(QTreeWidgetItem* item, OxNumericProperty* prop)
{
    d->properties.insert(item, prop);
}

void OxParameterTree::forgetProperties()
{
    d->properties.clear();
}

void OxParameterTree::setPreferredLabelWidth(int width)
{
    d->labelWidth = width;
    fitColumns();
}

void OxParameterTree::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    fitColumns();
}

void OxParameterTree::fitColumns()
{
    const int half = viewport()->width() * 55 / 100;
    setColumnWidth(0, half > 0 ? qMin(d->labelWidth, half) : d->labelWidth);
}

QStringList OxParameterTree::mimeTypes() const
{
    return {QLatin1String(OxPropertyListDrag::s_mimeType)};
}

QMimeData* OxParameterTree::mimeData(const QList<QTreeWidgetItem*> items) const
{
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

// --- OxParametersPane -----------------------------------------------------------------

struct OxParametersPane::Private
{
    OxFilterNavigationBar* filterBar = nullptr;
    OxParameterTree* view = nullptr;
    QVBoxLayout* layout = nullptr;
    QHash<const OxProperty*, QTreeWidgetItem*> rows;
    QHash<const OxProperty*, QPointer<QWidget>> editors;
    QList<QPointer<QObject>> watched;
    bool rebuildPosted = false;
    bool dirty = true;
};

OxParametersPane::OxParametersPane(QWidget* parent)
    : OxPane(QStringLiteral("Parameters"), parent), d(new Private)
{
    setObjectName(QStringLiteral("OxParametersPane"));
    setLabel(tr("Parameters"));

    d->filterBar = new OxFilterNavigationBar(this);
    d->filterBar->setObjectName(QStringLiteral("ParametersFilterBar"));
    d->filterBar->setPageLabelVisible(false);
    d->filterBar->setPageNavigationVisible(false);
    d->filterBar->setPageSizeVisible(false);
    d->filterBar->setPageViewVisible(false);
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
        connect(oxScene, &OxScene::nodeSelectionListChanged, this, &OxParametersPane::requestRebuild);
        connect(oxScene, &OxScene::nodeListChanged, this, &OxParametersPane::requestRebuild);
        connect(oxScene, &OxScene::sceneLoaded, this, &OxParametersPane::requestRebuild);
    }
    requestRebuild();
}

OxParametersPane::~OxParametersPane() = default;

OxParameterTree* OxParametersPane::view() const { return d->view; }

void OxParametersPane::showEvent(QShowEvent* event)
{
    OxPane::showEvent(event);
    if (d->dirty)
        requestRebuild();
}

void OxParametersPane::requestRebuild()
{
    d->dirty = true;
    if (d->rebuildPosted)
        return;
    d->rebuildPosted = true;
    QTimer::singleShot(0, this, [this]() {
        d->rebuildPosted = false;
        if (d->dirty)
            rebuild();
    });
}

namespace {

QTreeWidgetItem* groupItem(QTreeWidgetItem* nodeItem, const QString& path,
                           QHash<QString, QTreeWidgetItem*>& groups)
{
    QTreeWidgetItem* parent = nodeItem;
    QString sofar;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        sofar += QLatin1Char('/') + part;
        QTreeWidgetItem* group = groups.value(sofar);
        if (!group) {
            group = new QTreeWidgetItem(parent, {part});
            group->setFlags(Qt::ItemIsEnabled);
            group->setIcon(0, OxStyle::icon(OxStyle::SP_Parameters));
            QFont f = group->font(0);
            f.setItalic(true);
            group->setFont(0, f);
            groups.insert(sofar, group);
        }
        parent = group;
    }
    return parent;
}

// What the value column says (and the dumps show) for the property's evaluated value.
QString valueText(const OxNumericProperty* prop)
{
    const double value = prop->getValue();
    if (const OxEnumProperty* e = qobject_cast<const OxEnumProperty*>(prop)) {
        const QString item = e->getItemText(qRound(value));
        return item.isEmpty() ? QString::number(qRound(value)) : item;
    }
    if (qobject_cast<const OxBoolProperty*>(prop))
        return value != 0.0 ? OxParametersPane::tr("On") : OxParametersPane::tr("Off");
    // The slider that edits it shows the same text.
    return oxFormatNumber(value, prop->getDoubleSensitivity());
}

// The editor of the value column: a drop-down for choices, a check box for switches, a
// slider for the rest. Edits go to the property while it exists.
QWidget* createValueEditor(OxNumericProperty* prop, QWidget* parent)
{
    QPointer<OxNumericProperty> guarded(prop);
    if (OxEnumProperty* e = qobject_cast<OxEnumProperty*>(prop)) {
        QComboBox* box = new QComboBox(parent);
        box->addItems(e->getItems());
        QObject::connect(box, QOverload<int>::of(&QComboBox::activated), box, [guarded](int index) {
            if (guarded)
                guarded->setValue(index);
        });
        return box;
    }
    if (qobject_cast<OxBoolProperty*>(prop)) {
        QCheckBox* check = new QCheckBox(parent);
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
        if (!slider->isEditing())
            slider->setValue(float(value));
    }
}

} // namespace

void OxParametersPane::rebuild()
{
    d->dirty = false;
    if (oxScene && oxScene->isLoading()) {
        d->dirty = true;  // sceneLoaded() asks again
        return;
    }
    for (const QPointer<QObject>& o : qAsConst(d->watched)) {
        if (o)
            disconnect(o, nullptr, this, nullptr);
    }
    d->watched.clear();
    d->rows.clear();
    d->editors.clear();
    d->view->forgetProperties();
    d->view->clear();
    if (!oxScene)
        return;

    const int rowHeight = style()->pixelMetric(OxStyle::PM_RowHeight);
    for (OxNodeIterator it = oxScene->selectedNodeListIterator(); it.hasNext();) {
        OxNode* node = it.next();
        d->watched.append(node);
        connect(node, &OxElement::propertyListInTreeChanged, this, &OxParametersPane::requestRebuild);
        connect(node, &OxElement::propertyAdded, this, &OxParametersPane::requestRebuild);
        connect(node, &OxElement::propertyRemoved, this, &OxParametersPane::requestRebuild);
        connect(node, &OxElement::labelChanged, this, &OxParametersPane::requestRebuild);

        QTreeWidgetItem* nodeItem = new QTreeWidgetItem(d->view, {node->getLabel()});
        nodeItem->setIcon(0, node->getIcon());
        nodeItem->setFlags(Qt::ItemIsEnabled);
        QFont bold = nodeItem->font(0);
        bold.setBold(true);
        nodeItem->setFont(0, bold);

        QList<OxProperty*> properties;
        OxPropertyHelper::getPropertiesOnNode(node, properties, false);
        QHash<QString, QTreeWidgetItem*> groups;
        for (OxProperty* p : qAsConst(properties)) {
            OxNumericProperty* prop = qobject_cast<OxNumericProperty*>(p);
            if (!prop)
                continue;
            QTreeWidgetItem* parent = groupItem(nodeItem, prop->getPath(), groups);
            QTreeWidgetItem* row = new QTreeWidgetItem(parent, {prop->getLabel(), valueText(prop)});
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
            row->setToolTip(0, prop->getName());
            if (rowHeight > 0)
                row->setSizeHint(0, QSize(-1, rowHeight));
            d->view->setRowProperty(row, prop);
            d->rows.insert(prop, row);

            QWidget* editor = createValueEditor(prop, d->view);
            editor->setAutoFillBackground(true);
            showValue(editor, prop);
            d->view->setItemWidget(row, 1, editor);
            d->editors.insert(prop, editor);

            QPointer<OxNumericProperty> guarded(prop);
            d->watched.append(prop);
            connect(prop, &OxNumericProperty::valueChanged, this, [guarded, row, editor]() {
                if (!guarded)
                    return;
                row->setText(1, valueText(guarded));
                showValue(editor, guarded);
            });
            connect(prop, &OxProperty::labelChanged, this, &OxParametersPane::requestRebuild);
            connect(prop, &OxProperty::attributesChanged, this, &OxParametersPane::requestRebuild);
        }
        nodeItem->setExpanded(true);
        for (QTreeWidgetItem* g : qAsConst(groups))
            g->setExpanded(true);
    }
    d->view->resizeColumnToContents(0);
    d->view->setPreferredLabelWidth(qMax(d->view->columnWidth(0) + 16, 140));
    applyFilter(d->filterBar->getFilterText());
}

void OxParametersPane::applyFilter(const QString& text)
{
    const QString needle = text.trimmed();
    // A group stays while anything below it matches.
    std::function<bool(QTreeWidgetItem*)> visit = [&](QTreeWidgetItem* item) -> bool {
        bool any = false;
        for (int i = 0; i < item->childCount(); ++i)
            any = visit(item->child(i)) || any;
        const bool isRow = d->view->propertyOf(item) != nullptr;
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
        top->setHidden(!needle.isEmpty() && !any);
    }
}

bool OxParametersPane::canJumpToProperty(OxProperty* prop)
{
    if (!prop)
        return false;
    if (d->dirty)
        rebuild();
    return d->rows.contains(prop);
}

void OxParametersPane::jumpToProperty(OxProperty* prop)
{
    if (!canJumpToProperty(prop))
        return;
    QTreeWidgetItem* row = d->rows.value(prop);
    if (row->isHidden()) {
        d->filterBar->setFilterText(QString());
        applyFilter(QString());
    }
    for (QTreeWidgetItem* p = row->parent(); p; p = p->parent())
        p->setExpanded(true);
    d->view->setCurrentItem(row, 0, QItemSelectionModel::ClearAndSelect);
    d->view->scrollToItem(row, QAbstractItemView::PositionAtCenter);
    if (QWidget* editor = d->editors.value(prop))
        editor->setFocus(Qt::OtherFocusReason);
}

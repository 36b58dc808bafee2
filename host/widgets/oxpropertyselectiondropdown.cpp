// OxPropertySelectionDropDown: a drop-down of one node's properties, grouped by path.

#include "oxpropertyselectiondropdown.h"

#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxstyle.h"

#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QStandardItemModel>

#include <algorithm>

namespace {

// Lists one node's properties in a combo box, sorted by label and, when they lie under several
// paths, below bold header rows. rows and header match the combo rows one to one; a header has a
// null property, so header is what tells it from a deleted property. updateList() collects,
// filters, sorts and connects the properties and restores the choice, while propertyDestroyed()
// just removes dead rows. Both raise filling to silence index moves and leave the report to
// reportSelection(). A property without a label goes by its name, in sorting and counting too.
QString displayLabel(const OxProperty* prop)
{
    const QString label = prop->getLabel();
    return label.isEmpty() ? prop->getName() : label;
}

// Equal labels are ordered by name, so duplicates keep the same order from one refill to the next.
bool labelLess(const OxProperty* a, const OxProperty* b)
{
    const int byLabel = QString::localeAwareCompare(displayLabel(a), displayLabel(b));
    if (byLabel != 0)
        return byLabel < 0;
    return a->getName() < b->getName();
}

// The first match wins: an alias that is also a morph gets the alias icon.
QIcon propertyIcon(const OxProperty* prop)
{
    if (prop->isAlias())
        return OxStyle::icon(OxStyle::SP_AliasProperty);
    if (prop->isMorph())
        return OxStyle::icon(OxStyle::SP_MorphProperty);
    if (prop->isRigProperty())
        return OxStyle::icon(OxStyle::SP_RigProperty);
    return OxStyle::icon(OxStyle::SP_Property);
}

} // namespace

struct OxPropertySelectionDropDown::Private
{
    QPointer<OxNode> node;
    bool numericOnly = false;
    bool showHidden = false;
    QList<QPointer<OxProperty>> exclude;
    // One entry per row; headers have a null property.
    QList<QPointer<OxProperty>> rows;
    QList<bool> header;
    bool filling = false;
    QPointer<OxProperty> reported;
    bool reportedSet = false;
};

OxPropertySelectionDropDown::OxPropertySelectionDropDown(QWidget* parent)
    : QComboBox(parent), d(new Private)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(16);
    setPlaceholderText(tr("Select a property"));
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OxPropertySelectionDropDown::indexChanged);
}

OxPropertySelectionDropDown::~OxPropertySelectionDropDown()
{
    delete d;
}

void OxPropertySelectionDropDown::setExcludeList(const QList<OxProperty*>& exclude)
{
    d->exclude.clear();
    for (OxProperty* prop : exclude) {
        if (prop)
            d->exclude.append(prop);
    }
    updateList();
}

QList<OxProperty*> OxPropertySelectionDropDown::getExcludeList() const
{
    QList<OxProperty*> list;
    for (const QPointer<OxProperty>& prop : qAsConst(d->exclude)) {
        if (prop)
            list.append(prop);
    }
    return list;
}

QList<OxProperty*> OxPropertySelectionDropDown::getProperties() const
{
    QList<OxProperty*> list;
    for (int i = 0; i < d->rows.size(); ++i) {
        if (!d->header.at(i) && d->rows.at(i))
            list.append(d->rows.at(i));
    }
    return list;
}

OxNode* OxPropertySelectionDropDown::getNode() const
{
    return d->node;
}

// The same node just refills and keeps the choice. Null is let through, so that it empties the
// list even if the former node is already deleted.
void OxPropertySelectionDropDown::setNode(OxNode* node)
{
    if (node == d->node.data() && node) {
        updateList();
        return;
    }
    if (d->node)
        disconnect(d->node, nullptr, this, nullptr);
    d->node = node;
    if (node) {
        connect(node, &OxElement::propertyListInTreeChanged, this, &OxPropertySelectionDropDown::updateList);
        connect(node, &OxElement::privatePropertyListInTreeChanged, this,
                &OxPropertySelectionDropDown::updateList);
        // Shares the slot with the properties: d->node is null by then, which makes it empty the
        // whole list.
        connect(node, &QObject::destroyed, this, &OxPropertySelectionDropDown::propertyDestroyed);
    }
    // Another node: the old choice means nothing there.
    d->filling = true;
    // Without this, updateList() would read the old property as the one to keep. The change is
    // reported at the end of updateList().
    setCurrentIndex(-1);
    d->filling = false;
    updateList();
}

bool OxPropertySelectionDropDown::isNumericOnly() const
{
    return d->numericOnly;
}

void OxPropertySelectionDropDown::setNumericOnly(bool numericOnly)
{
    d->numericOnly = numericOnly;
    updateList();
}

bool OxPropertySelectionDropDown::getShowHidden() const
{
    return d->showHidden;
}

void OxPropertySelectionDropDown::setShowHidden(bool showHidden)
{
    d->showHidden = showHidden;
    updateList();
}

OxProperty* OxPropertySelectionDropDown::getSelectedProperty() const
{
    const int row = currentIndex();
    if (row < 0 || row >= d->rows.size() || d->header.at(row))
        return nullptr;
    return d->rows.at(row);
}

bool OxPropertySelectionDropDown::setSelectedProperty(OxProperty* prop)
{
    // indexOf() gives the combo row directly, as headers have their entries in rows too.
    const int row = prop ? d->rows.indexOf(prop) : -1;
    selectRow(row >= 0 && !d->header.at(row) ? row : -1);
    return prop && getSelectedProperty() == prop;
}

void OxPropertySelectionDropDown::updateList()
{
    OxProperty* keep = getSelectedProperty();

    d->filling = true;
    for (const QPointer<OxProperty>& prop : qAsConst(d->rows)) {
        if (prop)
            disconnect(prop, nullptr, this, nullptr);
    }
    d->rows.clear();
    d->header.clear();
    clear();

    QList<OxProperty*> all;
    if (d->node) {
        OxPropertyHelper::getPropertiesOnNode(d->node, all, d->showHidden);
        OxPropertyHelper::getPrivatePropertiesOnNode(d->node, all);
    }
    QList<OxProperty*> props;
    for (OxProperty* prop : qAsConst(all)) {
        // A property listed twice would get two rows and two sets of connections, and indexOf()
        // would find just the first.
        if (offers(prop) && !props.contains(prop))
            props.append(prop);
    }

    // Counted over the whole list, so equal labels in different groups get their names as well.
    QHash<QString, int> labelCount;
    QStringList paths;
    for (OxProperty* prop : qAsConst(props)) {
        ++labelCount[displayLabel(prop)];
        if (!paths.contains(prop->getPath()))
            paths.append(prop->getPath());
    }
    const bool grouped = paths.size() > 1;
    std::stable_sort(props.begin(), props.end(), [grouped](const OxProperty* a, const OxProperty* b) {
        // The loop below compares a path with the one before it, so the entries of a group have to
        // be neighbours.
        if (grouped && a->getPath() != b->getPath())
            return QString::localeAwareCompare(a->getPath(), b->getPath()) < 0;
        return labelLess(a, b);
    });

    // A QComboBox has a QStandardItemModel unless another is set; its items are needed to take
    // away the flags that make a header selectable.
    auto* model = qobject_cast<QStandardItemModel*>(this->model());
    QString path;
    for (int i = 0; i < props.size(); ++i) {
        OxProperty* prop = props.at(i);
        // The test for i == 0 matters when the first path is empty: it equals the initial path and
        // would get no header. Two properties under one path and one under the next give five
        // rows, with headers at 0 and 3.
        if (grouped && (i == 0 || prop->getPath() != path)) {
            path = prop->getPath();
            addItem(path.isEmpty() ? tr("(No Group)") : path);
            if (model) {
                QStandardItem* item = model->item(count() - 1);
                item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
            d->rows.append(nullptr);
            d->header.append(true);
        }
        QString text = displayLabel(prop);
        if (labelCount.value(text) > 1)
            text = tr("%1 (%2)").arg(text, prop->getName());
        addItem(propertyIcon(prop), grouped ? QStringLiteral("  ") + text : text);
        setItemData(count() - 1, prop->getName(), Qt::ToolTipRole);
        d->rows.append(prop);
        d->header.append(false);
        connect(prop, &OxProperty::labelChanged, this, &OxPropertySelectionDropDown::updateList);
        connect(prop, &OxProperty::attributesChanged, this, &OxPropertySelectionDropDown::updateList);
        connect(prop, &QObject::destroyed, this, &OxPropertySelectionDropDown::propertyDestroyed);
    }
    d->filling = false;

    setSelectedProperty(keep);
}

void OxPropertySelectionDropDown::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        setPlaceholderText(tr("Select a property"));
        // The "(No Group)" header is translated when it is added, so the list is refilled.
        updateList();
    }
    QComboBox::changeEvent(event);
}

bool OxPropertySelectionDropDown::offers(OxProperty* prop) const
{
    if (!prop)
        return false;
    if (d->numericOnly && !qobject_cast<OxNumericProperty*>(prop))
        return false;
    // Needed although getPropertiesOnNode() is given showHidden: the private properties come from
    // a call without it.
    if (!d->showHidden && prop->isHidden())
        return false;
    for (const QPointer<OxProperty>& excluded : qAsConst(d->exclude)) {
        if (excluded == prop)
            return false;
    }
    return true;
}

void OxPropertySelectionDropDown::indexChanged()
{
    if (!d->filling)
        reportSelection();
}

void OxPropertySelectionDropDown::propertyDestroyed()
{
    // Called from a destructor: drop the dead rows without asking the node anything.
    d->filling = true;
    const int current = currentIndex();
    // Asked before rows are removed, because the combo then moves its index. A row outside the
    // lists counts as a header, which keeps rows.at() in range.
    const bool currentGone = current >= 0 && !d->header.value(current, true) && d->rows.at(current).isNull();
    // The node itself was destroyed: nothing is left to offer, and the loops below find no rows.
    if (!d->node) {
        d->rows.clear();
        d->header.clear();
        clear();
    }
    for (int i = d->rows.size() - 1; i >= 0; --i) {
        if (!d->header.at(i) && d->rows.at(i).isNull()) {
            d->rows.removeAt(i);
            d->header.removeAt(i);
            removeItem(i);
        }
    }
    // A group header left without entries goes too.
    for (int i = d->rows.size() - 1; i >= 0; --i) {
        // Header, a, header, b with b deleted becomes header, a, header; the last one has no entry
        // behind it and goes. A sole remaining group keeps its header until the next refill.
        if (d->header.at(i) && (i + 1 == d->rows.size() || d->header.at(i + 1))) {
            d->rows.removeAt(i);
            d->header.removeAt(i);
            removeItem(i);
        }
    }
    // Removing the current row would move the choice to a neighbour.
    if (currentGone || (currentIndex() >= 0 && d->header.value(currentIndex(), false)))
        setCurrentIndex(-1);
    d->filling = false;
    reportSelection();
}

// filling silences indexChanged(), so one call reports a change once and not twice.
void OxPropertySelectionDropDown::selectRow(int row)
{
    d->filling = true;
    setCurrentIndex(row);
    d->filling = false;
    reportSelection();
}

void OxPropertySelectionDropDown::reportSelection()
{
    OxProperty* now = getSelectedProperty();
    // After a deletion both now and reported are null; reportedSet still shows that a selection
    // was lost.
    const bool changed = now != d->reported.data() || (d->reportedSet && d->reported.isNull());
    d->reported = now;
    d->reportedSet = now != nullptr;
    if (changed)
        emit propertySelectionChanged();
}

// OxBenchEagerPane: a plain pane that applies each link change to its rows as it comes.

#include "oxbencheagerpane.h"

#include "model/oxpeercitems.h"
#include "model/oxpehierarchyviewitem.h"
#include "model/oxpropertyhierarchyeditviewmodel.h"

#include "oxcontroller.h"
#include "oxproperty.h"

#include <QCoreApplication>

// Mirrors a source model's rows into a two-column item model, shown through a proxy in a tree
// view, and remembers for each link the copied rows that name it. The constructor makes the copy
// once and fills that table; listen(true) then connects one handler per link, which rewrites the
// texts of its rows inside the signal itself. The rows must stay in place while it listens,
// because the handlers hold bare item pointers.
OxBenchEagerPane::OxBenchEagerPane(const QAbstractItemModel* source, int depth, const QSize& size)
{
    m_model.setColumnCount(2);
    copyRows(source, QModelIndex(), m_model.invisibleRootItem(), depth);
    m_proxy.setSourceModel(&m_model);
    m_view.setModel(&m_proxy);
    m_view.setUniformRowHeights(true);
    m_view.resize(size);
    m_view.show();
}

OxBenchEagerPane::~OxBenchEagerPane()
{
    // The handlers have no receiver object whose end would cut them off, so they are disconnected
    // before m_model deletes the items they point to.
    listen(false);
}

void OxBenchEagerPane::copyRows(const QAbstractItemModel* source, const QModelIndex& parent, QStandardItem* into,
                                int depth)
{
    // Depth counts levels: 1 copies the rows directly under parent, 2 their children as well, and
    // the recursion ends at 0.
    if (depth <= 0)
        return;
    const int count = source->rowCount(parent);
    for (int r = 0; r < count; ++r) {
        const QModelIndex index = source->index(r, 0, parent);
        auto* item = new QStandardItem(index.data().toString());
        into->appendRow(QList<QStandardItem*>{item, new QStandardItem(index.sibling(r, 1).data().toString())});
        const OxPEHierarchyViewItemPtr row = OxPEHierarchyViewItemPtr::fromVariant(
            index.data(OxPropertyHierarchyEditViewModel::ItemPointerRole));
        if (row && row->type() == OxPEHierarchyViewItem::ERCSaveWithOutputItem) {
            if (OxERCLink* link = static_cast<OxPEERCChildItem*>(row.get())->link()) {
                m_rows[link].append(item);
                ++m_followed;
            }
        }
        copyRows(source, index, item, depth - 1);
    }
}

void OxBenchEagerPane::listen(bool on)
{
    // Dropping the old connections first keeps a second listen(true) from setting each text twice
    // per signal.
    for (const QMetaObject::Connection& c : qAsConst(m_connections))
        QObject::disconnect(c);
    m_connections.clear();
    if (!on)
        return;
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        OxERCLink* link = it.key();
        const QList<QStandardItem*> items = it.value();
        m_connections << QObject::connect(link, &OxERCLink::saveWithOutputChanged, [link, items] {
            const OxProperty* shown = link->getSaveWithOutput() ? link->getOwner()
                                                                : static_cast<OxProperty*>(link->getProperty());
            const QString text = QCoreApplication::translate("OxPropertyHierarchyEditViewModel", "Save With: %1")
                                     .arg(propertyDisplayName(shown));
            for (QStandardItem* item : items)
                item->setText(text);
        });
    }
}

// OxPropertyHierarchyEditViewWgt: the pane's body, the filter bar above the hierarchy view.

#include "oxpropertyhierarchyeditviewwgt.h"

#include "view/oxpropertyhierarchyeditview.h"
#include "model/oxpropertyhierarchyeditviewmodel.h"

#include "oxfilternavigationbar.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

struct OxPropertyHierarchyEditViewWgt::Private
{
    QPointer<OxPropertyHierarchyEditView> view;    // Owned through Qt parenting.
    QVBoxLayout* layout = nullptr;                 // Owned by the widget.
    QPointer<OxFilterNavigationBar> filterBar;     // Owned through Qt parenting.
};

OxPropertyHierarchyEditViewWgt::OxPropertyHierarchyEditViewWgt(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , d(new Private)
{
    d->layout = new QVBoxLayout;
    setLayout(d->layout);

    d->filterBar = new OxFilterNavigationBar(nullptr);
    d->filterBar->setPageLabelVisible(false);
    d->filterBar->setPageNavigationVisible(false);
    d->filterBar->setPageSizeVisible(false);
    d->filterBar->setPageViewVisible(false);
    d->filterBar->setAutoCompleteActive(false);
    d->layout->addWidget(d->filterBar, 0);

    d->view = new OxPropertyHierarchyEditView(nullptr);
    d->view->setObjectName(QStringLiteral("PropertyEditorHierarchyView"));
    fitColumns();
    d->layout->addWidget(d->view, 0);

    connect(d->view, SIGNAL(needRebuild()), this, SIGNAL(needRebuild()));
    connect(d->view, SIGNAL(needFullRebuild()), this, SIGNAL(needFullRebuild()));
    connect(d->view, SIGNAL(needProcessUpdate()), this, SIGNAL(needProcessUpdate()));
    connect(d->filterBar, SIGNAL(filterChanged(const QString&)), this, SLOT(filterCriteriaChanged(const QString&)));
    connect(d->filterBar, SIGNAL(filterCleared()), this, SLOT(filterCriteriaCleared()));

    applyMargins();
}

OxPropertyHierarchyEditViewWgt::~OxPropertyHierarchyEditViewWgt()
{
    // The children die after the private record; their last signals must not reach it.
    if (d->view)
        d->view->disconnect(this);
    if (d->filterBar)
        d->filterBar->disconnect(this);
    delete d;
}

OxFilterNavigationBar* OxPropertyHierarchyEditViewWgt::getFilterBar() const
{
    return d->filterBar;
}

OxPropertyHierarchyEditView* OxPropertyHierarchyEditViewWgt::getView() const
{
    return d->view;
}

void OxPropertyHierarchyEditViewWgt::rebuild(bool full, bool process)
{
    if (OxPropertyHierarchyEditViewModel* model = d->view ? d->view->hierarchyModel() : nullptr)
        model->rebuild(full, process);
}

void OxPropertyHierarchyEditViewWgt::processUpdate()
{
    if (OxPropertyHierarchyEditViewModel* model = d->view ? d->view->hierarchyModel() : nullptr)
        model->processUpdate();
}

void OxPropertyHierarchyEditViewWgt::jumpToProperty(OxProperty* prop)
{
    if (d->view)
        d->view->jumpToProperty(prop);
}

bool OxPropertyHierarchyEditViewWgt::canJumpToProperty(OxProperty* prop)
{
    return d->view && d->view->canJumpToProperty(prop);
}

void OxPropertyHierarchyEditViewWgt::expandAll()
{
    if (d->view)
        d->view->expandAll();
}

void OxPropertyHierarchyEditViewWgt::expandSelected(bool recurse)
{
    if (d->view)
        d->view->expandSelected(recurse);
}

void OxPropertyHierarchyEditViewWgt::expandSelected()
{
    expandSelected(true);
}

void OxPropertyHierarchyEditViewWgt::closeAll()
{
    if (d->view)
        d->view->collapseAll();
}

void OxPropertyHierarchyEditViewWgt::closeSelected(bool recurse)
{
    if (d->view)
        d->view->closeSelected(recurse);
}

void OxPropertyHierarchyEditViewWgt::closeSelected()
{
    closeSelected(true);
}

void OxPropertyHierarchyEditViewWgt::filterCriteriaChanged(const QString& filter)
{
    if (d->view)
        d->view->setFilterString(filter);
}

void OxPropertyHierarchyEditViewWgt::filterCriteriaCleared()
{
    if (d->view)
        d->view->setFilterString(QString());
}

void OxPropertyHierarchyEditViewWgt::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::StyleChange)
        applyMargins();
    QWidget::changeEvent(e);
}

void OxPropertyHierarchyEditViewWgt::fitColumns()
{
    // The tree column carries the depth (a keyed link's keys sit eight levels down), so it
    // gets every pixel the short node column leaves; at the default width deep rows
    // would vanish behind their own indentation.
    if (!d->view)
        return;
    QHeaderView* header = d->view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(OxPropertyHierarchyEditViewModel::NodeProperty, QHeaderView::Stretch);
    header->setSectionResizeMode(OxPropertyHierarchyEditViewModel::NodeFigure, QHeaderView::ResizeToContents);
}

void OxPropertyHierarchyEditViewWgt::applyMargins()
{
    const int margin = style()->pixelMetric(QStyle::PM_CustomBase, nullptr, nullptr);
    d->layout->setContentsMargins(margin, margin, margin, margin);
}

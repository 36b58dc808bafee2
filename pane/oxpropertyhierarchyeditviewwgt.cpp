// OxPropertyHierarchyEditViewWgt: the pane's body, the filter bar above the hierarchy view.

#include "oxpropertyhierarchyeditviewwgt.h"

#include "view/oxpropertyhierarchyeditview.h"
#include "view/oxpropertyhierarchyeditviewfiltermodel.h"
#include "model/oxpropertyhierarchyeditviewmodel.h"

#include "oxfilternavigationbar.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QSettings>
#include <QStyle>
#include <QVBoxLayout>

// Builds a filter bar above a tree view and passes calls and signals between the pane and the
// view. Rebuild and update calls go down to the view's model, and the view's three refresh
// requests leave as this widget's own signals. Filter text goes from the bar to the view, and any
// error in it comes back to the bar. Until the user picks a width, each resize of the viewport
// refits the tree column; both flags in the private record serve that choice. Column state and
// filter text are written to and read from the settings group the caller has opened.
struct OxPropertyHierarchyEditViewWgt::Private
{
    // Becomes null by itself when the view is destroyed, which is why the methods below test it
    // before use.
    QPointer<OxPropertyHierarchyEditView> view;    // Owned through Qt parenting.
    QVBoxLayout* layout = nullptr;                 // Owned by the widget.
    QPointer<OxFilterNavigationBar> filterBar;     // Owned through Qt parenting.
    // Until the user drags a column edge (or a kept state is restored), the tree column
    // follows the width of the view.
    bool columnsChosen = false;
    // True only while fitColumns() resizes the tree column, so that sectionResized can tell that
    // resize from a user's drag.
    bool fittingColumns = false;
};

OxPropertyHierarchyEditViewWgt::OxPropertyHierarchyEditViewWgt(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , d(new Private)
{
    d->layout = new QVBoxLayout;
    setLayout(d->layout);

    // Made without a parent; adding it to the installed layout makes this widget its parent. The
    // view below gets its parent the same way.
    d->filterBar = new OxFilterNavigationBar(nullptr);
    d->filterBar->setPageLabelVisible(false);
    d->filterBar->setPageNavigationVisible(false);
    d->filterBar->setPageSizeVisible(false);
    d->filterBar->setPageViewVisible(false);
    d->filterBar->setAutoCompleteActive(false);
    d->layout->addWidget(d->filterBar, 0);

    d->view = new OxPropertyHierarchyEditView(nullptr);
    d->view->setObjectName(QStringLiteral("PropertyEditorHierarchyView"));
    setUpColumns();
    // Connected after setUpColumns(), so the initial setup cannot count as a user's choice. Only
    // the tree column is tested, because the stretched last section also changes size whenever the
    // view does.
    connect(d->view->header(), &QHeaderView::sectionResized, this, [this](int section) {
        if (!d->fittingColumns && section == OxPropertyHierarchyEditViewModel::NodeProperty)
            d->columnsChosen = true;
    });
    // The viewport is watched rather than this widget, because its width also changes when a
    // vertical scroll bar comes or goes.
    d->view->viewport()->installEventFilter(this);
    d->layout->addWidget(d->view, 0);

    connect(d->view, &OxPropertyHierarchyEditView::needRebuild, this,
            &OxPropertyHierarchyEditViewWgt::needRebuild);
    connect(d->view, &OxPropertyHierarchyEditView::needFullRebuild, this,
            &OxPropertyHierarchyEditViewWgt::needFullRebuild);
    connect(d->view, &OxPropertyHierarchyEditView::needProcessUpdate, this,
            &OxPropertyHierarchyEditViewWgt::needProcessUpdate);
    // These two connections are matched by text at run time, so renaming a slot or changing its
    // parameters still compiles but breaks the filter.
    connect(d->filterBar, SIGNAL(filterChanged(const QString&)), this, SLOT(filterCriteriaChanged(const QString&)));
    connect(d->filterBar, SIGNAL(filterCleared()), this, SLOT(filterCriteriaCleared()));
    d->filterBar->setFilterHelp(
        tr("Shows the property rows whose text contains what is typed, in any case.\n"
           "A row's text is the property's name, then its label in parentheses when the two differ: xrot (Bend).\n"
           "wc::PATTERN  the whole row text matches a wildcard pattern (* any text, ? one character): wc::*(Bend)\n"
           "rx::EXPR  the whole row text matches a regular expression, case-sensitive: rx::CTRL.*Bend.*\n"
           "rx::ci::EXPR  the same, in any case: rx::ci::.*bend\\)"));

    // changeEvent() reports only later style changes, so the first margins are set here.
    applyMargins();
}

OxPropertyHierarchyEditViewWgt::~OxPropertyHierarchyEditViewWgt()
{
    // The children die after the private record; their last signals must not reach it.
    if (d->view) {
        d->view->disconnect(this);
        // The header is a sender of its own, so disconnecting the view does not cover its
        // sectionResized lambda, which writes to the private record.
        d->view->header()->disconnect(this);
        d->view->viewport()->removeEventFilter(this);
    }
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
    // Must follow setFilterString(), because the error is read back from the view's filter model.
    showFilterState();
}

void OxPropertyHierarchyEditViewWgt::filterCriteriaCleared()
{
    if (d->view)
        d->view->setFilterString(QString());
    showFilterState();
}

void OxPropertyHierarchyEditViewWgt::showFilterState()
{
    // An expression that does not compile hides every property; say so where it was typed.
    if (!d->filterBar || !d->view)
        return;
    const QString error = d->view->filterModel()->filterError();
    // Set on success too, so that a corrected expression replaces the earlier message.
    d->filterBar->setFilterError(error.isEmpty() ? QString()
                                                 : tr("The filter does not compile: %1").arg(error));
}

void OxPropertyHierarchyEditViewWgt::saveSettings(QSettings& settings) const
{
    if (d->view) {
        settings.setValue(QStringLiteral("columns"), d->view->header()->saveState());
        // Stored beside the widths because restoreSettings() uses them only when this is true;
        // widths that were merely fitted are not brought back.
        settings.setValue(QStringLiteral("columnsChosen"), d->columnsChosen);
    }
    if (d->filterBar)
        settings.setValue(QStringLiteral("filter"), d->filterBar->getFilterText());
}

void OxPropertyHierarchyEditViewWgt::restoreSettings(const QSettings& settings)
{
    // A missing key reads as false, so a first run keeps the automatic fit. restoreState() is
    // reached only for chosen widths and returns false for data it cannot use.
    if (d->view && settings.value(QStringLiteral("columnsChosen")).toBool()
        && d->view->header()->restoreState(settings.value(QStringLiteral("columns")).toByteArray())) {
        d->columnsChosen = true;
        // A kept state carries the resize modes of the version that wrote it.
        setUpColumns();
    }
    const QString filter = settings.value(QStringLiteral("filter")).toString();
    if (d->filterBar && !filter.isEmpty())
        d->filterBar->setFilterText(filter);
}

void OxPropertyHierarchyEditViewWgt::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::StyleChange)
        applyMargins();
    QWidget::changeEvent(e);
}

bool OxPropertyHierarchyEditViewWgt::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Resize && d->view && watched == d->view->viewport())
        fitColumns();
    // The resize is only observed; the base class's answer lets the viewport handle it as usual.
    return QWidget::eventFilter(watched, e);
}

void OxPropertyHierarchyEditViewWgt::setUpColumns()
{
    // Both columns are the user's to widen; the tree scrolls sideways when they no longer
    // fit, so deep rows (a keyed link's keys sit eight levels down) can always be read.
    QHeaderView* header = d->view->header();
    header->setStretchLastSection(true);
    header->setSectionsMovable(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // Raises a smaller minimum to 40 pixels and keeps a larger one: 30 becomes 40, 52 stays 52.
    header->setMinimumSectionSize(qMax(header->minimumSectionSize(), 40));
    // Scrolling by item would move a whole column at a time, leaving parts of a wide tree column
    // out of reach.
    d->view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void OxPropertyHierarchyEditViewWgt::fitColumns()
{
    // The tree column carries the depth, so by default it gets most of the width.
    if (d->columnsChosen || !d->view)
        return;
    const int width = d->view->viewport()->width();
    if (width <= 0)
        return;
    QHeaderView* header = d->view->header();
    // The node column needs little more than its title; the last section never shrinks
    // below the default size.
    const int nodeColumn = qMax(header->sectionSizeHint(OxPropertyHierarchyEditViewModel::NodeFigure),
                                header->defaultSectionSize());
    // resizeSection() emits sectionResized before it returns, so the flag must enclose the call;
    // otherwise the first fit would pass for a user's choice and end all later ones.
    d->fittingColumns = true;
    // With a node column of 100, a width of 400 gives the tree max(200, 300) = 300; a width of 150
    // gives max(75, 50) = 75, so the tree keeps at least half.
    header->resizeSection(OxPropertyHierarchyEditViewModel::NodeProperty, qMax(width / 2, width - nodeColumn));
    d->fittingColumns = false;
}

void OxPropertyHierarchyEditViewWgt::applyMargins()
{
    // PM_CustomBase is where Qt's range for custom style metrics begins, so the application's
    // style decides the value. The pane puts the same margin around its own layout, so the two add
    // up.
    const int margin = style()->pixelMetric(QStyle::PM_CustomBase, nullptr, nullptr);
    d->layout->setContentsMargins(margin, margin, margin, margin);
}

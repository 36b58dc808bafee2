// OxRowFollower: current rows of the Property Hierarchy and Parameters views, read through what the views publish.

#include "oxrowfollower.h"

#include "oxcontroller.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxpropertylistdrag.h"
#include "oxviewdump.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPointer>

#include <memory>

// Turns a change of current row in either of two item views into a rowChosen signal carrying a
// property and perhaps a link. attach() looks the views up by object name and hands them to
// follow(), which hooks the selection model's currentChanged; the two slots then resolve the row
// through the static helpers. Views and selection models are held by weak pointers, and attach()
// must be called again to pick up a view created or replaced later.
const char* const OxRowFollower::s_hierarchyViewName = "PropertyEditorHierarchyView";
const char* const OxRowFollower::s_parametersViewName = "ParametersTreeView";

struct OxRowFollower::Private
{
    QPointer<QAbstractItemView> hierarchy;   // Not owned.
    QPointer<QAbstractItemView> parameters;  // Not owned.
    // Kept beside the views so attach() can notice a replaced selection model and follow() can
    // disconnect the old one.
    QPointer<QItemSelectionModel> hierarchySelection;
    QPointer<QItemSelectionModel> parametersSelection;
};

OxRowFollower::OxRowFollower(QObject* parent) : QObject(parent), d(new Private) {}

OxRowFollower::~OxRowFollower() = default;

QAbstractItemView* OxRowFollower::hierarchyView() const
{
    return d->hierarchy;
}

void OxRowFollower::attach()
{
    // A view followed may have gone, been renamed, or have another selection model.
    auto stale = [](const QAbstractItemView* view, const QItemSelectionModel* selection, const char* name) {
        return !view || view->selectionModel() != selection || view->objectName() != QLatin1String(name);
    };
    if (stale(d->hierarchy, d->hierarchySelection, s_hierarchyViewName))
        follow(OxViewDump::findView(QLatin1String(s_hierarchyViewName)), true);
    if (stale(d->parameters, d->parametersSelection, s_parametersViewName))
        follow(OxViewDump::findView(QLatin1String(s_parametersViewName)), false);
}

void OxRowFollower::follow(QAbstractItemView* view, bool hierarchy)
{
    QItemSelectionModel* selection = view ? view->selectionModel() : nullptr;
    if (!selection)
        return;
    (hierarchy ? d->hierarchy : d->parameters) = view;
    QPointer<QItemSelectionModel>& followed = hierarchy ? d->hierarchySelection : d->parametersSelection;
    // Without this, a selection model no longer followed would go on causing rowChosen.
    if (followed)
        disconnect(followed, nullptr, this, nullptr);
    followed = selection;
    connect(selection, &QItemSelectionModel::currentChanged, this,
            hierarchy ? &OxRowFollower::hierarchyCurrentChanged : &OxRowFollower::parametersCurrentChanged);
}

// Reads the property from the drag data the model makes for the row's column 0, whichever column
// index is in. The caller owns what mimeData() returns, hence the unique_ptr. A first property
// that is not numeric gives null.
OxNumericProperty* OxRowFollower::propertyOfRow(const QAbstractItemView* view, const QModelIndex& index)
{
    if (!view || !view->model() || !index.isValid())
        return nullptr;
    const std::unique_ptr<QMimeData> data(view->model()->mimeData({ index.siblingAtColumn(0) }));
    QList<OxProperty*> props;
    if (!data || !OxPropertyListDrag::decode(data.get(), props) || props.isEmpty())
        return nullptr;
    return qobject_cast<OxNumericProperty*>(props.first());
}

void OxRowFollower::hierarchyRow(QAbstractItemView* view, const QModelIndex& index,
                                 OxNumericProperty*& prop, OxERCLink*& link)
{
    prop = nullptr;
    link = nullptr;
    if (!view || !index.isValid())
        return;
    // The view answers for its current row only.
    if (view->selectionModel() && view->selectionModel()->currentIndex() == index)
        QMetaObject::invokeMethod(view, "getPrimaryPropertySelection",
                                  Q_RETURN_ARG(OxNumericProperty*, prop), Q_ARG(bool, false));
    else
        prop = propertyOfRow(view, index);
    if (!prop)
        return;
    // An ERC row shows the property at the link's other end: the first property row
    // above it is the near end, and the link joins the two one way or the other.
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent()) {
        // Group rows on the way up have no property and are skipped: with P above a group above E,
        // E is paired with P.
        OxNumericProperty* near = propertyOfRow(view, above);
        if (!near)
            continue;
        link = OxPropertyHelper::getErcController(oxAliasSource(near), prop);
        if (!link)
            link = OxPropertyHelper::getErcController(oxAliasSource(prop), near);
        // Stops at the nearest property row even when no link was found, so a farther ancestor is
        // not taken for the near end.
        return;
    }
}

// The selection model stores its new current index before emitting currentChanged, so
// hierarchyRow() sees this row as current and asks the view itself.
void OxRowFollower::hierarchyCurrentChanged(const QModelIndex& current)
{
    OxNumericProperty* prop = nullptr;
    OxERCLink* link = nullptr;
    hierarchyRow(d->hierarchy, current, prop, link);
    emit rowChosen(prop, link);
}

void OxRowFollower::parametersCurrentChanged(const QModelIndex& current)
{
    emit rowChosen(propertyOfRow(d->parameters, current), nullptr);
}

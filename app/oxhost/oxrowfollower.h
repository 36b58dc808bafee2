// OxRowFollower: the property (and link) of the current row of the Property Hierarchy and of the Parameters pane.

#pragma once

#include <QObject>
#include <QScopedPointer>

class OxERCLink;
class OxNumericProperty;
class QAbstractItemView;
class QModelIndex;

// Follows the current rows of two views it finds by object name, through what they
// publish: the Property Hierarchy's selection model and getPrimaryPropertySelection, and
// the property-list drag data both views make of their rows. Views that come later (a
// plug-in loaded after this) are found by attach().
class OxRowFollower : public QObject
{
    Q_OBJECT
public:
    static const char* const s_hierarchyViewName;   // "PropertyEditorHierarchyView"
    static const char* const s_parametersViewName;  // "ParametersTreeView"

    explicit OxRowFollower(QObject* parent = nullptr);
    ~OxRowFollower() override;

    // Looks for the views not followed yet; cheap when both are.
    void attach();
    QAbstractItemView* hierarchyView() const;

    // What a row of the view shows: its numeric property, and for an ERC row of the
    // Property Hierarchy the link (the row's property with the property row above it).
    static OxNumericProperty* propertyOfRow(const QAbstractItemView* view, const QModelIndex& index);
    static void hierarchyRow(QAbstractItemView* view, const QModelIndex& index,
                             OxNumericProperty*& prop, OxERCLink*& link);

signals:
    // A view's current row moved to a row of prop (null: a row of no property).
    void rowChosen(OxNumericProperty* prop, OxERCLink* link);

private:
    void follow(QAbstractItemView* view, bool hierarchy);
    void hierarchyCurrentChanged(const QModelIndex& current);
    void parametersCurrentChanged(const QModelIndex& current);

    struct Private;
    QScopedPointer<Private> d;
};

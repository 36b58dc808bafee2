// OxCreatePropertyDlg: the dialog that creates properties on a node.

#include "oxcreatepropertydlg.h"

#include "oxnode.h"
#include "oxparsenumber.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxstyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QShowEvent>
#include <QSpinBox>

#include <cmath>

namespace {

// Runs a form that builds one or more properties and adds them to a chosen node. The selected type
// drives the form: a change of it goes through typeChanged() to fillTypeDefaults(), which enables
// the fields that apply and resets their values. accept() first has validate() check the whole
// form, then builds each property and hands it to the node, and removes them again if the node
// refuses one. The helpers below sort the types by the fields they use, so the form, the checks
// and the creation agree. A caller sets the node first, may then call setPathDefaults(), and reads
// the result through createdPropertiesIterator() until the next run.
const char* const kDefaultPath = "/General";

// Types whose numbers end up as int, bool or an item index, so validate() insists on whole numbers
// for them.
bool isIntegral(int type)
{
    return type == OxCreatePropertyDlg::IntType || type == OxCreatePropertyDlg::BoolType
           || type == OxCreatePropertyDlg::EnumType;
}

// Bool and enum have a numeric default but no limits of their own: validate() checks them against
// 0 and 1, or against the item count.
bool hasLimits(int type)
{
    return type == OxCreatePropertyDlg::FloatType || type == OxCreatePropertyDlg::IntType
           || type == OxCreatePropertyDlg::MorphType;
}

bool hasNumericDefault(int type)
{
    return hasLimits(type) || type == OxCreatePropertyDlg::BoolType
           || type == OxCreatePropertyDlg::EnumType;
}

// For these types the default field is free text that accept() passes on unparsed, so validate()
// puts no demand on it.
bool hasTextDefault(int type)
{
    return type == OxCreatePropertyDlg::StringType || type == OxCreatePropertyDlg::FileType
           || type == OxCreatePropertyDlg::ImageType;
}

// Brings a typed path to one form with a leading slash and no trailing one: "Head/Eyes//" becomes
// "/Head/Eyes".
QString normalizedPath(const QString& text)
{
    QString path = text.trimmed();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    // Blank input and a lone "/" both end up empty here, because the loop above has taken the
    // slashes off.
    if (path.isEmpty())
        return QString::fromLatin1(kDefaultPath);
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    return path;
}

// Blank entries are dropped, so item numbers count what is left: "Off, ,On" gives Off as 0 and On
// as 1. validate() and accept() both use this, so a checked default names the same item when the
// property is built.
QStringList enumItems(const QString& text)
{
    QStringList items;
    for (const QString& item : text.split(QLatin1Char(','))) {
        if (!item.trimmed().isEmpty())
            items.append(item.trimmed());
    }
    return items;
}

} // namespace

struct OxCreatePropertyDlg::Private
{
    // A weak pointer: the node may be deleted while the dialog exists, and then reads as null,
    // which validate() reports.
    QPointer<OxNode> node;
    bool makePrivate = false;
    bool makeHidden = false;
    // Weak as well, since these properties can be deleted after the run. Filled by a successful
    // accept() and cleared at the next show.
    QList<QPointer<OxProperty>> created;

    QFormLayout* form = nullptr;
    QLabel* nameLbl = nullptr;
    QLabel* labelLbl = nullptr;
    QLabel* typeLbl = nullptr;
    QLabel* minLbl = nullptr;
    QLabel* maxLbl = nullptr;
    QLabel* defaultLbl = nullptr;
    QLabel* itemsLbl = nullptr;
    QLabel* pathLbl = nullptr;
    QLabel* countLbl = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* label = nullptr;
    QComboBox* type = nullptr;
    QLineEdit* min = nullptr;
    QLineEdit* max = nullptr;
    QLineEdit* def = nullptr;
    QLineEdit* items = nullptr;
    QCheckBox* clamped = nullptr;
    QComboBox* path = nullptr;
    QSpinBox* count = nullptr;

    // The names a run would create.
    QStringList names() const
    {
        // A count of 1 keeps the name as typed; a count of 3 turns "Bend" into Bend_1, Bend_2 and
        // Bend_3. validate() tests these same names, so "Bend" itself may already be taken in the
        // second case.
        const QString base = name->text().trimmed();
        const int n = count->value();
        if (n <= 1)
            return QStringList(base);
        QStringList list;
        for (int i = 1; i <= n; ++i)
            list.append(QStringLiteral("%1_%2").arg(base).arg(i));
        return list;
    }
};

// The name goes to the base class, with a fixed one standing in when it is empty. The widgets must
// all exist before applyStyleMetrics(), retranslate() and typeChanged() run, as these use them
// unchecked.
OxCreatePropertyDlg::OxCreatePropertyDlg(QWidget* parent, const QString& name, bool makePrivate,
                                         int propertyType, bool allowTypeChange, bool makeHidden)
    : OxBasicDialog(parent, name.isEmpty() ? QStringLiteral("CreatePropertyDlg") : name),
      d(new Private)
{
    d->makePrivate = makePrivate;
    d->makeHidden = makeHidden;

    auto* host = new QWidget(this);
    d->form = new QFormLayout(host);
    d->form->setContentsMargins(0, 0, 0, 0);

    auto makeLabel = [host](const char* objectName) {
        auto* label = new QLabel(host);
        label->setObjectName(QLatin1String(objectName));
        return label;
    };
    auto makeEdit = [host](const char* objectName) {
        auto* edit = new QLineEdit(host);
        edit->setObjectName(QLatin1String(objectName));
        return edit;
    };

    d->nameLbl = makeLabel("CreatePropertyNameLbl");
    d->name = makeEdit("CreatePropertyNameEdit");
    d->labelLbl = makeLabel("CreatePropertyLabelLbl");
    d->label = makeEdit("CreatePropertyLabelEdit");
    d->typeLbl = makeLabel("CreatePropertyTypeLbl");
    d->type = new QComboBox(host);
    d->type->setObjectName(QStringLiteral("CreatePropertyTypeCmb"));
    // The type number is kept as item data, because positions shift once removeType() has taken an
    // entry out. The texts stay empty until retranslate() fills them.
    for (int type = 0; type < NumPropertyTypes; ++type)
        d->type->addItem(QString(), type);
    // This stops the user alone; setPropertyType() can still change the selection from code.
    d->type->setEnabled(allowTypeChange);
    d->minLbl = makeLabel("CreatePropertyMinLbl");
    d->min = makeEdit("CreatePropertyMinEdit");
    d->maxLbl = makeLabel("CreatePropertyMaxLbl");
    d->max = makeEdit("CreatePropertyMaxEdit");
    d->defaultLbl = makeLabel("CreatePropertyDefaultLbl");
    d->def = makeEdit("CreatePropertyDefaultEdit");
    d->itemsLbl = makeLabel("CreatePropertyItemsLbl");
    d->items = makeEdit("CreatePropertyItemsEdit");
    d->clamped = new QCheckBox(host);
    d->clamped->setObjectName(QStringLiteral("CreatePropertyClampedCbx"));
    d->pathLbl = makeLabel("CreatePropertyPathLbl");
    d->path = new QComboBox(host);
    d->path->setObjectName(QStringLiteral("CreatePropertyPathCmb"));
    d->path->setEditable(true);
    // A typed path is not added to the list on Enter; accept() reads it from the edit text
    // instead.
    d->path->setInsertPolicy(QComboBox::NoInsert);
    d->path->setEditText(QString::fromLatin1(kDefaultPath));
    d->countLbl = makeLabel("CreatePropertyCountLbl");
    d->count = new QSpinBox(host);
    d->count->setObjectName(QStringLiteral("CreatePropertyCountSpn"));
    // The lower bound of 1 means names() always yields at least one name.
    d->count->setRange(1, 100);

    d->form->addRow(d->nameLbl, d->name);
    d->form->addRow(d->labelLbl, d->label);
    d->form->addRow(d->typeLbl, d->type);
    d->form->addRow(d->minLbl, d->min);
    d->form->addRow(d->maxLbl, d->max);
    d->form->addRow(d->defaultLbl, d->def);
    d->form->addRow(d->itemsLbl, d->items);
    d->form->addRow(QString(), d->clamped);
    d->form->addRow(d->pathLbl, d->path);
    d->form->addRow(d->countLbl, d->count);
    addWidget(host, 1);

    applyStyleMetrics();
    retranslate();
    // Connected after the combo is filled, since adding the first item already selects it and
    // would trigger a fill too early.
    connect(d->type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OxCreatePropertyDlg::typeChanged);
    // A type that is not in the list, such as -1, falls back to float.
    if (!setPropertyType(propertyType))
        setPropertyType(FloatType);
    typeChanged();
}

OxCreatePropertyDlg::~OxCreatePropertyDlg()
{
    // Frees the struct alone: the widgets are Qt children of the dialog, and the node and the
    // created properties are not owned here.
    delete d;
}

QString OxCreatePropertyDlg::typeName(int type)
{
    switch (type) {
    case FloatType: return tr("Float");
    case IntType: return tr("Integer");
    case BoolType: return tr("Boolean");
    case EnumType: return tr("Enumeration");
    case MorphType: return tr("Morph");
    case ColorType: return tr("Color");
    case StringType: return tr("String");
    case NodeType: return tr("Node");
    case FileType: return tr("File");
    case ImageType: return tr("Image");
    default: return QString();
    }
}

// Removing the selected type changes the selection, and through the signal the form's defaults. A
// type that is not there is ignored.
void OxCreatePropertyDlg::removeType(int type)
{
    const int index = d->type->findData(type);
    if (index >= 0)
        d->type->removeItem(index);  // the combo moves to a remaining entry by itself
}

bool OxCreatePropertyDlg::hasType(int type) const
{
    return d->type->findData(type) >= 0;
}

int OxCreatePropertyDlg::getPropertyType() const
{
    // Gives -1 once every type has been removed; validate() turns that into a message.
    return d->type->currentIndex() >= 0 ? d->type->currentData().toInt() : -1;
}

// Returns false and changes nothing if the type is not in the list. Otherwise the limits and the
// default go back to the type's initial values, even when it was already selected.
bool OxCreatePropertyDlg::setPropertyType(int type)
{
    const int index = d->type->findData(type);
    if (index < 0)
        return false;
    // Selecting the current index again emits no signal, so the fill has to be called directly; in
    // the other branch typeChanged() does it.
    if (index == d->type->currentIndex())
        fillTypeDefaults(type);
    else
        d->type->setCurrentIndex(index);
    return true;
}

OxNode* OxCreatePropertyDlg::getCreationNode() const
{
    return d->node;
}

// Takes no ownership and leaves the path field alone; call setPathDefaults() afterwards to offer
// the new node's paths.
void OxCreatePropertyDlg::setCreationNode(OxNode* node)
{
    d->node = node;
}

// Offers the paths in use on the node and preselects the commonest. Without a node, or without any
// path on it, the default path is the one entry.
void OxCreatePropertyDlg::setPathDefaults()
{
    QList<OxProperty*> props;
    if (d->node) {
        OxPropertyHelper::getPropertiesOnNode(d->node, props, true);
        OxPropertyHelper::getPrivatePropertiesOnNode(d->node, props);
    }
    QHash<QString, int> uses;
    QStringList paths;
    for (OxProperty* prop : qAsConst(props)) {
        const QString path = prop->getPath().trimmed();
        if (path.isEmpty())
            continue;
        // The list keeps the order in which paths were first met, which the hash does not; the
        // choice between equal counts below depends on it.
        if (!uses.contains(path))
            paths.append(path);
        ++uses[path];
    }
    QString best = QString::fromLatin1(kDefaultPath);
    int bestUses = 0;
    for (const QString& path : qAsConst(paths)) {
        // Strictly greater, so the first path met wins a tie: with "/Rig" met first and both
        // "/Rig" and "/Pose" used twice, "/Rig" is chosen.
        if (uses.value(path) > bestUses) {
            best = path;
            bestUses = uses.value(path);
        }
    }
    // Sorted after the choice, as sorting earlier would change which path wins a tie.
    paths.sort(Qt::CaseInsensitive);
    // True when no path was found, as any other best path comes out of the list itself.
    if (!paths.contains(best))
        paths.prepend(best);
    d->path->clear();
    d->path->addItems(paths);
    // Needed because filling an empty combo selects its first entry, which after sorting need not
    // be the best one.
    d->path->setEditText(best);
}

// Skips properties deleted since the run, so the iterator starts with live ones only.
OxPropertyIterator OxCreatePropertyDlg::createdPropertiesIterator() const
{
    QList<OxProperty*> list;
    for (const QPointer<OxProperty>& prop : qAsConst(d->created)) {
        if (prop)
            list.append(prop);
    }
    return OxPropertyIterator(list);
}

// Returns the first problem as text for the user, or an empty string when the form can be
// accepted. It changes nothing, and accept() relies on its checks for the conversions it makes.
QString OxCreatePropertyDlg::validate() const
{
    if (!d->node)
        return tr("There is no node to create the property on.");
    const QString base = d->name->text().trimmed();
    if (base.isEmpty())
        return tr("Please enter a name for the property.");
    if (base.contains(QLatin1Char('/')))
        return tr("The name \"%1\" must not contain \"/\".").arg(base);
    for (const QString& name : d->names()) {
        // The node answers a taken name with a free variant; this dialog asks for the name typed.
        QString asked = name;
        if (!d->node->isPropertyNameUnique(asked, true) || asked != name)
            return tr("The node \"%1\" already has a property named \"%2\". Please choose another name.")
                .arg(d->node->getLabel(), name);
    }

    const int type = getPropertyType();
    if (type < 0)
        return tr("Please choose a property type.");
    // Fields the type does not use keep these zeros, so the whole-number test below can go over
    // all three values for every integral type.
    double min = 0.0, max = 0.0, def = 0.0;
    if (hasLimits(type)) {
        if (!oxParseNumber(d->min->text(), min))
            return tr("The minimum \"%1\" is not a number.").arg(d->min->text());
        if (!oxParseNumber(d->max->text(), max))
            return tr("The maximum \"%1\" is not a number.").arg(d->max->text());
    }
    if (hasNumericDefault(type) && !oxParseNumber(d->def->text(), def))
        return tr("The default value \"%1\" is not a number.").arg(d->def->text());
    if (isIntegral(type)) {
        for (double v : {min, max, def}) {
            // 2.5 fails because its floor is 2; 3000000000 is whole but too large. The bound keeps
            // the int() casts in accept() in range, where an overflow would be undefined
            // behaviour.
            if (v != std::floor(v) || std::fabs(v) > 2147483647.0)
                return tr("The limits and the default value of this type must be whole numbers.");
        }
    }
    if (hasLimits(type)) {
        // Equal limits pass; the default must then be that same number.
        if (min > max)
            return tr("The minimum must not be greater than the maximum.");
        if (def < min || def > max)
            return tr("The default value must lie between the minimum and the maximum.");
    }
    if (type == BoolType && def != 0.0 && def != 1.0)
        return tr("The default value of a boolean property must be 0 or 1.");
    if (type == EnumType) {
        const QStringList items = enumItems(d->items->text());
        if (items.isEmpty())
            return tr("Please enter the items of the enumeration, separated by commas.");
        // With the items "Off, On" the size is 2, so a default of 2 is refused and the message
        // gives the range 0 to 1.
        if (def < 0 || def >= items.size())
            return tr("The default value must be the number of an item, from 0 to %1.")
                .arg(items.size() - 1);
    }
    return QString();
}

void OxCreatePropertyDlg::accept()
{
    // Nothing is built before the whole form has passed. On a problem the base accept() is not
    // called, so the dialog stays open with the input intact.
    const QString problem = validate();
    if (!problem.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), problem, QMessageBox::Ok);
        return;
    }

    const int type = getPropertyType();
    double min = 0.0, max = 0.0, def = 0.0;
    // The results can be ignored: validate() has already parsed the fields this type needs, and
    // the values of the others are not used below.
    oxParseNumber(d->min->text(), min);
    oxParseNumber(d->max->text(), max);
    oxParseNumber(d->def->text(), def);
    const QString text = d->def->text();
    const QStringList items = enumItems(d->items->text());
    const bool clamped = d->clamped->isChecked();
    const QString path = normalizedPath(d->path->currentText());
    const QString baseLabel = d->label->text().trimmed().isEmpty() ? d->name->text().trimmed()
                                                                  : d->label->text().trimmed();
    const QStringList names = d->names();

    QList<QPointer<OxProperty>> created;
    for (int i = 0; i < names.size(); ++i) {
        OxProperty* prop = nullptr;
        switch (type) {
        case FloatType:
        case MorphType: {
            // A morph is a float property with its morph flag set, not a class of its own.
            auto* p = new OxFloatProperty(names.at(i), def, min, max);
            p->setMorph(type == MorphType);
            prop = p;
            break;
        }
        case IntType:
            prop = new OxIntProperty(names.at(i), int(def), int(min), int(max));
            break;
        case BoolType:
            prop = new OxBoolProperty(names.at(i), def != 0.0);
            break;
        case EnumType:
            prop = new OxEnumProperty(names.at(i), items, int(def));
            break;
        case ColorType:
            prop = new OxColorProperty(names.at(i));
            break;
        case NodeType:
            prop = new OxNumericNodeProperty(names.at(i));
            break;
        // String, file and image types all arrive here and share one class; the type picked is not
        // stored in the property.
        default:
            prop = new OxStringProperty(names.at(i), text);
            break;
        }
        // Colour and node types pass neither inner test, so they keep what their constructors gave
        // them.
        if (auto* numeric = qobject_cast<OxNumericProperty*>(prop)) {
            if (hasLimits(type)) {
                numeric->setDoubleMinMax(min, max);
                numeric->setIsClamped(clamped);
            }
            if (hasNumericDefault(type)) {
                // Default and raw value are set together, so the new property starts out at its
                // default.
                numeric->setDoubleDefaultValue(def);
                numeric->setDoubleRawValue(def);
            }
        }
        // With several properties the labels are numbered like the names, but with a space: "Bend
        // 1" beside Bend_1.
        prop->setLabel(names.size() > 1 ? tr("%1 %2").arg(baseLabel).arg(i + 1) : baseLabel);
        prop->setPath(path);
        prop->setHidden(d->makeHidden);

        // Zero means the node took the property. Label, path and the hidden flag are set before
        // this, so whatever reacts to the addition sees them in place.
        const int refused = d->makePrivate ? d->node->addPrivateProperty(prop)
                                           : d->node->addProperty(prop);
        if (refused != 0) {
            // All or nothing: what this run added goes again before the user is told.
            delete prop;
            for (const QPointer<OxProperty>& done : qAsConst(created)) {
                // Deleted only if the node gave it up; a property the node still holds must not be
                // freed under it.
                if (done && d->node && d->node->removeProperty(done))
                    delete done.data();
            }
            QMessageBox::warning(this, windowTitle(),
                                 tr("The node \"%1\" refused the property \"%2\".")
                                     .arg(d->node->getLabel(), names.at(i)),
                                 QMessageBox::Ok);
            return;
        }
        created.append(prop);
    }
    // Published only after every property was added, and before the base accept(), so code that
    // reacts to the closing dialog finds the full list.
    d->created = created;

    // The next run starts with a fresh name; type, limits and path stay.
    d->name->clear();
    d->label->clear();
    d->count->setValue(1);
    OxBasicDialog::accept();
}

void OxCreatePropertyDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::StyleChange)
        applyStyleMetrics();
    OxBasicDialog::changeEvent(event);
}

void OxCreatePropertyDlg::applyStyleMetrics()
{
    // A style that gives zero or less for this metric leaves the form's spacing as it was.
    const int m = style()->pixelMetric(OxStyle::PM_LayoutSpacing, nullptr, nullptr);
    if (m > 0)
        d->form->setSpacing(m);
}

// Spontaneous show events come from the window system, for example when a minimized window is
// restored; they do not start a new run and so keep the list.
void OxCreatePropertyDlg::showEvent(QShowEvent* event)
{
    // A new run: a cancelled one must not report what an earlier one made.
    if (!event->spontaneous())
        d->created.clear();
    OxBasicDialog::showEvent(event);
}

void OxCreatePropertyDlg::typeChanged()
{
    fillTypeDefaults(getPropertyType());
}

// Overwrites whatever was typed for limits and default, since numbers for one type may be invalid
// for another. The items text is kept, so switching away from enum and back does not lose it. With
// type -1 all these fields are disabled.
void OxCreatePropertyDlg::fillTypeDefaults(int type)
{
    const bool limits = hasLimits(type);
    d->min->setEnabled(limits);
    d->max->setEnabled(limits);
    d->clamped->setEnabled(limits);
    d->def->setEnabled(hasNumericDefault(type) || hasTextDefault(type));
    d->items->setEnabled(type == EnumType);

    d->min->setText(limits ? QStringLiteral("0") : QString());
    // Integers start with the range 0 to 100, floats and morphs with 0 to 1; the default of 0 lies
    // inside both, so untouched values pass validate().
    d->max->setText(type == IntType ? QStringLiteral("100") : limits ? QStringLiteral("1") : QString());
    d->def->setText(hasNumericDefault(type) ? QStringLiteral("0") : QString());
    d->clamped->setChecked(limits);
}

// Runs from the constructor and on each language change. It touches no typed values.
void OxCreatePropertyDlg::retranslate()
{
    setWindowTitle(tr("Create Property"));
    d->nameLbl->setText(tr("Name :"));
    d->labelLbl->setText(tr("Label :"));
    d->typeLbl->setText(tr("Type :"));
    d->minLbl->setText(tr("Minimum :"));
    d->maxLbl->setText(tr("Maximum :"));
    d->defaultLbl->setText(tr("Default :"));
    d->itemsLbl->setText(tr("Items :"));
    d->items->setPlaceholderText(tr("Off, On, ..."));
    d->clamped->setText(tr("Clamped"));
    d->pathLbl->setText(tr("Path :"));
    d->countLbl->setText(tr("Count :"));
    d->label->setPlaceholderText(tr("Same as the name"));
    // Texts come from the item data rather than the position, so they stay right after
    // removeType(). The selection does not move, so the limits are not refilled.
    for (int i = 0; i < d->type->count(); ++i)
        d->type->setItemText(i, typeName(d->type->itemData(i).toInt()));
}

// The concrete kinds of property: float, int, enum, bool, colour, node and string.

#include "oxproperty.h"

#include "oxnode.h"
#include "oxundostate_p.h"

#include <climits>
#include <cmath>
#include <limits>

// Gives each kind of property its typed storage and accessors on top of the shared base. The
// numeric kinds hand the base a double through rawStorage() and take one back through
// setRawStorage(), while typed reads such as getRawValue() go through the base and convert its
// double. Enum and bool build on the integer kind; a string has no numeric face. Enum items,
// colours and strings are read and written at the alias source. The setters for items, colours,
// nodes and strings call OxUndoHooks::touch() before they change a member.
OxFloatProperty::OxFloatProperty(const QString& name, double value, double min, double max,
                                 QObject* parent)
    : OxNumericProperty(name, parent), m_raw(std::isfinite(value) ? value : 0.0)
{
    setDoubleMinMax(min, max);
    // Taken from m_raw, not value: a NaN or infinite argument has already become 0 there.
    setDoubleDefaultValue(m_raw);
}

// prepareDestruction() has to run in the destructor of the concrete class. Once this body is left,
// m_raw is gone and virtual calls such as rawStorage() no longer reach this class.
OxFloatProperty::~OxFloatProperty()
{
    prepareDestruction();
}

double OxFloatProperty::getRawValue() const
{
    return getDoubleRawValue();
}

double OxFloatProperty::getDefaultValue() const
{
    return getDoubleDefaultValue();
}

double OxFloatProperty::getMin() const
{
    return getDoubleMin();
}

double OxFloatProperty::getMax() const
{
    return getDoubleMax();
}

double OxFloatProperty::getSensitivity() const
{
    return getDoubleSensitivity();
}

// The arguments follow the constructor's order, so the alias starts out with the current raw value
// and limits of this property.
OxProperty* OxFloatProperty::createAlias() const
{
    return makeAlias<OxFloatProperty>(getName(), getDoubleRawValue(), getDoubleMin(), getDoubleMax());
}

double OxFloatProperty::rawStorage() const
{
    return m_raw;
}

void OxFloatProperty::setRawStorage(double value)
{
    m_raw = value;
}

// ---------------------------------------------------------------------------------------

OxIntProperty::OxIntProperty(const QString& name, int value, int min, int max, QObject* parent)
    : OxNumericProperty(name, parent), m_raw(value)
{
    setDoubleMinMax(min, max);
    setDoubleDefaultValue(value);
    setDoubleSensitivity(1.0);
}

OxIntProperty::~OxIntProperty()
{
    prepareDestruction();
}

// The cast drops a fraction toward zero, here and in the other integer getters: a limit held as
// 2.9 would read as 2.
int OxIntProperty::getRawValue() const
{
    return int(getDoubleRawValue());
}

int OxIntProperty::getDefaultValue() const
{
    return int(getDoubleDefaultValue());
}

int OxIntProperty::getMin() const
{
    return int(getDoubleMin());
}

int OxIntProperty::getMax() const
{
    return int(getDoubleMax());
}

int OxIntProperty::getSensitivity() const
{
    // Bounded first: qRound past INT_MAX is undefined, and a script may set 1e308.
    return qMax(1, qRound(qMin(getDoubleSensitivity(), double(std::numeric_limits<int>::max()))));
}

OxProperty* OxIntProperty::createAlias() const
{
    return makeAlias<OxIntProperty>(getName(), getRawValue(), getMin(), getMax());
}

double OxIntProperty::rawStorage() const
{
    return m_raw;
}

// normalize() must come before the cast, because converting a double outside the range of int is
// undefined.
void OxIntProperty::setRawStorage(double value)
{
    m_raw = int(normalize(value));
}

// Bounds first, then rounds: 1e12 becomes 2147483647 and 2.5 becomes 3. Both int limits are exact
// as doubles, so rounding cannot step past them.
double OxIntProperty::normalize(double value) const
{
    return std::round(qBound(double(INT_MIN), value, double(INT_MAX)));
}

// ---------------------------------------------------------------------------------------

OxEnumProperty::OxEnumProperty(const QString& name, const QStringList& items, int value,
                               QObject* parent)
    : OxIntProperty(name, value, 0, qMax(0, items.size() - 1), parent), m_items(items)
{
    // The integer constructor has already set the limits to 0..size-1, so three items allow 0 to 2
    // and an empty list only 0. Clamping makes those limits binding for the index.
    setIsClamped(true);
}

// Called here although ~OxIntProperty() calls it again: by then the enum part, with m_items, is
// gone.
OxEnumProperty::~OxEnumProperty()
{
    prepareDestruction();
}

int OxEnumProperty::getNumItems() const
{
    return getItems().size();
}

// An index outside the list gives an empty string, as QList::value() does, so callers need not
// check the range.
QString OxEnumProperty::getItemText(int i) const
{
    return getItems().value(i);
}

QStringList OxEnumProperty::getItems() const
{
    return oxAliasSource(this)->m_items;
}

// Works on the alias source throughout: the list, the limits and the signal are the source's, even
// when the call came through an alias. An equal list returns early, with no undo record and no
// signal.
void OxEnumProperty::setItems(const QStringList& items)
{
    OxEnumProperty* s = oxAliasSource(this);
    if (items == s->m_items)
        return;
    OxUndoHooks::touch(s);
    s->m_items = items;
    // The limits must follow the list, as the index is clamped to them: going from five items to
    // three moves the upper limit from 4 to 2.
    s->setDoubleMinMax(0, qMax(0, items.size() - 1));
    emit s->attributesChanged();
}

OxProperty* OxEnumProperty::createAlias() const
{
    return makeAlias<OxEnumProperty>(getName(), getItems(), getRawValue());
}

// ---------------------------------------------------------------------------------------

OxBoolProperty::OxBoolProperty(const QString& name, bool value, QObject* parent)
    : OxIntProperty(name, value ? 1 : 0, 0, 1, parent)
{
    setIsClamped(true);
}

OxBoolProperty::~OxBoolProperty()
{
    prepareDestruction();
}

// Anything but 0 is true.
bool OxBoolProperty::getBoolValue() const
{
    return getDoubleRawValue() != 0.0;
}

OxProperty* OxBoolProperty::createAlias() const
{
    return makeAlias<OxBoolProperty>(getName(), getBoolValue());
}

// ---------------------------------------------------------------------------------------

OxColorProperty::OxColorProperty(const QString& name, const QColor& color, QObject* parent)
    : OxNumericProperty(name, parent)
{
    // An invalid colour becomes white. The colour is kept as HSV because its V part doubles as the
    // number that the base class sees.
    const QColor hsv = color.isValid() ? color.toHsv() : QColor(Qt::white).toHsv();
    m_color = hsv;
    m_value = hsv.valueF();
    // The limits are set before clamping is switched on, so it starts with 0..1 and not with the
    // wide default range.
    setDoubleMinMax(0.0, 1.0);
    setIsClamped(true);
    setDoubleDefaultValue(m_value);
}

OxColorProperty::~OxColorProperty()
{
    prepareDestruction();
}

QColor OxColorProperty::getColorValue() const
{
    const OxColorProperty* s = oxAliasSource(this);
    // The colour as set: links drive the numeric face, they do not repaint the colour.
    QColor c = s->m_color;
    // Hue, saturation and alpha come from m_color, brightness from the raw value, so a raw value
    // of 0.5 shows the stored hue at half brightness. QColor reports hue -1 for greys; it is
    // raised to 0, which does not show at zero saturation.
    c.setHsvF(qMax(0.0, c.hsvHueF()), c.hsvSaturationF(), s->getDoubleRawValue(), c.alphaF());
    return c;
}

void OxColorProperty::setColorValue(const QColor& color)
{
    if (!color.isValid())
        return;
    OxColorProperty* s = oxAliasSource(this);
    // An alias passes on the whole call, so that the undo record, the storage and the signals all
    // belong to the source.
    if (s != this) {
        s->setColorValue(color);
        return;
    }
    const QColor hsv = color.toHsv();
    const QColor before = getColorValue();
    if (hsv == before)
        return;
    OxUndoHooks::touch(this);
    const double valueBefore = getDoubleRawValue();
    // Stored before the raw value is written, so that a listener reacting to the new brightness
    // already reads the new hue. Going from pure red to pure blue leaves the brightness at 1, and
    // the check below reports the change instead.
    m_color = hsv;
    setDoubleRawValue(hsv.valueF());
    // A change of hue alone leaves the numeric face, and so what it drives, as it was.
    if (getDoubleRawValue() == valueBefore && getColorValue() != before)
        emitOwnValueChanged();
}

OxProperty* OxColorProperty::createAlias() const
{
    return makeAlias<OxColorProperty>(getName(), getColorValue());
}

double OxColorProperty::rawStorage() const
{
    return m_value;
}

// Leaves m_color alone, so its own V part may be out of date; getColorValue() puts the current
// brightness in when it reads.
void OxColorProperty::setRawStorage(double value)
{
    // Kept as a double: QColor's 16-bit channels would not give back what was written.
    m_value = qBound(0.0, value, 1.0);
}

// ---------------------------------------------------------------------------------------

OxNumericNodeProperty::OxNumericNodeProperty(const QString& name, QObject* parent)
    : OxNumericProperty(name, parent)
{
    // The number only tells whether a node is set: 1 with a node, 0 without.
    setDoubleMinMax(0.0, 1.0);
    setIsClamped(true);
}

OxNumericNodeProperty::~OxNumericNodeProperty()
{
    prepareDestruction();
}

OxNode* OxNumericNodeProperty::getNodeValue() const
{
    return m_node;
}

void OxNumericNodeProperty::setNodeValue(OxNode* node)
{
    if (node == m_node)
        return;
    OxUndoHooks::touch(this);
    // Taken while the old value can still be read, and held until the method returns.
    OxValueChangeGuard guard(this);
    const bool hadNode = m_hasNode;
    // Without this, the death of the former node would later clear the new one through
    // nodeDestroyed().
    if (m_node)
        disconnect(m_node, &QObject::destroyed, this, nullptr);
    m_node = node;
    m_hasNode = node;
    // The members were written without the base class taking part, so its cached value has to be
    // dropped by hand.
    invalidateValues();
    if (node)
        connect(node, &QObject::destroyed, this, [this]() { nodeDestroyed(); });
    // From one node to another the numeric face stays 1, yet the value is another.
    if (hadNode && node)
        emitOwnValueChanged();
}

// Runs from the node's destroyed signal and turns the number from 1 to 0. rawStorage() goes by
// m_hasNode and not by the pointer, so the old value still reads 1 when the guard is taken.
void OxNumericNodeProperty::nodeDestroyed()
{
    OxUndoHooks::touch(this);
    OxValueChangeGuard guard(this);
    m_hasNode = false;
    m_node = nullptr;
    invalidateValues();
}

double OxNumericNodeProperty::rawStorage() const
{
    return m_hasNode ? 1.0 : 0.0;
}

// Writing 0 clears the node; 1 or 0.5 leaves whatever is set, null included, as it was.
void OxNumericNodeProperty::setRawStorage(double value)
{
    // A number cannot name a node; only clearing means something.
    if (value == 0.0) {
        if (m_node)
            disconnect(m_node, &QObject::destroyed, this, nullptr);
        m_node = nullptr;
        m_hasNode = false;
        invalidateValues();
    }
}

// ---------------------------------------------------------------------------------------

OxStringProperty::OxStringProperty(const QString& name, const QString& value, QObject* parent)
    : OxProperty(name, parent), m_value(value)
{
}

OxStringProperty::~OxStringProperty()
{
    prepareDestruction();
}

QString OxStringProperty::getValue() const
{
    return oxAliasSource(this)->m_value;
}

// The text is stored once, at the alias source, and an equal text changes and signals nothing.
void OxStringProperty::setValue(const QString& value)
{
    OxStringProperty* s = oxAliasSource(this);
    if (value == s->m_value)
        return;
    OxUndoHooks::touch(s);
    s->m_value = value;
    // Listeners connect to one object, so the source and its aliases each emit their own signal. A
    // slot may delete one of them meanwhile; its guarded pointer is then null, fails the cast and
    // is passed over.
    for (const QPointer<OxProperty>& face : s->selfAndAliases())
        if (auto* text = qobject_cast<OxStringProperty*>(face.data()))
            emit text->valueChanged();
}

OxProperty* OxStringProperty::createAlias() const
{
    return makeAlias<OxStringProperty>(getName(), getValue());
}

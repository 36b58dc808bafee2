// OxProperty and its kinds: float, int, enum, bool, colour, node and string properties.

#pragma once

#include "oxchangeobserver.h"
#include "oxcoreglobal.h"

#include <QColor>
#include <QList>
#include <QListIterator>
#include <QObject>
#include <QPointer>
#include <QScopedPointer>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <utility>

// The value that keys (each with an int frame and a double value, sorted by frame) give
// at a frame: the end keys hold outside them, linear between. In doubles: keys may lie
// more than 2^31 frames apart. 0 without keys.
template <class Keys>
double oxValueOfKeysAt(const Keys& keys, int frame)
{
    if (keys.isEmpty())
        return 0.0;
    if (frame <= keys.first().frame)
        return keys.first().value;
    if (frame >= keys.last().frame)
        return keys.last().value;
    const auto it = std::lower_bound(keys.begin(), keys.end(), frame,
                                     [](const auto& key, int f) { return key.frame < f; });
    const auto& b = *it;
    if (b.frame == frame)
        return b.value;
    const auto& a = *(it - 1);
    const double t = (double(frame) - double(a.frame)) / (double(b.frame) - double(a.frame));
    return a.value + (b.value - a.value) * t;
}

class OxController;
class OxElement;
class OxERCLink;
class OxNode;
class OxNumericProperty;
class OxProperty;
struct OxValueTrace;

typedef QListIterator<OxProperty*> OxPropertyIterator;
typedef QListIterator<OxController*> OxControllerIterator;

// A named, labelled value on an element. Properties are owned by the element they were
// added to (or by whoever created them until then).
//
// Aliases: createAlias() makes a new, unowned property of the same kind that reads and
// writes this property's value. An alias joins its target's alias list when it is added
// to an element and leaves it when it is removed or destroyed ("aliasListChanged()").
class OXCORE_EXPORT OxProperty : public QObject
{
    Q_OBJECT
public:
    explicit OxProperty(const QString& name, QObject* parent = nullptr);
    ~OxProperty() override;

public slots:
    QString getName() const;
    // On an element, a name that is empty or another property's there is refused.
    void setName(const QString& name);
    QString getLabel() const;
    void setLabel(const QString& label);

    OxElement* getOwner() const;
    bool isPrivateProperty() const;

    // Property group path such as "/Pose Controls/Arms".
    QString getPath() const;
    void setPath(const QString& path);
    // The group the property sits in: its owner and path together. Two properties are in
    // the same group when they are on the same element under the same path.
    QString getGroup() const;

    bool isRigProperty() const;
    void setRigProperty(bool rig);
    bool isMorph() const;
    void setMorph(bool morph);
    bool isHidden() const;
    void setHidden(bool hidden);

    // The node the property is shown with; null means its own node.
    OxNode* getDisplayNodeOverride() const;
    void setDisplayNodeOverride(OxNode* node);

    virtual bool isAlias() const;
    OxProperty* getAliasTarget() const;
    // A new alias of this property, owned by the caller; null when the kind has none.
    virtual OxProperty* createAlias() const;
    OxProperty* getAlias(int i) const;
    int getNumAliases() const;

    // Class name of the host widget that edits this property.
    virtual QString getWidgetClassName(bool settings) const;

public:
    OxPropertyIterator aliasesIterator() const;

    // A number given to each property of this process at construction, never reused.
    quint64 getUniqueId() const;

    // Observers hear the signals of OxChangeObserver's property changes.
    void addChangeObserver(OxChangeObserver* observer);
    void removeChangeObserver(OxChangeObserver* observer);

signals:
    void nameChanged(const QString& name);
    void labelChanged(const QString& label);
    void aliasListChanged();
    void attributesChanged();

protected:
    void notifyChangeObservers(OxChangeObserver::Change change);
    // Called by subclasses' createAlias on the new alias.
    void initAlias(OxProperty* alias) const;
    // createAlias for a kind T made from args; null when there is nothing to stand for.
    template <typename T, typename... Args>
    OxProperty* makeAlias(Args&&... args) const
    {
        if (!aliasRoot())
            return nullptr;
        auto* alias = new T(std::forward<Args>(args)...);
        initAlias(alias);
        return alias;
    }
    // This property and its aliases, guarded: a slot told of a change may delete any of them.
    QList<QPointer<OxProperty>> selfAndAliases() const;
    // The property a new alias should stand for: this one, or the target of this alias
    // (null when that target is gone).
    const OxProperty* aliasRoot() const;
    // Detaches the property from its owner and its aliases while it is still whole;
    // every destructor of a concrete kind calls it first. Idempotent.
    void prepareDestruction();

private:
    friend class OxElement;
    friend class OxUndoAccess;
    void setOwner(OxElement* owner, bool isPrivate);

    struct Private;
    QScopedPointer<Private> d;
};

// The property that holds what prop shows: the target of an alias while that target is of
// kind T, else prop itself (null for null).
template <typename T>
T* oxAliasSource(T* prop)
{
    if (prop && prop->isAlias())
        if (auto* target = qobject_cast<T*>(prop->getAliasTarget()))
            return target;
    return prop;
}

// A property with a numeric value that ERC links can drive.
//
// Value = raw value, plus the first-stage links (Delta Add, Subtract, Add, Keyed), then
// multiplied or divided by the second-stage links (Divide Into, Divide By, Multiply),
// then clamped to [min, max] when clamped. Controllers are evaluated values, so chains
// work. An alias reads and writes its target.
//
// Property link: linkProperty() joins two properties so that they share their raw value;
// both report linked() and both answer getLinkedProperty() with the other.
class OXCORE_EXPORT OxNumericProperty : public OxProperty
{
    Q_OBJECT
public:
    explicit OxNumericProperty(const QString& name, QObject* parent = nullptr);
    ~OxNumericProperty() override;

public slots:
    bool isClamped() const;
    void setIsClamped(bool clamped);

    // The generic numeric face, in doubles; typed getters live on the subclasses.
    double getDoubleRawValue() const;
    void setDoubleRawValue(double value);
    double getDoubleDefaultValue() const;
    void setDoubleDefaultValue(double value);
    double getDoubleMin() const;
    double getDoubleMax() const;
    void setDoubleMinMax(double min, double max);
    double getDoubleSensitivity() const;
    void setDoubleSensitivity(double sensitivity);
    // The evaluated value at the scene's current frame.
    double getValue() const;
    void setValue(double value);

    // "OxPropertyWgt" for every numeric property.
    QString getWidgetClassName(bool settings) const override;

    // ERC links that drive this property (this is their owner), in host order.
    int getNumControllers() const;
    OxController* getController(int i) const;
    // Adds a link as controller; at < 0 or past the end appends. False if refused.
    bool insertController(OxController* controller, int at = -1);
    // Detaches and deletes the controller.
    void removeController(OxController* controller);
    // Detaches the controller; ownership passes to the caller.
    bool takeController(OxController* controller);
    // ERC links in which this property is the input.
    int getNumSlaveControllers() const;
    OxController* getSlaveController(int i) const;

    OxNumericProperty* getLinkedProperty() const;
    bool linkProperty(OxNumericProperty* other);
    void unlink();

    // Animation keys of the raw value: (frame, value), sorted by frame.
    int getNumAnimKeys() const;
    int getAnimKeyFrame(int i) const;
    double getAnimKeyValue(int i) const;
    void setAnimKey(int frame, double value);
    void removeAnimKey(int i);
    void clearAnimKeys();
    bool hasAnimKeysInRange(int start, int end) const;
    // What the keys give at the frame, before limits and integer steps; 0 without keys.
    double getAnimValueAt(int frame) const;

public:
    OxControllerIterator controllerListIterator() const;
    OxControllerIterator slaveControllerListIterator() const;

    // The raw value kept apart from the animation keys (what the property holds when it
    // has none), within the limits: what a scene file stores, whatever the current frame.
    double getStoredRawValue() const;
    // linkProperty that leaves both values and keys as they are (a scene file states both).
    bool joinProperty(OxNumericProperty* other);
    // Removes the links this property drives and is driven by, and its property link.
    void leaveLinks();

    // The value as getValue() evaluates it, each step written to the trace; at the trace's
    // frame and with its held link input when it has them (an alias traces its target).
    // Leaves no cached value behind that a later getValue() could misread.
    double traceValue(OxValueTrace& trace) const;

    // Evaluated values are cached until anything they may depend on changes; every such
    // change calls this. Cheap: it only moves a generation on.
    static void invalidateValues();

signals:
    void valueChanged();
    void controllerListChanged();
    void slaveControllerListChanged();
    void linked();
    void unlinked();
    void animKeysChanged();

protected:
    // Storage of the typed subclasses. Raw values are kept within [min, max] when clamped.
    virtual double rawStorage() const = 0;
    virtual void setRawStorage(double value) = 0;
    virtual double normalize(double value) const;
    // Also removes the links of the property and its property link (see OxProperty).
    void prepareDestruction();
    // For a change the numeric face does not show (a colour's hue, another node): emits
    // valueChanged() here and on the aliases.
    void emitOwnValueChanged();

private:
    friend class OxERCLink;
    friend class OxUndoAccess;
    friend class OxValueChangeGuard;
    void attachSlave(OxController* link);
    void detachSlave(OxController* link);
    bool hasValueListeners() const;
    bool linkTo(OxNumericProperty* other, bool takeValue);

    struct Private;
    QScopedPointer<Private> d;
};

// Records the evaluated values of some properties and of everything that reads them
// (aliases, properties they drive, transitively); when the guard ends, each of those whose
// value differs emits valueChanged(), once, in that order. Wrap every change that may
// move a value in one. Only properties in a scene with someone listening to valueChanged()
// are evaluated: a scene being loaded or torn down costs no evaluation at all.
class OXCORE_EXPORT OxValueChangeGuard
{
public:
    explicit OxValueChangeGuard(OxNumericProperty* root);
    explicit OxValueChangeGuard(const QList<OxNumericProperty*>& roots);
    ~OxValueChangeGuard();

private:
    friend class OxUndoAccess;
    Q_DISABLE_COPY(OxValueChangeGuard)
    void record(const QList<OxNumericProperty*>& roots);

    QList<QPointer<OxNumericProperty>> m_props;
    QList<double> m_before;
};

class OXCORE_EXPORT OxFloatProperty : public OxNumericProperty
{
    Q_OBJECT
public:
    OxFloatProperty(const QString& name, double value = 0.0, double min = -10000.0,
                    double max = 10000.0, QObject* parent = nullptr);
    ~OxFloatProperty() override;

public slots:
    double getRawValue() const;
    double getDefaultValue() const;
    double getMin() const;
    double getMax() const;
    double getSensitivity() const;
    OxProperty* createAlias() const override;

protected:
    double rawStorage() const override;
    void setRawStorage(double value) override;

private:
    friend class OxUndoAccess;
    double m_raw;
};

class OXCORE_EXPORT OxIntProperty : public OxNumericProperty
{
    Q_OBJECT
public:
    OxIntProperty(const QString& name, int value = 0, int min = -10000, int max = 10000,
                  QObject* parent = nullptr);
    ~OxIntProperty() override;

public slots:
    int getRawValue() const;
    int getDefaultValue() const;
    int getMin() const;
    int getMax() const;
    int getSensitivity() const;
    OxProperty* createAlias() const override;

protected:
    double rawStorage() const override;
    void setRawStorage(double value) override;
    double normalize(double value) const override;

private:
    friend class OxUndoAccess;
    int m_raw;
};

class OXCORE_EXPORT OxEnumProperty : public OxIntProperty
{
    Q_OBJECT
public:
    OxEnumProperty(const QString& name, const QStringList& items = QStringList(), int value = 0,
                   QObject* parent = nullptr);
    ~OxEnumProperty() override;

public slots:
    int getNumItems() const;
    QString getItemText(int i) const;
    QStringList getItems() const;
    void setItems(const QStringList& items);
    OxProperty* createAlias() const override;

private:
    friend class OxUndoAccess;
    QStringList m_items;
};

class OXCORE_EXPORT OxBoolProperty : public OxIntProperty
{
    Q_OBJECT
public:
    explicit OxBoolProperty(const QString& name, bool value = false, QObject* parent = nullptr);
    ~OxBoolProperty() override;

public slots:
    bool getBoolValue() const;
    OxProperty* createAlias() const override;
};

// A colour; its numeric face is the colour's value (brightness) from 0 to 1.
class OXCORE_EXPORT OxColorProperty : public OxNumericProperty
{
    Q_OBJECT
public:
    explicit OxColorProperty(const QString& name, const QColor& color = Qt::white,
                             QObject* parent = nullptr);
    ~OxColorProperty() override;

public slots:
    QColor getColorValue() const;
    void setColorValue(const QColor& color);
    OxProperty* createAlias() const override;

protected:
    double rawStorage() const override;
    void setRawStorage(double value) override;

private:
    friend class OxUndoAccess;
    QColor m_color;  // hue, saturation and alpha
    double m_value = 1.0;
};

// A reference to a node; its numeric face is 1 while a node is set, else 0.
class OXCORE_EXPORT OxNumericNodeProperty : public OxNumericProperty
{
    Q_OBJECT
public:
    explicit OxNumericNodeProperty(const QString& name, QObject* parent = nullptr);
    ~OxNumericNodeProperty() override;

public slots:
    OxNode* getNodeValue() const;
    void setNodeValue(OxNode* node);

protected:
    double rawStorage() const override;
    void setRawStorage(double value) override;

private:
    friend class OxUndoAccess;
    void nodeDestroyed();

    QPointer<OxNode> m_node;
    // The numeric face; kept apart from m_node so that a vanishing node is a real change.
    bool m_hasNode = false;
};

class OXCORE_EXPORT OxStringProperty : public OxProperty
{
    Q_OBJECT
public:
    explicit OxStringProperty(const QString& name, const QString& value = QString(),
                              QObject* parent = nullptr);
    ~OxStringProperty() override;

public slots:
    QString getValue() const;
    void setValue(const QString& value);
    OxProperty* createAlias() const override;

signals:
    void valueChanged();

private:
    friend class OxUndoAccess;
    QString m_value;
};

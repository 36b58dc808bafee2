// OxController and OxERCLink: what drives a property's value.

#pragma once

#include "oxchangeobserver.h"
#include "oxcoreglobal.h"

#include <QObject>
#include <QScopedPointer>
#include <QString>

class OxNumericProperty;
class OxProperty;

// Something that modifies the value of the property that owns it.
class OXCORE_EXPORT OxController : public QObject
{
    Q_OBJECT
public:
    explicit OxController(QObject* parent = nullptr);
    ~OxController() override;

public slots:
    // The controlled property; null until the controller is attached to one.
    OxProperty* getOwner() const;
    // 0: added before the multiplications; 1: applied after them.
    virtual int getStage() const = 0;

public:
    // Applies this controller to the value computed so far.
    virtual double apply(double value) const = 0;

private:
    friend class OxNumericProperty;
    void setOwner(OxNumericProperty* owner);

    struct Private;
    QScopedPointer<Private> d;
};

// An ERC link: the input property (the controller) drives the owner (the controlled
// property) through a type, a scalar for Delta Add, and keys for Keyed.
//
//   type  name          stage  contribution (c = the input's evaluated value)
//   0     Delta Add     0      v + scalar * c
//   1     Divide Into   1      c / v
//   2     Divide By     1      v / c
//   3     Multiply      1      v * c
//   4     Subtract      0      v - c
//   5     Add           0      v + c
//   6     Keyed         0      v + keys(c)
//
// A division by zero leaves the value as it was.
class OXCORE_EXPORT OxERCLink : public OxController
{
    Q_OBJECT
public:
    // Of int, so that any number a caller or a file gives is a value to refuse, not undefined.
    enum ERCType : int {
        ERCDeltaAdd = 0,
        ERCDivideInto = 1,
        ERCDivideBy = 2,
        ERCMultiply = 3,
        ERCSubtract = 4,
        ERCAdd = 5,
        ERCKeyed = 6
    };
    Q_ENUM(ERCType)

    enum KeyInterpolation : int { Linear = 0, Constant = 1, TCB = 2 };
    Q_ENUM(KeyInterpolation)

    explicit OxERCLink(OxNumericProperty* input, ERCType type = ERCDeltaAdd,
                       double scalar = 1.0, QObject* parent = nullptr);
    ~OxERCLink() override;

    static QString getERCText(ERCType type);
    // The same text untranslated, for scripts and files; empty for an unknown type.
    static QString getERCSourceText(ERCType type);
    // 0 for types 0, 4, 5, 6; 1 for types 1, 2, 3; -1 for anything else.
    static int stageForType(ERCType type);
    // True when a link from controller to controlled would close a cycle (aliases count
    // as their targets).
    static bool testCircularLink(const OxNumericProperty* controller,
                                 const OxNumericProperty* controlled);
    // Creates a link of the type and attaches it to controlled. position is where it goes
    // in controlled's controller list: 0 and up is an index, -1 (or past the end) appends.
    // Null when either property is null, controlled is an alias, controller (or the
    // property it aliases) already drives controlled, or the link would be circular.
    static OxERCLink* createErcLinkOfType(OxNumericProperty* controller,
                                          OxNumericProperty* controlled, ERCType type,
                                          int position);

public slots:
    int getStage() const override;
    OxNumericProperty* getProperty() const;

    ERCType getType() const;
    void setType(ERCType type);
    double getScalar() const;
    void setScalar(double scalar);
    KeyInterpolation getKeyInterpolation() const;
    void setKeyInterpolation(KeyInterpolation interpolation);
    bool getSaveWithOutput() const;
    void setSaveWithOutput(bool saveWithOutput);

    // Keys map the input value (the key) to an offset (the value); sorted by key.
    int getNumKeyValues() const;
    double getKey(int i) const;
    double getKeyValue(int i) const;
    double getKeyParamT(int i) const;
    double getKeyParamC(int i) const;
    double getKeyParamB(int i) const;
    // Adds a key, or replaces the value and parameters of the key already at that key.
    // Returns its index.
    int addKeyValue(double key, double value, double t = 0.0, double c = 0.0, double b = 0.0);
    void setKeyValue(int i, double value);
    // Index of the key equal to key, or -1.
    int findKeyIndex(double key) const;
    void removeKeyValue(int i);
    void clearKeys();
    // The keys interpolated at x; outside the keys the end values hold. 0 without keys.
    double interpolate(double x) const;

public:
    double apply(double value) const override;
    // What the link makes of value when its input reads input: apply() with the input given.
    double applyTo(double value, double input) const;
    // How many times a link has been applied in this process: evaluation cost, for tests.
    static quint64 evaluationCount();

    // Observers hear the signals of OxChangeObserver's link changes.
    void addChangeObserver(OxChangeObserver* observer);
    void removeChangeObserver(OxChangeObserver* observer);

signals:
    void scalarChanged();
    void typeChanged();
    void stageChanged();
    void keyInterpolationChanged();
    void keysListChanged();
    void keyChanged(int index);
    void saveWithOutputChanged();

private:
    friend class OxUndoAccess;
    OxNumericProperty* ownerProperty() const;
    void notifyChangeObservers(OxChangeObserver::Change change);

    struct Private;
    QScopedPointer<Private> d;
};

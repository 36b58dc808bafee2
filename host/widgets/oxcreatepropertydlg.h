#pragma once

#include "oxbasicdialog.h"

#include <QListIterator>

class OxNode;
class OxProperty;

typedef QListIterator<OxProperty*> OxPropertyIterator;

// The host's dialog that creates properties on a node: name, label, type, minimum,
// maximum, default, clamping, items (enumerations), group path and how many to create.
// Several are named "<name>_1", "<name>_2", ... and labelled "<label> 1", "<label> 2", ...
//
// OK checks the fields (a node is set; the name is not empty and every name is new on
// the node, public and private lists alike; the numbers parse and min <= default <= max)
// and either tells what is wrong, leaving the dialog open and the node untouched, or
// creates the properties and closes.
class OXCORE_EXPORT OxCreatePropertyDlg : public OxBasicDialog
{
    Q_OBJECT
public:
    // The property type numbers.
    enum PropertyType {
        FloatType = 0,   // OxFloatProperty
        IntType = 1,     // OxIntProperty
        BoolType = 2,    // OxBoolProperty
        EnumType = 3,    // OxEnumProperty
        MorphType = 4,   // OxFloatProperty marked as a morph, 0 to 1
        ColorType = 5,   // OxColorProperty
        StringType = 6,  // OxStringProperty
        NodeType = 7,    // OxNumericNodeProperty
        FileType = 8,    // OxStringProperty holding a file path
        ImageType = 9    // OxStringProperty holding an image file path
    };
    Q_ENUM(PropertyType)
    static const int NumPropertyTypes = 10;

    // makePrivate: the properties go to the node's private list instead of the public one.
    // propertyType: the type chosen at first. allowTypeChange: the user may choose another
    // type (otherwise the type box is disabled). makeHidden: the properties are hidden.
    OxCreatePropertyDlg(QWidget* parent = nullptr, const QString& name = QString(),
                        bool makePrivate = false, int propertyType = FloatType,
                        bool allowTypeChange = true, bool makeHidden = false);
    ~OxCreatePropertyDlg() override;

    // The translated name of a type number, empty for an unknown one.
    static QString typeName(int type);

    // Takes the type out of the type box; a removed current type gives way to the first
    // one left.
    void removeType(int type);
    bool hasType(int type) const;
    int getPropertyType() const;
    // Chooses a type still in the type box, filling in its usual limits.
    bool setPropertyType(int type);

    OxNode* getCreationNode() const;
    void setCreationNode(OxNode* node);
    // Path choices from the node's property groups; the most used one (else "/General")
    // becomes the path.
    void setPathDefaults();

    // The properties the accepted run created, in creation order (those still alive);
    // empty again once the dialog is opened for the next run.
    OxPropertyIterator createdPropertiesIterator() const;

    // What is wrong with the fields, or an empty text.
    QString validate() const;

public slots:
    void accept() override;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void typeChanged();
    void fillTypeDefaults(int type);
    void retranslate();
    void applyStyleMetrics();

    struct Private;
    Private* d;  // Owned.
};

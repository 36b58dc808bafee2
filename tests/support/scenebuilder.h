#pragma once

// Scenes for the tests: builder calls for nodes, figures, bones, properties, aliases and
// links in the global scene, and SceneText, which builds a scene from a short text with them.

#include "oxtestsupport.h"

#include "oxcontroller.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxscene.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVector>
#include <QTest>

// --- builder calls ---------------------------------------------------------------------

// Adds a node made by the caller to the global scene, then puts it below parent.
template <class N>
N* adoptNode(N* node, OxNode* parent = nullptr)
{
    fixtureScene()->addNode(node);
    if (parent)
        node->setNodeParent(parent);
    return node;
}

inline OxNode* addNode(const QString& name, OxNode* parent = nullptr)
{
    return adoptNode(new OxNode(name), parent);
}

inline OxSkeleton* addFigure(const QString& name)
{
    return adoptNode(new OxSkeleton(name));
}

// A bone of figure, below parent (the figure when none is given).
inline OxBone* addBone(OxSkeleton* figure, const QString& name, OxNode* parent = nullptr)
{
    return adoptNode(new OxBone(name, figure), parent ? parent : figure);
}

// A figure with its bones, each bone a child of the figure and labelled as given. Names
// are unique in a scene, labels need not be: a name another node has is prefixed with the
// figure's ("Ben_Hip").
inline OxSkeleton* addFigure(const QString& name, const QStringList& bones)
{
    OxSkeleton* figure = addFigure(name);
    for (const QString& bone : bones) {
        const bool taken = fixtureScene()->findNode(bone);
        addBone(figure, taken ? name + QLatin1Char('_') + bone : bone)->setLabel(bone);
    }
    return figure;
}

// Gives owner a property made by the caller; null (the property deleted) when owner refuses it.
template <class P>
P* adoptProperty(OxElement* owner, P* prop, bool isPrivate = false)
{
    if ((isPrivate ? owner->addPrivateProperty(prop) : owner->addProperty(prop)) == 0)
        return prop;
    delete prop;
    return nullptr;
}

// A property with its label, given to owner.
template <class P>
P* addProp(OxElement* owner, P* prop, const QString& label, bool isPrivate = false)
{
    prop->setLabel(label);
    return adoptProperty(owner, prop, isPrivate);
}

// A float with the host's default value and limits; labelled only when a label is given.
inline OxFloatProperty* addFloat(OxElement* owner, const QString& name, const QString& label = QString(),
                                 bool isPrivate = false)
{
    auto* prop = new OxFloatProperty(name);
    if (!label.isEmpty())
        prop->setLabel(label);
    return adoptProperty(owner, prop, isPrivate);
}

// A float with its default value and limits (-1000 .. 1000 unless given).
inline OxFloatProperty* addFloat(OxElement* owner, const QString& name, double value, double min = -1000.0,
                                 double max = 1000.0)
{
    return adoptProperty(owner, new OxFloatProperty(name, value, min, max));
}

// An alias of target on owner, named (and labelled) name when one is given.
inline OxNumericProperty* addAlias(OxNumericProperty* target, OxElement* owner, const QString& name = QString())
{
    auto* alias = qobject_cast<OxNumericProperty*>(target->createAlias());
    if (!alias)
        return nullptr;
    if (!name.isEmpty()) {
        alias->setName(name);
        alias->setLabel(name);
    }
    return adoptProperty(owner, alias);
}

inline OxERCLink* addLink(OxNumericProperty* controller, OxNumericProperty* controlled,
                          OxERCLink::ERCType type = OxERCLink::ERCDeltaAdd)
{
    return OxERCLink::createErcLinkOfType(controller, controlled, type, -1);
}

// --- the text form ---------------------------------------------------------------------

// A scene built in the global scene from a short text, one element a line; indentation
// (two spaces a level) puts a node below the node above it and a property on it:
//
//   figure Fig                     a figure (legacy Fig: a legacy figure)
//     bone Hip                     a bone of the figure, below the node above it
//       float xrot 0 -90 90        a float: default value, then limits (the host's if not given)
//   node Prop                      a node
//     float Bend                   a float with the host's defaults
//     float Lift 0 label "Lift It" path /Pose private rig clamped raw 0.5 key 5 10
//     int Count 3 0 10             an integer, the same way
//     string Note label "A Note"   a string: no numbers, nor the options only numbers take
//     alias Fig:Hip.xrot HipBend   an alias of that property, named (and labelled) HipBend
//   link Prop.Bend <- Prop.Lift multiply 0.5    Bend driven by Lift: type and scalar optional
//   link Prop.Bend <- Prop.Lift keyed key 10 1 0.25 0.5 0.75 key 20 2 savewith
//                                  keys (key, value, then TCB if given); the output saved with it
//   select Prop
//
// A node is named by its name, or a bone by "Figure:Bone"; a property by "node.name".
// Link types: deltaadd (the default), add, subtract, multiply, divideby, divideinto, keyed.
// A line it cannot read is a test failure that names the line (or, with OnError::Keep, only
// error() says so); the lines after it are not built.
class SceneText
{
public:
    enum class OnError { FailTest, Keep };

    explicit SceneText(const QString& text, OnError onError = OnError::FailTest)
    {
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size() && m_error.isEmpty(); ++i) {
            const QString& line = lines.at(i);
            if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
                continue;
            readLine(line);
            if (!m_error.isEmpty())
                m_error = QStringLiteral("scene text, line %1 \"%2\": %3").arg(i + 1).arg(line.trimmed(), m_error);
        }
        if (!m_error.isEmpty() && onError == OnError::FailTest)
            QTest::qVerify(false, "SceneText", qPrintable(m_error), __FILE__, __LINE__);
    }

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    // The node named so ("Node" or "Figure:Bone"); null when the text made none.
    template <class N = OxNode>
    N* node(const QString& name) const
    {
        return qobject_cast<N*>(m_nodes.value(name));
    }
    // The property "node.name"; null when the text made none.
    template <class P = OxNumericProperty>
    P* prop(const QString& path) const
    {
        return qobject_cast<P*>(find(path));
    }
    // The links, in the order of their lines.
    const QList<OxERCLink*>& links() const { return m_links; }

private:
    // Splits at blanks; a double-quoted word may hold blanks.
    static QStringList words(const QString& line)
    {
        QStringList out;
        QString word;
        bool quoted = false, any = false;
        for (const QChar c : line) {
            if (c == QLatin1Char('"')) {
                quoted = !quoted;
                any = true;
            } else if (c.isSpace() && !quoted) {
                if (any)
                    out << word;
                word.clear();
                any = false;
            } else {
                word += c;
                any = true;
            }
        }
        if (any)
            out << word;
        return out;
    }

    void readLine(const QString& line)
    {
        int indent = 0;
        while (indent < line.size() && line.at(indent) == QLatin1Char(' '))
            ++indent;
        if (indent % 2) {
            m_error = QStringLiteral("indent by two spaces a level");
            return;
        }
        if (line.count(QLatin1Char('"')) % 2) {
            m_error = QStringLiteral("a quote is not closed");
            return;
        }
        const int level = indent / 2;
        if (level > m_stack.size()) {
            m_error = QStringLiteral("indented below nothing");
            return;
        }
        m_stack.resize(level);  // Leaves the nodes the line lies below.
        QStringList w = words(line);
        const QString kind = w.takeFirst();
        OxNode* above = m_stack.isEmpty() ? nullptr : m_stack.last();
        if (kind == QLatin1String("node") || kind == QLatin1String("figure") || kind == QLatin1String("legacy")
            || kind == QLatin1String("bone"))
            readNode(kind, w, above);
        else if (kind == QLatin1String("float") || kind == QLatin1String("int") || kind == QLatin1String("string")
                 || kind == QLatin1String("alias"))
            readProperty(kind, w, above);
        else if (kind == QLatin1String("link") && !level)
            readLink(w);
        else if (kind == QLatin1String("select") && !level && w.size() == 1)
            select(w.first());
        else
            m_error = QStringLiteral("unknown line (node, figure, legacy, bone, float, int, string, alias, link, select)");
    }

    void readNode(const QString& kind, const QStringList& w, OxNode* above)
    {
        if (w.size() != 1) {
            m_error = QStringLiteral("a node line names one node");
            return;
        }
        const QString& name = w.first();
        OxNode* node = nullptr;
        QString key = name;
        if (kind == QLatin1String("bone")) {
            OxSkeleton* figure = above ? above->getSkeleton() : nullptr;
            if (!figure) {
                m_error = QStringLiteral("a bone lies below its figure or another of its bones");
                return;
            }
            node = addBone(figure, name, above);
            key = figure->getName() + QLatin1Char(':') + name;
            m_nodes.insert(name, node);
        } else if (kind == QLatin1String("figure")) {
            node = addFigure(name);
        } else if (kind == QLatin1String("legacy")) {
            node = adoptNode(new OxLegacyFigure(name));
        } else {
            node = addNode(name, above);
        }
        m_nodes.insert(key, node);
        m_stack.append(node);
    }

    void readProperty(const QString& kind, QStringList w, OxNode* owner)
    {
        if (!owner || w.isEmpty()) {
            m_error = QStringLiteral("a property lies below its node and has a name");
            return;
        }
        if (kind == QLatin1String("alias")) {
            OxNumericProperty* target = prop(w.takeFirst());
            const bool named = !w.isEmpty() && w.first() != QLatin1String("label");
            OxNumericProperty* alias = target ? addAlias(target, owner, named ? w.takeFirst() : QString()) : nullptr;
            if (alias)
                readOptions(alias, w);
            else
                m_error = QStringLiteral("no alias made");
            return;
        }
        const QString name = w.takeFirst();
        QList<double> numbers;
        bool isNumber = true;
        while (!w.isEmpty() && isNumber) {
            const double n = w.first().toDouble(&isNumber);
            if (isNumber) {
                numbers << n;
                w.removeFirst();
            }
        }
        if (numbers.size() == 2 || numbers.size() > 3) {
            m_error = QStringLiteral("numbers: the default, then both limits");
            return;
        }
        OxProperty* p = nullptr;
        const bool isPrivate = w.contains(QStringLiteral("private"));
        if (kind == QLatin1String("string")) {
            p = numbers.isEmpty() ? adoptProperty(owner, new OxStringProperty(name), isPrivate) : nullptr;
        } else if (kind == QLatin1String("int")) {
            auto* made = numbers.size() == 3 ? new OxIntProperty(name, int(numbers.at(0)), int(numbers.at(1)), int(numbers.at(2)))
                                             : new OxIntProperty(name, int(numbers.value(0)));
            p = adoptProperty(owner, made, isPrivate);
        } else {
            auto* made = numbers.size() == 3 ? new OxFloatProperty(name, numbers.at(0), numbers.at(1), numbers.at(2))
                                             : new OxFloatProperty(name, numbers.value(0));
            p = adoptProperty(owner, made, isPrivate);
        }
        if (!p) {
            m_error = QStringLiteral("\"%1\" refused the property").arg(owner->getName());
            return;
        }
        readOptions(p, w);
    }

    void readOptions(OxProperty* p, const QStringList& w)
    {
        auto* numeric = qobject_cast<OxNumericProperty*>(p);
        for (int i = 0; i < w.size() && m_error.isEmpty(); ++i) {
            const QString& option = w.at(i);
            const bool hasValue = i + 1 < w.size();
            bool ok = true;
            if (option == QLatin1String("private"))
                continue;
            if (option == QLatin1String("label") && hasValue)
                p->setLabel(w.at(++i));
            else if (option == QLatin1String("path") && hasValue)
                p->setPath(w.at(++i));
            else if (option == QLatin1String("rig"))
                p->setRigProperty(true);
            else if (option == QLatin1String("clamped") && numeric)
                numeric->setIsClamped(true);
            else if (option == QLatin1String("raw") && hasValue && numeric)
                numeric->setDoubleRawValue(w.at(++i).toDouble(&ok));
            else if (option == QLatin1String("key") && i + 2 < w.size() && numeric) {
                ok = addKey(numeric, w.at(i + 1), w.at(i + 2));
                i += 2;
            } else {
                ok = false;
            }
            if (!ok)
                m_error = QStringLiteral("cannot read \"%1\" (private, label T, path P, rig; for numbers clamped, "
                                         "raw V, key F V)").arg(option);
        }
    }

    static bool addKey(OxNumericProperty* p, const QString& frame, const QString& value)
    {
        bool frameOk = false, valueOk = false;
        const int f = frame.toInt(&frameOk);
        const double v = value.toDouble(&valueOk);
        if (frameOk && valueOk)
            p->setAnimKey(f, v);
        return frameOk && valueOk;
    }

    void readLink(QStringList w)
    {
        static const QHash<QString, OxERCLink::ERCType> types = {
            {QStringLiteral("deltaadd"), OxERCLink::ERCDeltaAdd},     {QStringLiteral("add"), OxERCLink::ERCAdd},
            {QStringLiteral("subtract"), OxERCLink::ERCSubtract},     {QStringLiteral("multiply"), OxERCLink::ERCMultiply},
            {QStringLiteral("divideby"), OxERCLink::ERCDivideBy},     {QStringLiteral("divideinto"), OxERCLink::ERCDivideInto},
            {QStringLiteral("keyed"), OxERCLink::ERCKeyed}};
        OxNumericProperty* controlled = prop(w.value(0));
        OxNumericProperty* controller = prop(w.value(2));
        if (w.size() < 3 || w.at(1) != QLatin1String("<-") || !controlled || !controller) {
            m_error = QStringLiteral("a link reads \"link node.driven <- node.driver [type] [scalar] [options]\"");
            return;
        }
        w = w.mid(3);
        const OxERCLink::ERCType type = types.value(w.value(0), OxERCLink::ERCDeltaAdd);
        if (types.contains(w.value(0)))
            w.removeFirst();
        bool isScalar = false;
        const double scalar = w.value(0).toDouble(&isScalar);
        if (isScalar)
            w.removeFirst();
        OxERCLink* link = addLink(controller, controlled, type);
        if (!link) {
            m_error = QStringLiteral("no link made");
            return;
        }
        if (isScalar)
            link->setScalar(scalar);
        m_links << link;
        readLinkOptions(link, w);
    }

    // "key K V [T C B]" adds a key (with its TCB values), "savewith" keeps the output.
    void readLinkOptions(OxERCLink* link, const QStringList& w)
    {
        for (int i = 0; i < w.size() && m_error.isEmpty(); ++i) {
            if (w.at(i) == QLatin1String("savewith")) {
                link->setSaveWithOutput(true);
                continue;
            }
            QList<double> numbers;
            bool isNumber = true;
            while (w.at(i) == QLatin1String("key") && i + 1 + numbers.size() < w.size() && isNumber) {
                const double n = w.at(i + 1 + numbers.size()).toDouble(&isNumber);
                if (isNumber)
                    numbers << n;
            }
            if (numbers.size() != 2 && numbers.size() != 5) {
                m_error = QStringLiteral("cannot read \"%1\" (key K V [T C B], savewith)").arg(w.at(i));
                return;
            }
            link->addKeyValue(numbers.at(0), numbers.at(1), numbers.value(2), numbers.value(3), numbers.value(4));
            i += numbers.size();
        }
    }

    void select(const QString& name)
    {
        if (OxNode* n = node(name))
            testScene()->selectNode(n);
        else
            m_error = QStringLiteral("no node \"%1\"").arg(name);
    }

    OxProperty* find(const QString& path) const
    {
        const int dot = path.lastIndexOf(QLatin1Char('.'));
        OxNode* n = dot > 0 ? node(path.left(dot)) : nullptr;
        return n ? n->findProperty(path.mid(dot + 1)) : nullptr;
    }

    QHash<QString, OxNode*> m_nodes;  // Not owned: the scene's.
    QVector<OxNode*> m_stack;         // The nodes above the current line, by level.
    QList<OxERCLink*> m_links;        // Not owned: their controlled properties'.
    QString m_error;
};

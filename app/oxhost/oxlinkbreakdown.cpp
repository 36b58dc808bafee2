// OxLinkBreakdown: an explanation of a value as rows of texts in the user's locale.

#include "oxlinkbreakdown.h"

#include "oxcontroller.h"
#include "oxformatnumber.h"
#include "oxnode.h"
#include "oxproperty.h"
#include "oxpropertyhelper.h"
#include "oxvalueexplainer.h"

#include <QPointer>
#include <QVector>

#include <cmath>

namespace {

// NaN yields an empty cell. With no property to ask for a sensitivity, 0.01 is passed, which is
// how a link's scalar gets formatted below.
QString number(double v, const OxNumericProperty* prop)
{
    if (std::isnan(v))
        return QString();
    return oxFormatNumber(v, prop ? prop->getDoubleSensitivity() : 0.01, false);
}

// The plus is added here because a negative number brings its own minus. Zero stays bare, and NaN
// fails the comparison and so ends up as the empty text of number().
QString signedNumber(double v, const OxNumericProperty* prop)
{
    return v > 0.0 ? QLatin1Char('+') + number(v, prop) : number(v, prop);
}

}  // namespace

// One entry per model row, in row order, null where the row belongs to no link. The guarded
// pointers turn null when a link is deleted, so a row can't hand out a dangling one.
struct OxLinkBreakdown::Private
{
    QVector<QPointer<OxERCLink>> rowLinks;
};

OxLinkBreakdown::OxLinkBreakdown(QObject* parent) : QStandardItemModel(parent), d(new Private)
{
    setHorizontalHeaderLabels({ tr("Step"), tr("Controller"), tr("Operation"), tr("Change"), tr("Value") });
}

OxLinkBreakdown::~OxLinkBreakdown() = default;

QString OxLinkBreakdown::propertyText(const OxNumericProperty* prop)
{
    if (!prop)
        return QString();
    const OxNode* node = OxPropertyHelper::getNode(prop);
    const QString label = prop->getLabel().isEmpty() ? prop->getName() : prop->getLabel();
    return node ? tr("%1 (%2)").arg(label, node->getLabel().isEmpty() ? node->getName() : node->getLabel())
                : label;
}

// Hides the base class's appendRow, hence the qualified call at the end. Rows must be added here
// so that rowLinks stays parallel to the model; texts must not be empty, since the last item is
// aligned. The model takes ownership of the items.
void OxLinkBreakdown::appendRow(const QStringList& texts, OxERCLink* link)
{
    QList<QStandardItem*> items;
    for (const QString& text : texts) {
        auto* item = new QStandardItem(text);
        item->setEditable(false);
        items << item;
    }
    items.last()->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QStandardItemModel::appendRow(items);
    d->rowLinks.append(link);
}

void OxLinkBreakdown::showExplanation(const OxNumericProperty* prop, const OxValueExplanation& e)
{
    // Removing the rows keeps the header labels, which clear() would drop too.
    removeRows(0, rowCount());
    d->rowLinks.clear();
    if (!prop || !e.valid)
        return;
    // For an alias, the animation keys, limits and number format are those of the property behind
    // it.
    const OxNumericProperty* source = oxAliasSource(prop);
    const QString raw = source->getNumAnimKeys() > 0 ? tr("Animated at frame %1").arg(e.frame) : QString();
    appendRow({ tr("Raw value"), raw, QString(), QString(), number(e.raw, source) });
    for (const OxValueExplanationTerm& t : e.terms) {
        OxERCLink* link = t.link;
        if (!link)
            continue;
        const QString in = number(t.input, t.controller);
        QString operation;
        // 10 before and 40 after gives +30. The multiply and divide cases clear this again and
        // leave the factor to tell the story.
        QString change = signedNumber(t.after - t.before, source);
        switch (link->getType()) {
        case OxERCLink::ERCDeltaAdd:
            operation = tr("%1 x %2").arg(in, number(link->getScalar(), nullptr));
            break;
        case OxERCLink::ERCAdd:
            operation = tr("+ %1").arg(in);
            break;
        case OxERCLink::ERCSubtract:
            operation = tr("- %1").arg(in);
            break;
        case OxERCLink::ERCKeyed:
            operation = tr("keys at %1").arg(in);
            break;
        case OxERCLink::ERCMultiply:
            operation = tr("x %1").arg(in);
            change.clear();
            break;
        case OxERCLink::ERCDivideBy:
            operation = tr("/ %1").arg(in);
            change.clear();
            break;
        case OxERCLink::ERCDivideInto:
            operation = tr("%1 / value").arg(in);
            change.clear();
            break;
        }
        appendRow({ OxERCLink::getERCText(link->getType()), propertyText(t.controller), operation, change,
                    number(t.after, source) },
                  link);
    }
    // The value before limits: what the last term left, or the raw value without terms. With last
    // 120 and limits 0 to 100, the row below shows a change of -20 and the value 100.
    const double last = e.terms.isEmpty() ? e.raw : e.terms.last().after;
    if (e.clamped) {
        const double bounded = qBound(source->getDoubleMin(), last, source->getDoubleMax());
        appendRow({ tr("Clamped to limits"), QString(),
                    tr("%1 to %2").arg(number(source->getDoubleMin(), source), number(source->getDoubleMax(), source)),
                    signedNumber(bounded - last, source), number(bounded, source) });
    }
    if (e.rounded)
        appendRow({ tr("Rounded to a whole number"), QString(), QString(), QString(), number(e.value, source) });
    appendRow({ tr("Value"), QString(), QString(), QString(), number(e.value, source) });
}

OxERCLink* OxLinkBreakdown::linkOfRow(int row) const
{
    // A row out of range, such as the -1 of an invalid index, gives null.
    return d->rowLinks.value(row);
}

int OxLinkBreakdown::rowOfLink(const OxERCLink* link) const
{
    // Null is ruled out first: the raw value's row stores null, so a search for it would answer
    // row 0.
    return link ? d->rowLinks.indexOf(const_cast<OxERCLink*>(link)) : -1;
}

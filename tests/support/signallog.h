#pragma once

// Signals written as text, for tests that compare what was emitted, in order, as strings.

#include <QAbstractItemModel>
#include <QList>
#include <QMetaMethod>
#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QSignalSpy>
#include <QStringList>

// Records every signal an object declares beyond QObject's, by name.
class SignalLog : public QObject
{
public:
    explicit SignalLog(QObject* watched, const QString& prefix = QString())
    {
        const QMetaObject* mo = watched->metaObject();
        for (int i = QObject::staticMetaObject.methodCount(); i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            if (m.methodType() != QMetaMethod::Signal)
                continue;
            auto spy = QSharedPointer<QSignalSpy>::create(watched, QByteArray(QByteArray("2") + m.methodSignature()).constData());
            m_spies.append({prefix + QString::fromLatin1(m.name()), spy});
        }
    }

    // The names of the signals that fired, once per emission, in declaration order.
    QStringList fired() const
    {
        QStringList names;
        for (const auto& entry : m_spies)
            for (int i = 0; i < entry.second->count(); ++i)
                names << entry.first;
        return names;
    }

    int count(const QString& name) const
    {
        for (const auto& entry : m_spies)
            if (entry.first == name)
                return entry.second->count();
        return -1;
    }

    void clear()
    {
        for (const auto& entry : m_spies)
            entry.second->clear();
    }

private:
    QList<QPair<QString, QSharedPointer<QSignalSpy>>> m_spies;
};

// Writes each structural signal of an item model as one line, a parent named by the
// column-0 texts from the top ("Fig/Hip"; empty for the root):
//   rowsInserted(Fig/Hip, 2, 3)   rowsAboutToBeRemoved(, 0, 0)   rowsMoved(Fig, 1, 1 -> Prop, 0)
//   dataChanged(Fig, 0:0, 2:1)    (first row:column, last row:column)
//   layoutChanged   modelAboutToBeReset   modelReset
class ModelSignalLog : public QObject
{
public:
    explicit ModelSignalLog(const QAbstractItemModel* model) : m_model(model)
    {
        using M = QAbstractItemModel;
        rows(&M::rowsAboutToBeInserted, "rowsAboutToBeInserted");
        rows(&M::rowsInserted, "rowsInserted");
        rows(&M::rowsAboutToBeRemoved, "rowsAboutToBeRemoved");
        rows(&M::rowsRemoved, "rowsRemoved");
        connect(model, &M::rowsMoved, this, [this](const QModelIndex& from, int first, int last, const QModelIndex& to, int row) {
            m_lines << QStringLiteral("rowsMoved(%1, %2, %3 -> %4, %5)").arg(path(from)).arg(first).arg(last).arg(path(to)).arg(row);
        });
        connect(model, &M::dataChanged, this, [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            m_lines << QStringLiteral("dataChanged(%1, %2:%3, %4:%5)")
                           .arg(path(topLeft.parent()))
                           .arg(topLeft.row()).arg(topLeft.column()).arg(bottomRight.row()).arg(bottomRight.column());
        });
        connect(model, &M::layoutChanged, this, [this] { m_lines << QStringLiteral("layoutChanged"); });
        connect(model, &M::modelAboutToBeReset, this, [this] { m_lines << QStringLiteral("modelAboutToBeReset"); });
        connect(model, &M::modelReset, this, [this] { m_lines << QStringLiteral("modelReset"); });
    }

    // The lines so far, in order; only those of the signals named, when names are given.
    QStringList lines(const QStringList& names = QStringList()) const
    {
        if (names.isEmpty())
            return m_lines;
        QStringList kept;
        for (const QString& line : m_lines) {
            if (names.contains(line.section(QLatin1Char('('), 0, 0)))
                kept << line;
        }
        return kept;
    }

    void clear() { m_lines.clear(); }

private:
    template <class Signal>
    void rows(Signal signal, const char* name)
    {
        connect(m_model, signal, this, [this, name](const QModelIndex& parent, int first, int last) {
            m_lines << QStringLiteral("%1(%2, %3, %4)").arg(QLatin1String(name), path(parent)).arg(first).arg(last);
        });
    }

    QString path(QModelIndex index) const
    {
        QStringList steps;
        for (; index.isValid(); index = index.parent())
            steps.prepend(index.sibling(index.row(), 0).data().toString());
        return steps.join(QLatin1Char('/'));
    }

    const QAbstractItemModel* m_model;  // Not owned.
    QStringList m_lines;
};

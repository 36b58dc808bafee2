// OxAction: a host action with its group, menu path, tool bar and shortcut.

#include "oxaction.h"

struct OxAction::Private
{
    QString description;
};

OxAction::OxAction(const QString& text, const QString& description, QObject* parent)
    : QAction(text, parent), d(new Private)
{
    d->description = description;
    // The virtual cannot be reached from here; the manager's init() calls it again.
    setStatusTip(description);
    connect(this, &QAction::triggered, this, &OxAction::onTriggered);
    connect(this, &QAction::toggled, this, &OxAction::toggleAction);
}

OxAction::~OxAction() = default;

QString OxAction::getActionGroup() const { return QString(); }
QString OxAction::getDefaultMenuPath() const { return QString(); }
QString OxAction::getDefaultToolBar() const { return QString(); }
QKeySequence OxAction::getDefaultAccel() const { return QKeySequence(); }

void OxAction::init()
{
    updateInlineHelp();
}

void OxAction::styleChange() {}

void OxAction::updateInlineHelp()
{
    setStatusTip(d->description);
    setToolTip(d->description.isEmpty() ? text().remove(QLatin1Char('&')) : d->description);
    setWhatsThis(d->description);
}

void OxAction::executeAction() {}

void OxAction::toggleAction(bool) {}

QString OxAction::getDescription() const { return d->description; }

void OxAction::setDescription(const QString& description)
{
    d->description = description;
    updateInlineHelp();
}

void OxAction::onTriggered()
{
    // An action runs inside a menu's or a script's call; nothing may escape into Qt.
    try {
        executeAction();
    } catch (...) {
        qWarning("OxAction: %s failed with an exception", qPrintable(objectName()));
    }
}
